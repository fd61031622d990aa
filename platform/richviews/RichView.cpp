#include "richviews/RichView.h"

#include "richtext/Rtf.h"
#include "richtext/RtfReader.h"

#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>

namespace crix {

namespace {

constexpr double kLineSpacing = 85.0;
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kFuchsia(0xFF, 0x00, 0xFF);

QFont normalFont()
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(9);
    return f;
}

} // namespace

RichView::RichView(QWidget* parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenLinks(false);
    setOpenExternalLinks(false);
    // Read-only: appending texts records no undo steps.
    setUndoRedoEnabled(false);
    document()->setDefaultFont(normalFont());
    QPalette pal = palette();
    pal.setColor(QPalette::Text, kGrey);
    pal.setColor(QPalette::Base, Qt::white);
    setPalette(pal);
    // The target as written in the text, not as QUrl would rewrite it.
    connect(this, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        QString href = m_pressedHref;
        if (href.isEmpty() || QUrl(href) != url)
            href = textCursor().charFormat().anchorHref();
        emit linkClicked(!href.isEmpty() && QUrl(href) == url ? href : url.toString());
    });
}

void RichView::mouseReleaseEvent(QMouseEvent* e)
{
    m_pressedHref = anchorAt(e->position().toPoint());
    QTextBrowser::mouseReleaseEvent(e);
    m_pressedHref.clear();
}

QTextCharFormat RichView::textStyle(TextStyle style)
{
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Verdana")});
    f.setFontPointSize(9);
    f.setForeground(kGrey);
    switch (style) {
    case TextStyle::Normal: break;
    case TextStyle::Bold: f.setFontWeight(QFont::Bold); break;
    case TextStyle::Italic: f.setFontItalic(true); break;
    case TextStyle::BoldItalic:
        f.setFontWeight(QFont::Bold);
        f.setFontItalic(true);
        break;
    case TextStyle::Hyperlink:
        f.setFontUnderline(true);
        f.setAnchor(true);
        break;
    case TextStyle::PurpleHelp:
        f.setFontPointSize(12);
        f.setFontWeight(QFont::Bold);
        f.setForeground(kFuchsia);
        break;
    }
    return f;
}

QString RichView::textStyleName(TextStyle style)
{
    switch (style) {
    case TextStyle::Normal: return QStringLiteral("Normal text");
    case TextStyle::Bold: return QStringLiteral("Bold");
    case TextStyle::Italic: return QStringLiteral("Italic");
    case TextStyle::BoldItalic: return QStringLiteral("Bolditalic");
    case TextStyle::Hyperlink: return QStringLiteral("Hyperlink");
    case TextStyle::PurpleHelp: return QStringLiteral("PurpleHelp");
    }
    return QString();
}

QTextBlockFormat RichView::paraStyle(ParaStyle style)
{
    QTextBlockFormat f;
    f.setAlignment(style == ParaStyle::Centred ? Qt::AlignHCenter
                   : style == ParaStyle::RightAligned ? Qt::AlignRight : Qt::AlignLeft);
    f.setLineHeight(kLineSpacing, QTextBlockFormat::ProportionalHeight);
    return f;
}

QString RichView::paraStyleName(ParaStyle style)
{
    switch (style) {
    case ParaStyle::LeftAlign: return QStringLiteral("Left Align");
    case ParaStyle::Centred: return QStringLiteral("Centred");
    case ParaStyle::RightAligned: return QStringLiteral("Right Aligned");
    }
    return QString();
}

void RichView::applyLineSpacing(int from, int to)
{
    QTextDocument* doc = document();
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= to; b = b.next()) {
        if (b.blockFormat().lineHeightType() != QTextBlockFormat::SingleHeight)
            continue;
        QTextBlockFormat f;
        f.setLineHeight(kLineSpacing, QTextBlockFormat::ProportionalHeight);
        QTextCursor(b).mergeBlockFormat(f);
    }
}

bool RichView::appendRtf(const QString& rtf)
{
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    const int start = c.position();
    const bool loaded = rtf::read(rtf, c);
    applyLineSpacing(start, c.position());
    return loaded;
}

void RichView::appendFigureTable(const QImage& picture, const QString& name, bool pictureLeft,
                                 const QStringList& captionParagraphs)
{
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    const QString url = QStringLiteral("fig:") + name;
    document()->addResource(QTextDocument::ImageResource, QUrl(url), picture);

    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellPadding(1);
    tf.setCellSpacing(0);
    QList<QTextLength> widths(2, QTextLength(QTextLength::VariableLength, 0));
    widths[pictureLeft ? 0 : 1] = QTextLength(QTextLength::FixedLength, picture.width());
    tf.setColumnWidthConstraints(widths);
    QTextTable* table = c.insertTable(1, 2, tf);
    for (int col = 0; col < 2; ++col) {
        QTextTableCell cell = table->cellAt(0, col);
        QTextTableCellFormat cf = cell.format().toTableCellFormat();
        cf.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        cf.setBackground(Qt::white);
        cell.setFormat(cf);
    }

    QTextCursor pic = table->cellAt(0, pictureLeft ? 0 : 1).firstCursorPosition();
    pic.setBlockFormat(paraStyle(ParaStyle::Centred));
    QTextImageFormat img;
    img.setName(url);
    img.setWidth(picture.width());
    img.setHeight(picture.height());
    img.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    pic.insertImage(img);

    QTextCursor cap = table->cellAt(0, pictureLeft ? 1 : 0).firstCursorPosition();
    const QTextCharFormat normal = textStyle(TextStyle::Normal);
    for (int i = 0; i < captionParagraphs.size(); ++i) {
        if (i > 0)
            cap.insertBlock(paraStyle(ParaStyle::LeftAlign), normal);
        else
            cap.setBlockFormat(paraStyle(ParaStyle::LeftAlign));
        cap.insertText(captionParagraphs[i], normal);
    }

    // The text after the figure goes on below the table, from the state the
    // text before it left.
    QTextCursor after(document());
    after.movePosition(QTextCursor::End);
    rtf::detail::continueAfter(after);
}

void RichView::format()
{
    applyLineSpacing(0, document()->characterCount());
    viewport()->update();
}

} // namespace crix
