/*
 * Rebuilds rich-text documents on demand from their saved source, keeps shared item styles, packs
 * the text and the rare extra data of prepared items, turns rich slices into lines and dumps whole
 * reports as text. A RichDocument's Source only watches its laid-out document through a weak
 * pointer. A process-wide queue keeps the 256 most recently made documents alive, so shared()
 * either gets the still-live document back or lays it out again from the RTF, font and width.
 * PreparedItem stores its lines as one '\n'-joined string plus flags, and puts the whole text and
 * the rich slice in a copy-on-write Extra only when an item needs them. describe() and plainText()
 * walk pages and items in order and read rich items through richLines(), which may lay documents
 * out again.
 */
#include "reports/PreparedReport.h"

#include "reports/Typesetter.h"

#include <QCoreApplication>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

#include <deque>
#include <mutex>

namespace crix::reports {

struct RichDocument::Source {
    QString rtf;
    QFont font;
    double width = 0;
    // Weak, so the Source never keeps a document alive: once the queue drops it and no caller
    // holds it, it expires and shared() rebuilds it. It is mutable because shared() is const.
    mutable std::weak_ptr<const QTextDocument> laidOut;
};

namespace {

// The documents made last, oldest first: they hold their documents; the
// items' sources only point at them.
class LaidOutDocuments {
public:
    static constexpr size_t kKept = 256;

    void keep(std::shared_ptr<const QTextDocument> doc)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_docs.push_back(std::move(doc));
        // On the 257th push the oldest entry goes; a dropped document lives on only while some
        // caller still holds its shared_ptr.
        if (m_docs.size() > kKept)
            m_docs.pop_front();
    }
    int size()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_docs.size());
    }
    void clear()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_docs.clear();
    }

private:
    std::mutex m_mutex;
    std::deque<std::shared_ptr<const QTextDocument>> m_docs;
};

LaidOutDocuments& laidOutDocuments()
{
    // Allocated and never deleted, so it outlives static destruction; the post routine empties it
    // when the application is torn down.
    static LaidOutDocuments* docs = [] {
        // The documents go with the application (their fonts belong to it),
        // not after it.
        qAddPostRoutine([] { laidOutDocuments().clear(); });
        return new LaidOutDocuments;
    }();
    return *docs;
}

} // namespace

RichDocument::RichDocument(const QString& rtf, const QFont& font, double width, std::shared_ptr<const QTextDocument> laidOut)
{
    auto source = std::make_shared<Source>();
    source->rtf = rtf;
    source->font = font;
    source->width = width;
    if (laidOut) {
        source->laidOut = laidOut;
        laidOutDocuments().keep(std::move(laidOut));
    }
    m_source = std::move(source);
}

std::shared_ptr<const QTextDocument> RichDocument::shared() const
{
    if (!m_source)
        return {};
    // The document is still alive (held by the queue or a caller). Otherwise it is laid out again
    // and becomes the newest entry, so pages painted in order lay each document out at most once
    // while it stays among the last 256.
    if (auto doc = m_source->laidOut.lock())
        return doc;
    std::shared_ptr<const QTextDocument> doc = makeRichDocument(m_source->rtf, m_source->font, m_source->width);
    m_source->laidOut = doc;
    laidOutDocuments().keep(doc);
    return doc;
}

int RichDocument::heldDocuments()
{
    return laidOutDocuments().size();
}

const ItemStyle* ItemStyle::shared(const ItemStyle& style)
{
    static std::mutex mutex;
    static std::deque<ItemStyle> styles;
    const std::lock_guard<std::mutex> lock(mutex);
    // A linear search under the lock. The deque keeps earlier elements in place as new ones are
    // appended, and nothing is removed, so every returned pointer stays valid for the program's
    // life and equal styles give the same pointer.
    for (const ItemStyle& s : styles)
        if (s == style)
            return &s;
    return &styles.emplace_back(style);
}

const ItemStyle* ItemStyle::plain()
{
    static const ItemStyle* style = shared({});
    return style;
}

PreparedItem::Extra& PreparedItem::extra()
{
    // Allocated only on first need. A write through the QSharedDataPointer detaches it, so items
    // copied from one another share one Extra until one of them changes it.
    if (!m_extra)
        m_extra = new Extra;
    return *m_extra;
}

void PreparedItem::setText(const QStringList& lines, const QString& joined, const QString& text)
{
    // HasLines tells {} from {""}, since both join to "": the first gives no lines and lineCount
    // 0, the second one empty line and lineCount 1.
    m_flags = lines.isEmpty() ? 0 : HasLines;
    // A null text never matches, so a continuation piece keeps text() null. Example: lines
    // {"Total"}, text "Total" → one string serves both and no Extra is made.
    if (!text.isNull() && text == joined) {
        // Mostly so: a value on one line. The text itself keeps its null or
        // empty state.
        m_lines = text;
        m_flags |= TextIsLines;
    } else {
        m_lines = joined;
        if (!text.isNull())
            extra().text = text;
    }
}

QStringList PreparedItem::lines() const
{
    if (!(m_flags & HasLines))
        return {};
    return m_lines.split(QLatin1Char('\n'));
}

