#pragma once
// Paints prepared pages. The PDF exporter paints every page with it; it is
// also what a print preview or a benchmark would paint.

class QPainter;

namespace crix::reports {

struct PreparedPage;
struct PreparedItem;

// Paints one page onto a painter whose coordinates are design pixels
// (1/96 inch) from the page's top-left corner.
void paintPage(QPainter& painter, const PreparedPage& page);
void paintItem(QPainter& painter, const PreparedItem& item);

} // namespace crix::reports
