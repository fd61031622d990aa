#include "crixSpeedButton.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcutEvent>

namespace {

// The system colours of the face, taken from the active palette whatever the
// button's own state, as the face colours do not dim with the button.
QColor sysColor(const QWidget* w, QPalette::ColorRole role)
{
    return w->palette().color(QPalette::Active, role);
}

// An image with its transparent colour keyed out: images that carry alpha
// keep it, others lose every pixel of the bottom-left pixel's colour.
QImage keyedSource(const QImage& glyph)
{
    if (glyph.isNull())
        return {};
    QImage img = glyph.convertToFormat(QImage::Format_ARGB32);
    if (glyph.hasAlphaChannel())
        return img;
    const QRgb key = img.pixel(0, img.height() - 1);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            if (line[x] == key)
                line[x] = qRgba(0, 0, 0, 0);
    }
    return img;
}

// The disabled face of a one-image glyph: every visible, non-white pixel
// becomes shadow, with a highlight copy one pixel down and right beneath it.
QImage embossed(const QImage& up, QColor highlight, QColor shadow)
{
    QImage out(up.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    const auto ink = [&up](int x, int y) {
        const QRgb px = up.pixel(x, y);
        return qAlpha(px) != 0 && (px & 0xFFFFFF) != 0xFFFFFF;
    };
    for (int y = 0; y < up.height(); ++y)
        for (int x = 0; x < up.width(); ++x)
            if (ink(x, y) && x + 1 < out.width() && y + 1 < out.height())
                out.setPixel(x + 1, y + 1, highlight.rgb());
    for (int y = 0; y < up.height(); ++y)
        for (int x = 0; x < up.width(); ++x)
            if (ink(x, y))
                out.setPixel(x, y, shadow.rgb());
    return out;
}

} // namespace

TcrixSpeedButton::TcrixSpeedButton(QWidget* parent)
    : QAbstractButton(parent)
{
    // A picture button on a panel: it takes no keyboard focus.
    setFocusPolicy(Qt::NoFocus);
    resize(DefaultWidth, DefaultHeight);
}

TcrixSpeedButton::~TcrixSpeedButton() = default;

QSize TcrixSpeedButton::sizeHint() const
{
    if (!m_source.isNull())
        return {m_source.width() / m_numGlyphs, m_source.height()};
    return {DefaultWidth, DefaultHeight};
}

void TcrixSpeedButton::setAllowAllUp(bool value)
{
    if (m_allowAllUp == value)
        return;
    m_allowAllUp = value;
    updateExclusive();
}

void TcrixSpeedButton::setGroupIndex(int value)
{
    if (m_groupIndex == value)
        return;
    m_groupIndex = value;
    // Leaving every group releases the button: it is never down on its own.
    if (m_groupIndex == 0 && m_down) {
        m_down = false;
        m_state = bsUp;
        update();
    }
    updateExclusive();
}

void TcrixSpeedButton::setDown(bool value)
{
    if (m_groupIndex == 0)
        value = false;
    if (value == m_down)
        return;
    if (m_down && !m_allowAllUp)
        return;
    m_down = value;
    m_state = value ? bsExclusive : bsUp;
    update();
    if (value)
        updateExclusive();
}

void TcrixSpeedButton::click()
{
    emit clicked(false);
}

void TcrixSpeedButton::activate()
{
    if (m_groupIndex != 0)
        setDown(!m_down);
    click();
}

void TcrixSpeedButton::setCaption(const QString& value)
{
    // QAbstractButton registers the "&" accelerator as a shortcut and repaints.
    setText(value);
}

void TcrixSpeedButton::setFlat(bool value)
{
    if (m_flat == value)
        return;
    m_flat = value;
    update();
}

void TcrixSpeedButton::setGlyph(const QImage& value)
{
    m_glyph = value;
    m_source = keyedSource(value);
    int glyphs = 1;
    if (!value.isNull() && value.width() % value.height() == 0) {
        glyphs = value.width() / value.height();
        if (glyphs > 4 || glyphs < 1)
            glyphs = 1;
    }
    m_numGlyphs = glyphs;
    dropImages();
    updateGeometry();
    update();
}

void TcrixSpeedButton::setGlyph(const QPixmap& value)
{
    setGlyph(value.toImage());
}

void TcrixSpeedButton::setNumGlyphs(int value)
{
    value = qBound(1, value, 4);
    if (m_numGlyphs == value)
        return;
    m_numGlyphs = value;
    dropImages();
    updateGeometry();
    update();
}

QColor TcrixSpeedButton::fontColor() const
{
    return m_fontColor.isValid() ? m_fontColor : sysColor(this, QPalette::ButtonText);
}

void TcrixSpeedButton::setFontColor(const QColor& value)
{
    if (m_fontColor == value)
        return;
    m_fontColor = value;
    update();
}

void TcrixSpeedButton::setMainFontColor(const QColor& value)
{
    m_mainFontColor = value;
}

