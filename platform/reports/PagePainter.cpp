#include "reports/PagePainter.h"

#include "reports/PreparedReport.h"
#include "reports/Typesetter.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

namespace crix::reports {

namespace {

void paintText(QPainter& p, const PreparedItem& i)
{
    const ItemStyle& style = *i.style;
    p.setFont(printFont(style.font));
    p.setPen(style.color);
    const double ascent = fontAscent(style.font);
    const Qt::Alignment h = style.alignment & Qt::AlignHorizontal_Mask;
    const QStringList lines = i.lines();
    for (int k = 0; k < lines.size(); ++k) {
        const QString& line = lines[k];
        if (line.isEmpty())
            continue;
        double x = i.rect.x();
        if (h & (Qt::AlignRight | Qt::AlignHCenter)) {
            const double free = i.rect.width() - textWidth(style.font, line);
            x += (h & Qt::AlignRight) ? free : free / 2;
        }
        p.drawText(QPointF(x, i.rect.y() + k * style.lineHeight + ascent), line);
    }
}

// The disc before the first line of a list item, where and as the document
// layout draws it: a third of the line spacing wide, a blank before the text.
void paintBullet(QPainter& p, const QTextBlock& block, const QTextLine& first, const QPointF& blockPos)
{
    const QTextCharFormat cf = QTextCursor(block).charFormat();
    const QFontMetrics fm(QFont(cf.font(), textDevice()), textDevice());
    const double size = fm.lineSpacing() / 3;
    const QPointF pos = (blockPos + first.naturalTextRect().topLeft()).toPoint();
    QRectF r(pos, QSizeF(size, size));
    r.translate(-fm.horizontalAdvance(QLatin1Char(' ')) - size, fm.height() / 2 - size / 2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(cf.foreground().style() != Qt::NoBrush ? cf.foreground() : QBrush(Qt::black));
    p.drawEllipse(r);
    p.restore();
}

// Paints exactly the lines of the slice, line by line from the document's
// layout. The document layout's own painting takes its clip only as a hint
// and draws the line above a cut as well, which would print that line (and
// put its text into the PDF) on both pages.
void paintRich(QPainter& p, const PreparedItem& i)
{
    const std::shared_ptr<const QTextDocument> doc = i.document().shared();
    if (!doc)
        return;
    p.save();
    p.translate(i.rect.x(), i.rect.y() - i.docTop());
    p.setPen(Qt::black);
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        if (!layout || layout->lineCount() == 0)
            continue;
        const QPointF pos = layout->position();
        if (pos.y() >= i.docBottom() - 0.5)
            break;
        if (pos.y() + layout->boundingRect().bottom() <= i.docTop() + 0.5)
            continue;
        const QTextLine first = layout->lineAt(0);
        const QTextLine last = layout->lineAt(layout->lineCount() - 1);
        if (pos.y() + first.y() >= i.docTop() - 0.5 && pos.y() + last.y() + last.height() <= i.docBottom() + 0.5) {
            // A whole paragraph: painted as one (which also frees the
            // glyphs it shapes for that, as the layout does not keep them).
            if (b.textList())
                paintBullet(p, b, first, pos);
            layout->draw(&p, QPointF()); // it adds its own position
            continue;
        }
        for (int k = 0; k < layout->lineCount(); ++k) {
            const QTextLine line = layout->lineAt(k);
            const double top = pos.y() + line.y();
            // The slice is cut at line bounds; the half pixel absorbs rounding.
            if (top + line.height() <= i.docTop() + 0.5 || top >= i.docBottom() - 0.5)
                continue;
            if (k == 0 && b.textList())
                paintBullet(p, b, line, pos);
            line.draw(&p, pos);
        }
    }
    p.restore();
}

} // namespace

void paintItem(QPainter& p, const PreparedItem& i)
{
    switch (i.kind) {
    case PreparedKind::Text: paintText(p, i); break;
    case PreparedKind::Rich: paintRich(p, i); break;
    case PreparedKind::FilledRect: p.fillRect(i.rect, i.fill()); break;
    case PreparedKind::Rule: p.fillRect(QRectF(i.rect.x(), i.rect.y(), i.rect.width(), i.penWidth()), i.color()); break;
    case PreparedKind::Box: {
        const double half = i.penWidth() / 2;
        p.setPen(QPen(i.color(), i.penWidth()));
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
