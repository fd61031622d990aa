#include "dialogs/DialogOwner.h"

#include <QApplication>
#include <QWidget>

namespace crix {

namespace {

bool staysOnTop(const QWidget* window)
{
    return window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

// How many owners up from window (a window's owner is its parent's window,
// which Qt makes it transient for) the window by is; -1 when it is none.
int ownerDistance(const QWidget* window, const QWidget* by)
{
    int distance = 0;
    for (const QWidget* w = window; w; w = w->parentWidget() ? w->parentWidget()->window() : nullptr, ++distance)
        if (w == by)
            return distance;
    return -1;
}

} // namespace

QWidget* dialogOwner(QWidget* requested)
{
    QWidget* owner = requested ? requested : QApplication::activeWindow();
    if (!owner)
        return nullptr;
    const QWidget* window = owner->window();
    QWidget* over = nullptr;
    int farthest = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w == window || !w->isVisible() || !staysOnTop(w) || (type != Qt::Dialog && type != Qt::Window))
            continue;
        const int distance = ownerDistance(w, window);
        if (distance > farthest) {
            over = w;
            farthest = distance;
        }
    }
    return over ? over : owner;
}

bool dialogStaysOnTop(const QWidget* owner)
{
    return owner && staysOnTop(owner->window());
}

} // namespace crix
