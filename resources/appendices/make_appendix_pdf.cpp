// Lays out one appendix document from its HTML source into an A4 PDF file:
//
//   make_appendix_pdf <source.html> <style.css> <output.pdf>
//
// The document's <title> becomes the PDF's title and the running footer of
// every page after the first; the maker's contact details it names
// (%CONTACT_EMAIL%, ...) are filled in. Pages break between paragraphs and
// table rows. The file is written beside the target under a temporary name
// and renamed over it only when it is complete, so a failed run never leaves
// half a document where the program looks for it.

#include "resources/ContactDetails.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextLayout>
#include <QTextTable>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kResolution = 300;   // dots per inch of the PDF
constexpr qreal kLayoutDpi = 96.0; // the style sheet's pixels
constexpr qreal kMarginMm = 20.0;  // left, right and top
constexpr qreal kFooterMm = 14.0;  // room below the text for the footer
const QColor kFooterColour(0x80, 0x80, 0x80);

int fail(const QString& message)
{
    std::fprintf(stderr, "make_appendix_pdf: %s\n", qPrintable(message));
    return 1;
}

QString readText(const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
        return {};
    }
    return QString::fromUtf8(f.readAll());
}

qreal mmToDots(qreal mm)
{
    return mm / 25.4 * kResolution;
}

// A stretch of the laid-out document that a page break must not cut: a line
// of text, or a whole table row. A heading is kept with what follows it.
struct Span {
    qreal top;
    qreal bottom;
    bool keepWithNext = false;
};

void addBlockSpans(const QTextDocument& doc, const QTextBlock& block, qreal pageHeight, std::vector<Span>& spans)
{
    // The empty paragraph the layout keeps after every table lies inside the
    // table's bottom margin: breaking there would carry the table's last
    // border over to the next page.
    if (block.text().isEmpty())
        return;
    const QRectF box = doc.documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0)
        return;
    const bool heading = block.blockFormat().headingLevel() > 0;
    // A paragraph stays on one page: the text layout draws a paragraph that
    // a page cuts on both pages (hidden by the clip, but in the file, so a
    // reader that copies or searches the text meets its lines twice). Only a
    // paragraph taller than a page is cut between its lines.
    const QTextLine first = layout->lineAt(0);
    const QTextLine last = layout->lineAt(layout->lineCount() - 1);
    const qreal top = box.top() + first.y();
    const qreal bottom = box.top() + last.y() + last.height();
    if (bottom - top <= pageHeight) {
        spans.push_back({top, bottom, heading});
        return;
    }
    for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        spans.push_back({box.top() + line.y(), box.top() + line.y() + line.height(), heading});
    }
}

void addTableSpans(const QTextDocument& doc, QTextTable* table, std::vector<Span>& spans)
{
    auto* layout = doc.documentLayout();
    const QRectF frame = layout->frameBoundingRect(table);
    const QTextTableFormat fmt = table->format();
    const qreal above = fmt.cellPadding() + fmt.border();
    std::vector<qreal> tops;
    for (int r = 0; r < table->rows(); ++r) {
        qreal top = frame.bottom();
        for (int c = 0; c < table->columns(); ++c) {
            const QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() == r)
                top = std::min(top, layout->blockBoundingRect(cell.firstCursorPosition().block()).top() - above);
        }
        tops.push_back(r == 0 ? frame.top() : top);
    }
    for (int r = 0; r < table->rows(); ++r)
        spans.push_back({tops[r], r + 1 < table->rows() ? tops[r + 1] : frame.bottom(), r == 0 && table->rows() > 1});
}

// The y positions where pages start, the first being 0: each page takes as
// many whole spans as fit into its height.
std::vector<qreal> pageStarts(const QTextDocument& doc, qreal pageHeight)
{
    std::vector<Span> spans;
    QTextFrame* root = doc.rootFrame();
    for (auto it = root->begin(); !it.atEnd(); ++it) {
        if (auto* table = qobject_cast<QTextTable*>(it.currentFrame()))
            addTableSpans(doc, table, spans);
        else if (it.currentBlock().isValid())
            addBlockSpans(doc, it.currentBlock(), pageHeight, spans);
    }
    // A span kept with the next one starts a page together with it.
    std::vector<qreal> breakable;
    for (size_t i = 0; i < spans.size(); ++i) {
        if (i == 0 || !spans[i - 1].keepWithNext)
            breakable.push_back(spans[i].top);
    }
    const qreal end = doc.documentLayout()->documentSize().height();
    std::vector<qreal> starts{0};
    while (end - starts.back() > pageHeight) {
        const qreal limit = starts.back() + pageHeight;
        qreal next = limit; // a span taller than a page is cut where it must be
        for (qreal b : breakable) {
            if (b > starts.back() && b <= limit)
                next = b;
        }
        // Everything past the last span is spacing: it needs no page.
        if (std::none_of(spans.begin(), spans.end(), [&](const Span& s) { return s.bottom > next; }))
            break;
        starts.push_back(next);
    }
    return starts;
}

} // namespace

