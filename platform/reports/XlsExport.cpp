// The spreadsheet exporter: a genuine Excel 97 workbook. Each band line with
// text is a row (no empty rows); each distinct left edge of a cell in the
// report is a column, as wide as the gap to the next one. Wrapped values and
// rich columns are one cell each, with their line breaks. A cell that wraps
// spans the empty columns to its right (as on the page, where nothing stands
// there), and its row is as high as its lines, measured with the fonts the
// cells are written in.

#include "reports/Biff8Workbook.h"
#include "reports/FlowReader.h"
#include "reports/ReportExport.h"
#include "reports/Typesetter.h"

#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <map>

namespace crix::reports {

namespace {

QString cellText(const FlowCell& c)
{
    if (c.kind == PreparedKind::Rich)
        return c.document ? richParagraphs(*c.document).join(QLatin1Char('\n')).trimmed() : QString();
    if (c.kind == PreparedKind::Text)
        return c.text.isNull() ? c.lines.join(QLatin1Char('\n')) : c.text;
    return tickBoxMark(c);
}

Biff8Workbook::Style styleOf(const FlowCell& c, const QString& text)
{
    if (c.role == ItemRole::Caption)
        return Biff8Workbook::Style::Caption;
    if (c.role == ItemRole::Heading || c.font.bold())
        return Biff8Workbook::Style::Heading;
    return text.contains(QLatin1Char('\n')) ? Biff8Workbook::Style::Wrapped : Biff8Workbook::Style::Text;
}

// The font a cell of that style is written in (Biff8Workbook's fonts).
QFont cellFont(Biff8Workbook::Style style)
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(style == Biff8Workbook::Style::Caption ? 9 : 11);
    f.setBold(style == Biff8Workbook::Style::Heading);
    return f;
}

// Spans the wrapping cells of one row over the empty columns after them and
// gives the row the height its tallest cell needs.
double layOutRow(std::vector<Biff8Workbook::Cell>& cells, const std::vector<double>& widths)
{
    // A spreadsheet cell keeps a few pixels free at each side and between lines.
    constexpr double kPadding = 4;
    double height = 0;
    for (size_t k = 0; k < cells.size(); ++k) {
        Biff8Workbook::Cell& c = cells[k];
        const bool wraps = c.style != Biff8Workbook::Style::Text;
        const int end = k + 1 < cells.size() ? cells[k + 1].column : int(widths.size());
        if (wraps)
            c.span = std::max(1, end - c.column);
        double width = 0;
        for (int col = c.column; col < c.column + c.span && col < int(widths.size()); ++col)
            width += widths[size_t(col)];
        const TextLines lines = breakText(c.text, cellFont(c.style), std::max(8.0, width - 2 * kPadding));
        const double h = (wraps ? lines.height() : lines.lineHeight) + kPadding;
        height = std::max(height, h);
    }
    return height;
}

} // namespace

QByteArray excelBytes(const PreparedReport& report, const DocumentInfo& info)
{
    // Columns: the distinct left edges, in whole pixels (a pass of their
    // own, so that no band is held longer than it takes to read it).
    std::map<int, int> columnOf;
    forEachFlowBand(report, [&](FlowBand&& b) {
        for (const FlowLine& l : b.lines)
            for (const FlowCell& c : l.cells)
                if (!cellText(c).isEmpty())
                    columnOf[int(std::lround(c.x))] = 0;
    });
    std::vector<double> widths;
    double pageWidth = report.pages.empty() ? 624 : contentWidthPx(report.pages.front().layout);
    int n = 0;
    for (auto it = columnOf.begin(); it != columnOf.end(); ++it, ++n) {
        it->second = std::min(n, Biff8Workbook::kMaxColumns - 1);
        const auto next = std::next(it);
        widths.push_back((next == columnOf.end() ? pageWidth : next->first) - it->first);
    }

    Biff8Workbook book;
    Biff8Workbook::Sheet* sheet = nullptr;
    int row = Biff8Workbook::kMaxRows;
    int sheets = 0;
    forEachFlowBand(report, [&](FlowBand&& b) {
        for (const FlowLine& l : b.lines) {
            std::vector<Biff8Workbook::Cell> cells;
            for (const FlowCell& c : l.cells) {
                const QString text = cellText(c);
                if (text.isEmpty())
                    continue;
                const int column = columnOf[int(std::lround(c.x))];
                if (!cells.empty() && cells.back().column == column)
                    cells.back().text += QLatin1Char(' ') + text;
                else
                    cells.push_back({0, column, text, styleOf(c, text), 1});
            }
            if (cells.empty())
                continue;
            if (row >= Biff8Workbook::kMaxRows) {
                ++sheets;
                sheet = &book.addSheet(sheets == 1 ? QStringLiteral("Report") : QStringLiteral("Report %1").arg(sheets));
                sheet->columnWidthsPx = widths;
                row = 0;
            }
            const double height = layOutRow(cells, widths);
            if (sheet->rowHeightsPx.size() <= size_t(row))
                sheet->rowHeightsPx.resize(size_t(row) + 1, 0);
            sheet->rowHeightsPx[size_t(row)] = height;
            for (Biff8Workbook::Cell& c : cells) {
                c.row = row;
                sheet->cells.push_back(std::move(c));
            }
            ++row;
        }
    });
    if (!sheet)
        book.addSheet(QStringLiteral("Report")).columnWidthsPx = widths;
    // The cells go before the file is put together around their stream.
    QByteArray stream = book.workbookStream();
    book = Biff8Workbook();
    return compoundFile({{QStringLiteral("Workbook"), std::move(stream)},
                         summaryInformation({info.title, info.subject, info.author, info.keywords, info.creator})});
}

} // namespace crix::reports
