#include "reports/FlowReader.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>
#include <map>

namespace crix::reports {

namespace {

// Cells whose tops differ by less than this stand on one line (a 9 pt
// caption beside an 11 pt value starts at the same top).
constexpr double kSameLine = 3.0;

struct Gathered {
    int page = 0;
    double top = 0;
    FlowCell cell;
};

struct GatheredBand {
    BandKind kind = BandKind::Detail;
    std::map<int, Gathered> items; // by item index
};

} // namespace

std::vector<FlowBand> flowBands(const PreparedReport& report)
{
    std::vector<int> order;
    std::map<int, GatheredBand> bands;
    int firstHeader = -1, lastFooter = -1;
    for (size_t p = 0; p < report.pages.size(); ++p) {
        const PreparedPage& page = report.pages[p];
        for (const PreparedItem& i : page.items) {
            auto [it, added] = bands.try_emplace(i.band);
            GatheredBand& band = it->second;
            if (added) {
                order.push_back(i.band);
                band.kind = i.bandKind;
                if (i.bandKind == BandKind::PageHeader && firstHeader < 0)
                    firstHeader = i.band;
                if (i.bandKind == BandKind::PageFooter)
                    lastFooter = i.band;
            }
            auto [g, fresh] = band.items.try_emplace(i.item);
            if (fresh) {
                g->second.page = int(p);
                g->second.top = i.rect.top();
                FlowCell& c = g->second.cell;
                c.kind = i.kind;
                c.role = i.role;
                c.x = i.rect.x() - pageMarginsPx(page.layout).left();
                c.width = i.rect.width();
                c.height = i.rect.height();
                c.font = i.font;
                c.color = i.color;
                c.alignment = i.alignment;
                c.fill = i.fill;
                c.penWidth = i.penWidth;
                c.document = i.document;
                c.text = i.text;
            }
            g->second.cell.lines += i.lines;
        }
    }

    std::vector<FlowBand> out;
    for (int id : order) {
        GatheredBand& g = bands[id];
        if (g.kind == BandKind::PageHeader && id != firstHeader)
            continue;
        if (g.kind == BandKind::PageFooter && id != lastFooter)
            continue;
        std::vector<Gathered*> cells;
        for (auto& [index, item] : g.items)
            cells.push_back(&item);
        std::stable_sort(cells.begin(), cells.end(), [](const Gathered* a, const Gathered* b) {
            if (a->page != b->page)
                return a->page < b->page;
            return a->top < b->top;
        });
        FlowBand band;
        band.id = id;
        band.kind = g.kind;
        band.pageBreakBefore = report.forcedBreaks.count(id) > 0;
        int linePage = -1;
        double lineTop = 0, barBottom = 0;
        for (Gathered* c : cells) {
            // Text on a bar (a title bar's heading) belongs to the bar's line.
            const bool onBar = c->top < barBottom;
            if (band.lines.empty() || c->page != linePage || (c->top - lineTop >= kSameLine && !onBar)) {
                band.lines.emplace_back();
                linePage = c->page;
                lineTop = c->top;
                barBottom = 0;
            }
            if (c->cell.kind == PreparedKind::FilledRect)
                barBottom = std::max(barBottom, c->top + c->cell.height);
            band.lines.back().cells.push_back(c->cell);
        }
        for (FlowLine& l : band.lines)
            std::stable_sort(l.cells.begin(), l.cells.end(), [](const FlowCell& a, const FlowCell& b) { return a.x < b.x; });
        out.push_back(std::move(band));
    }
    // The footer of the last page closes the document.
    std::stable_partition(out.begin(), out.end(), [](const FlowBand& b) { return b.kind != BandKind::PageFooter; });
    return out;
}

QString tickBoxMark(const FlowCell& cell)
{
    return cell.kind == PreparedKind::Box && cell.height <= 24 ? QString(QChar(0x2610)) : QString();
}

QStringList richDocumentLines(const QTextDocument& document)
{
    PreparedItem whole;
    whole.kind = PreparedKind::Rich;
    whole.document = std::shared_ptr<const QTextDocument>(&document, [](const QTextDocument*) {});
    whole.docTop = 0;
    whole.docBottom = document.size().height() + 1;
    QStringList out;
    for (const RichLine& l : richLines(whole)) {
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
