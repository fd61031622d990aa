#include "richtext/RtfWriter.h"

#include "richtext/Cp1252.h"
#include "richtext/Rtf.h"

#include <QFont>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextList>

#include <cmath>

namespace crix::rtf::detail {

namespace {

constexpr double kTwipsPerPixel = 15.0;

int twips(double pixels)
{
    return static_cast<int>(std::lround(std::clamp(pixels * kTwipsPerPixel, -31680.0, 31680.0)));
}

// Colours are stored as 8-bit RGB; alpha is not kept.
QColor opaque(const QColor& c)
{
    return c.isValid() ? QColor(c.red(), c.green(), c.blue()) : c;
}

QString colorKey(const QColor& c)
{
    return c.isValid() ? c.name(QColor::HexRgb) : QString();
}

// Appends text escaped for RTF: 7-bit ASCII, cp1252 bytes as \'hh, the rest as
// \uN with "?" as the fallback for readers without Unicode.
void appendEscaped(QString& out, const QString& text)
{
    const QChar* p = text.constData();
    const QChar* const end = p + text.size();
    while (p < end) {
        // Plain ASCII a stretch at a time.
        const QChar* q = p;
        while (q < end && q->unicode() >= 0x20 && q->unicode() < 0x7F && q->unicode() != '\\'
               && q->unicode() != '{' && q->unicode() != '}')
            ++q;
        if (q > p) {
            out.append(p, q - p);
            p = q;
            continue;
        }
        const QChar ch = *p++;
        const char16_t u = ch.unicode();
        switch (u) {
        case '\\': out += QLatin1String("\\\\"); continue;
        case '{': out += QLatin1String("\\{"); continue;
        case '}': out += QLatin1String("\\}"); continue;
        case '\t': out += QLatin1String("\\tab "); continue;
        case 0x2028: out += QLatin1String("\\line "); continue;
        case 0x00A0: out += QLatin1String("\\~"); continue;
        case 0x00AD: out += QLatin1String("\\-"); continue;
        case 0x2011: out += QLatin1String("\\_"); continue;
        default: break;
        }
        if (u < 0x20 || u == QChar::ObjectReplacementCharacter || u == QChar::ParagraphSeparator
            || (u >= 0xFDD0 && u <= 0xFDEF))
            continue; // pictures and structure marks are not text
        if (u < 0x80) {
            out.append(ch);
            continue;
        }
        const int byte = cp1252::encode(ch);
        if (byte >= 0) {
            out += QStringLiteral("\\'%1").arg(byte, 2, 16, QLatin1Char('0'));
            continue;
        }
        out += QStringLiteral("\\u%1?").arg(static_cast<int>(static_cast<int16_t>(u)));
    }
}

// The text of a field instruction before its argument.
const QString kHyperlinkPrefix = QStringLiteral("HYPERLINK \"");

// No control or line characters in a link target.
bool keptInLinkTarget(QChar ch)
{
    return ch.unicode() >= 0x20 && ch != QChar::LineSeparator && ch != QChar::ParagraphSeparator;
}

// Field instructions: the URL goes between quotes, so quotes in it are
// percent-encoded and backslashes doubled.
QString fieldArgument(const QString& url)
{
    QString s;
    for (const QChar ch : linkTargetThatFits(url))
        if (keptInLinkTarget(ch))
            s.append(ch);
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('"'), QLatin1String("%22"));
    QString out;
    appendEscaped(out, s);
    return out;
}

} // namespace

QString linkTargetThatFits(const QString& url)
{
    const qsizetype room = kMaxFieldInstruction - kHyperlinkPrefix.size() - 1;
    qsizetype used = 0;
    for (qsizetype i = 0; i < url.size(); ++i) {
        const QChar ch = url[i];
        const qsizetype width = !keptInLinkTarget(ch) ? 0 : ch == QLatin1Char('\\') ? 2 : ch == QLatin1Char('"') ? 3 : 1;
        // A surrogate pair stays whole.
        const qsizetype pair = ch.isHighSurrogate() && i + 1 < url.size() ? 1 : 0;
        if (used + width + pair > room)
            return url.left(i);
        used += width + pair;
        i += pair;
    }
    return url;
}

