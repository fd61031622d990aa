#include "richviews/RichView.h"

#include "app/Colours.h"
#include "richtext/Rtf.h"
#include "richtext/RtfReader.h"

#include <QFontMetricsF>
#include <QHash>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextLayout>
#include <QTextCursor>
#include <QTextTable>
#include <QUrl>

#include <cmath>

namespace crix {

namespace {

constexpr double kLineSpacing = 85.0;
const QColor kFuchsia(0xFF, 0x00, 0xFF);

// The margin or padding the text itself asked for, kept apart from the room
// format() adds to it.
constexpr int kOwnSpace = QTextFormat::UserProperty + 0x101;

// The height a line holding a run needs for its glyphs (or its picture),
// measured once for each format and each font: a text's runs share a handful
// of formats, and every measure makes a font and its metrics.
class RunHeights {
public:
    RunHeights(const QTextDocument& doc, const QPaintDevice* device) : m_doc(doc), m_device(device) {}

    double of(int formatIndex, const QTextCharFormat& format)
    {
        if (auto it = m_byFormat.constFind(formatIndex); it != m_byFormat.constEnd())
            return *it;
        const double h = measure(format);
        m_byFormat.insert(formatIndex, h);
        return h;
    }

private:
    double measure(const QTextCharFormat& format)
    {
        if (format.isImageFormat()) {
            const QTextImageFormat image = format.toImageFormat();
            if (image.height() > 0)
                return image.height();
            return m_doc.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>().height();
        }
        const QFont font = format.font().resolve(m_doc.defaultFont());
        if (auto it = m_byFont.constFind(font); it != m_byFont.constEnd())
            return *it;
        const QFontMetricsF m(font, m_device);
        const double h = m.ascent() + m.descent() + std::max(0.0, m.leading());
        m_byFont.insert(font, h);
        return h;
    }