void TcrixSpeedButton::setMouseOverColor(const QColor& value)
{
    m_mouseOverColor = value;
}

void TcrixSpeedButton::setMargin(int value)
{
    if (value < -1)
        return;
    m_margin = value;
}

void TcrixSpeedButton::setSpacing(int value)
{
    m_spacing = value;
}

void TcrixSpeedButton::setTransparent(bool value)
{
    if (m_transparent == value)
        return;
    m_transparent = value;
    setAttribute(Qt::WA_OpaquePaintEvent, !value);
    update();
}

// Group bookkeeping: tells the buttons of the same group under the same parent
// that this one changed, so that at most one stays down and all share
// AllowAllUp.
void TcrixSpeedButton::updateExclusive()
{
    if (m_groupIndex == 0 || !parentWidget())
        return;
    const auto siblings = parentWidget()->findChildren<TcrixSpeedButton*>(QString(), Qt::FindDirectChildrenOnly);
    for (TcrixSpeedButton* b : siblings)
        b->buttonPressed(m_groupIndex, this);
}

void TcrixSpeedButton::buttonPressed(int groupIndex, TcrixSpeedButton* sender)
{
    if (groupIndex != m_groupIndex || sender == this)
        return;
    if (sender->m_down && m_down) {
        m_down = false;
        m_state = bsUp;
        update();
    }
    m_allowAllUp = sender->m_allowAllUp;
}

bool TcrixSpeedButton::insideClient(const QPoint& pos) const
{
    // The bottom row counts as inside, as it always has for these buttons.
    return pos.x() >= 0 && pos.x() < width() && pos.y() >= 0 && pos.y() <= height();
}

void TcrixSpeedButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !isEnabled()) {
        e->ignore();
        return;
    }
    if (!m_down) {
        m_state = bsDown;
        update();
    }
    m_tracking = true;
}

void TcrixSpeedButton::mouseMoveEvent(QMouseEvent* e)
{
    if (m_tracking) {
        TButtonState newState = m_down ? bsExclusive : bsUp;
        if (insideClient(e->position().toPoint()))
            newState = m_down ? bsExclusive : bsDown;
        if (newState != m_state) {
            m_state = newState;
            update();
        }
    } else if (!m_mouseInControl) {
        updateTracking();
    }
}

void TcrixSpeedButton::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton || !m_tracking) {
        e->ignore();
        return;
    }
    m_tracking = false;
    const bool doClick = insideClient(e->position().toPoint());
    if (m_groupIndex == 0) {
        m_state = bsUp;
        m_mouseInControl = false;
        update();
    } else if (doClick) {
        // A down button of a group without AllowAllUp stays down here and
        // still clicks: the main window relies on that to reload a part.
        setDown(!m_down);
        update();
    } else {
        if (m_down)
            m_state = bsExclusive;
        update();
    }
    if (doClick)
        click();
    updateTracking();
}

void TcrixSpeedButton::mouseDoubleClickEvent(QMouseEvent* e)
{
    mousePressEvent(e);
    if (m_down)
        emit dblClicked();
}