namespace {

class Writer {
public:
    explicit Writer(const QFont& defaultFont)
    {
        m_defaultFamily = fontTableName(defaultFont.family());
        if (m_defaultFamily.isEmpty())
            m_defaultFamily = QStringLiteral("Sans Serif");
        m_defaultSize = defaultFont.pointSizeF() > 0 ? defaultFont.pointSizeF() : 12.0;
    }
    QString write(const QTextDocument& doc);
    // Streaming: the paragraphs of one piece after another, the tables last.
    void startStream()
    {
        m_streaming = true;
        fontIndex(m_defaultFamily);
    }
    void writeBlocks(QString& body, const QTextDocument& doc, bool atStart);
    QString tables();
    int symbolFont() const { return m_symbolFont; }

private:
    RunFormat normalise(const QTextCharFormat& f) const { return runFormat(f, m_defaultFamily, m_defaultSize); }
    int fontIndex(const QString& family);
    int colorIndex(const QColor& c);
    void collect(const QTextDocument& doc);
    void writeRun(QString& body, const RunFormat& rf);
    void writeBlock(QString& body, const QTextBlock& block, bool pageBefore);
    void writeBorder(QString& body, const char* edge, const ParagraphRule& rule);

    QString m_defaultFamily;
    double m_defaultSize;
    QStringList m_fonts;
    QList<QColor> m_colors;
    QHash<QString, int> m_fontIndex;
    QHash<QString, int> m_colorIndex;
    bool m_hasList = false;
    int m_symbolFont = -1;
    bool m_streaming = false;
    // The borders and indents of the paragraph written last ("" without
    // borders), and whether it was narrowed to keep it apart from its own
    // neighbour.
    QString m_lastBordered;
    bool m_lastNarrower = false;
};

int Writer::fontIndex(const QString& family)
{
    const auto it = m_fontIndex.constFind(family);
    if (it != m_fontIndex.cend())
        return *it;
    m_fonts.append(family);
    m_fontIndex.insert(family, m_fonts.size() - 1);
    return m_fonts.size() - 1;
}

int Writer::colorIndex(const QColor& c)
{
    if (!c.isValid())
        return 0;
    const QString key = colorKey(c);
    const auto it = m_colorIndex.constFind(key);
    if (it != m_colorIndex.cend())
        return *it;
    m_colors.append(c);
    m_colorIndex.insert(key, m_colors.size()); // entry 0 is "automatic"
    return m_colors.size();
}

void Writer::collect(const QTextDocument& doc)
{
    fontIndex(m_defaultFamily);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.textList())
            m_hasList = true;
        bool any = false;
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            any = true;
            const RunFormat rf = normalise(frag.charFormat());
            fontIndex(rf.family);
            colorIndex(rf.fg);
            colorIndex(rf.bg);
        }
        if (!any) {
            const RunFormat rf = normalise(b.charFormat());
            fontIndex(rf.family);
            colorIndex(rf.fg);
            colorIndex(rf.bg);
        }
    }
    if (m_hasList) {
        // An entry of its own (symbol charset), apart from any run that asks
        // for a font named Symbol.
        m_fonts.append(QStringLiteral("Symbol"));
        m_symbolFont = m_fonts.size() - 1;
    }
}

void Writer::writeRun(QString& body, const RunFormat& rf)
{
    body += QLatin1String("\\plain\\f");
    body += QString::number(fontIndex(rf.family));
    body += QLatin1String("\\fs");
    body += QString::number(rf.halfPoints);
    if (rf.bold)
        body += QLatin1String("\\b");
    if (rf.italic)
        body += QLatin1String("\\i");
    if (rf.underline)
        body += QLatin1String("\\ul");
    if (rf.strike)
        body += QLatin1String("\\strike");
    if (rf.fg.isValid()) {
        body += QLatin1String("\\cf");
        body += QString::number(colorIndex(rf.fg));
    }
    if (rf.bg.isValid()) {
        body += QLatin1String("\\highlight");
        body += QString::number(colorIndex(rf.bg));
    }
    body += QLatin1Char(' ');
}

void Writer::writeBorder(QString& body, const char* edge, const ParagraphRule& rule)
{
    // A single line, 1 to 75 twips wide (the most a single border can be).
    body += QStringLiteral("\\%1\\brdrs\\brdrw%2").arg(QLatin1String(edge)).arg(std::clamp(twips(rule.width), 1, 75));
    if (rule.color.isValid())
        body += QStringLiteral("\\brdrcf%1").arg(colorIndex(opaque(rule.color)));
    if (const int space = twips(rule.space); space > 0)
        body += QStringLiteral("\\brsp%1").arg(space);
}