    const QTextDocument& m_doc;
    const QPaintDevice* m_device;
    QHash<int, double> m_byFormat;
    QHash<QFont, double> m_byFont;
};

// How far the glyphs of a paragraph may reach below the space its reduced line
// spacing leaves: a line keeps its full height for drawing but advances only
// the reduced part of it, so the last line's descenders (or a picture's foot)
// stick out of the paragraph. Measured from the runs' fonts, so it holds for
// any width the text is laid out at, also before it is laid out at all.
double overflowBelow(const QTextBlock& block, RunHeights& heights)
{
    const QTextBlockFormat bf = block.blockFormat();
    if (bf.lineHeightType() != QTextBlockFormat::ProportionalHeight || bf.lineHeight() >= 100)
        return 0;
    double tallest = heights.of(block.charFormatIndex(), block.charFormat());
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        tallest = std::max(tallest, heights.of(fragment.charFormatIndex(), fragment.charFormat()));
    }
    return std::ceil(std::ceil(tallest) * (100 - std::max(0.0, bf.lineHeight())) / 100);
}

QFont normalFont()
{
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(9);
    return f;
}

// Sets one spacing property of a format to what the text asked for plus extra,
// remembering the first; false when it is already so.
bool addRoom(QTextFormat& format, int property, double extra)
{
    const double own = format.hasProperty(kOwnSpace) ? format.doubleProperty(kOwnSpace) : format.doubleProperty(property);
    const double wanted = own + extra;
    if (format.doubleProperty(property) == wanted && (extra == 0 || format.hasProperty(kOwnSpace)))
        return false;
    format.setProperty(kOwnSpace, own);
    format.setProperty(property, wanted);
    return true;
}

// A table takes no notice of the bottom margin of the paragraph before it, and
// a cell none of its last paragraph's: the room goes into the table's top
// margin and the cell's bottom padding instead.
void keepRoomAroundTable(QTextTable* table, const QTextBlock& before, RunHeights& heights)
{
    QTextTableFormat tf = table->format();
    if (addRoom(tf, QTextFormat::FrameTopMargin, before.isValid() ? overflowBelow(before, heights) : 0))
        table->setFormat(tf);
    for (int r = 0; r < table->rows(); ++r)
        for (int c = 0; c < table->columns(); ++c) {
            QTextTableCell cell = table->cellAt(r, c);
            if (cell.row() != r || cell.column() != c)
                continue; // spanned
            QTextCharFormat cf = cell.format();
            if (!cf.hasProperty(QTextFormat::TableCellBottomPadding))
                cf.setProperty(QTextFormat::TableCellBottomPadding, table->format().cellPadding());
            const QTextBlock last = table->document()->findBlock(cell.lastPosition());
            if (addRoom(cf, QTextFormat::TableCellBottomPadding, overflowBelow(last, heights)))
                cell.setFormat(cf);
        }
}

// Gives the paragraphs from the position on (and the figure tables that end
// there or later) the room below that their lines draw into.
void keepGlyphsInDocument(QTextDocument* doc, int from, RunHeights& heights)
{
    for (QTextBlock b = doc->findBlock(from); b.isValid(); b = b.next()) {
        QTextBlockFormat bf = b.blockFormat();
        if (addRoom(bf, QTextFormat::BlockBottomMargin, overflowBelow(b, heights)))
            QTextCursor(b).setBlockFormat(bf);
    }
    // The figure tables sit in the top frame, after a paragraph (a table
    // inserted in the edit block still open is not among its frames yet).
    QTextBlock previous;
    for (auto it = doc->rootFrame()->begin(); !it.atEnd(); ++it) {
        auto* table = qobject_cast<QTextTable*>(it.currentFrame());
        if (table && table->lastPosition() >= from)
            keepRoomAroundTable(table, previous, heights);
        previous = it.currentFrame() ? QTextBlock() : it.currentBlock();
    }
}

// The paragraphs from the position on keep their shaped glyphs once laid
// out: a text layout drops them at the end of its layout by default, and the
// first paint would shape every line a second time to draw it.
void keepShapes(QTextDocument* doc, int from)
{
    for (QTextBlock b = doc->findBlock(from); b.isValid(); b = b.next())
        b.layout()->setCacheEnabled(true);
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
    pal.setColor(QPalette::Text, greyText());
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
    f.setForeground(greyText());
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

RichView::Batch::Batch(RichView* view) : m_cursor(view->document())
{
    m_cursor.beginEditBlock();
}

RichView::Batch::~Batch()
{
    m_cursor.endEditBlock();
}

bool RichView::appendRtf(const QString& rtf)
{
    const Batch batch(this);
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    const int start = c.position();
    const bool loaded = rtf::read(rtf, c);
    // The new paragraphs get their final spacing before the text is laid
    // out at the batch's end, so that format() has nothing left to change
    // and the text is not laid out (and shaped) a second time.
    applyLineSpacing(start, c.position());
    keepGlyphsInside(start);
    keepShapes(document(), start);
    return loaded;
}

void RichView::appendFigureTable(const QImage& picture, const QString& name, bool pictureLeft,
                                 const QStringList& captionParagraphs)
{
    const Batch batch(this);
    QTextCursor c(document());
    c.movePosition(QTextCursor::End);
    const int start = c.position();
    const QString url = QStringLiteral("fig:") + name;
    document()->addResource(QTextDocument::ImageResource, QUrl(url), picture);

    QTextTableFormat tf;
    tf.setBorder(0);
    tf.setCellPadding(1);
    tf.setCellSpacing(0);
    QList<QTextLength> widths(2, QTextLength(QTextLength::VariableLength, 0));
    // The cell's width holds its padding too: as wide as the picture inside.
    widths[pictureLeft ? 0 : 1] = QTextLength(QTextLength::FixedLength, picture.width() + 2 * tf.cellPadding());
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
    // As appendRtf does, and the table's room beside the paragraphs' (the
    // table is not among the document's frames while the batch is open).
    applyLineSpacing(start, after.position());
    RunHeights heights(*document(), viewport());
    keepGlyphsInDocument(document(), start, heights);
    keepRoomAroundTable(table, document()->findBlock(table->firstPosition()).previous(), heights);
    keepShapes(document(), start);
}

void RichView::keepGlyphsInside(int from)
{
    RunHeights heights(*document(), viewport());
    keepGlyphsInDocument(document(), from, heights);
}

void RichView::format()
{
    {
        // One layout for all the changes: the room below a paragraph is
        // measured from its fonts, not from its laid-out lines.
        const Batch batch(this);
        applyLineSpacing(0, document()->characterCount());
        // Nothing drawn after a paragraph (the next one's highlight, a figure
        // table's white cells, the text below a picture) may cover its last
        // line: the paragraph keeps room below for what its lines draw.
        // The appends have done this for what they added; this finds what a
        // later append changed.
        keepGlyphsInside(0);
    }
    viewport()->update();
}

} // namespace crix
