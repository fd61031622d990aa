#pragma once
// An Excel 97 (BIFF8) workbook of text cells, written from scratch: no
// library on this platform writes the format. Strings are stored once, as
// UTF-16, in the shared string table; a sheet holds at most 65,536 rows, so
// longer content goes on to further sheets. Every sheet prints fitted to the
// width of one page (as many pages down as it needs).

#include "reports/CompoundFile.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace crix::reports {

class Biff8Workbook {
public:
    enum class Style { Text, Wrapped, Caption, Heading };

    struct Cell {
        int row = 0;
        int column = 0;
        QString text;
        Style style = Style::Text;
        int span = 1;           // columns the cell covers (merged from its own on)
    };

    struct Sheet {
        QString name;
        std::vector<double> columnWidthsPx;
        std::vector<Cell> cells; // in row order, then column order
        // Heights of the rows that need more than one line (in pixels, by
        // row; 0 or missing: the default height). Readers do not measure
        // wrapped text again on opening a file: a row without its height
        // shows one line of it.
        std::vector<double> rowHeightsPx;
    };

    // Row heights are given in pixels and written in twips; this is the
    // tallest row the format holds.
    static constexpr double kMaxRowPx = 409.0 * 96 / 72;

    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;
    static constexpr int kMaxText = 32767;

    Sheet& addSheet(const QString& name);
    const std::vector<Sheet>& sheets() const { return m_sheets; }

    // The Workbook stream, and the whole .xls file around it with the
    // document's properties.
    QByteArray workbookStream() const;
    QByteArray fileBytes(const SummaryProperties& properties = {}) const;

private:
    std::vector<Sheet> m_sheets;
};

} // namespace crix::reports
