#pragma once
// A prepared report: its pages, each a list of positioned items in design
// pixels (1/96 inch) from the page's top-left corner.
//
// Besides its place, every item keeps the band instance it came from (an id
// that grows in print order; the parts of a band split over two pages share
// it), its index in that band and its role, so the flow exporters can put the
// report back into reading order instead of copying frames.

#include "reports/ReportTypes.h"

#include <QColor>
#include <QFont>
#include <QPageLayout>
#include <QRectF>
#include <QSharedDataPointer>
#include <QString>
#include <QStringList>
#include <memory>
#include <set>
#include <vector>

class QTextDocument;

namespace crix::reports {

enum class PreparedKind : unsigned char { Text, Rich, FilledRect, Rule, Box };

// The rich text of a prepared item. A page holds what the text was laid out
// from (its RTF, default font and width), shared by every item with the same
// text; the laid-out document is made again from that when a painter or an
// exporter asks, and the last few hundred made (the ones the engine measured
// among them) are kept. So a long report never holds a document per item,
// and a short one is laid out once.
//
// A document reached through get(), -> or * stays valid until a few hundred
// other documents have been made; shared() keeps it for as long as needed.
class RichDocument {
public:
    RichDocument() = default;
    // The text, and the document already laid out from it (or null).
    RichDocument(const QString& rtf, const QFont& font, double width, std::shared_ptr<const QTextDocument> laidOut);

    std::shared_ptr<const QTextDocument> shared() const;
    const QTextDocument* get() const { return shared().get(); }
    const QTextDocument* operator->() const { return get(); }
    const QTextDocument& operator*() const { return *get(); }
    explicit operator bool() const { return m_source != nullptr; }

    // How many laid-out documents are held now (a bounded number).
    static int heldDocuments();

private:
    struct Source;
    std::shared_ptr<const Source> m_source;
};

// What most items of a report share: font and line height, colours,
// alignment, pen. Items point at one shared copy of each (styles are few,
// and kept for the life of the program), which keeps a page's items small.
struct ItemStyle {
    QFont font;
    double lineHeight = 0;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor fill;
    double penWidth = 1.0;
    bool operator==(const ItemStyle&) const = default;

    // The shared copy of a style like this one.
    static const ItemStyle* shared(const ItemStyle& style);
    // The default style (black, left, pen of one pixel).
    static const ItemStyle* plain();
};

// One item of a prepared page. A long report holds millions of them, so
// each is packed: its look is shared (ItemStyle), the lines of a text are
// held as one string, and what few items have (a whole text that differs
// from its lines, a rich-text slice) is held apart, only by those items.
class PreparedItem {
public:
    PreparedKind kind = PreparedKind::Text;
    ItemRole role = ItemRole::Value;
    BandKind bandKind = BandKind::Detail;

private:
    enum Flags : quint8 { HasLines = 1, TextIsLines = 2 };
    quint8 m_flags = 0;     // here, where it takes no room of its own

public:
    int band = 0;           // band instance id
    int item = 0;           // the item's index within its band instance
    int piece = 0;          // 0: the item's first (or only) part; 1, 2, ...: its continuations
    QRectF rect;            // on the page

    const ItemStyle* style = ItemStyle::plain();
    const QFont& font() const { return style->font; }
    double lineHeight() const { return style->lineHeight; }
    const QColor& color() const { return style->color; }
    Qt::Alignment alignment() const { return style->alignment; }
    const QColor& fill() const { return style->fill; }   // shapes
    double penWidth() const { return style->penWidth; }  // shapes

    // Text: the lines as they print, one below the other, and (on the first
    // part only; null on the others) the whole text they were broken from.
    // joined is lines joined by '\n' (no line holds one), passed in so that
    // items printing the same lines can share it.
    void setText(const QStringList& lines, const QString& joined, const QString& text);
    QStringList lines() const;
    int lineCount() const;
    QString text() const;

    // Rich text: the whole document of the item (shared by its parts) and the
    // slice of it shown here, in document coordinates (cut at line bounds).
    void setRich(const RichDocument& document, double top, double bottom);
    const RichDocument& document() const;
    double docTop() const;
    double docBottom() const;

private:
    struct Extra : QSharedData {
        QString text;
        RichDocument document;
        double docTop = 0;
        double docBottom = 0;
    };
    Extra& extra();

    QString m_lines;        // joined by '\n'
    QSharedDataPointer<Extra> m_extra;
};

struct PreparedPage {
    QPageLayout layout;     // size and orientation of the page
    QSizeF size;            // the full page in design pixels
    std::vector<PreparedItem> items;

    PreparedPage() = default;
    PreparedPage(const PreparedPage&) = default;
    PreparedPage& operator=(const PreparedPage&) = default;
    // Moved, never copied, when the list of pages grows (QPageLayout has
    // no move of its own; its copy only shares).
    PreparedPage(PreparedPage&&) noexcept = default;
    PreparedPage& operator=(PreparedPage&&) noexcept = default;
};

// One visual line of a rich item's slice, for exporters that need lines.
struct RichLine {
    double x = 0;           // from the item's left edge
    double y = 0;           // from the item's top edge
    double height = 0;
    QString text;
    bool firstOfParagraph = false;
    bool bullet = false;    // the paragraph is a list item
};
std::vector<RichLine> richLines(const PreparedItem& item);
// The lines of a document between two heights (document coordinates).
std::vector<RichLine> richLines(const QTextDocument& document, double top, double bottom);

class PreparedReport {
public:
    std::vector<PreparedPage> pages;
    // Band instances that began a new page because they force one.
    std::set<int> forcedBreaks;

    int pageCount() const { return int(pages.size()); }
    bool isEmpty() const { return pages.empty(); }
    void clear();

    // A text dump of every page and item (kind, role, band, rectangle,
    // font, text): two preparations are the same report when their dumps
    // are equal.
    QString describe() const;
    // The text of the whole report in print order (rich items by their
    // lines), one line per text line.
    QString plainText() const;
};

} // namespace crix::reports
