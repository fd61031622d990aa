#include "reports/Typesetter.h"

#include "fonts/Fonts.h"
#include "richtext/Rtf.h"
#include "reports/ReportTypes.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <atomic>
#include <optional>
#include <cmath>
#include <vector>

namespace crix::reports {

QPaintDevice* textDevice()
{
    static QImage* device = [] {
        auto* image = new QImage(8, 8, QImage::Format_ARGB32_Premultiplied);
        const int dotsPerMetre = int(std::lround(kDesignDpi / 0.0254));
        image->setDotsPerMeterX(dotsPerMetre);
        image->setDotsPerMeterY(dotsPerMetre);
        return image;
    }();
    return device;
}

void ensureReportFonts()
{
    static const bool done = [] {
        registerFontSubstitutions();
        return true;
    }();
    (void)done;
}

QFont printFont(const QFont& font)
{
    QFont f = font;
    f.setStyleStrategy(QFont::StyleStrategy(f.styleStrategy() | QFont::PreferNoShaping));
    return f;
}

namespace {

struct Metrics {
    QFontMetricsF metrics;
    double lineHeight;
    // The font as it prints, made once: the layouts made with it share its
    // font engine instead of looking one up each.
    QFont deviceFont;
    // The widths of the one-line texts measured last: captions and many
    // values print on every page, and measuring a text shapes it anew.
    mutable QHash<QString, double> widths;

    double width(const QString& text) const
    {
        if (text.size() > kCachedLength)
            return metrics.horizontalAdvance(text);
        if (const auto it = widths.constFind(text); it != widths.cend())
            return *it;
        if (widths.size() >= kCachedWidths)
            widths.clear();
        return *widths.insert(text, metrics.horizontalAdvance(text));
    }
    static constexpr qsizetype kCachedLength = 80;
    static constexpr qsizetype kCachedWidths = 2048;
};

std::atomic<int> g_liveMetrics{0};

struct CachedMetrics {
    QFont font;
    std::unique_ptr<Metrics> metrics;
    CachedMetrics(const QFont& f, std::unique_ptr<Metrics> m) : font(f), metrics(std::move(m)) { ++g_liveMetrics; }
    CachedMetrics(CachedMetrics&& o) noexcept : font(std::move(o.font)), metrics(std::move(o.metrics)) {}
    CachedMetrics& operator=(CachedMetrics&& o) noexcept
    {
        if (metrics)
            --g_liveMetrics;
        font = std::move(o.font);
        metrics = std::move(o.metrics);
        return *this;
    }
    ~CachedMetrics()
    {
        if (metrics)
            --g_liveMetrics;
    }
};

// Metrics per font: most items of a report share a handful of fonts, so a
// short list compared font by font beats building a key for every lookup.
// The list owns its entries: the oldest goes (and is freed) when it is full.
const Metrics& metricsFor(const QFont& font)
{
    static std::vector<CachedMetrics> cache;
    for (const CachedMetrics& c : cache)
        if (c.font.isCopyOf(font))
            return *c.metrics;
    for (CachedMetrics& c : cache)
        if (c.font == font) {
            // Items make their fonts one by one: the one asking now is
            // found by its copy next time, without comparing fonts.
            c.font = font;
            return *c.metrics;
        }
    const QFont deviceFont(printFont(font), textDevice());
    QFontMetricsF fm(deviceFont, textDevice());
    if (cache.size() >= 64)
        cache.erase(cache.begin());
    cache.emplace_back(font, std::make_unique<Metrics>(Metrics{fm, fm.height(), deviceFont, {}}));
    return *cache.back().metrics;
}

void breakParagraph(const QString& paragraph, const Metrics& m, double width, QStringList& out)
{
    if (paragraph.isEmpty()) {
        out << QString();
        return;
    }
    QTextLayout layout(paragraph, m.deviceFont, textDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setUseDesignMetrics(true);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(std::max(1.0, width));
        QString t = paragraph.mid(line.textStart(), line.textLength());
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
        out << t;
    }
    layout.endLayout();
}

} // namespace

int liveFontMetrics()
{
    return g_liveMetrics.load();
}

double fontAscent(const QFont& font)
{
    return metricsFor(font).metrics.ascent();
}

double textWidth(const QFont& font, const QString& text)
{
    return metricsFor(font).width(text);
}

TextLines breakText(const QString& text, const QFont& font, double width)
{
    TextLines result;
    const Metrics& m = metricsFor(font);
    result.lineHeight = m.lineHeight;
    if (text.isEmpty())
        return result;
    // Most values are one short line: measured once, not laid out. The
    // margin keeps this test on the safe side of the layout's own rounding.
    if (!text.contains(QLatin1Char('\n')) && !text.contains(QLatin1Char('\r'))
        && m.width(text) <= width - 1.0) {
        result.lines << text;
        return result;
    }
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : t.split(QLatin1Char('\n')))
        breakParagraph(paragraph, m, width, result.lines);
    return result;
}

