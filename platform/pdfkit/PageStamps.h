#pragma once
// The "Page n of m" stamps, drawn by Qt: one PDF page per numbered page of
// the target document, of that page's displayed size, holding a white patch
// near the foot (it hides whatever the page itself prints there) with the
// page text centred on it in the report font. The PDF toolkit lays each
// stamp page over its target page.

#include <QByteArray>
#include <QSizeF>
#include <QString>

#include <vector>

namespace crix::pdf {

// The patch and the text, in points from the foot of the page.
inline constexpr double kStampPatchWidth = 153.75;  // 205 × 23 pixels at 96 dpi
inline constexpr double kStampPatchHeight = 17.25;
inline constexpr double kStampPatchTop = 21.6;      // 0.3 inch
inline constexpr double kStampTextTop = 18.0;       // 0.25 inch
inline constexpr double kStampFontPoints = 8.0;

struct StampPage {
    QSizeF size;  // displayed width and height in points
    QString text;
};

// "Page " + n + " of " + m.
QString pageNumberText(int page, int pageCount);

// A PDF document with one page per entry, in order; empty when the writer
// cannot be started.
QByteArray renderPageStamps(const std::vector<StampPage>& pages);

} // namespace crix::pdf
