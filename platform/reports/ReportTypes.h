#pragma once
// Kinds, roles and units shared by the band engine, the prepared report and
// the exporters.
//
// Layouts are designed in pixels of 1/96 inch (the unit the layout texts give
// their sizes in); fonts keep their point sizes. Everything measured for a
// layout is measured on one 96 dpi device (textDevice()), so a report breaks
// into the same pages on every machine and every screen.

#include <QMarginsF>
#include <QPageLayout>
#include <QSizeF>

namespace crix::reports {

inline constexpr double kDesignDpi = 96.0;

inline constexpr double pxToPoints(double px) { return px * 72.0 / kDesignDpi; }
inline constexpr double mmToPx(double mm) { return mm * kDesignDpi / 25.4; }

// Page geometry in design pixels, from the units the page size and margins
// were defined in (no rounding through another unit on the way).
QSizeF pageSizePx(const QPageLayout& layout);
QMarginsF pageMarginsPx(const QPageLayout& layout);
// The page in points, exactly as its size is defined (A4 595.28 x 841.89,
// where QPageSize gives whole points), turned as the orientation shows it.
inline QSizeF pageSizePoints(const QPageLayout& layout)
{
    return pageSizePx(layout) * (72.0 / kDesignDpi);
}
inline double contentWidthPx(const QPageLayout& layout)
{
    const QMarginsF m = pageMarginsPx(layout);
    return pageSizePx(layout).width() - m.left() - m.right();
}

enum class BandKind : unsigned char {
    PageHeader,
    Title,
    GroupHeader,
    Header,      // printed before the rows of a sub-detail
    Detail,
    SubDetail,
    Child,
    Footer,      // printed after the rows of a sub-detail
    GroupFooter,
    Summary,
    PageFooter,
    Continued,   // a group's name at the top of a page its block goes on to
};

enum class ItemKind {
    Label,       // a caption, fixed or set at run time
    DataText,    // a column of the current row through a formatter
    Expression,  // text computed by a function at print time
    Memo,        // a list of lines, word-wrapped
    RichText,    // an RTF column (or fixed RTF), formatted
    FilledRect,  // a filled bar
    Rule,        // a horizontal line
    Box,         // an outline rectangle
};

// What an item is to a reader of the report: the flow exporters (RTF, HTML,
// text, spreadsheet) rebuild the reading order from it.
enum class ItemRole : unsigned char {
    Caption,
    Value,
    Heading,     // the text on a title bar
    Rich,
    Rule,
    Bar,
    Box,
};

// Where an item sits horizontally: at its own x, or against the band's left
// edge, centre or right edge (whatever the page width).
enum class BandAlign { None, Left, Centre, Right };

} // namespace crix::reports
