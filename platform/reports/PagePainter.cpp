#include "reports/PagePainter.h"

#include "reports/PreparedReport.h"
#include "reports/Typesetter.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

namespace crix::reports {

namespace {

void paintText(QPainter& p, const PreparedItem& i)
{
    p.setFont(printFont(i.font));
    p.setPen(i.color);
    const double ascent = fontAscent(i.font);
    const Qt::Alignment h = i.alignment & Qt::AlignHorizontal_Mask;
    for (int k = 0; k < i.lines.size(); ++k) {
        const QString& line = i.lines[k];
        if (line.isEmpty())
            continue;
        double x = i.rect.x();
        if (h & (Qt::AlignRight | Qt::AlignHCenter)) {
            const double free = i.rect.width() - textWidth(i.font, line);
            x += (h & Qt::AlignRight) ? free : free / 2;
        }
        p.drawText(QPointF(x, i.rect.y() + k * i.lineHeight + ascent), line);
    }
}

void paintRich(QPainter& p, const PreparedItem& i)
{
    if (!i.document)
        return;
    p.save();
    p.translate(i.rect.x(), i.rect.y() - i.docTop);
    QAbstractTextDocumentLayout::PaintContext context;
    // Only the lines of this slice: the layout leaves out every line
    // outside the clip, so no line prints on two pages.
    context.clip = QRectF(-i.rect.width(), i.docTop + 0.5, 3 * i.rect.width(), i.docBottom - i.docTop - 1.0);
    context.palette.setColor(QPalette::Text, Qt::black);
    i.document->documentLayout()->draw(&p, context);
    p.restore();
}

} // namespace

void paintItem(QPainter& p, const PreparedItem& i)
{
    switch (i.kind) {
    case PreparedKind::Text: paintText(p, i); break;
    case PreparedKind::Rich: paintRich(p, i); break;
    case PreparedKind::FilledRect: p.fillRect(i.rect, i.fill); break;
    case PreparedKind::Rule: p.fillRect(QRectF(i.rect.x(), i.rect.y(), i.rect.width(), i.penWidth), i.color); break;
    case PreparedKind::Box: {
        const double half = i.penWidth / 2;
        p.setPen(QPen(i.color, i.penWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRect(i.rect.adjusted(half, half, -half, -half));
        break;
    }
    }
}

void paintPage(QPainter& p, const PreparedPage& page)
{
    for (const PreparedItem& i : page.items)
        paintItem(p, i);
}

} // namespace crix::reports
