#pragma once
// Stands in for the main window's end of the part messages: records every
// message, posted or sent, in order.

#include "messages/PartMessages.h"

#include <QCoreApplication>
#include <QEvent>
#include <QList>
#include <QObject>

namespace crix::test {

struct PartMessage {
    int msg;
    int wParam;
    qintptr lParam;
    bool operator==(const PartMessage& o) const { return msg == o.msg && wParam == o.wParam && lParam == o.lParam; }
};

// Stands in for the main window: records every message, posted or sent.
class RecordingReceiver : public QObject, public PartMessageReceiver {
public:
    RecordingReceiver() { registerPartMessageReceiver(this, this); }
    ~RecordingReceiver() override { unregisterPartMessageReceiver(this); }
    void partMessage(int msg, int wParam, qintptr lParam) override { received.append({msg, wParam, lParam}); }
    bool event(QEvent* e) override
    {
        if (e->type() == PartMessageEvent::eventType()) {
            auto* m = static_cast<PartMessageEvent*>(e);
            partMessage(m->msg, m->wParam, m->lParam);
            return true;
        }
        return QObject::event(e);
    }
    // The page moves, once the posted ones have arrived.
    QList<PartMessage> pageMoves()
    {
        QCoreApplication::processEvents();
        QList<PartMessage> moves;
        for (const PartMessage& m : received) {
            if (m.msg >= WM_PART_FIRSTPAGE && m.msg <= WM_PART_LASTPAGE)
                moves.append(m);
        }
        return moves;
    }
    // The numbers of the messages that came (posted ones delivered first),
    // which are then forgotten.
    QList<int> take()
    {
        QCoreApplication::sendPostedEvents(this);
        QList<int> out;
        for (const PartMessage& m : received)
            out.append(m.msg);
        received.clear();
        return out;
    }
    QList<PartMessage> received;
};

} // namespace crix::test
