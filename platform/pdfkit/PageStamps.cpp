#include "pdfkit/PageStamps.h"

#include "reports/Typesetter.h"

#include <QBuffer>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace crix::pdf {

namespace {

QPageLayout stampLayout(const QSizeF& size)
{
    QPageLayout layout(QPageSize(size, QPageSize::Point, QString(), QPageSize::ExactMatch), QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    layout.setMinimumMargins(QMarginsF(0, 0, 0, 0));
    return layout;
}

void paintStamp(QPainter& painter, const StampPage& page, const QFont& font)
{
    const double w = page.size.width();
    const double h = page.size.height();
    painter.fillRect(QRectF((w - kStampPatchWidth) / 2, h - kStampPatchTop, kStampPatchWidth, kStampPatchHeight),
                     Qt::white);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, h - kStampTextTop, w, kStampTextTop), Qt::AlignHCenter | Qt::AlignTop, page.text);
}

} // namespace

QString pageNumberText(int page, int pageCount)
{
    return QStringLiteral("Page %1 of %2").arg(page).arg(pageCount);
}

QByteArray renderPageStamps(const std::vector<StampPage>& pages)
{
    if (pages.empty())
        return {};
    reports::ensureReportFonts();
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        // One painter unit is one point.
        writer.setResolution(72);
        writer.setPageLayout(stampLayout(pages.front().size));
        QFont font(QStringLiteral("Verdana"));
        font.setPointSizeF(kStampFontPoints);
        QPainter painter;
        if (!painter.begin(&writer))
            return {};
        for (size_t i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(stampLayout(pages[i].size));
                writer.newPage();
            }
            paintStamp(painter, pages[i], font);
        }
        if (!painter.end())
            return {};
    }
    return bytes;
}

} // namespace crix::pdf
