// The spreadsheet exporter: a genuine Excel 97 workbook. Each band line with
// text is a row (no empty rows); each distinct left edge of a cell in the
// report is a column, as wide as the gap to the next one. Wrapped values and
// rich columns are one cell each, with their line breaks. A cell that wraps
// spans the empty columns to its right (as on the page, where nothing stands
// there), and its row is as high as its lines, measured with the fonts the
// cells are written in. The workbook is written as the bands come, through
// temporary files beside the target (see Biff8Workbook.h).

#include "reports/Biff8Workbook.h"
#include "reports/FlowReader.h"
#include "reports/ReportExport.h"
#include "reports/Typesetter.h"

#include <QFileInfo>
#include <QTextDocument>

#include <algorithm>
#include <cerrno>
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

ExportResult exportExcel(const PreparedReport& report, const ExportSettings& settings)
{
    SafeFile file(settings.fileName);
    if (ExportResult r = file.open(); !r.ok())
        return r;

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

    // The rows go to the workbook's temporary files as the bands come.
    Biff8Workbook book(QFileInfo(settings.fileName).absolutePath());
    int sheets = 0;
    auto addSheet = [&] {
        ++sheets;
        book.addSheet(sheets == 1 ? QStringLiteral("Report") : QStringLiteral("Report %1").arg(sheets), widths);
    };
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
                    cells.push_back({column, text, styleOf(c, text), 1});
            }
            if (cells.empty())
                continue;
            if (sheets == 0 || book.rowsInSheet() >= Biff8Workbook::kMaxRows)
                addSheet();
            const double height = layOutRow(cells, widths);
            book.addRow(std::move(cells), height);
        }
    });
    if (sheets == 0)
        addSheet();

    QIODevice* out = file.device();
    QString failure;
    const bool written = book.write(
        [&](const QByteArray& bytes) {
            errno = 0;
            if (failure.isEmpty() && out->write(bytes) != bytes.size())
                failure = writeFailureReason(out, errno);
        },
        {settings.info.title, settings.info.subject, settings.info.author, settings.info.keywords, settings.info.creator});
    if (failure.isEmpty() && !written)
        failure = book.error();
    if (!failure.isEmpty())
        return file.fail(failure);
    return file.commit();
}

} // namespace crix::reports
