/*
 * Builds the "Page n of m" text and, through Qt, draws a one-page Letter PDF in the 8-point stamp
 * font with the stamp characters in order, together with the font's ascent in points.
 */
#include "pdfkit/PageStamps.h"

#include "reports/Typesetter.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstring>

namespace crix::pdf {

QString pageNumberText(int page, int pageCount)
{
    return QStringLiteral("Page %1 of %2").arg(page).arg(pageCount);
}

StampFontSample renderStampFontSample()
{
    reports::ensureReportFonts();
    StampFontSample sample;
    QBuffer buffer(&sample.pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // One painter unit is one point.
        writer.setResolution(72);
        QPageLayout layout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                           QPageLayout::Point);
        layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
        writer.setPageLayout(layout);
        QFont font(QStringLiteral("Verdana"));
        font.setPointSizeF(kStampFontPoints);
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        painter.setFont(font);
        // Measured against the writer at 72 dpi, so the ascent comes out in points.
        sample.ascent = QFontMetricsF(font, &writer).ascent();
        const size_t count = std::strlen(kStampCharacters);
        // Characters sit 20 points apart, one per draw call, so the third is at x = 112.
        for (size_t i = 0; i < count; ++i)
            painter.drawText(QPointF(72 + 20 * double(i), 72), QString(QLatin1Char(kStampCharacters[i])));
        // A failed end returns an empty sample, with an empty pdf.
        if (!painter.end())
            return {};
    }
    return sample;
}

} // namespace crix::pdf
