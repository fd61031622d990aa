#pragma once
// The messages between a part window and the main window. The main window
// registers itself as the one receiver (there is no lookup by window class, so
// a second running instance never gets this one's messages). Page moves are
// posted: queued, handled after the sender's handler has returned. The status
// text, close, re-dock and tree-focus messages are sent: direct calls that
// complete before the sender goes on. Without a receiver a message goes
// nowhere and the sender carries on.

#include <QEvent>
#include <QtGlobal>

class QObject;

namespace crix {

constexpr int WM_USER = 0x0400;
constexpr int WM_PART_FIRSTPAGE = WM_USER + 123;
constexpr int WM_PART_PRIORPAGE = WM_USER + 124;
constexpr int WM_PART_NEXTPAGE = WM_USER + 125;
constexpr int WM_PART_LASTPAGE = WM_USER + 126;
constexpr int WM_PART_STATUSTEXT = WM_USER + 127;
constexpr int WM_PART_CLOSED = WM_USER + 128;
constexpr int WM_PART_REDOCK = WM_USER + 129;
constexpr int WM_PART_TREEFOCUS = WM_USER + 130;
// Posted: show the page lParam (a PageId) of the part, selecting its node in
// the tree as a click there does (a link from one page to another).
constexpr int WM_PART_GOTOPAGE = WM_USER + 131;

// The receiving side, implemented by the main window.
class PartMessageReceiver {
public:
    virtual ~PartMessageReceiver() = default;
    virtual void partMessage(int msg, int wParam, qintptr lParam) = 0;
};

// The event a posted message travels in.
class PartMessageEvent : public QEvent {
public:
    static QEvent::Type eventType();
    PartMessageEvent(int msg, int wParam, qintptr lParam);
    int msg;
    int wParam;
    qintptr lParam;
};

// receiverObject is the QObject the posted events are delivered to; its
// event() must hand PartMessageEvent to receiver->partMessage().
void registerPartMessageReceiver(PartMessageReceiver* receiver, QObject* receiverObject);
void unregisterPartMessageReceiver(PartMessageReceiver* receiver);
bool hasPartMessageReceiver();

void postPartMessage(int msg, int wParam, qintptr lParam);
void sendPartMessage(int msg, int wParam, qintptr lParam);

} // namespace crix

class QWidget;
namespace crix {
// Window handles: a number that names a widget while it lives. A handle whose
// widget is gone yields nullptr (a message naming a closed window reads "").
qintptr windowHandle(QWidget* widget);
QWidget* widgetFromHandle(qintptr handle);
} // namespace crix
