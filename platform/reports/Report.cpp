#include "reports/Report.h"

#include "core/CrixError.h"
#include "data/Dataset.h"
#include "reports/Typesetter.h"

#include <QHash>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>

namespace crix::reports {

namespace {

constexpr double kEps = 0.01;

// An item of a band instance, placed within the band.
struct Placed {
    const ReportItem* src = nullptr;
    PreparedKind kind = PreparedKind::Text;
    int index = 0;
    int piece = 0;
    QRectF rect;
    QStringList lines;
    QString joined; // the lines joined by '\n', shared by the items that print them
    QString text;
    double lineHeight = 0;
    RichDocument doc;
    double docTop = 0, docBottom = 0;
    // Where the item may be cut, from its top, ascending; empty: never.
    std::vector<double> breaks;
};

struct Instance {
    BandKind kind = BandKind::Detail;
    int id = 0;
    double height = 0;
    bool hasRich = false;
    bool keepTogether = false;
    std::vector<Placed> items;
};

// A place in the prepared pages: a page, the number of items on it before
// the place, and the height there.
struct Mark {
    int page = -1;
    size_t item = 0;
    double y = 0;
};

PreparedKind preparedKind(ItemKind k)
{
    switch (k) {
    case ItemKind::RichText: return PreparedKind::Rich;
    case ItemKind::FilledRect: return PreparedKind::FilledRect;
    case ItemKind::Rule: return PreparedKind::Rule;
    case ItemKind::Box: return PreparedKind::Box;
    default: return PreparedKind::Text;
    }
}

// The largest cut position not beyond limit, or a negative value.
double lastBreakWithin(const std::vector<double>& breaks, double limit)
{
    double best = -1;
    for (double b : breaks) {
        if (b > limit + kEps)
            break;
        best = b;
    }
    return best;
}

bool countsAsData(BandKind k)
{
    return k != BandKind::PageHeader && k != BandKind::Title && k != BandKind::PageFooter && k != BandKind::Continued;
}

// Where the first line of what follows item p in its band ends: the lowest
// first-line end of the items that start next below it; negative when
// nothing in the band lies below it.
double firstLineBelow(const Instance& inst, const Placed& p)
{
    double nextTop = -1;
    for (const Placed& q : inst.items)
        if (&q != &p && q.rect.top() >= p.rect.bottom() - kEps && (nextTop < 0 || q.rect.top() < nextTop))
            nextTop = q.rect.top();
    if (nextTop < 0)
        return -1;
    double end = -1;
    for (const Placed& q : inst.items) {
        if (&q == &p || std::abs(q.rect.top() - nextTop) > kEps)
            continue;
        const double line = q.rect.top() + (q.breaks.empty() ? q.rect.height() : q.breaks.front());
        end = end < 0 ? line : std::min(end, line);
    }
    return end;
}

// While a report prepares, each sub-detail list that follows its parent by
// a key reads the rows of every parent once (Dataset::beginGroupedReads)
// instead of running its query again for each parent row.
class GroupedReads {
public:
    GroupedReads(const DataBand& master, bool on)
    {
        if (on)
            begin(master);
    }
    ~GroupedReads()
    {
        for (Dataset* ds : m_datasets)
            ds->endGroupedReads();
    }
    GroupedReads(const GroupedReads&) = delete;
    GroupedReads& operator=(const GroupedReads&) = delete;

private:
    void begin(const DataBand& node)
    {
        for (const auto& sub : node.subDetails()) {
            if (Dataset* ds = sub->dataset; ds && !ds->groupedReads() && ds->beginGroupedReads())
                m_datasets.push_back(ds);
            begin(*sub);
        }
    }
    std::vector<Dataset*> m_datasets;
};

} // namespace

class Report::Engine {
public:
    explicit Engine(Report& r) : m_r(r) {}
    void run();

private:
    // A laid-out rich text. Documents are never changed once laid out, so
    // items with the same text at the same width share one.
    struct Rich {
        QFont font;
        double width = 0;
        RichDocument doc;
        double height = 0;
        std::vector<double> breaks;
    };
    const Rich& richDocument(const QString& rtf, const QFont& font, double width);
    const ItemStyle* styleOf(const Placed& p);
    struct LastLines;
    const LastLines& linesOf(const ReportItem& item, const QString& text, double width);

