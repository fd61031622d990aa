/*
 * Picks screen areas for placing windows: areas() lists the primary screen first, or the test
 * areas when any are set, and the area nearest a point is chosen by distance. fitInto() clamps a
 * rectangle into an area. The two window helpers add the frame margins before sizing and fitting,
 * and take them off again before setGeometry().
 */
#include "app/Screens.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <climits>

namespace crix {

namespace {
QList<QRect> g_areas;

// Test areas win over the real screens. The primary is put first so that availableGeometry() can
// take the first entry.
QList<QRect> areas()
{
    if (!g_areas.isEmpty())
        return g_areas;
    QList<QRect> real;
    if (QScreen* primary = QGuiApplication::primaryScreen())
        real << primary->availableGeometry();
    for (QScreen* s : QGuiApplication::screens())
        if (s != QGuiApplication::primaryScreen())
            real << s->availableGeometry();
    return real;
}

// Sum of the horizontal and vertical gaps from the point to the rectangle, zero inside it. For
// example, an area 100 wide at left 0 has right() 99, so a point at x=150 gives dx=51.
int distance(const QRect& area, const QPoint& p)
{
    const int dx = p.x() < area.left() ? area.left() - p.x() : p.x() > area.right() ? p.x() - area.right() : 0;
    const int dy = p.y() < area.top() ? area.top() - p.y() : p.y() > area.bottom() ? p.y() - area.bottom() : 0;
    return dx + dy;
}
} // namespace

QRect availableGeometryAt(const QPoint& point)
{
    QRect best;
    int bestDistance = INT_MAX;
    for (const QRect& area : areas()) {
        const int d = distance(area, point);
        // Strict less-than keeps the earlier area on ties, so the primary wins when it is among
        // the nearest. With no areas at all, an empty rectangle is returned.
        if (d < bestDistance) {
            best = area;
            bestDistance = d;
        }
    }
    return best;
}

QRect availableGeometry()
{
    const QList<QRect> all = areas();
    return all.isEmpty() ? QRect() : all.first();
}

QRect fitInto(const QRect& window, const QRect& area)
{
    if (area.isEmpty())
        return window;
    // The size is capped first, so the moves below always bring the rectangle wholly inside. An
    // empty area leaves the window untouched.
    QRect r(window.topLeft(), window.size().boundedTo(area.size()));
    if (r.right() > area.right())
        r.moveRight(area.right());
    if (r.bottom() > area.bottom())
        r.moveBottom(area.bottom());
    if (r.left() < area.left())
        r.moveLeft(area.left());
    if (r.top() < area.top())
        r.moveTop(area.top());
    return r;
}

namespace {
QMargins frameOf(const QWidget* window)
{
    // Before the window manager has framed the window its frame is not
    // known: room for a title bar and thin borders is kept.
    if (window->isVisible() && window->windowHandle() && !window->windowHandle()->frameMargins().isNull())
        return window->windowHandle()->frameMargins();
    return QMargins(4, 30, 4, 4);
}
} // namespace

void centreWindow(QWidget* window, const QSize& wanted)
{
    const QMargins frame = frameOf(window);
    const QRect area = availableGeometry();
    // The frame margins are added so that the framed window, not only its client area, is capped
    // to the area and centred in it.
    QRect outer(QPoint(), (wanted + QSize(frame.left() + frame.right(), frame.top() + frame.bottom())).boundedTo(area.size()));
    outer.moveCenter(area.center());
    window->setGeometry(outer.marginsRemoved(frame));
}

void placeWindow(QWidget* window, const QRect& wanted, const QPoint& screenPoint)
{
    const QMargins frame = frameOf(window);
    const QRect outer = fitInto(wanted.marginsAdded(frame), availableGeometryAt(screenPoint));
    window->setGeometry(outer.marginsRemoved(frame));
}

void setAvailableGeometriesForTesting(const QList<QRect>& areas)
{
    g_areas = areas;
}

} // namespace crix
