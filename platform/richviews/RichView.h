#pragma once
// The read-only rich-text view of page, intro and help texts: RTF read by the
// program's RTF reader, the page text styles, 85 % line spacing, hyperlinks that
// hand their text to the owner, and the one-row picture table of a figure.

#include <QImage>
#include <QStringList>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCharFormat>
#include <QTextCursor>

namespace crix {

class RichView : public QTextBrowser {
    Q_OBJECT
public:
    // The text styles of the page views, in style-sheet order.
    enum class TextStyle { Normal, Bold, Italic, BoldItalic, Hyperlink, PurpleHelp };
    // The paragraph styles, in style-sheet order.
    enum class ParaStyle { LeftAlign, Centred, RightAligned };

    explicit RichView(QWidget* parent = nullptr);

    // Holds the text's layout back while a text is put together: each step
    // of an append or a format would otherwise lay the text out again. The
    // text is laid out once, when the outermost batch ends.
    class Batch {
    public:
        explicit Batch(RichView* view);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        QTextCursor m_cursor;
    };

    // The presets: "Normal text" is Verdana 9 pt grey; "Bold", "Italic",
    // "Bolditalic" and "Hyperlink" (underlined, a link) are built on it;
    // "PurpleHelp" is Verdana 12 pt bold fuchsia.
    static QTextCharFormat textStyle(TextStyle style);
    static QString textStyleName(TextStyle style);
    // "Left Align", "Centred", "Right Aligned", each with 85 % line spacing.
    static QTextBlockFormat paraStyle(ParaStyle style);
    static QString paraStyleName(ParaStyle style);

    // Appends RTF text after what the view holds; true when it loaded as RTF.
    // A text whose groups are left open (the part of a page text before its
    // figure) returns false; the next appendRtf goes on from it.
    bool appendRtf(const QString& rtf);
    // Appends the figure table: one row, two cells, border 0, padding 1,
    // spacing 0; the picture cell as wide as the picture, vertically centred.
    // pictureLeft puts the picture in the left cell. Each caption paragraph
    // goes into the other cell as a "Normal text", "Left Align" paragraph.
    void appendFigureTable(const QImage& picture, const QString& name, bool pictureLeft,
                           const QStringList& captionParagraphs);
    // Lays the text out again after loading: every paragraph without a line
    // spacing of its own gets the styles' 85 %, and every paragraph with a
    // reduced spacing keeps the room its last line draws into, so no glyph
    // or picture is ever covered by what follows.
    void format();

signals:
    // A hyperlink was activated; the argument is the link's target text.
    void linkClicked(const QString& target);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void applyLineSpacing(int from, int to);
    // Gives the paragraphs from the position on (and the figure tables that
    // end there or later) the room below that their lines draw into.
    void keepGlyphsInside(int from);
    QString m_pressedHref;
};

} // namespace crix