    // A group whose block has begun and not ended, and that prints a
    // continued band on the pages its block goes on to: the band and where
    // the group's header (its first item) stands.
    struct OpenGroup {
        ReportBand* continued = nullptr;
        Mark header;
    };

    Instance measure(ReportBand& band);
    double findCut(const Instance& inst, double avail) const;
    std::pair<Instance, Instance> split(const Instance& inst, double cut) const;
    void output(const Instance& inst, double y);
    Mark here() const;
    bool cuttable(const Instance& inst, bool fresh) const;
    bool breakPage(const Instance& inst, Mark* chain);
    Mark fit(Instance inst, Mark* chain);
    bool place(ReportBand& band, BandKind root, Mark* start = nullptr);
    bool continues(const OpenGroup& g, int page, size_t kept) const;
    double continuedHeight(int page, size_t kept) const;
    void placeContinued(int oldPage, size_t kept);
    void collectBound(const ReportBand* band);
    void collectBound(const DataBand& node);
    void checkFields(const Dataset* dataset);
    void placeFixed(ReportBand& band, bool bottom);
    void startPage();
    void finishPage(bool last);
    // Ends the page and starts the next; the groups whose blocks go on from
    // the page ended (kept: how many items it had before its footer) print
    // their continued bands on the new one.
    void newPage();
    void processData(DataBand& node, bool master);
    void printRow(DataBand& node);
    void requeryChildren(DataBand& node);

