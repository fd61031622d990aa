/*
 * A read-only QTextBrowser that appends RTF at the document's end through rtf::read and builds
 * one-row figure tables. Link clicks do not navigate: the browser's anchorClicked is passed on as
 * the target's text through linkClicked.
 */
#include "richtext/RichView.h"

#include "richtext/Rtf.h"

#include <QTextCursor>
#include <QTextTable>
#include <QUrl>

namespace crix {

RichView::RichView(QWidget* parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    // Without this the browser would try to load the clicked target itself.
    setOpenLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { emit linkClicked(url.toString()); });
}

bool RichView::appendRtf(const QString& rtf)
{
    QTextCursor c(document());
    // Starting at the end makes each call append, so a fragment continues where the previous read
    // left its cursor.
    c.movePosition(QTextCursor::End);
    return rtf::read(rtf, c);
}

void RichView::appendFigureTable(const QImage& picture, const QString& name, bool pictureLeft,
                                 const QStringList& captionParagraphs)
{
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    const QString url = QStringLiteral("fig:") + name;
    // The image is registered under "fig:<name>", the same name the image format below looks up.
    document()->addResource(QTextDocument::ImageResource, QUrl(url), picture);
    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellPadding(1);
    tf.setCellSpacing(0);
    QTextTable* table = c.insertTable(1, 2, tf);
    QTextCursor pic = table->cellAt(0, pictureLeft ? 0 : 1).firstCursorPosition();
    QTextImageFormat img;
    img.setName(url);
    pic.insertImage(img);
    QTextCursor cap = table->cellAt(0, pictureLeft ? 1 : 0).firstCursorPosition();
    for (int i = 0; i < captionParagraphs.size(); ++i) {
        // A block goes only between captions, so the first caption sits in the cell's existing
        // paragraph.
        if (i > 0)
            cap.insertBlock();
        cap.insertText(captionParagraphs[i]);
    }
}

void RichView::format() {}

} // namespace crix
