/*
 * Converts a page layout's size and margins from whatever units they were defined in to 96 dpi
 * design pixels, turning the size for landscape.
 */
#include "reports/ReportTypes.h"

#include <QPageSize>

namespace crix::reports {

namespace {

// Scales by the unit's length in inches, e.g. 210 mm gives 210 × 96 / 25.4 ≈ 793.7 px; an unlisted
// unit passes through unchanged.
double toPx(double value, int unit)
{
    switch (QPageLayout::Unit(unit)) {
    case QPageLayout::Millimeter: return value * kDesignDpi / 25.4;
    case QPageLayout::Point: return value * kDesignDpi / 72.0;
    case QPageLayout::Inch: return value * kDesignDpi;
    case QPageLayout::Pica: return value * kDesignDpi / 6.0;
    case QPageLayout::Didot: return value * 0.375 * kDesignDpi / 25.4;
    case QPageLayout::Cicero: return value * 4.5 * kDesignDpi / 25.4;
    }
    return value;
}

} // namespace

QSizeF pageSizePx(const QPageLayout& layout)
{
    const QPageSize size = layout.pageSize();
    const QSizeF d = size.definitionSize();
    QSizeF px(toPx(d.width(), int(size.definitionUnits())), toPx(d.height(), int(size.definitionUnits())));
    // A landscape layout prints its defined size turned, so width and height swap.
    if (layout.orientation() == QPageLayout::Landscape)
        px.transpose();
    return px;
}

QMarginsF pageMarginsPx(const QPageLayout& layout)
{
    const QMarginsF m = layout.margins();
    // Margins use the layout's own units, which may differ from the page size's units.
    const int u = int(layout.units());
    return QMarginsF(toPx(m.left(), u), toPx(m.top(), u), toPx(m.right(), u), toPx(m.bottom(), u));
}

} // namespace crix::reports