    Report& m_r;
    double m_pageW = 0, m_pageH = 0, m_left = 0, m_top = 0, m_bottom = 0, m_width = 0;
    double m_y = 0, m_limit = 0, m_bodyTop = 0, m_fullBody = 0;
    bool m_dataOnPage = false;
    // The keep rules: where the run of bands that must stay with the next
    // band starts (the last band placed, and the bands kept with it), and
    // whether the next band is bound to it.
    Mark m_chain;
    bool m_chainOpen = false;
    int m_keepDepth = 0; // > 0 while the children of a band kept together print
    std::vector<OpenGroup> m_open; // outer groups first
    // The items bound to a column, by dataset, until their dataset has been
    // checked.
    std::unordered_map<const Dataset*, std::vector<std::pair<const ReportItem*, const ReportBand*>>> m_bound;
    std::unordered_set<const Dataset*> m_checked;
    int m_nextId = 1;
    size_t m_itemsPerPage = 64;
    QHash<QString, Rich> m_rich;
    // Per item, its style and its text lines as it last printed: most items
    // print as they did on the page before (captions, fixed texts), and then
    // share the copies.
    struct LastStyle {
        ItemStyle style;
        const ItemStyle* shared = nullptr;
    };
    std::unordered_map<const ReportItem*, LastStyle> m_styles;
    struct LastLines {
        QString text;
        QFont font;
        double width = 0;
        TextLines lines;
        QString joined;
    };
    std::unordered_map<const ReportItem*, LastLines> m_lines;
    // measure()'s working lists, kept from band to band.
    std::vector<double> m_grow, m_shift;
    std::vector<QRectF> m_design;
    std::vector<size_t> m_order;
};

const ItemStyle* Report::Engine::styleOf(const Placed& p)
{
    const ReportItem& src = *p.src;
    ItemStyle style;
    style.font = src.font;
    style.lineHeight = p.lineHeight;
    style.color = src.color;
    style.alignment = src.alignment;
    style.fill = src.fill;
    style.penWidth = src.penWidth;
    LastStyle& last = m_styles[&src];
    if (!last.shared || !(last.style == style)) {
        last.shared = ItemStyle::shared(style);
        last.style = std::move(style);
    }
    return last.shared;
}

const Report::Engine::LastLines& Report::Engine::linesOf(const ReportItem& item, const QString& text, double width)
{
    LastLines& last = m_lines[&item];
    if (last.lines.lineHeight == 0 || last.width != width || last.text != text || !(last.font == item.font)) {
        last.lines = breakText(text, item.font, width);
        last.joined = last.lines.lines.size() == 1 ? last.lines.lines.front() : last.lines.lines.join(QLatin1Char('\n'));
        last.text = text;
        last.font = item.font;
        last.width = width;
    }
    return last;
}

const Report::Engine::Rich& Report::Engine::richDocument(const QString& rtf, const QFont& font, double width)
{
    // By the text (its font and width are nearly always the same for one
    // text: the item's), so that a lookup builds no key.
    if (const auto it = m_rich.constFind(rtf);
        it != m_rich.cend() && it->width == width && (it->font.isCopyOf(font) || it->font == font))
        return *it;
    if (m_rich.size() > 256)
        m_rich.clear();
    Rich r;
    r.font = font;
    r.width = width;
    RichMeasure measured;
    std::shared_ptr<const QTextDocument> doc = measureRichText(rtf, font, width, measured);
    // A plain text is measured without a document: the painter lays it out
    // when it paints (a long report could not keep a document a page anyway).
    r.height = measured.height;
    r.breaks = std::move(measured.breaks);
    r.doc = RichDocument(rtf, font, width, std::move(doc));
    return *m_rich.insert(rtf, std::move(r));
}

Instance Report::Engine::measure(ReportBand& band)
{
    Instance inst;
    inst.kind = band.kind;
    inst.id = m_nextId++;
    inst.keepTogether = band.keepTogether || m_keepDepth > 0;
    const auto& items = band.items();
    std::vector<double>& grow = m_grow;
    std::vector<QRectF>& design = m_design;
    grow.clear();
    design.clear();
    inst.items.reserve(items.size());
    for (size_t idx = 0; idx < items.size(); ++idx) {
        const ReportItem& item = *items[idx];
        if (!item.visible)
            continue;
        Placed p;
        p.src = &item;
        p.kind = preparedKind(item.kind);
        p.index = int(idx);
        QRectF r = item.geometry;
        switch (item.bandAlign) {
        case BandAlign::Left: r.moveLeft(0); break;
        case BandAlign::Centre: r.moveLeft((m_width - r.width()) / 2); break;
        case BandAlign::Right: r.moveLeft(m_width - r.width()); break;
        case BandAlign::None: break;
        }
        if (item.fullWidth)
            r.setWidth(std::max(1.0, m_width - r.x()));
        double measured = r.height();
        if (item.isText()) {
            p.text = item.currentText();
            const LastLines& last = linesOf(item, p.text, r.width());
            const TextLines& tl = last.lines;
            p.lines = tl.lines;
            p.joined = last.joined;
            p.lineHeight = tl.lineHeight;
            // One line keeps the design height even where the font's line is a
            // fraction taller; more lines make the item grow.
            measured = p.lines.size() > 1 ? tl.height() : std::min(tl.height(), r.height());
            p.breaks.reserve(size_t(p.lines.size()) + 1);
            for (int k = 1; k <= p.lines.size(); ++k)
                p.breaks.push_back(k * tl.lineHeight);
        } else if (item.kind == ItemKind::RichText) {
            const QString rtf = item.currentRtf();
            if (rtf.isEmpty()) {
                // Nothing to format: an empty line, like an empty document.
                p.kind = PreparedKind::Text;
                p.lineHeight = breakText(QString(), item.font, r.width()).lineHeight;
                measured = std::min(p.lineHeight, r.height());
            } else {
                const Rich& rich = richDocument(rtf, item.font, r.width());
                p.doc = rich.doc;
                measured = rich.height;
                p.docBottom = measured;
                p.breaks = rich.breaks;
                inst.hasRich = true;
            }
        }
        design.push_back(r);
        grow.push_back(std::max(0.0, measured - r.height()));
        r.setHeight(std::max(r.height(), measured));
        if (!p.breaks.empty() && p.breaks.back() < r.height() - kEps)
            p.breaks.push_back(r.height());
        p.rect = r;
        inst.items.push_back(std::move(p));
    }

    // An item that grows pushes down every item that lies wholly below it.
    const size_t n = inst.items.size();
    std::vector<size_t>& order = m_order;
    order.resize(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    // Top to bottom, items at one height in their order (a band holds a few
    // dozen, mostly in order already: sorted in place, nothing allocated).
    for (size_t i = 1; i < n; ++i)
        for (size_t j = i; j > 0 && design[order[j - 1]].top() > design[order[j]].top(); --j)
            std::swap(order[j - 1], order[j]);
    std::vector<double>& shift = m_shift;
    shift.assign(n, 0.0);
    double extra = 0;
    for (size_t oi = 0; oi < n; ++oi) {
        const size_t i = order[oi];
        for (size_t oj = 0; oj < oi; ++oj) {
            const size_t j = order[oj];
            if (design[j].bottom() <= design[i].top() + kEps)
                shift[i] = std::max(shift[i], shift[j] + grow[j]);
        }
        inst.items[i].rect.translate(0, shift[i]);
        extra = std::max(extra, shift[i] + grow[i]);
    }
    inst.height = band.height + extra;
    return inst;
}

double Report::Engine::findCut(const Instance& inst, double avail) const
{
    double cut = avail;
    for (bool changed = true; changed;) {
        changed = false;
        for (const Placed& p : inst.items) {
            const double top = p.rect.top(), bottom = p.rect.bottom();
            if (bottom <= cut + kEps || top >= cut - kEps)
                continue;
            const double b = lastBreakWithin(p.breaks, cut - top);
            const double c = b > kEps ? top + b : top;
            if (c < cut - kEps) {
                cut = c;
                changed = true;
            }
        }
        // A heading or a caption on a line of its own never ends the part
        // that stays: it goes with the first line of what it heads.
        for (const Placed& p : inst.items) {
            if (!p.src->keepWithNext || p.rect.top() >= cut - kEps || p.rect.bottom() > cut + kEps)
                continue;
            if (firstLineBelow(inst, p) > cut + kEps) {
                cut = p.rect.top();
                changed = true;
            }
        }
    }
    // A cut above every item would leave nothing on the page: none.
    if (std::none_of(inst.items.begin(), inst.items.end(), [cut](const Placed& p) { return p.rect.top() < cut - kEps; }))
        return 0;
    return cut;
}

std::pair<Instance, Instance> Report::Engine::split(const Instance& inst, double cut) const
{
    Instance a, rest;
    a.kind = rest.kind = inst.kind;
    a.id = rest.id = inst.id;
    a.hasRich = rest.hasRich = inst.hasRich;
    a.height = cut;
    rest.height = std::max(0.0, inst.height - cut);
    for (const Placed& p : inst.items) {
        const double top = p.rect.top(), bottom = p.rect.bottom();
        if (bottom <= cut + kEps) {
            a.items.push_back(p);
            continue;
        }
        if (top >= cut - kEps) {
            Placed q = p;
            q.rect.moveTop(top - cut);
            rest.items.push_back(std::move(q));
            continue;
        }
        const double b = lastBreakWithin(p.breaks, cut - top);
        if (b <= kEps) {
            // Only when a page holds less than one line of it: it overflows
            // rather than the report stalling.
            a.items.push_back(p);
            continue;
        }
        Placed head = p, tail = p;
        head.rect.setHeight(b);
        tail.piece = p.piece + 1;
        tail.text.clear();
        tail.rect = QRectF(p.rect.x(), std::max(0.0, top + b - cut), p.rect.width(), p.rect.height() - b);
        head.breaks.clear();
        tail.breaks.clear();
        for (double x : p.breaks) {
            if (x <= b + kEps)
                head.breaks.push_back(x);
            else
                tail.breaks.push_back(x - b);
        }
        if (p.kind == PreparedKind::Text) {
            const int k = std::clamp(int(std::lround(b / std::max(p.lineHeight, 1.0))), 0, int(p.lines.size()));
            head.lines = p.lines.mid(0, k);
            tail.lines = p.lines.mid(k);
            head.joined = head.lines.join(QLatin1Char('\n'));
            tail.joined = tail.lines.join(QLatin1Char('\n'));
        } else if (p.kind == PreparedKind::Rich) {
            head.docBottom = p.docTop + b;
            tail.docTop = p.docTop + b;
        }
        a.items.push_back(std::move(head));
        rest.items.push_back(std::move(tail));
    }
    return {std::move(a), std::move(rest)};
}

void Report::Engine::output(const Instance& inst, double y)
{
    PreparedPage& page = m_r.m_prepared.pages.back();
    for (const Placed& p : inst.items) {
        const ReportItem& src = *p.src;
        PreparedItem out;
        out.kind = p.kind;
        out.role = src.role;
        out.bandKind = inst.kind;
        out.band = inst.id;
        out.item = p.index;
        out.piece = p.piece;
        out.rect = p.rect.translated(m_left, y);
        if (!p.lines.isEmpty() || !p.text.isNull())
            out.setText(p.lines, p.joined, p.text);
        out.style = styleOf(p);
        if (p.doc)
            out.setRich(p.doc, p.docTop, p.docBottom);
        page.items.push_back(std::move(out));
    }
}

Mark Report::Engine::here() const
{
    const auto& pages = m_r.m_prepared.pages;
    return {int(pages.size()) - 1, pages.back().items.size(), m_y};
}

// A band that may be cut at the foot of a page: one with rich text (unless
// it keeps together), one taller than a whole page, and any band at the top
// of a page (it cannot move further).
bool Report::Engine::cuttable(const Instance& inst, bool fresh) const
{
    return (inst.hasRich && !inst.keepTogether) || inst.height > m_fullBody + kEps || fresh;
}

// Starts a new page for a band that does not fit (nothing of it is on the
// current page yet). The bands the band is kept with move over with it, when
// they do not already start the page and leave room on the new page for the
// band (or, for a band that is cut, for its first lines). True when they
// moved; chain then points at their new place.
bool Report::Engine::breakPage(const Instance& inst, Mark* chain)
{
    const int page = int(m_r.m_prepared.pages.size()) - 1;
    if (chain && chain->page == page && chain->y > m_bodyTop + kEps) {
        const double height = m_y - chain->y;
        // The continued bands of the blocks that go on take their room on
        // the new page too (by their design height).
        const double room = m_fullBody - height - continuedHeight(page, chain->item);
        const bool fits = inst.height <= room + kEps || (room > kEps && cuttable(inst, false) && findCut(inst, room) > kEps);
        if (fits) {
            auto& items = m_r.m_prepared.pages.back().items;
            std::vector<PreparedItem> moved(std::make_move_iterator(items.begin() + ptrdiff_t(chain->item)),
                                            std::make_move_iterator(items.end()));
            items.erase(items.begin() + ptrdiff_t(chain->item), items.end());
            const double from = chain->y;
            const Mark old = *chain;
            newPage();
            const double dy = m_y - from;
            auto& to = m_r.m_prepared.pages.back().items;
            *chain = here();
            // The headers that moved stand where their items now do.
            for (OpenGroup& g : m_open)
                if (g.header.page == old.page && g.header.item >= old.item)
                    g.header = {chain->page, chain->item + (g.header.item - old.item), g.header.y + dy};
            for (PreparedItem& i : moved) {
                i.rect.translate(0, dy);
                to.push_back(std::move(i));
            }
            m_y += height;
            m_dataOnPage = true;
            return true;
        }
    }
    newPage();
    return false;
}

// Places a band instance at the current height, moving it (and what it is
// kept with) to the next page or cutting it as the page requires. Returns
// where its last part starts.
Mark Report::Engine::fit(Instance inst, Mark* chain)
{
    Mark start = here();
    for (;;) {
        const double avail = m_limit - m_y;
        if (inst.height <= avail + kEps) {
            output(inst, m_y);
            m_y += inst.height;
            return start;
        }
        const bool fresh = m_y <= m_bodyTop + kEps;
        if (fresh && avail <= 1.0) {
            // Header and footer leave no room at all: print it over them
            // rather than make pages for ever.
            output(inst, m_y);
            m_y += inst.height;
            return start;
        }
        if (!cuttable(inst, fresh)) {
            breakPage(inst, chain);
            start = here();
            continue;
        }
        double cut = findCut(inst, avail);
        if (cut <= kEps) {
            if (!fresh) {
                breakPage(inst, chain);
                start = here();
                continue;
            }
            cut = avail;
        }
        auto [head, rest] = split(inst, cut);
        output(head, m_y);
        m_y += head.height;
        newPage();
        // Part of it stays behind: what it was kept with stays with that.
        chain = nullptr;
        start = here();
        inst = std::move(rest);
    }
}

bool Report::Engine::place(ReportBand& band, BandKind root, Mark* where)
{
    if (!band.enabled)
        return false;
    bool print = true;
    if (band.beforePrint)
        band.beforePrint(band, print);
    if (!print)
        return false;
    if (band.forceNewPage && m_dataOnPage) {
        newPage();
        m_r.m_prepared.forcedBreaks.insert(m_nextId);
        m_chainOpen = false;
    }
    // A band goes with the one before it when that one keeps with the next,
    // and a footer always goes with the last band of its group.
    const bool bound = m_chainOpen || band.kind == BandKind::GroupFooter || band.kind == BandKind::Footer;
    Mark chain = m_chain;
    const int page = int(m_r.m_prepared.pages.size()) - 1;
    const bool chained = bound && chain.page == page;
    const Mark start = fit(measure(band), chained ? &chain : nullptr);
    if (where)
        *where = start;
    // The run that ends with this band starts where the run it joined starts
    // (moved or not), unless the band was cut and starts a page of its own.
    m_chain = chained && start.page == chain.page ? chain : start;
    m_chainOpen = band.keepWithNext || (band.keepTogether && !band.children().empty());
    if (countsAsData(root))
        m_dataOnPage = true;
    if (band.afterPrint)
        band.afterPrint(band);
    if (band.keepTogether)
        ++m_keepDepth;
    for (const auto& child : band.children()) {
        if (band.keepTogether)
            m_chainOpen = true;
        place(*child, root);
    }
    if (band.keepTogether) {
        --m_keepDepth;
        m_chainOpen = m_chainOpen || band.keepWithNext;
    }
    return true;
}

// Page header and footer: never moved or cut; the footer stands on the
// bottom margin.
void Report::Engine::placeFixed(ReportBand& band, bool bottom)
{
    if (!band.enabled)
        return;
    bool print = true;
    if (band.beforePrint)
        band.beforePrint(band, print);
    if (!print)
        return;
    const Instance inst = measure(band);
    if (bottom) {
        output(inst, m_pageH - m_bottom - inst.height);
    } else {
        output(inst, m_y);
        m_y += inst.height;
    }
    if (band.afterPrint)
        band.afterPrint(band);
}

void Report::Engine::startPage()
{
    PreparedPage page;
    page.items.reserve(m_itemsPerPage);
    page.layout = m_r.m_pageLayout;
    page.size = QSizeF(m_pageW, m_pageH);
    m_r.m_prepared.pages.push_back(std::move(page));
    m_r.m_pageNumber = int(m_r.m_prepared.pages.size());
    m_y = m_top;
    m_dataOnPage = false;
    if (ReportBand* h = m_r.m_pageHeader.get(); h && (m_r.m_pageNumber > 1 || m_r.printHeaderOnFirstPage))
        placeFixed(*h, false);
    m_bodyTop = m_y;
}

void Report::Engine::finishPage(bool last)
{
    if (!m_r.m_prepared.pages.empty())
        m_itemsPerPage = std::max(m_itemsPerPage, m_r.m_prepared.pages.back().items.size() + 8);
    if (ReportBand* f = m_r.m_pageFooter.get(); f && (!last || m_r.printFooterOnLastPage))
        placeFixed(*f, true);
    // A finished page keeps no room for items it will not get: the pages of
    // a long report are held until they are exported.
    if (!m_r.m_prepared.pages.empty())
        m_r.m_prepared.pages.back().items.shrink_to_fit();
}

void Report::Engine::newPage()
{
    const int page = int(m_r.m_prepared.pages.size()) - 1;
    const size_t kept = m_r.m_prepared.pages.back().items.size();
    finishPage(false);
    startPage();
    placeContinued(page, kept);
}

// A group's block goes on from page when something of it stands there or
// on a page before: its header is on an earlier page, or it is on page and
// items from it on were kept there.
bool Report::Engine::continues(const OpenGroup& g, int page, size_t kept) const
{
    return g.header.page >= 0 && (g.header.page < page || (g.header.page == page && g.header.item < kept));
}

double Report::Engine::continuedHeight(int page, size_t kept) const
{
    double h = 0;
    for (const OpenGroup& g : m_open)
        if (g.continued->enabled && continues(g, page, kept))
            h += g.continued->height;
    return h;
}

// The continued bands at the top of the new page, below its header; the
// page's body starts below them. A group that does not go on (its block
// starts on the new page) starts here.
void Report::Engine::placeContinued(int oldPage, size_t kept)
{
    for (OpenGroup& g : m_open) {
        if (continues(g, oldPage, kept))
            placeFixed(*g.continued, false);
        else
            g.header = here();
    }
    m_bodyTop = m_y;
}

void Report::Engine::collectBound(const ReportBand* band)
{
    if (!band)
        return;
    for (const auto& item : band->items())
        if (item->dataset && !item->field.isEmpty())
            m_bound[item->dataset].emplace_back(item.get(), band);
    for (const auto& child : band->children())
        collectBound(child.get());
}

void Report::Engine::collectBound(const DataBand& node)
{
    for (const ReportGroup& g : node.groups()) {
        collectBound(g.header.get());
        collectBound(g.footer.get());
        collectBound(g.continued.get());
    }
    collectBound(node.header());
    collectBound(node.detailBand());
    collectBound(node.footer());
    for (const auto& sub : node.subDetails())
        collectBound(*sub);
}

// The columns a dataset's items name, once it is open (its fields exist only
// then).
void Report::Engine::checkFields(const Dataset* dataset)
{
    if (!dataset || !dataset->isActive() || m_checked.count(dataset))
        return;
    m_checked.insert(dataset);
    const auto it = m_bound.find(dataset);
    if (it == m_bound.end())
        return;
    for (const auto& [item, band] : it->second)
        if (!dataset->findField(item->field))
            throw Error(QStringLiteral("the item \"%1\" of the band \"%2\" prints the column \"%3\", which the query "
                                       "\"%4\" does not have.")
                            .arg(item->name, band->name, item->field, dataset->objectName()));
}

void Report::Engine::requeryChildren(DataBand& node)
{
    for (const auto& sub : node.subDetails()) {
        if (Dataset* ds = sub->dataset) {
            if (ds->isActive())
                ds->requery();
            else
                ds->open();
            checkFields(ds);
            ds->first();
        }
        requeryChildren(*sub);
    }
}

void Report::Engine::printRow(DataBand& node)
{
    if (ReportBand* d = node.detailBand())
        place(*d, d->kind);
    for (const auto& sub : node.subDetails())
        processData(*sub, false);
}

void Report::Engine::processData(DataBand& node, bool master)
{
    Dataset* ds = node.dataset;
    if (!ds) {
        requeryChildren(node);
        printRow(node);
        return;
    }
    if (!ds->isActive())
        ds->open();
    checkFields(ds);
    if (ds->isEmpty()) {
        if (!node.printIfEmpty)
            return;
        if (node.header())
            place(*node.header(), BandKind::Header);
        if (ReportBand* d = node.detailBand())
            place(*d, d->kind);
        if (node.footer())
            place(*node.footer(), BandKind::Footer);
        return;
    }

    const auto& groups = node.groups();
    std::vector<int> keyIndex;
    for (const ReportGroup& g : groups)
        keyIndex.push_back(ds->fieldByName(g.keyField).index());
    // The first group whose key differs between two rows (groups.size():
    // none does).
    auto firstChange = [&](int rowA, int rowB) {
        for (size_t g = 0; g < groups.size(); ++g)
            if (ds->rowValue(rowA, keyIndex[g]) != ds->rowValue(rowB, keyIndex[g]))
                return g;
        return groups.size();
    };

    if (node.header())
        place(*node.header(), BandKind::Header);
    // Where each group's entry in m_open is while its block prints.
    constexpr size_t kNone = size_t(-1);
    std::vector<size_t> openAt(groups.size(), kNone);
    const int rows = ds->recordCount();
    for (int row = 0; row < rows; ++row) {
        ds->setRecNo(row + 1);
        if (master)
            m_r.m_recordNumber = row + 1;
        requeryChildren(node);
        const size_t from = row == 0 ? 0 : firstChange(row - 1, row);
        for (size_t g = from; g < groups.size(); ++g) {
            Mark start = here();
            place(*groups[g].header, BandKind::GroupHeader, &start);
            if (groups[g].continued) {
                openAt[g] = m_open.size();
                m_open.push_back({groups[g].continued.get(), start});
            }
        }
        printRow(node);
        // Footers of the groups that end here, innermost first, while the
        // dataset still stands on their last row. The groups' blocks go on
        // until the last of these footers has been placed: an outer footer
        // that moves to the next page takes the inner block's tail with it.
        const size_t until = row == rows - 1 ? 0 : firstChange(row, row + 1);
        size_t closeTo = kNone;
        for (size_t g = groups.size(); g-- > until;) {
            if (groups[g].footer)
                place(*groups[g].footer, BandKind::GroupFooter);
            if (openAt[g] != kNone) {
                closeTo = openAt[g];
                openAt[g] = kNone;
            }
        }
        if (closeTo != kNone)
            m_open.resize(closeTo);
    }
    if (node.footer())
        place(*node.footer(), BandKind::Footer);
}

void Report::Engine::run()
{
    ensureReportFonts();
    const QSizeF size = m_r.pageSizePx();
    m_pageW = size.width();
    m_pageH = size.height();
    const QMarginsF margins = pageMarginsPx(m_r.m_pageLayout);
    m_left = margins.left();
    m_top = margins.top();
    m_bottom = margins.bottom();
    m_width = m_r.contentWidth();
    const double footer = m_r.m_pageFooter ? m_r.m_pageFooter->height : 0;
    const double header = m_r.m_pageHeader ? m_r.m_pageHeader->height : 0;
    m_fullBody = m_pageH - m_top - m_bottom - footer - header;

    m_r.m_prepared.clear();
    m_open.clear();
    m_r.m_pageNumber = 0;
    m_r.m_recordNumber = 0;
    m_nextId = 1;
    if (m_r.beforePrint)
        m_r.beforePrint(m_r);
    for (const ReportBand* b : {m_r.m_pageHeader.get(), m_r.m_title.get(), m_r.m_summary.get(), m_r.m_pageFooter.get()})
        collectBound(b);
    collectBound(m_r.m_master);
    for (const auto& entry : m_bound)
        checkFields(entry.first);
    m_limit = m_pageH - m_bottom - footer;
    const GroupedReads grouped(m_r.m_master, m_r.groupDetailReads);
    startPage();
    if (m_r.m_title)
        place(*m_r.m_title, BandKind::Title);
    processData(m_r.m_master, true);
    if (m_r.m_summary)
        place(*m_r.m_summary, BandKind::Summary);
    finishPage(true);
}

Report::Report()
    : m_pageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter)
{
}

Report::~Report() = default;

void Report::setPageSize(const QPageSize& size, QPageLayout::Orientation orientation)
{
    const QMarginsF margins = m_pageLayout.margins(QPageLayout::Millimeter);
    m_pageLayout = QPageLayout(size, orientation, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    m_pageLayout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    m_pageLayout.setMargins(margins);
}

QSizeF Report::pageSizePx() const
{
    return reports::pageSizePx(m_pageLayout);
}

double Report::contentWidth() const
{
    return contentWidthPx(m_pageLayout);
}

ReportBand& Report::setPageHeader(const QString& name, double height)
{
    return resetBand(m_pageHeader, BandKind::PageHeader, name, height);
}

ReportBand& Report::setTitle(const QString& name, double height)
{
    return resetBand(m_title, BandKind::Title, name, height);
}

ReportBand& Report::setSummary(const QString& name, double height)
{
    return resetBand(m_summary, BandKind::Summary, name, height);
}

ReportBand& Report::setPageFooter(const QString& name, double height)
{
    return resetBand(m_pageFooter, BandKind::PageFooter, name, height);
}

void Report::prepare()
{
    try {
        Engine(*this).run();
    } catch (...) {
        m_prepared.clear();
        throw;
    }
}

PreparedReport Report::takePrepared()
{
    PreparedReport out = std::move(m_prepared);
    m_prepared.clear();
    return out;
}

namespace {

ReportItem* findIn(const ReportBand* band, const QString& name)
{
    return band ? band->item(name) : nullptr;
}

ReportItem* findInData(const DataBand& node, const QString& name)
{
    for (const ReportGroup& g : node.groups()) {
        if (ReportItem* i = findIn(g.header.get(), name))
            return i;
        if (ReportItem* i = findIn(g.footer.get(), name))
            return i;
        if (ReportItem* i = findIn(g.continued.get(), name))
            return i;
    }
    for (const ReportBand* b : {node.header(), node.detailBand(), node.footer()})
        if (ReportItem* i = findIn(b, name))
            return i;
    for (const auto& sub : node.subDetails())
        if (ReportItem* i = findInData(*sub, name))
            return i;
    return nullptr;
}

} // namespace

int Report::printedLineCount(const ReportItem& item)
{
    if (!item.isText())
        return 0;
    ensureReportFonts();
    return int(breakText(item.currentText(), item.font, item.geometry.width()).lines.size());
}

ReportItem* Report::findItem(const QString& name) const
{
    for (const ReportBand* b : {m_pageHeader.get(), m_title.get(), m_pageFooter.get(), m_summary.get()})
        if (ReportItem* i = findIn(b, name))
            return i;
    return findInData(m_master, name);
}

} // namespace crix::reports