void Writer::writeBlock(QString& body, const QTextBlock& block, bool pageBefore)
{
    const QTextBlockFormat bf = block.blockFormat();
    body += QLatin1String("\\pard");
    const Qt::Alignment h = bf.alignment() & Qt::AlignHorizontal_Mask;
    if (h & Qt::AlignHCenter)
        body += QLatin1String("\\qc");
    else if (h & Qt::AlignJustify)
        body += QLatin1String("\\qj");
    else if (h & Qt::AlignRight)
        body += QLatin1String("\\qr");
    // The rules and shading of a form's paragraph. Word processors join
    // neighbouring paragraphs with the same borders and indents into one box
    // and draw its bottom rule once, under the last of them (and move the
    // space above a paragraph into the box), whatever the distance between
    // each rule and its text: a paragraph ruled like the one before it stands
    // a twip narrower, so every ruled line keeps its rule and its room above.
    QString borders, lines;
    for (const auto& [edge, word] : {std::pair{Qt::TopEdge, "brdrt"}, std::pair{Qt::BottomEdge, "brdrb"}}) {
        if (const auto rule = paragraphRule(bf, edge)) {
            writeBorder(borders, word, *rule);
            lines += QStringLiteral("%1 %2 %3;").arg(QLatin1String(word)).arg(twips(rule->width)).arg(rule->color.name());
        }
    }
    int ri = twips(bf.rightMargin());
    const QString bordered = lines.isEmpty()
        ? QString()
        : lines + QString::number(twips(bf.leftMargin())) + QLatin1Char(' ') + QString::number(ri);
    const bool narrower = !bordered.isEmpty() && bordered == m_lastBordered && !m_lastNarrower;
    m_lastBordered = bordered;
    m_lastNarrower = narrower;
    if (narrower)
        ri += 1;
    const bool bullet = block.textList() != nullptr;
    if (bullet) {
        m_hasList = true;
        // The form rich-text editors write: the visible mark for readers that
        // know no lists, then the list definition. The reader skips the mark.
        // A list item stands at the list's indent from the paragraph's own
        // left margin (the column a report puts the text in).
        body += QStringLiteral("{\\pntext\\f%1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf%1\\pnindent0{\\pntxtb\\'b7}}"
                               "\\fi-360\\li%2")
                    .arg(m_streaming ? QString(QChar(ParagraphWriter::kSymbolFontMark)) : QString::number(m_symbolFont))
                    .arg(720 + std::max(0, twips(bf.leftMargin())));
    } else {
        if (const int li = twips(bf.leftMargin()))
            body += QStringLiteral("\\li%1").arg(li);
        if (const int fi = twips(bf.textIndent()))
            body += QStringLiteral("\\fi%1").arg(fi);
    }
    if (ri)
        body += QStringLiteral("\\ri%1").arg(ri);
    // Tab stops (the columns of a line of several cells).
    for (const QTextOption::Tab& tab : bf.tabPositions())
        body += QStringLiteral("\\tx%1").arg(std::max(0, twips(tab.position)));
    if (const int sb = twips(bf.topMargin()))
        body += QStringLiteral("\\sb%1").arg(sb);
    if (const int sa = twips(bf.bottomMargin()))
        body += QStringLiteral("\\sa%1").arg(sa);
    switch (bf.lineHeightType()) {
    case QTextBlockFormat::ProportionalHeight:
        body += QStringLiteral("\\sl%1\\slmult1").arg(std::lround(std::clamp(bf.lineHeight(), 1.0, 10000.0) * 2.4));
        break;
    case QTextBlockFormat::MinimumHeight:
        if (const int sl = twips(bf.lineHeight()); sl > 0)
            body += QStringLiteral("\\sl%1\\slmult0").arg(sl);
        break;
    case QTextBlockFormat::FixedHeight:
        if (const int sl = twips(bf.lineHeight()); sl > 0)
            body += QStringLiteral("\\sl-%1\\slmult0").arg(sl);
        break;
    default:
        break;
    }
    body += borders;
    if (const QColor fill = paragraphShading(bf); fill.isValid())
        body += QStringLiteral("\\cbpat%1").arg(colorIndex(opaque(fill)));
    // A page break before the paragraph: the break character opens it,
    // after its properties, the paragraph before having ended with its own
    // \par (a \page that ends a paragraph instead makes a word processor
    // join the two paragraphs over the break).
    if (pageBefore)
        body += QLatin1String("\\page");

    bool any = false;
    bool haveFormat = false;
    RunFormat last;
    QString openLink;
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment frag = it.fragment();
        if (!frag.isValid())
            continue;
        const QTextCharFormat cf = frag.charFormat();
        const RunFormat rf = normalise(cf);
        const QString href = cf.isAnchor() ? cf.anchorHref() : QString();
        if (href != openLink) {
            if (!openLink.isEmpty())
                body += QLatin1String("}}}");
            openLink = href;
            haveFormat = false;
            if (!href.isEmpty())
                body += QStringLiteral("{\\field{\\*\\fldinst{") + kHyperlinkPrefix + fieldArgument(href) + QStringLiteral("\"}}{\\fldrslt{");
        }
        if (!haveFormat || !(rf == last)) {
            writeRun(body, rf);
            last = rf;
            haveFormat = true;
        }
        appendEscaped(body, frag.text());
        any = true;
    }
    if (!openLink.isEmpty())
        body += QLatin1String("}}}");
    if (!any)
        writeRun(body, normalise(block.charFormat())); // the font of an empty line
    body += QLatin1String("\\par\n");
}

