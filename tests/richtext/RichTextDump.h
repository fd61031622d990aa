/*
 * Turns a QTextDocument into one text line per block so the rich-text tests can compare documents
 * as strings. dump() walks the blocks, dumpBlock() writes the paragraph properties after a "|" and
 * then each fragment, and dumpRun() writes a fragment's character properties in brackets before
 * its text. Properties at their default print nothing, so a plain run is its bare text.
 */
#pragma once
// A compact, readable picture of a QTextDocument for the rich-text tests: one
// line per paragraph, "|" then the paragraph's properties, then each run as
// [properties]text. Only what the RTF layer keeps is shown; a family or size
// equal to the document's default is left out, so two documents compare equal
// when they look the same.

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include <cmath>

namespace crix::test {

// Returns an empty string when no property differs, so runs without formatting add no brackets.
inline QString dumpRun(const QTextCharFormat& f, const QTextDocument& doc)
{
    QStringList p;
    const QStringList fam = f.fontFamilies().toStringList();
    if (!fam.isEmpty() && fam.first() != doc.defaultFont().family())
        p << QStringLiteral("f=") + fam.first();
    // A run without its own size takes the document default; it is then compared with 12, not with
    // that default, so 11 prints "pt=11" and 12.004 prints nothing.
    const double size = f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF();
    if (std::abs(size - 12.0) > 0.01)
        p << QStringLiteral("pt=") + QString::number(size);
    // Any weight from DemiBold up prints as bold.
    if (f.fontWeight() >= QFont::DemiBold)
        p << QStringLiteral("b");
    if (f.fontItalic())
        p << QStringLiteral("i");
    if (f.fontUnderline())
        p << QStringLiteral("u");
    if (f.fontStrikeOut())
        p << QStringLiteral("s");
    // A brush prints only when it is set and has a style, so a brush explicitly set to no brush is
    // left out.
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        p << QStringLiteral("fg=") + f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        p << QStringLiteral("bg=") + f.background().color().name();
    if (f.isAnchor())
        p << QStringLiteral("a=") + f.anchorHref();
    return p.isEmpty() ? QString() : QLatin1Char('[') + p.join(QLatin1Char(',')) + QLatin1Char(']');
}

inline QString dumpBlock(const QTextBlock& b, const QTextDocument& doc)
{
    const QTextBlockFormat bf = b.blockFormat();
    QStringList p;
    // Only horizontal alignment is kept, tested centre, then justify, then right; left alignment
    // prints nothing.
    const Qt::Alignment h = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignHCenter)
        p << QStringLiteral("c");
    else if (h & Qt::AlignJustify)
        p << QStringLiteral("j");
    else if (h & Qt::AlignRight)
        p << QStringLiteral("r");
    if (b.textList())
        p << QStringLiteral("*");
    // Prints a value multiplied by 15 and rounded, skipping values within 0.001 of zero; a left
    // margin of 48 prints "li=720".
    auto px = [&](const char* name, double v) {
        if (std::abs(v) > 0.001)
            p << QString::fromLatin1(name) + QLatin1Char('=') + QString::number(std::lround(v * 15));
    };
    // List items print "*" instead of their left margin and first-line indent.
    if (!b.textList()) {
        px("li", bf.leftMargin());
        px("fi", bf.textIndent());
    }
    px("ri", bf.rightMargin());
    px("sb", bf.topMargin());
    px("sa", bf.bottomMargin());
    if (bf.lineHeightType() == QTextBlockFormat::ProportionalHeight)
        p << QStringLiteral("sl=%1%").arg(bf.lineHeight());
    else if (bf.lineHeightType() != QTextBlockFormat::SingleHeight)
        p << QStringLiteral("sl=%1/%2").arg(bf.lineHeightType()).arg(std::lround(bf.lineHeight() * 15));
    if (bf.pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
        p << QStringLiteral("page");
    QString out = QLatin1Char('|') + p.join(QLatin1Char(','));
    if (!p.isEmpty())
        out += QLatin1Char(' ');
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        // Invalid fragments are skipped rather than printed empty.
        if (!frag.isValid())
            continue;
        QString text = frag.text();
        // Line separators and tabs become visible markers so they survive the comparison.
        text.replace(QChar::LineSeparator, QLatin1String("<br>"));
        text.replace(QLatin1Char('\t'), QLatin1String("<tab>"));
        out += dumpRun(frag.charFormat(), doc) + text;
    }
    return out;
}

inline QString dump(const QTextDocument& doc)
{
    QStringList lines;
    // Every block gives a line, empty ones included, so a lost or extra paragraph changes the
    // result.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        lines << dumpBlock(b, doc);
    return lines.join(QLatin1Char('\n'));
}

} // namespace crix::test
