#pragma once
// The reading order of a prepared report, for the exporters that write a
// document to read and edit rather than a copy of the pages.
//
// Bands come in print order. The page header is kept once (its first
// instance, at the top) and the page footer once (its last instance, at the
// end). The parts of an item split over pages are joined into one cell. Cells
// that start at the same height of a band form a line, left to right.

#include "reports/PreparedReport.h"

#include <functional>
#include <memory>
#include <vector>

namespace crix::reports {

struct FlowCell {
    PreparedKind kind = PreparedKind::Text;
    ItemRole role = ItemRole::Value;
    double x = 0;           // from the left margin
    int page = 0;           // where the first part stands: its page (from 0)
    double top = 0;         // and its top on that page
    double width = 0;
    double height = 0;      // of the first part
    QStringList lines;      // text: every line of every part
    QString text;           // text: the whole text, before it was broken into lines
    QFont font;
    QColor color = Qt::black;
    Qt::Alignment alignment = Qt::AlignLeft;
    QColor fill;
    double penWidth = 1;
    RichDocument document;  // rich text: the whole document
};

struct FlowLine {
    std::vector<FlowCell> cells;
};

struct FlowBand {
    int id = 0;
    BandKind kind = BandKind::Detail;
    bool pageBreakBefore = false; // the band forced a new page
    std::vector<FlowLine> lines;
};

std::vector<FlowBand> flowBands(const PreparedReport& report);

// The same bands handed over one at a time, in the same order, each as soon
// as no later page can add to it: an exporter that writes them as they come
// holds a page or two of the report, never the whole of it.
void forEachFlowBand(const PreparedReport& report, const std::function<void(FlowBand&&)>& take);

// What a text or spreadsheet line shows for a tick box of a form (a box no
// taller than a line of text): a ballot box; "" for any other cell.
QString tickBoxMark(const FlowCell& cell);

// The plain text of a rich document, one entry per paragraph.
QStringList richParagraphs(const QTextDocument& document);

// The lines of a whole rich document as it is laid out, list items marked
// with a bullet on their first line and indented on the others.
QStringList richDocumentLines(const QTextDocument& document);

} // namespace crix::reports
