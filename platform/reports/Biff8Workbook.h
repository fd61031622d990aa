#pragma once
// An Excel 97 (BIFF8) workbook of text cells, written from scratch: no
// library on this platform writes the format. Strings are stored once, as
// UTF-16, in the shared string table; a sheet holds at most 65,536 rows, so
// longer content goes on to further sheets. Every sheet prints fitted to the
// width of one page (as many pages down as it needs).
//
// The workbook is written as its rows come, never held whole: the shared
// strings and the sheets' cells wait in two temporary files in a given
// folder (the target's, so they count against the same disk) until write()
// puts the file together around them. What stays in memory is a digest per
// distinct string (to store each once), the spans of the current sheet and
// the rows of one block.

#include "reports/CompoundFile.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <vector>

class QTemporaryFile;

namespace crix::reports {

class Biff8Workbook {
public:
    enum class Style { Text, Wrapped, Caption, Heading };

    struct Cell {
        int column = 0;
        QString text;
        Style style = Style::Text;
        int span = 1;           // columns the cell covers (merged from its own on)
    };

    // Row heights are given in pixels and written in twips; this is the
    // tallest row the format holds.
    static constexpr double kMaxRowPx = 409.0 * 96 / 72;

    static constexpr int kMaxRows = 65536;
    static constexpr int kMaxColumns = 256;
    static constexpr int kMaxText = 32767;

    // The temporary files go in folder.
    explicit Biff8Workbook(const QString& folder);
    ~Biff8Workbook();
    Biff8Workbook(const Biff8Workbook&) = delete;
    Biff8Workbook& operator=(const Biff8Workbook&) = delete;

    // Starts a sheet; the rows added after it go on it.
    void addSheet(const QString& name, const std::vector<double>& columnWidthsPx);
    // The next row of the current sheet, which holds fewer than kMaxRows:
    // its cells by column, and its height in pixels. Readers do not measure
    // wrapped text again on opening a file, so a row that needs more than
    // one line must say how high it is; 0 leaves the default height.
    void addRow(std::vector<Cell> cells, double heightPx);
    // Rows on the current sheet so far.
    int rowsInSheet() const;

    // Puts the whole .xls file to put: the compound file around the Workbook
    // stream, with the document's properties. A workbook without a sheet
    // gets an empty one. False when a temporary file could not be written or
    // read back; error() then says why, in the system's words.
    bool write(const PutBytes& put, const SummaryProperties& properties = {});
    QString error() const;

private:
    struct State;
    std::unique_ptr<State> d;
};

} // namespace crix::reports
