#include "KeyboardSpy.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

KeyboardSpy::KeyboardSpy(QWidget* window, Handler handler)
    : QObject(window), m_window(window), m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

KeyboardSpy::~KeyboardSpy()
{
    qApp->removeEventFilter(this);
}

bool KeyboardSpy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // A key event travels up from the focus widget to its parents, passing
    // this filter at every step: only its first stop counts.
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w != QApplication::focusWidget())
        return false;
    if (w != m_window && !m_window->isAncestorOf(w))
        return false;
    return m_handler(static_cast<QKeyEvent*>(event));
}