int main(int argc, char** argv)
{
    // Only fonts and a paint device are needed: no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return fail(QStringLiteral("usage: make_appendix_pdf <source.html> <style.css> <output.pdf>"));

    QString error;
    const QString html = crix::contact::expand(readText(args.at(1), &error), crix::contact::Format::Html);
    if (!error.isEmpty())
        return fail(error);
    const QString css = readText(args.at(2), &error);
    if (!error.isEmpty())
        return fail(error);

    QSaveFile out(args.at(3));
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("cannot write %1: %2").arg(args.at(3), out.errorString()));

    QPdfWriter writer(&out);
    writer.setResolution(kResolution);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    writer.setCreator(QStringLiteral("CRIX 3"));

    // The text is laid out in the style sheet's pixels and scaled onto the
    // page, so lengths in the sources mean what they mean on screen.
    QTextDocument doc;
    doc.setDefaultStyleSheet(css);
    QFont base(QStringLiteral("DejaVu Sans"));
    base.setPointSizeF(10);
    // Any letter spacing turns the ligatures off: "fi" stays two letters, so
    // the text can be searched and copied out of the PDF as it was written.
    base.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    doc.setDefaultFont(base);
    doc.setDocumentMargin(0);
    doc.setHtml(html);
    const QString title = doc.metaInformation(QTextDocument::DocumentTitle).trimmed();
    if (title.isEmpty())
        return fail(QStringLiteral("%1 has no <title>").arg(args.at(1)));
    writer.setTitle(title);

    const QRectF page(QPointF(0, 0), writer.pageLayout().fullRectPixels(kResolution).size());
    const qreal margin = mmToDots(kMarginMm);
    const QRectF body(margin, margin, page.width() - 2 * margin, page.height() - margin - mmToDots(kFooterMm + 6));
    const qreal scale = kResolution / kLayoutDpi;
    doc.setTextWidth(body.width() / scale);
    const qreal pageHeight = body.height() / scale;
    std::vector<qreal> starts = pageStarts(doc, pageHeight);
    const int pages = int(starts.size());
    starts.push_back(doc.documentLayout()->documentSize().height());

    QPainter painter;
    if (!painter.begin(&writer))
        return fail(QStringLiteral("cannot start the PDF %1").arg(args.at(3)));
    QFont footerFont(QStringLiteral("DejaVu Sans"));
    footerFont.setPointSizeF(8);
    footerFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.02);
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            writer.newPage();
        painter.save();
        painter.translate(body.topLeft());
        painter.scale(scale, scale);
        painter.translate(0, -starts[i]);
        const QRectF visible(0, starts[i], body.width() / scale, std::min(starts[i + 1] - starts[i], pageHeight));
        painter.setClipRect(visible);
        // The layout draws what touches its clip: a hair inside the page, so
        // the paragraph that starts the next page (or ends the last one)
        // stays off this one.
        QAbstractTextDocumentLayout::PaintContext ctx;
        ctx.clip = visible.adjusted(0, 0.01, 0, -0.01);
        ctx.palette.setColor(QPalette::Text, QColor(0x30, 0x30, 0x30));
        doc.documentLayout()->draw(&painter, ctx);
        painter.restore();

        // Footer: a thin rule, the title on the left and the page on the right.
        // A one-page document (the back cover) has none.
        if (pages == 1)
            continue;
        const qreal ruleY = page.height() - mmToDots(kFooterMm + 2);
        painter.setPen(QPen(QColor(0xFF, 0x80, 0x00), mmToDots(0.3)));
        painter.drawLine(QPointF(margin, ruleY), QPointF(page.width() - margin, ruleY));
        painter.setPen(kFooterColour);
        painter.setFont(footerFont);
        const QRectF footer(margin, ruleY + mmToDots(1.5), page.width() - 2 * margin, mmToDots(6));
        if (i > 0)
            painter.drawText(footer, Qt::AlignLeft | Qt::AlignTop, title);
        painter.drawText(footer, Qt::AlignRight | Qt::AlignTop, QStringLiteral("Page %1 of %2").arg(i + 1).arg(pages));
    }
    if (!painter.end())
        return fail(QStringLiteral("cannot finish the PDF %1").arg(args.at(3)));
    if (!out.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(args.at(3), out.errorString()));
    return 0;
}
