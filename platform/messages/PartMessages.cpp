/*
 * Keeps one registered receiver in globals. A posted message travels as a PartMessageEvent queued
 * to the receiver object, while a sent message calls partMessage() directly; both do nothing once
 * the receiver object is destroyed. Widgets get numeric handles, kept in a widget property and a
 * static table.
 */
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
    // Registered once, so every PartMessageEvent carries the same type.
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
    // Only the current receiver is dropped, so a late unregister of an old one keeps a newer one.
    if (g_receiver == receiver) {
        g_receiver = nullptr;
        g_receiverObject = nullptr;
    }
}

bool hasPartMessageReceiver()
{
    // The QPointer turns null when the receiver object is destroyed.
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

#include <QHash>
#include <QWidget>

namespace crix {

namespace {
QHash<qintptr, QPointer<QWidget>>& handles()
{
    static QHash<qintptr, QPointer<QWidget>> h;
    return h;
}
} // namespace

qintptr windowHandle(QWidget* widget)
{
    if (!widget)
        return 0;
    const QVariant stored = widget->property("crixHandle");
    // A widget keeps the handle it got first.
    if (stored.isValid())
        return stored.value<qintptr>();
    static qintptr next = 0x1000;
    // Handles only grow, and 0 stands for no widget.
    const qintptr h = ++next;
    widget->setProperty("crixHandle", QVariant::fromValue(h));
    handles().insert(h, widget);
    return h;
}

QWidget* widgetFromHandle(qintptr handle)
{
    auto it = handles().find(handle);
    if (it == handles().end())
        return nullptr;
    // The entry of a destroyed widget is dropped when it is looked up.
    if (!it.value()) {
        handles().erase(it);
        return nullptr;
    }
    return it.value();
}

} // namespace crix
