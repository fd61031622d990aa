/*
 * Holds the contrast arithmetic and the white palette built on it. luminance turns a colour into
 * relative luminance through the sRGB channel curve. contrastRatio compares two luminances, and
 * whitePalette uses that ratio to decide whether the desktop's selection colours replace the fixed
 * blue.
 */
#include "app/Colours.h"

#include <QGuiApplication>
#include <QWidget>

#include <cmath>

namespace crix {

namespace {

double channel(double c)
{
    // Linearises one sRGB channel in 0..1. For example, 0.5 gives ((0.5 + 0.055) / 1.055)^2.4,
    // about 0.214.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(const QColor& c)
{
    const QColor rgb = c.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

} // namespace

QColor greyText()
{
    return QColor(0x66, 0x66, 0x66);
}

double contrastRatio(const QColor& a, const QColor& b)
{
    const double la = luminance(a), lb = luminance(b);
    // Adding 0.05 to both terms keeps the ratio finite for black: black on white gives 1.05 / 0.05
    // = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QPalette whitePalette()
{
    const QColor white(Qt::white), black(Qt::black), disabled(0x8c, 0x8c, 0x8c);
    // The nine-colour constructor takes window text, button, light, dark, mid, text, bright text,
    // base and window, so the fields and the window are white and the text is black.
    QPalette p(black, QColor(0xef, 0xef, 0xef), white, QColor(0x9f, 0x9f, 0x9f), QColor(0xb8, 0xb8, 0xb8), black, white,
               white, white);
    p.setColor(QPalette::Midlight, QColor(0xca, 0xca, 0xca));
    p.setColor(QPalette::Shadow, QColor(0x76, 0x76, 0x76));
    p.setColor(QPalette::AlternateBase, QColor(0xf7, 0xf7, 0xf7));
    p.setColor(QPalette::ToolTipBase, QColor(0xff, 0xff, 0xdc));
    p.setColor(QPalette::ToolTipText, black);
    p.setColor(QPalette::PlaceholderText, greyText());
    p.setColor(QPalette::Link, QColor(0x00, 0x00, 0xee));
    p.setColor(QPalette::LinkVisited, QColor(0x55, 0x1a, 0x8b));
    // The desktop's accent, where its text can be read on it.
    QColor highlight(0x30, 0x8c, 0xc6), highlighted(white);
    const QPalette desktop = QGuiApplication::palette();
    const QColor accent = desktop.color(QPalette::Active, QPalette::Highlight);
    const QColor onAccent = desktop.color(QPalette::Active, QPalette::HighlightedText);
    // The accent is used only if its own text reaches 4.5:1 on it and it stands at least 1.5:1
    // from white, so a near-white selection cannot vanish on the white fields; otherwise the blue
    // with white text stays.
    if (contrastRatio(accent, onAccent) >= 4.5 && contrastRatio(accent, white) >= 1.5) {
        highlight = accent;
        highlighted = onAccent;
    }
    p.setColor(QPalette::Highlight, highlight);
    p.setColor(QPalette::HighlightedText, highlighted);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, disabled);
    p.setColor(QPalette::Disabled, QPalette::Base, QColor(0xef, 0xef, 0xef));
    p.setColor(QPalette::Disabled, QPalette::Highlight, QColor(0x91, 0x91, 0x91));
    p.setColor(QPalette::Disabled, QPalette::HighlightedText, white);
    return p;
}

void useWhitePalette(QWidget* w)
{
    w->setPalette(whitePalette());
}

} // namespace crix
