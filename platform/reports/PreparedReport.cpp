#include "reports/PreparedReport.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>

namespace crix::reports {

std::vector<RichLine> richLines(const PreparedItem& item)
{
    std::vector<RichLine> out;
    if (item.kind != PreparedKind::Rich || !item.document)
        return out;
    for (QTextBlock b = item.document->begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        if (!layout)
            continue;
        const QPointF pos = layout->position();
        const QString text = b.text();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double top = pos.y() + line.y();
            const double bottom = top + line.height();
            // The slice is cut at line bounds; the half pixel absorbs rounding.
            if (bottom <= item.docTop + 0.5 || top >= item.docBottom - 0.5)
                continue;
            RichLine r;
            r.x = pos.x() + line.x();
            r.y = top - item.docTop;
            r.height = line.height();
            QString t = text.mid(line.textStart(), line.textLength());
            t.replace(QChar::LineSeparator, QLatin1Char(' '));
            while (!t.isEmpty() && t.back().isSpace())
                t.chop(1);
            r.text = t;
            r.firstOfParagraph = i == 0;
            r.bullet = b.textList() != nullptr;
            out.push_back(r);
        }
    }
    return out;
}

void PreparedReport::clear()
{
    pages.clear();
    forcedBreaks.clear();
}

namespace {

QString kindName(PreparedKind k)
{
    switch (k) {
    case PreparedKind::Text: return QStringLiteral("text");
    case PreparedKind::Rich: return QStringLiteral("rich");
    case PreparedKind::FilledRect: return QStringLiteral("fill");
    case PreparedKind::Rule: return QStringLiteral("rule");
    case PreparedKind::Box: return QStringLiteral("box");
    }
    return {};
}

QString num(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

QString PreparedReport::describe() const
{
    QString out;
    for (size_t p = 0; p < pages.size(); ++p) {
        const PreparedPage& page = pages[p];
        out += QStringLiteral("page %1 %2x%3\n").arg(p + 1).arg(num(page.size.width()), num(page.size.height()));
        for (const PreparedItem& i : page.items) {
            out += QStringLiteral("  %1 r%2 b%3.%4.%5 [%6,%7 %8x%9]")
                       .arg(kindName(i.kind))
                       .arg(int(i.role))
                       .arg(i.band)
                       .arg(i.item)
                       .arg(i.piece)
                       .arg(num(i.rect.x()), num(i.rect.y()), num(i.rect.width()), num(i.rect.height()));
            if (i.kind == PreparedKind::Text)
                out += QStringLiteral(" %1/%2%3 \"%4\"")
                           .arg(i.font.family())
                           .arg(i.font.pointSizeF())
                           .arg(i.font.bold() ? QStringLiteral("b") : QString())
                           .arg(i.lines.join(QStringLiteral("|")));
            if (i.kind == PreparedKind::Rich) {
                out += QStringLiteral(" %1-%2").arg(num(i.docTop), num(i.docBottom));
                for (const RichLine& l : richLines(i))
                    out += QStringLiteral(" \"%1\"").arg(l.text);
            }
            out += QLatin1Char('\n');
        }
    }
    return out;
}

QString PreparedReport::plainText() const
{
    QStringList lines;
    for (const PreparedPage& page : pages)
        for (const PreparedItem& i : page.items) {
            if (i.kind == PreparedKind::Text)
                lines += i.lines;
            else if (i.kind == PreparedKind::Rich)
                for (const RichLine& l : richLines(i))
                    lines += l.text;
        }
    return lines.join(QLatin1Char('\n'));
}

} // namespace crix::reports
