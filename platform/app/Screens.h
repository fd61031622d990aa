#pragma once
// Where windows may go: the available area (the screen without its task bars
// and panels) of the screen that holds a point. Tests set the areas, as a
// set of screens of given sizes, since the offscreen platform has one screen
// without task bars.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace crix {

// The available area of the screen that holds the point (the nearest screen
// when none does).
QRect availableGeometryAt(const QPoint& point);
// The available area of the primary screen.
QRect availableGeometry();
// A window rectangle moved, and cut down where it is larger, so that it lies
// wholly inside the area.
QRect fitInto(const QRect& window, const QRect& area);

// Gives a top-level window the geometry wanted, moved and cut down so that
// the window with its frame (title bar included) lies wholly inside the
// available area of the screen that holds screenPoint.
void placeWindow(QWidget* window, const QRect& wanted, const QPoint& screenPoint);

// Sizes a top-level window to the size wanted, cut down to what the
// available area of the primary screen holds, and centres it there.
void centreWindow(QWidget* window, const QSize& wanted);

// Test seam: the available areas of the screens; none: the real screens.
void setAvailableGeometriesForTesting(const QList<QRect>& areas);

} // namespace crix
