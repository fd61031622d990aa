#pragma once
// The read-only rich-text view of page, intro and help texts: RTF read by the
// program's RTF reader, the page text styles, 85 % line spacing, hyperlinks that
// hand their text to the owner, and the one-row picture table of a figure.

#include <QImage>
#include <QStringList>
#include <QTextBrowser>

namespace crix {

class RichView : public QTextBrowser {
    Q_OBJECT
public:
    explicit RichView(QWidget* parent = nullptr);

    // Appends RTF text after what the view holds; true when it loaded as RTF.
    bool appendRtf(const QString& rtf);
    // Appends the figure table: one row, two cells, border 0, padding 1,
    // spacing 0; the picture cell as wide as the picture, vertically centred.
    // pictureLeft puts the picture in the left cell. Each caption paragraph
    // goes into the other cell.
    void appendFigureTable(const QImage& picture, const QString& name, bool pictureLeft,
                           const QStringList& captionParagraphs);
    // Lays the text out again after loading (kept for the callers' sake).
    void format();

signals:
    // A hyperlink was activated; the argument is the link's target text.
    void linkClicked(const QString& target);
};

} // namespace crix
