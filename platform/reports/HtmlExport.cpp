// The HTML exporter: one UTF-8 file with the document information in its
// head and the report as flowing blocks, each band line a row whose cells
// keep the widths and gaps they have on paper. Every text is escaped; rich
// columns keep their formatting (as Qt writes a document's HTML body).

#include "reports/FlowReader.h"
#include "reports/ReportExport.h"

#include <QTextDocument>

#include <cmath>

namespace crix::reports {

namespace {

// Escapes the five HTML special characters, so the text can stand in element content and in
// double-quoted attributes. Control characters other than newline and tab become spaces. For
// example, "a<b" gives "a&lt;b".
QString esc(const QString& s)
{
    QString out;
    out.reserve(s.size() + 16);
    for (const QChar ch : s) {
        switch (ch.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&#39;"); break;
        default:
            if (ch.unicode() < 0x20 && ch != QLatin1Char('\n') && ch != QLatin1Char('\t'))
                out += QLatin1Char(' ');
            else
                out += ch;
        }
    }
    return out;
}

QString px(double v)
{
    // Negative lengths clamp to zero, and values print with one decimal: 12.34 gives "12.3px", and
    // -5 gives "0.0px".
    return QString::number(std::max(0.0, v), 'f', 1) + QLatin1String("px");
}

QString fontStyle(const FlowCell& c)
{
    // A font set in pixels has no point size, so 11 pt is used, matching the body's size. Black is
    // left out because the text inherits it.
    QString s = QStringLiteral("font-size:%1pt;").arg(c.font.pointSizeF() > 0 ? c.font.pointSizeF() : 11);
    if (c.font.bold())
        s += QLatin1String("font-weight:bold;");
    if (c.font.italic())
        s += QLatin1String("font-style:italic;");
    if (c.color.isValid() && c.color != QColor(Qt::black))
        s += QStringLiteral("color:%1;").arg(c.color.name());
    return s;
}

QString cellText(const FlowCell& c)
{
    // A null text falls back to the broken lines joined with newlines, which the pre-wrap style
    // keeps apart.
    return c.text.isNull() ? c.lines.join(QLatin1Char('\n')) : c.text;
}

// The body of the HTML Qt writes for a document, without its own <body> tag.
QString richBody(const QTextDocument& doc)
{
    const QString html = doc.toHtml();
    // Takes what lies between the '>' that closes the <body tag and the last </body>. If either is
    // missing, the escaped plain text is used instead.
    const qsizetype open = html.indexOf(QLatin1String("<body"));
    const qsizetype start = open < 0 ? -1 : html.indexOf(QLatin1Char('>'), open);
    const qsizetype end = html.lastIndexOf(QLatin1String("</body>"));
    if (start < 0 || end < start)
        return esc(doc.toPlainText());
    return html.mid(start + 1, end - start - 1).trimmed();
}

void writeLine(QString& out, const FlowLine& line)
{
    // A line holding a filled rectangle becomes one bar, coloured by the last such rectangle and
    // as tall as it. Only its text cells are written inside; rules, boxes and rich cells on that
    // line are not written.
    const FlowCell* bar = nullptr;
    for (const FlowCell& c : line.cells)
        if (c.kind == PreparedKind::FilledRect)
            bar = &c;
    if (bar) {
        out += QStringLiteral("<div class=\"bar\" style=\"background:%1;min-height:%2\">").arg(bar->fill.name(), px(bar->height));
        for (const FlowCell& c : line.cells)
            if (c.kind == PreparedKind::Text)
                out += QStringLiteral("<span style=\"%1\">%2</span>").arg(fontStyle(c), esc(cellText(c)));
        out += QLatin1String("</div>\n");
        return;
    }
    out += QLatin1String("<div class=\"line\">");
    double right = 0;
    for (const FlowCell& c : line.cells) {
        // Each cell's left margin is its gap from the previous cell's right edge, so cells sorted
        // by x keep their spacing on paper. A cell ending at 150 followed by one at 180 gets
        // margin-left 30.0px, and overlaps clamp to 0.
        const QString gap = px(c.x - right);
        switch (c.kind) {
        case PreparedKind::Text: {
            const Qt::Alignment h = c.alignment & Qt::AlignHorizontal_Mask;
            QString align;
            if (h & Qt::AlignRight)
                align = QStringLiteral("text-align:right;");
            else if (h & Qt::AlignHCenter)
                align = QStringLiteral("text-align:center;");
            out += QStringLiteral("<div class=\"cell\" style=\"margin-left:%1;width:%2;%3%4\">%5</div>")
                       .arg(gap, px(c.width), align, fontStyle(c),
                            cellText(c).isEmpty() ? QStringLiteral("&#160;") : esc(cellText(c)));
            break;
        }
        case PreparedKind::Rich:
            out += QStringLiteral("<div class=\"rich\" style=\"margin-left:%1;width:%2\">%3</div>")
                       .arg(gap, px(c.width), c.document ? richBody(*c.document) : QString());
            break;
        case PreparedKind::Rule:
            out += QStringLiteral("<div class=\"rule\" style=\"margin-left:%1;width:%2;border-top:%3 solid %4\"></div>")
                       .arg(gap, px(c.width), px(c.penWidth), c.color.name());
            break;
        case PreparedKind::Box:
            out += QStringLiteral("<div class=\"box\" style=\"margin-left:%1;width:%2;height:%3;border:%4 solid %5\"></div>")
                       .arg(gap, px(c.width - 2 * c.penWidth), px(c.height - 2 * c.penWidth), px(c.penWidth), c.color.name());
            break;
        case PreparedKind::FilledRect: break;
        }
        // The cell's right edge on paper, used for the next cell's gap.
        right = c.x + c.width;
    }
    out += QLatin1String("</div>\n");
}

// The page around the report, before and after its bands.
QString htmlHead(const PreparedReport& report, const DocumentInfo& info)
{
    // The report is 624 px wide when there are no pages; otherwise it takes the first page's
    // content width.
    double width = 624;
    if (!report.pages.empty())
        width = contentWidthPx(report.pages.front().layout);
    QString out;
    out += QLatin1String("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n");
    out += QStringLiteral("<title>%1</title>\n").arg(esc(info.title));
    const std::pair<const char*, const QString*> metas[] = {
        {"author", &info.author}, {"subject", &info.subject}, {"keywords", &info.keywords}, {"generator", &info.creator},
    };
    for (const auto& [name, value] : metas)
        if (!value->isEmpty())
            out += QStringLiteral("<meta name=\"%1\" content=\"%2\">\n").arg(QLatin1String(name), esc(*value));
    // The .report div opened here, together with body and html, is closed by kHtmlEnd after the
    // last band.
    out += QStringLiteral(
               "<style>\n"
               "body { font-family: Verdana, \"DejaVu Sans\", sans-serif; font-size: 11pt; margin: 0; }\n"
               ".report { width: %1; margin: 24px auto; }\n"
               ".band { margin: 0 0 4px 0; }\n"
               ".band.newpage { margin-top: 28px; }\n"
               ".line { display: flex; align-items: flex-start; }\n"
               ".cell, .rich { flex: none; overflow-wrap: anywhere; }\n"
               ".cell, .rich p, .rich li { white-space: pre-wrap; }\n"
               ".bar { color: #fff; text-align: center; padding: 3px 0; margin: 2px 0; }\n"
               ".rule { flex: none; height: 0; margin-top: 2px; margin-bottom: 2px; }\n"
               ".box { flex: none; }\n"
               "</style>\n</head>\n<body>\n<div class=\"report\">\n")
               .arg(px(width));
    return out;
}

const QLatin1String kHtmlEnd("</div>\n</body>\n</html>\n");

QString bandHtml(const FlowBand& band)
{
    // A band that forced a new page gets the newpage class, whose larger top margin marks the
    // break.
    QString out = band.pageBreakBefore ? QLatin1String("<div class=\"band newpage\">\n") : QLatin1String("<div class=\"band\">\n");
    for (const FlowLine& line : band.lines)
        writeLine(out, line);
    out += QLatin1String("</div>\n");
    return out;
}

} // namespace

QString htmlText(const PreparedReport& report, const DocumentInfo& info)
{
    QString out = htmlHead(report, info);
    // The whole document builds up in one string here.
    forEachFlowBand(report, [&](FlowBand&& band) { out += bandHtml(band); });
    out += kHtmlEnd;
    return out;
}

ExportResult exportHtml(const PreparedReport& report, const ExportSettings& settings)
{
    // Each piece goes to put as UTF-8 as soon as it is made, so only the head or one band's HTML
    // is held at a time, never the whole text.
    return writeFileInPieces(settings.fileName, [&](const PutBytes& put) {
        put(htmlHead(report, settings.info).toUtf8());
        forEachFlowBand(report, [&](FlowBand&& band) { put(bandHtml(band).toUtf8()); });
        put(QByteArray(kHtmlEnd.data(), kHtmlEnd.size()));
    });
}

} // namespace crix::reports