void TcrixSpeedButton::keyPressEvent(QKeyEvent* e)
{
    // A button given the focus (the part and page buttons are stops of the
    // Tab order) is pressed by Space or Enter as by a click inside it.
    const int key = e->key();
    if ((key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        e->accept();
        if (isEnabled())
            activate();
        return;
    }
    QAbstractButton::keyPressEvent(e);
}

void TcrixSpeedButton::enterEvent(QEnterEvent* e)
{
    QAbstractButton::enterEvent(e);
    m_mouseOver = true;
    mouseEntered();
}

void TcrixSpeedButton::leaveEvent(QEvent* e)
{
    QAbstractButton::leaveEvent(e);
    m_mouseOver = false;
    mouseLeft();
}

void TcrixSpeedButton::mouseEntered()
{
    if (!isEnabled())
        return;
    if (m_flat)
        m_mouseInControl = true;
    m_fontColor = m_mouseOverColor;
    // Hovering shows the down image on an up button.
    if (!m_down)
        m_state = bsDown;
    update();
}

void TcrixSpeedButton::mouseLeft()
{
    m_mouseInControl = false;
    update();
    if (!isEnabled())
        return;
    m_fontColor = m_mainFontColor;
    if (!m_down)
        m_state = bsUp;
}

// After a click or an enable change the face of a flat button is brought in
// line with where the mouse is.
void TcrixSpeedButton::updateTracking()
{
    if (!m_flat || !isEnabled())
        return;
    if (m_mouseOver)
        mouseEntered();
    else
        mouseLeft();
}

void TcrixSpeedButton::correctState()
{
    if (!isEnabled()) {
        m_state = bsDisabled;
        m_tracking = false;
    } else if (m_state == bsDisabled) {
        m_state = (m_down && m_groupIndex != 0) ? bsExclusive : bsUp;
    }
}

void TcrixSpeedButton::changeEvent(QEvent* e)
{
    QAbstractButton::changeEvent(e);
    switch (e->type()) {
    case QEvent::EnabledChange:
        correctState();
        updateTracking();
        update();
        break;
    case QEvent::PaletteChange:
        dropImages();
        update();
        break;
    default:
        break;
    }
}

bool TcrixSpeedButton::event(QEvent* e)
{
    // The only shortcut this button holds is its caption's accelerator; it
    // runs the click handlers directly instead of QAbstractButton's animated
    // click, which knows nothing of groups.
    if (e->type() == QEvent::Shortcut) {
        const auto* se = static_cast<QShortcutEvent*>(e);
        if (!se->isAmbiguous() && isEnabled() && isVisible())
            click();
        return true;
    }
    return QAbstractButton::event(e);
}

void TcrixSpeedButton::dropImages()
{
    m_images = {};
    m_imageMade = {};
}

const QImage& TcrixSpeedButton::faceImage(TButtonState state) const
{
    if (state == bsDown && m_numGlyphs < 3)
        state = bsUp;
    const int i = static_cast<int>(state);
    if (m_imageMade[i])
        return m_images[i];
    m_imageMade[i] = true;
    if (m_source.isNull())
        return m_images[i];
    const int w = m_source.width() / m_numGlyphs;
    const int h = m_source.height();
    if (state == bsDisabled && m_numGlyphs == 1) {
        m_images[i] = embossed(m_source.copy(0, 0, w, h), sysColor(this, QPalette::Light), sysColor(this, QPalette::Dark));
    } else {
        const int slice = i < m_numGlyphs ? i : 0;
        m_images[i] = m_source.copy(slice * w, 0, w, h);
    }
    return m_images[i];
}

void TcrixSpeedButton::paintEvent(QPaintEvent*)
{
    correctState();
    QPainter p(this);
    p.setFont(font());

    QRect client = rect();
    const bool pushed = m_state == bsDown || m_state == bsExclusive;
    if (m_flat) {
        if (!m_transparent)
            p.fillRect(rect(), sysColor(this, QPalette::Button));
        client.adjust(1, 1, -1, -1);
    } else {
        // The classic two-pixel push-button frame, sunken while pushed.
        const QColor hi = sysColor(this, QPalette::Light);
        const QColor light = sysColor(this, QPalette::Midlight);
        const QColor shadow = sysColor(this, QPalette::Dark);
        const QColor dark = sysColor(this, QPalette::Shadow);
        p.fillRect(rect(), sysColor(this, QPalette::Button));
        const auto frame = [&p](QRect r, QColor topLeft, QColor bottomRight) {
            p.setPen(bottomRight);
            p.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
            p.drawLine(r.right(), r.top(), r.right(), r.bottom());
            p.setPen(topLeft);
            p.drawLine(r.left(), r.top(), r.right() - 1, r.top());
            p.drawLine(r.left(), r.top(), r.left(), r.bottom() - 1);
        };
        if (pushed) {
            frame(rect(), dark, hi);
            frame(rect().adjusted(1, 1, -1, -1), shadow, light);
        } else {
            frame(rect(), hi, dark);
            frame(rect().adjusted(1, 1, -1, -1), light, shadow);
        }
        client.adjust(2, 2, -2, -2);
    }

    if (m_state == bsExclusive && (!m_flat || !m_mouseInControl)) {
        // Highlight on the pixels whose coordinates add up to an even number.
        p.fillRect(client, sysColor(this, QPalette::Button));
        p.setBrushOrigin(1, 0);
        p.fillRect(client, QBrush(sysColor(this, QPalette::Light), Qt::Dense4Pattern));
        p.setBrushOrigin(0, 0);
    }

    const QImage& face = faceImage(m_state);
    if (!face.isNull()) {
        if (!m_transparent && m_state != bsExclusive)
            p.fillRect(QRect(QPoint(0, 0), face.size()), sysColor(this, QPalette::Button));
        p.drawImage(0, 0, face);
    }

    if (hasFocus()) {
        // A keyboard user sees which button Space presses.
        p.setPen(QPen(sysColor(this, QPalette::Highlight), 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRect(rect().adjusted(1, 1, -2, -2));
    }

    const QString captionText = text();
    if (captionText.isEmpty())
        return;
    const int flags = Qt::TextShowMnemonic | Qt::TextSingleLine;
    const QSize textSize = p.fontMetrics().size(flags, captionText);
    const QRect bounds(client.left() + (client.width() - textSize.width() + 1) / 2,
                       client.top() + (client.height() - textSize.height() + 1) / 2,
                       textSize.width(), textSize.height());
    const int drawFlags = flags | Qt::AlignCenter;
    if (m_state == bsDisabled) {
        p.setPen(sysColor(this, QPalette::Light));
        p.drawText(bounds.translated(1, 1), drawFlags, captionText);
        p.setPen(sysColor(this, QPalette::Dark));
        p.drawText(bounds, drawFlags, captionText);
    } else {
        p.setPen(fontColor());
        p.drawText(bounds, drawFlags, captionText);
    }
}
