/*
 * TFixedText writes static text and form items into one band from top to bottom. It keeps a
 * running y position and a counter that makes each item name unique. Each writer places its items
 * at the current y, then calls next, which moves y on and grows the band's height to match. Bullet
 * methods share bulletLead, which places the symbol and an optional measured caption and returns
 * the x where the text starts. Calls must be made in print order, because each item is placed
 * where the last one ended.
 */
#include "urFixedText.h"

#include "urFrame.h"

#include "reports/Typesetter.h"

#include <algorithm>
#include <cmath>

using namespace crix::reports;
using namespace frame;

namespace {

constexpr double kTextLine = 17;        // one 11 pt line
// The bullet symbol's x: 12 at level 0, 46 at any deeper level.
constexpr double kBulletX[] = {12, 46};
constexpr double kBulletText = 20;  // from the symbol to its text

double textX(int level)
{
    // The text starts 32 px in at level 0 and 66 px in at any deeper level.
    return kBulletX[level > 0 ? 1 : 0] + kBulletText;
}

} // namespace

TFixedText::TFixedText(ReportBand& band, double top) : m_band(band), m_y(top)
{
    // Captions and labels are measured to place what follows them.
    ensureReportFonts();
}

QString TFixedText::bulletSymbol(int level)
{
    // Level 0 and below gets an arrowhead; any deeper level gets a small hollow bullet.
    return level > 0 ? QString(QChar(0x25E6)) : QString(QChar(0x27A2));
}

QString TFixedText::nextName(const char* prefix)
{
    // One counter serves every prefix, so names stay unique within the band: lblBullet1, mText2
    // and so on.
    return QLatin1String(prefix) + QString::number(++m_count);
}

void TFixedText::next(double height)
{
    m_y += height;
    // The band only grows: adding text never shrinks a taller height set earlier.
    m_band.height = std::max(m_band.height, m_y);
}

void TFixedText::skip(double pixels)
{
    next(pixels);
}

ReportItem& TFixedText::heading(const QString& text, const QString& name)
{
    // The 8 px gap above the heading moves y directly. next(18 + 4) then counts the heading
    // itself, so the band's height is still brought up to date.
    m_y += 8;
    ReportItem& h = m_band.addLabel(name.isEmpty() ? nextName("lblHeading") : name, QRectF(0, m_y, kWidth, 18), text,
                                    boldFont());
    h.fullWidth = true;
    // A heading never ends the part of its band left on a page.
    h.keepWithNext = true;
    next(18 + 4);
    return h;
}

ReportItem& TFixedText::memo(const QString& text, double x)
{
    // memo does not move y; each caller calls next with its own spacing.
    ReportItem& m = m_band.addMemo(nextName("mText"), QRectF(x, m_y, kWidth - x, kTextLine), valueFont());
    m.lines = QStringList{text};
    m.fullWidth = true;
    return m;
}

double TFixedText::bulletLead(int level, const QString& caption, const QFont& font, double gap)
{
    m_band.addLabel(nextName("lblBullet"), QRectF(kBulletX[level > 0 ? 1 : 0], m_y, kBulletText, kTextLine),
                    bulletSymbol(level), valueFont());
    if (caption.isEmpty())
        return textX(level);
    // The caption's width is its measured width rounded up, plus the gap. Example: 57.3 px with a
    // 6 px gap is 64, so at level 0 the text starts at 32 + 64 = 96.
    const double width = std::ceil(textWidth(font, caption)) + gap;
    m_band.addLabel(nextName("lblCaption"), QRectF(textX(level), m_y, width, kTextLine), caption, font);
    return textX(level) + width;
}

ReportItem& TFixedText::paragraph(const QString& text, double indent)
{
    ReportItem& m = memo(text, indent);
    next(kTextLine + 6);
    return m;
}

ReportItem& TFixedText::bullet(const QString& text, int level)
{
    ReportItem& m = memo(text, bulletLead(level, QString(), valueFont(), 0));
    next(kTextLine + 4);
    return m;
}

ReportItem& TFixedText::captionBullet(const QString& caption, const QString& text, int level)
{
    ReportItem& m = memo(text, bulletLead(level, caption, boldFont(), 6));
    next(kTextLine + 4);
    return m;
}

ReportItem& TFixedText::valueBullet(const QString& caption, const QString& valueName, int level)
{
    const double x = bulletLead(level, caption, valueFont(), 8);
    ReportItem& v = m_band.addLabel(valueName, QRectF(x, m_y, kWidth - x, kTextLine), QString(), valueFont());
    v.role = ItemRole::Value;
    v.fullWidth = true;
    next(kTextLine + 4);
    return v;
}

void TFixedText::writeIn(const QString& label, double indent)
{
    const double width = std::ceil(textWidth(valueFont(), label)) + 8;
    m_band.addLabel(nextName("lblForm"), QRectF(indent, m_y, width, kTextLine), label, valueFont());
    // The rule lies along the bottom of the line and ends at the right edge. Its left is set
    // afterwards because addRule takes no x.
    ReportItem& rule = m_band.addRule(nextName("shpLine"), m_y + kTextLine, kWidth - indent - width, 1, Qt::black);
    rule.geometry.moveLeft(indent + width);
    rule.fullWidth = true;
    next(kTextLine + 12);
}

void TFixedText::ruledLines(int count, double indent)
{
    for (int i = 0; i < count; ++i) {
        // Each rule lies 22 px below its line's top, with one line every 26 px; next(6) then adds
        // space after the last.
        ReportItem& rule = m_band.addRule(nextName("shpLine"), m_y + 22, kWidth - indent, 1, Qt::black);
        rule.geometry.moveLeft(indent);
        rule.fullWidth = true;
        next(26);
    }
    next(6);
}

void TFixedText::tickBoxes(const QStringList& labels, double indent)
{
    double x = indent;
    for (const QString& label : labels) {
        m_band.addBox(nextName("shpTick"), QRectF(x, m_y + 2, 13, 13));
        const double width = std::ceil(textWidth(valueFont(), label)) + 4;
        m_band.addLabel(nextName("lblTick"), QRectF(x + 20, m_y, width, kTextLine), label, valueFont());
        // Each label starts 20 px after its 13 px box, and the next box follows 28 px after the
        // label, so all the boxes stay on one line.
        x += 20 + width + 28;
    }
    next(kTextLine + 10);
}