namespace {

// Sizes beyond what a page shows (a text of \fs99999 would take a page a
// line) go to the nearest size that still prints.
void clampFontSizes(QTextDocument& doc)
{
    struct Change {
        int from, length;
        QTextCharFormat format;
    };
    std::vector<Change> changes;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (QTextBlock::iterator it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            QTextCharFormat cf = f.charFormat();
            const double pt = cf.fontPointSize();
            if (cf.hasProperty(QTextFormat::FontPointSize) && (pt < kMinRichPoints || pt > kMaxRichPoints)) {
                cf.setFontPointSize(std::clamp(pt, kMinRichPoints, kMaxRichPoints));
                changes.push_back({f.position(), f.length(), cf});
            }
        }
        QTextCharFormat bf = b.charFormat();
        const double pt = bf.fontPointSize();
        if (bf.hasProperty(QTextFormat::FontPointSize) && (pt < kMinRichPoints || pt > kMaxRichPoints)) {
            bf.setFontPointSize(std::clamp(pt, kMinRichPoints, kMaxRichPoints));
            QTextCursor(b).setBlockCharFormat(bf);
        }
    }
    for (const Change& c : changes) {
        QTextCursor cursor(&doc);
        cursor.setPosition(c.from);
        cursor.setPosition(c.from + c.length, QTextCursor::KeepAnchor);
        cursor.setCharFormat(c.format);
    }
}

} // namespace

namespace {

// A document for a rich text, set up as every rich text of a report is. With
// a layout, it is laid out on the report device at the width; without, it
// only holds the text and its formats.
void setUpRichDocument(QTextDocument& doc, const QFont& defaultFont, const double* width)
{
    doc.setUndoRedoEnabled(false);
    if (width)
        doc.documentLayout()->setPaintDevice(textDevice());
    doc.setUseDesignMetrics(true);
    doc.setDocumentMargin(0);
    doc.setDefaultFont(printFont(defaultFont));
    if (width)
        doc.setTextWidth(std::max(1.0, *width));
}

void readRichText(QTextDocument& doc, const QString& rtf)
{
    // One edit block: the document is laid out once, when the whole text is
    // in, not after every run the reader inserts. A text the reader cannot
    // fully read keeps what it could read: the words, never the RTF source.
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    rtf::read(rtf, cursor);
    clampFontSizes(doc);
    cursor.endEditBlock();
}

// The one font a paragraph prints in, or false when its runs differ in
// their fonts (an underline too: the font's lines may add to its height).
bool paragraphFont(const QTextBlock& block, QFont& font)
{
    bool first = true;
    for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
        const QTextCharFormat cf = it.fragment().charFormat();
        if (cf.verticalAlignment() != QTextCharFormat::AlignNormal || cf.isImageFormat())
            return false;
        const QFont f = cf.font();
        if (first)
            font = f;
        else if (!(f == font))
            return false;
        first = false;
    }
    if (first)
        font = block.charFormat().font(); // an empty line is as high as the font at its end
    return true;
}

// The lines of the paragraphs measured last: each line's height and how far
// it moves the next one down, by font, width and text. A plan repeats many
// paragraphs (the same advice under many records), and every paragraph is
// measured with one shared copy of its font on the report device, so that
// the layouts share its font engine.
class ParagraphLines {
public:
    struct Line {
        double height, advance;
    };
    using Lines = std::optional<std::vector<Line>>; // none: a line wider than the column

    const Lines& lines(const QString& text, const QFont& font, const QTextOption& option, double width)
    {
        const QFont* device = deviceFont(font);
        const Key key{device, width, text};
        if (const auto it = m_lines.constFind(key); it != m_lines.cend())
            return *it;
        if (m_lines.size() >= kKept)
            m_lines.clear();
        return *m_lines.insert(key, layOut(text, *device, option, width));
    }

private:
    struct Key {
        const QFont* font;
        double width;
        QString text;
        bool operator==(const Key&) const = default;
        friend size_t qHash(const Key& k, size_t seed = 0) { return qHashMulti(seed, quintptr(k.font), k.width, k.text); }
    };
    static constexpr qsizetype kKept = 1024;
    static constexpr size_t kFonts = 64;

