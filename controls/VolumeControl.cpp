/*
 * Draws a six-step volume slider beside a loudspeaker, sound waves and a groove. setVolume, called
 * directly or while dragging the knob, stores the step, repaints, sends the scaled level to both
 * wave output channels and calls the virtual change(), which emits changed(). The Knobs table
 * gives the knob's place for each step, and knobRect serves both the hit tests and the painting.
 */
#include "VolumeControl.h"

#include "GdiLines.h"
#include "audio/WaveOut.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>

using namespace crix;

namespace {

const QColor Gray(0x80, 0x80, 0x80);
const QColor Silver(0xC0, 0xC0, 0xC0);

// Left edge of the knob and right edge of its fill, per step.
struct KnobEdges {
    int left;
    int fillRight;
};
// Indexed by the step 0..MaxVolume; knobRect spans left to fillRight - 1.
constexpr KnobEdges Knobs[TVolumeControl::MaxVolume + 1] = {{21, 36}, {31, 44}, {38, 51}, {45, 58}, {52, 65}, {60, 73}};

} // namespace

TVolumeControl::TVolumeControl(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves without a button held set the cursor over the knob.
    setMouseTracking(true);
    resize(DefaultWidth, DefaultHeight);
}

QRect TVolumeControl::knobRect() const
{
    // Reached only when setVolume stored a value outside 0..5; the empty rect means no hit and no
    // knob is painted.
    if (m_volume < 0 || m_volume > MaxVolume)
        return {};
    const KnobEdges& k = Knobs[m_volume];
    return QRect(QPoint(k.left, 4), QPoint(k.fillRight - 1, 16));
}

void TVolumeControl::setVolume(int value)
{
    if (m_volume == value)
        return;
    m_volume = value;
    update();
    // Step 3 gives 37500 of 65535. A negative value gives 0. A value above 5 sends 62500 but stays
    // stored unclamped.
    const int output = value <= 0 ? 0 : std::min(value, MaxVolume) * OutputPerStep;
    setWaveVolume(static_cast<quint16>(output), static_cast<quint16>(output));
    // A derived class that overrides change() replaces the emit of changed().
    change();
}

void TVolumeControl::setWaveVolume(quint16 left, quint16 right)
{
    m_leftVolume = left;
    m_rightVolume = right;
    // A failing output must not keep the slider from moving.
    try {
        WaveOut::sink().setVolume(left, right);
    } catch (...) {
    }
}

void TVolumeControl::change()
{
    emit changed();
}

void TVolumeControl::mousePressEvent(QMouseEvent* e)
{
    // A drag starts only on the knob; a press elsewhere on the groove does nothing.
    if (e->button() == Qt::LeftButton && knobRect().contains(e->position().toPoint()))
        m_dragging = true;
}

void TVolumeControl::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pos = e->position().toPoint();
    if (knobRect().contains(pos))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    if (m_dragging) {
        // Steps are 12 pixels apart; a position half-way goes to the even step.
        const int step = static_cast<int>(std::nearbyint((pos.x() - 7) / 12.0));
        setVolume(std::clamp(step, 0, MaxVolume));
    }
}

void TVolumeControl::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        m_dragging = false;
}

void TVolumeControl::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The whole face is filled first, because the widget is marked as painting every pixel.
    p.fillRect(rect(), palette().color(QPalette::Active, QPalette::Button));

    // The loudspeaker.
    gdi::fill(p, 2, 8, 10, 13, Qt::black);
    p.setPen(Qt::black);
    gdi::line(p, {6, 7}, {6, 14});
    gdi::line(p, {7, 6}, {7, 15});
    gdi::line(p, {8, 5}, {8, 16});
    gdi::line(p, {9, 5}, {9, 16});

    // Sound waves: one from step 1, two from step 2, three at step 5.
    if (m_volume > 0) {
        p.setPen(Silver);
        gdi::line(p, {11, 7}, {11, 9});
        gdi::line(p, {11, 12}, {11, 14});
        p.setPen(Gray);
        gdi::line(p, {12, 9}, {12, 12});
    }
    if (m_volume > 1) {
        p.setPen(Gray);
        gdi::line(p, {12, 6}, {12, 7});
        gdi::line(p, {12, 14}, {12, 15});
        gdi::line(p, {13, 7}, {13, 8});
        gdi::line(p, {13, 13}, {13, 14});
        gdi::line(p, {14, 8}, {14, 13});
    }
    if (m_volume > 4) {
        p.setPen(Gray);
        gdi::line(p, {13, 4}, {13, 5});
        gdi::line(p, {13, 16}, {13, 17});
        gdi::line(p, {14, 5}, {14, 6});
        gdi::line(p, {14, 15}, {14, 16});
        gdi::line(p, {15, 6}, {15, 8});
        gdi::line(p, {15, 13}, {15, 15});
        gdi::line(p, {16, 7}, {16, 14});
    }

    // The groove.
    p.setPen(Gray);
    // Gray and then black on the top and left, silver on the bottom and right, draw the groove
    // sunken.
    gdi::polyline(p, {{20, 15}, {20, 5}, {74, 5}});
    p.setPen(Silver);
    gdi::polyline(p, {{73, 6}, {73, 15}, {20, 15}});
    p.setPen(Qt::black);
    gdi::polyline(p, {{21, 14}, {21, 6}, {73, 6}});

    // The knob.
    const QRect knob = knobRect();
    if (knob.isEmpty())
        return;
    const int x0 = knob.left();
    p.fillRect(knob, Silver);
    p.setPen(Qt::black);
    // The bevel reaches past knobRect, from x0 - 1 to x0 + 14 and from y 2 to 18. Black and inner
    // gray on the bottom and right, white on the top and left, draw the knob raised.
    gdi::polyline(p, {{x0 - 1, 18}, {x0 + 14, 18}, {x0 + 14, 2}});
    p.setPen(Qt::white);
    gdi::polyline(p, {{x0 + 13, 3}, {x0 - 1, 3}, {x0 - 1, 18}});
    p.setPen(Gray);
    gdi::polyline(p, {{x0, 17}, {x0 + 13, 17}, {x0 + 13, 3}});
}
