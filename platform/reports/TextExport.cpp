// The plain-text exporter: each line of a band becomes as many rows as its
// tallest cell has lines; a cell starts at the column its x gives at a fixed
// pitch (at least one blank after the cell before it). Rows with nothing on
// them are left out. UTF-8, one "\n" per row.

#include "reports/FlowReader.h"
#include "reports/ReportExport.h"

#include <QTextDocument>

#include <cmath>

namespace crix::reports {

namespace {

// Pixels per character column: about the average width of an 11 pt
// character, so an indented value lands near where it stands on paper.
constexpr double kPitch = 7.0;

QStringList cellLines(const FlowCell& c)
{
    if (c.kind == PreparedKind::Rich)
        return c.document ? richDocumentLines(*c.document) : QStringList();
    if (c.kind == PreparedKind::Text)
        return c.lines;
    if (const QString mark = tickBoxMark(c); !mark.isEmpty())
        return {mark};
    return {};
}

int startColumn(const FlowCell& c, const QString& text)
{
    const Qt::Alignment h = c.alignment & Qt::AlignHorizontal_Mask;
    const int left = int(std::lround(c.x / kPitch));
    if (c.kind != PreparedKind::Text || !(h & (Qt::AlignRight | Qt::AlignHCenter)))
        return left;
    const int right = int(std::lround((c.x + c.width) / kPitch));
    const int start = (h & Qt::AlignRight) ? right - int(text.size()) : (left + right - int(text.size())) / 2;
    return std::max(left, start);
}

// The rows of one band.
QString bandText(const FlowBand& band)
{
    QString out;
    for (const FlowLine& line : band.lines) {
        std::vector<QStringList> cells;
        int rows = 0;
        for (const FlowCell& c : line.cells) {
            cells.push_back(cellLines(c));
            rows = std::max(rows, int(cells.back().size()));
        }
        for (int r = 0; r < rows; ++r) {
            QString row;
            for (size_t k = 0; k < line.cells.size(); ++k) {
                if (r >= cells[k].size() || cells[k][r].trimmed().isEmpty())
                    continue;
                const QString& t = cells[k][r];
                int col = startColumn(line.cells[k], t);
                if (!row.isEmpty())
                    col = std::max(col, int(row.size()) + 1);
                row += QString(std::max(0, col - int(row.size())), QLatin1Char(' '));
                row += t;
            }
            if (!row.trimmed().isEmpty())
                out += row + QLatin1Char('\n');
        }
    }
    return out;
}

} // namespace

QString plainText(const PreparedReport& report)
{
    QString out;
    forEachFlowBand(report, [&](FlowBand&& band) { out += bandText(band); });
    return out;
}

ExportResult exportText(const PreparedReport& report, const ExportSettings& settings)
{
    return writeFileInPieces(settings.fileName, [&](const PutBytes& put) {
        forEachFlowBand(report, [&](FlowBand&& band) { put(bandText(band).toUtf8()); });
    });
}

} // namespace crix::reports
