#include "messages/PartMessages.h"

#include <QCoreApplication>
#include <QPointer>

namespace crix {

namespace {
PartMessageReceiver* g_receiver = nullptr;
QPointer<QObject> g_receiverObject;
} // namespace

QEvent::Type PartMessageEvent::eventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

PartMessageEvent::PartMessageEvent(int m, int w, qintptr l) : QEvent(eventType()), msg(m), wParam(w), lParam(l) {}

void registerPartMessageReceiver(PartMessageReceiver* receiver, QObject* receiverObject)
{
    g_receiver = receiver;
    g_receiverObject = receiverObject;
}

void unregisterPartMessageReceiver(PartMessageReceiver* receiver)
{
    if (g_receiver == receiver) {
        g_receiver = nullptr;
        g_receiverObject = nullptr;
    }
}

bool hasPartMessageReceiver()
{
    return g_receiver && g_receiverObject;
}

void postPartMessage(int msg, int wParam, qintptr lParam)
{
    if (hasPartMessageReceiver())
        QCoreApplication::postEvent(g_receiverObject, new PartMessageEvent(msg, wParam, lParam));
}

void sendPartMessage(int msg, int wParam, qintptr lParam)
{
    if (hasPartMessageReceiver())
        g_receiver->partMessage(msg, wParam, lParam);
}

} // namespace crix