void Writer::writeBlocks(QString& body, const QTextDocument& doc, bool atStart)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const bool pageBefore = !(atStart && b == doc.begin())
            && b.blockFormat().pageBreakPolicy().testFlag(QTextFormat::PageBreak_AlwaysBefore);
        writeBlock(body, b, pageBefore);
    }
}

QString Writer::tables()
{
    if (m_streaming && m_hasList) {
        m_fonts.append(QStringLiteral("Symbol"));
        m_symbolFont = m_fonts.size() - 1;
    }
    QString out = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl");
    for (int i = 0; i < m_fonts.size(); ++i) {
        const bool symbol = i == m_symbolFont;
        QString name;
        appendEscaped(name, m_fonts.at(i));
        out += QStringLiteral("{\\f%1\\fnil\\fcharset%2 %3;}").arg(i).arg(symbol ? 2 : 0).arg(name);
    }
    out += QLatin1String("}\n{\\colortbl ;");
    for (const QColor& c : std::as_const(m_colors))
        out += QStringLiteral("\\red%1\\green%2\\blue%3;").arg(c.red()).arg(c.green()).arg(c.blue());
    out += QLatin1String("}\n");
    return out;
}

QString Writer::write(const QTextDocument& doc)
{
    collect(doc);
    QString body;
    body.reserve(doc.characterCount() * 2 + 1024);
    writeBlocks(body, doc, true);
    QString out = tables();
    out += body;
    out += QLatin1String("}\n");
    return out;
}

} // namespace

QString fontTableName(const QString& family)
{
    // What a font table entry can hold: no ";" (it ends the entry), no
    // control or line characters, no blanks around it.
    QString name;
    for (const QChar ch : family) {
        const char16_t u = ch.unicode();
        if (u >= 0x20 && u != ';' && u != 0x2028 && u != 0x2029 && u != 0xFFFC && !(u >= 0xFDD0 && u <= 0xFDEF))
            name.append(ch);
    }
    // Cut short, the name must not end in a blank either.
    return name.trimmed().left(200).trimmed();
}

RunFormat runFormat(const QTextCharFormat& f, const QString& defaultFamily, double defaultSize)
{
    RunFormat r;
    const QStringList families = f.fontFamilies().toStringList();
    r.family = fontTableName(!families.isEmpty() ? families.first() : QString());
    if (r.family.isEmpty())
        r.family = fontTableName(defaultFamily);
    const double size = f.fontPointSize() > 0 ? f.fontPointSize() : defaultSize;
    r.halfPoints = static_cast<int>(std::clamp<long>(std::lround(size * 2), 2, 3276));
    r.bold = f.fontWeight() >= QFont::DemiBold;
    r.italic = f.fontItalic();
    r.underline = f.fontUnderline();
    r.strike = f.fontStrikeOut();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        r.fg = f.foreground().color();
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        r.bg = f.background().color();
    r.fg = opaque(r.fg);
    r.bg = opaque(r.bg);
    return r;
}

QString writeDocument(const QTextDocument& document)
{
    return Writer(document.defaultFont()).write(document);
}

} // namespace crix::rtf::detail

namespace crix::rtf {

struct ParagraphWriter::Impl {
    explicit Impl(const QFont& font) : writer(font) { writer.startStream(); }
    detail::Writer writer;
    bool atStart = true;
};

ParagraphWriter::ParagraphWriter(const QFont& defaultFont) : m_impl(std::make_unique<Impl>(defaultFont)) {}

ParagraphWriter::~ParagraphWriter() = default;

QString ParagraphWriter::paragraphs(const QTextDocument& piece)
{
    QString body;
    m_impl->writer.writeBlocks(body, piece, m_impl->atStart);
    m_impl->atStart = false;
    return body;
}

QString ParagraphWriter::head()
{
    return m_impl->writer.tables();
}

QString ParagraphWriter::symbolFont() const
{
    return QString::number(m_impl->writer.symbolFont());
}

} // namespace crix::rtf
