#pragma once
// An Excel 97 (BIFF8) workbook of text cells, written from scratch: no
// library on this platform writes the format. Strings are stored once, as
// UTF-16, in the shared string table; a sheet holds at most 65,536 rows, so
// longer content goes on to further sheets.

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
    };

    struct Sheet {
        QString name;
        std::vector<double> columnWidthsPx;
        std::vector<Cell> cells; // in row order, then column order
    };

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
