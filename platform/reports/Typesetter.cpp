#include "reports/Typesetter.h"

#include "fonts/Fonts.h"
#include "richtext/Rtf.h"
#include "reports/ReportTypes.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QImage>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <atomic>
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
        if (c.font == font)
            return *c.metrics;
    QFontMetricsF fm(printFont(font), textDevice());
    if (cache.size() >= 64)
        cache.erase(cache.begin());
    cache.emplace_back(font, std::make_unique<Metrics>(Metrics{fm, fm.height()}));
    return *cache.back().metrics;
}

void breakParagraph(const QString& paragraph, const QFont& font, double width, QStringList& out)
{
    if (paragraph.isEmpty()) {
        out << QString();
        return;
    }
    QTextLayout layout(paragraph, printFont(font), textDevice());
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
    return metricsFor(font).metrics.horizontalAdvance(text);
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
        && m.metrics.horizontalAdvance(text) <= width - 1.0) {
        result.lines << text;
        return result;
    }
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString& paragraph : t.split(QLatin1Char('\n')))
        breakParagraph(paragraph, font, width, result.lines);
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

std::unique_ptr<QTextDocument> makeRichDocument(const QString& rtf, const QFont& defaultFont, double width)
{
    auto doc = std::make_unique<QTextDocument>();
    doc->setUndoRedoEnabled(false);
    doc->documentLayout()->setPaintDevice(textDevice());
    doc->setUseDesignMetrics(true);
    doc->setDocumentMargin(0);
    doc->setDefaultFont(printFont(defaultFont));
    doc->setTextWidth(std::max(1.0, width));
    // One edit block: the document is laid out once, when the whole text is
    // in, not after every run the reader inserts. A text the reader cannot
    // fully read keeps what it could read: the words, never the RTF source.
    QTextCursor cursor(doc.get());
    cursor.beginEditBlock();
    rtf::read(rtf, cursor);
    clampFontSizes(*doc);
    cursor.endEditBlock();
    (void)doc->size(); // lays the whole document out now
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