    const QFont* deviceFont(const QFont& font)
    {
        for (const QFont& f : m_fonts)
            if (f.isCopyOf(font) || f == font)
                return &f;
        if (m_fonts.size() >= kFonts) {
            m_lines.clear(); // its keys point at the fonts
            m_fonts.clear();
        }
        if (m_fonts.capacity() < kFonts)
            m_fonts.reserve(kFonts); // never moves, so the keys stay valid
        return &m_fonts.emplace_back(font, textDevice());
    }

    static Lines layOut(const QString& text, const QFont& font, const QTextOption& option, double width)
    {
        std::vector<Line> lines;
        QTextLayout layout(text, font, textDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        for (;;) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLeadingIncluded(true);
            line.setLineWidth(width);
            if (line.naturalTextWidth() > width)
                return std::nullopt; // a letter wider than the column: the layout has its own ways
            lines.push_back({line.height(), std::ceil(line.ascent() + line.descent() + line.leading())});
        }
        layout.endLayout();
        return lines;
    }

    std::vector<QFont> m_fonts;
    QHash<Key, Lines> m_lines;
};

bool plainParagraph(const QTextBlock& block)
{
    if (block.textList())
        return false;
    const QTextBlockFormat bf = block.blockFormat();
    if (bf.leftMargin() != 0 || bf.rightMargin() != 0 || bf.topMargin() != 0 || bf.bottomMargin() != 0
        || bf.textIndent() != 0 || bf.indent() != 0 || bf.lineHeightType() != QTextBlockFormat::SingleHeight
        || bf.pageBreakPolicy() != QTextFormat::PageBreak_Auto || bf.nonBreakableLines())
        return false;
    const QString text = block.text();
    for (const QChar ch : text)
        if (ch == QLatin1Char('\t') || ch == QChar::LineSeparator || ch == QChar::ObjectReplacementCharacter)
            return false;
    return true;
}

} // namespace

std::unique_ptr<QTextDocument> makeRichDocument(const QString& rtf, const QFont& defaultFont, double width)
{
    auto doc = std::make_unique<QTextDocument>();
    setUpRichDocument(*doc, defaultFont, &width);
    readRichText(*doc, rtf);
    (void)doc->size(); // lays the whole document out now
    return doc;
}

namespace {

bool measurePlain(const QTextDocument& doc, double width, RichMeasure& out)
{
    if (!doc.rootFrame()->childFrames().isEmpty())
        return false;
    // Each paragraph broken into lines as the document's layout breaks it
    // (its wrap mode and design metrics, the full width), and stacked as it
    // stacks them: a line takes its height rounded up to a whole pixel.
    const QTextOption option = doc.defaultTextOption();
    const double lineWidth = std::max(1.0, width);
    static ParagraphLines paragraphs;
    out.breaks.clear();
    double y = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QFont font;
        if (!plainParagraph(b) || !paragraphFont(b, font))
            return false;
        const ParagraphLines::Lines& lines = paragraphs.lines(b.text(), font, option, lineWidth);
        if (!lines)
            return false;
        for (const ParagraphLines::Line& line : *lines) {
            out.breaks.push_back(y + line.height);
            y += line.advance;
        }
    }
    out.height = y;
    return true;
}

} // namespace

std::shared_ptr<const QTextDocument> measureRichText(const QString& rtf, const QFont& defaultFont, double width,
                                                     RichMeasure& out)
{
    auto doc = std::make_shared<QTextDocument>();
    setUpRichDocument(*doc, defaultFont, nullptr);
    readRichText(*doc, rtf);
    if (measurePlain(*doc, width, out))
        return nullptr;
    // Not plain: the document read is laid out as makeRichDocument lays it
    // out, rather than read a second time.
    doc->documentLayout()->setPaintDevice(textDevice());
    doc->setTextWidth(std::max(1.0, width));
    out.height = doc->size().height();
    out.breaks = lineBreaks(*doc);
    return doc;
}

std::vector<double> lineBreaks(const QTextDocument& document)
{
    std::vector<double> breaks;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        if (!layout)
            continue;
        const double y = layout->position().y();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            breaks.push_back(y + line.y() + line.height());
        }
    }
    std::sort(breaks.begin(), breaks.end());
    return breaks;
}

} // namespace crix::reports