int PreparedItem::lineCount() const
{
    // Separators plus one: "a\nb" gives 2, and "" with HasLines gives 1.
    return (m_flags & HasLines) ? int(m_lines.count(QLatin1Char('\n'))) + 1 : 0;
}

QString PreparedItem::text() const
{
    if (m_flags & TextIsLines)
        return m_lines;
    return m_extra ? m_extra->text : QString();
}

void PreparedItem::setRich(const RichDocument& document, double top, double bottom)
{
    Extra& e = extra();
    e.document = document;
    e.docTop = top;
    e.docBottom = bottom;
}

const RichDocument& PreparedItem::document() const
{
    static const RichDocument none;
    // Items without Extra get a static empty document, whose bool is false.
    return m_extra ? m_extra->document : none;
}

double PreparedItem::docTop() const
{
    return m_extra ? m_extra->docTop : 0;
}

double PreparedItem::docBottom() const
{
    return m_extra ? m_extra->docBottom : 0;
}

std::vector<RichLine> richLines(const PreparedItem& item)
{
    // Non-rich items and rich items without a source give no lines.
    if (item.kind != PreparedKind::Rich || !item.document())
        return {};
    const std::shared_ptr<const QTextDocument> doc = item.document().shared();
    return richLines(*doc, item.docTop(), item.docBottom());
}

std::vector<RichLine> richLines(const QTextDocument& document, double sliceTop, double sliceBottom)
{
    std::vector<RichLine> out;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        // Unlike the painter, this scans every block with no early stop, so each slice costs a
        // pass over the whole document.
        if (!layout)
            continue;
        const QPointF pos = layout->position();
        const QString text = b.text();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = pos.y() + line.y();
            const double bottom = top + line.height();
            // The slice is cut at line bounds; the half pixel absorbs rounding.
            if (bottom <= sliceTop + 0.5 || top >= sliceBottom - 0.5)
                continue;
            RichLine r;
            r.x = pos.x() + line.x();
            // Relative to the slice: a line starting at 120 in a slice cut at 120 gets y 0.
            r.y = top - sliceTop;
            r.height = line.height();
            QString t = text.mid(line.textStart(), line.textLength());
            t.replace(QChar::LineSeparator, QLatin1Char(' '));
            while (!t.isEmpty() && t.back().isSpace())
                t.chop(1);
            r.text = t;
            r.firstOfParagraph = i == 0;
            r.bullet = b.textList() != nullptr;
            out.push_back(r);
        }
    }
    return out;
}

// Held laid-out documents are untouched; only the queue's own limit releases them.
void PreparedReport::clear()
{
    pages.clear();
    forcedBreaks.clear();
}

namespace {

QString kindName(PreparedKind k)
{
    switch (k) {
    case PreparedKind::Text: return QStringLiteral("text");
    case PreparedKind::Rich: return QStringLiteral("rich");
    case PreparedKind::FilledRect: return QStringLiteral("fill");
    case PreparedKind::Rule: return QStringLiteral("rule");
    case PreparedKind::Box: return QStringLiteral("box");
    }
    // Reached only for a value outside the enum.
    return {};
}

QString num(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

QString PreparedReport::describe() const
{
    QString out;
    for (size_t p = 0; p < pages.size(); ++p) {
        const PreparedPage& page = pages[p];
        // Pages are numbered from 1. Numbers use two decimals, so float differences smaller than
        // that rounding do not make two dumps differ.
        out += QStringLiteral("page %1 %2x%3\n").arg(p + 1).arg(num(page.size.width()), num(page.size.height()));
        for (const PreparedItem& i : page.items) {
            out += QStringLiteral("  %1 r%2 b%3.%4.%5 [%6,%7 %8x%9]")
                       .arg(kindName(i.kind))
                       .arg(int(i.role))
                       .arg(i.band)
                       .arg(i.item)
                       .arg(i.piece)
                       .arg(num(i.rect.x()), num(i.rect.y()), num(i.rect.width()), num(i.rect.height()));
            if (i.kind == PreparedKind::Text)
                out += QStringLiteral(" %1/%2%3 \"%4\"")
                           .arg(i.font().family())
                           .arg(i.font().pointSizeF())
                           .arg(i.font().bold() ? QStringLiteral("b") : QString())
                           .arg(i.lines().join(QStringLiteral("|")));
            if (i.kind == PreparedKind::Rich) {
                out += QStringLiteral(" %1-%2").arg(num(i.docTop()), num(i.docBottom()));
                // Rich items list their slice's lines, which may lay the document out again.
                for (const RichLine& l : richLines(i))
                    out += QStringLiteral(" \"%1\"").arg(l.text);
            }
            out += QLatin1Char('\n');
        }
    }
    return out;
}

QString PreparedReport::plainText() const
{
    QStringList lines;
    for (const PreparedPage& page : pages)
        for (const PreparedItem& i : page.items) {
            // Only Text and Rich items add lines; shapes add none, and empty printed lines are
            // kept.
            if (i.kind == PreparedKind::Text)
                lines += i.lines();
            else if (i.kind == PreparedKind::Rich)
                for (const RichLine& l : richLines(i))
                    lines += l.text;
        }
    // There is no trailing newline, and an empty report gives an empty string.
    return lines.join(QLatin1Char('\n'));
}

} // namespace crix::reports
