#pragma once
// Line and rectangle drawing with the end-pixel rules the hand-drawn controls
// were laid out with: a line leaves out its end point, a rectangle its right
// and bottom edges. QPainter draws both, so the coordinates of the small
// controls go through these helpers to keep their pixels where they belong.

#include <QPainter>
#include <QPoint>

#include <initializer_list>

namespace crix::gdi {

// A horizontal or vertical line from `from` towards `to`, without `to`.
inline void line(QPainter& p, QPoint from, QPoint to)
{
    if (from == to)
        return;
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    const QPoint last = to - step;
    if (last == from)
        p.drawPoint(from);
    else
        p.drawLine(from, last);
}

// Lines through the points in turn, the last point left out.
inline void polyline(QPainter& p, std::initializer_list<QPoint> points)
{
    const QPoint* prev = nullptr;
    for (const QPoint& pt : points) {
        if (prev)
            line(p, *prev, pt);
        prev = &pt;
    }
}

// Fills left..right-1, top..bottom-1.
inline void fill(QPainter& p, int left, int top, int right, int bottom, const QColor& c)
{
    p.fillRect(QRect(left, top, right - left, bottom - top), c);
}

// An outline in the pen over a fill in the brush, both within
// left..right-1, top..bottom-1.
inline void rectangle(QPainter& p, int left, int top, int right, int bottom)
{
    p.drawRect(left, top, right - left - 1, bottom - top - 1);
}

} // namespace crix::gdi
