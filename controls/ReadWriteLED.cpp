/*
 * Paints a small status indicator with two lamps, switched on and off through setReadLED and
 * setWriteLED. Each setter repaints only when its value actually changes.
 */
#include "ReadWriteLED.h"

#include "GdiLines.h"

#include <QPainter>

using namespace crix;

TReadWriteLED::TReadWriteLED(QWidget* parent)
    : QWidget(parent)
{
    resize(DefaultWidth, DefaultHeight);
}

void TReadWriteLED::setReadLED(bool value)
{
    if (m_read == value)
        return;
    m_read = value;
    // repaint paints synchronously instead of scheduling an update, so the new lamp state is on
    // screen before control returns to the caller.
    repaint();
}

void TReadWriteLED::setWriteLED(bool value)
{
    if (m_write == value)
        return;
    m_write = value;
    repaint();
}

void TReadWriteLED::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int l = 0, t = 0, r = width(), b = height();

    // White case, black lamp window.
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    gdi::rectangle(p, l + 1, t + 1, r - 1, b - 1);
    p.setBrush(Qt::black);
    gdi::rectangle(p, l + 6, t + 6, r - 6, b - 6);

    // The window sits in a sunken bevel.
    p.setPen(QColor(0x80, 0x80, 0x80));
    gdi::polyline(p, {{l + 2, b - 3}, {r - 3, b - 3}, {r - 3, t + 1}});
    for (int i = 0; i < 3; ++i)
        gdi::polyline(p, {{l + 3 + i, b - 5 - i}, {l + 3 + i, t + 3 + i}, {r - 4 - i, t + 3 + i}});

    // The lamps keep their place whatever the size.
    if (m_read)
        gdi::fill(p, 6, 6, 25, 17, QColor(0x00, 0xFF, 0x00));
    // At the default 50x23 size, the read lamp covers x 6 to 25 and the write lamp x 25 to 44,
    // both from y 6 to 17. Together they exactly fill the black window.
    if (m_write)
        gdi::fill(p, 25, 6, 44, 17, QColor(0xFF, 0x00, 0x00));
}
