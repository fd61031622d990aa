#include "reports/FlowReader.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <deque>
#include <map>
#include <unordered_map>

namespace crix::reports {

namespace {

// Cells whose tops differ by less than this stand on one line (a 9 pt
// caption beside an 11 pt value starts at the same top).
constexpr double kSameLine = 3.0;

struct GatheredBand {
    int id = 0;
    BandKind kind = BandKind::Detail;
    bool dropped = false; // a page header after the first one
    int lastPage = 0;
    std::map<int, FlowCell> items; // by item index
};

void gather(GatheredBand& band, const PreparedItem& i, const PreparedPage& page, int p)
{
    auto [g, fresh] = band.items.try_emplace(i.item);
    FlowCell& c = g->second;
    if (fresh) {
        c.kind = i.kind;
        c.role = i.role;
        c.x = i.rect.x() - pageMarginsPx(page.layout).left();
        c.page = p;
        c.top = i.rect.top();
        c.width = i.rect.width();
        c.height = i.rect.height();
        c.font = i.font();
        c.color = i.color();
        c.alignment = i.alignment();
        c.fill = i.fill();
        c.penWidth = i.penWidth();
        c.document = i.document();
        c.text = i.text();
    }
    if (i.lineCount() > 0)
        c.lines += i.lines();
}

FlowBand lineUp(GatheredBand& g, const PreparedReport& report)
{
    std::vector<FlowCell*> cells;
    for (auto& [index, item] : g.items)
        cells.push_back(&item);
    std::stable_sort(cells.begin(), cells.end(), [](const FlowCell* a, const FlowCell* b) {
        if (a->page != b->page)
            return a->page < b->page;
        return a->top < b->top;
    });
    FlowBand band;
    band.id = g.id;
    band.kind = g.kind;
    band.pageBreakBefore = report.forcedBreaks.count(g.id) > 0;
    int linePage = -1;
    double lineTop = 0, barBottom = 0;
    for (FlowCell* c : cells) {
        // Text on a bar (a title bar's heading) belongs to the bar's line.
        const bool onBar = c->top < barBottom;
        if (band.lines.empty() || c->page != linePage || (c->top - lineTop >= kSameLine && !onBar)) {
            band.lines.emplace_back();
            linePage = c->page;
            lineTop = c->top;
            barBottom = 0;
        }
        if (c->kind == PreparedKind::FilledRect)
            barBottom = std::max(barBottom, c->top + c->height);
        band.lines.back().cells.push_back(std::move(*c));
    }
    for (FlowLine& l : band.lines)
        std::stable_sort(l.cells.begin(), l.cells.end(), [](const FlowCell& a, const FlowCell& b) { return a.x < b.x; });
    return band;
}

} // namespace

void forEachFlowBand(const PreparedReport& report, const std::function<void(FlowBand&&)>& take)
{
    // Bands wait here in the order they first appear until they are
    // complete. The parts of a band stand on consecutive pages, so a band
    // that a page does not continue is complete; it goes out once every band
    // that appeared before it has.
    std::deque<GatheredBand> open;
    std::unordered_map<int, GatheredBand*> byId;
    bool headerKept = false;
    // Only the footer of the last page is kept, and it closes the document.
    GatheredBand lastFooter;
    bool footerKept = false;
    auto flush = [&](int beforePage) {
        while (!open.empty() && open.front().lastPage < beforePage) {
            GatheredBand& g = open.front();
            byId.erase(g.id);
            if (g.kind == BandKind::PageFooter) {
                lastFooter = std::move(g);
                footerKept = true;
            } else if (!g.dropped) {
                take(lineUp(g, report));
            }
            open.pop_front();
        }
    };
    for (size_t p = 0; p < report.pages.size(); ++p) {
        const PreparedPage& page = report.pages[p];
        for (const PreparedItem& i : page.items) {
            GatheredBand*& band = byId[i.band];
            if (!band) {
                band = &open.emplace_back();
                band->id = i.band;
                band->kind = i.bandKind;
                if (i.bandKind == BandKind::PageHeader) {
                    band->dropped = headerKept;
                    headerKept = true;
                }
                // A document without pages needs no reminder of whose
                // block goes on.
                if (i.bandKind == BandKind::Continued)
                    band->dropped = true;
            }
            band->lastPage = int(p);
            if (!band->dropped)
                gather(*band, i, page, int(p));
        }
        flush(int(p));
    }
    flush(int(report.pages.size()));
    if (footerKept)
        take(lineUp(lastFooter, report));
}

std::vector<FlowBand> flowBands(const PreparedReport& report)
{
    std::vector<FlowBand> out;
    forEachFlowBand(report, [&](FlowBand&& b) { out.push_back(std::move(b)); });
    return out;
}

QString tickBoxMark(const FlowCell& cell)
{
    return cell.kind == PreparedKind::Box && cell.height <= 24 ? QString(QChar(0x2610)) : QString();
}

QStringList richDocumentLines(const QTextDocument& document)
{
    QStringList out;
    for (const RichLine& l : richLines(document, 0, document.size().height() + 1)) {
        if (l.bullet)
            out << (l.firstOfParagraph ? QString(QChar(0x2022)) + QLatin1Char(' ') : QStringLiteral("  ")) + l.text;
        else
            out << l.text;
    }
    return out;
}

QStringList richParagraphs(const QTextDocument& document)
{
    QStringList out;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        QString t = b.text();
        t.replace(QChar::LineSeparator, QLatin1Char('\n'));
        out << t;
    }
    return out;
}

} // namespace crix::reports
