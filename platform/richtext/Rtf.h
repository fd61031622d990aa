#pragma once
// RTF reading and writing over QTextDocument: the one reader and one writer
// shared by the page views, the notes editors, the reports and the Word-format
// export.

#include <QColor>
#include <QString>
#include <QTextBlockFormat>

#include <memory>
#include <optional>

class QFont;

class QTextCursor;
class QTextDocument;
class QTextDocumentFragment;

namespace crix::rtf {

// Reads RTF text at the cursor (so two fragments can be read one after the
// other into one document). Returns true when the text loaded as RTF; false for
// malformed RTF (what could be read stays in the document). Text that is not
// RTF at all is inserted as plain text and counts as loaded. An empty text
// loads nothing and counts as loaded.
bool read(const QString& rtf, QTextCursor& cursor);

// Replaces the document's content with the RTF text.
bool load(QTextDocument* document, const QString& rtf);

// Writes the document as RTF (deterministic: the same document gives the same
// bytes).
QString write(const QTextDocument* document);
QString write(const QTextDocumentFragment& fragment);

// Writes a document too long to hold as one QTextDocument a piece at a time,
// giving the bytes write() would give for the whole of it:
//     head() + paragraphs(piece 1) + paragraphs(piece 2) + ... + "}\n"
// where paragraphs() numbers fonts and colours across all pieces and head()
// (called once, after the last piece) opens the document with the font and
// colour tables of everything written. Paragraphs of list items name the
// symbol font, whose number only the end knows: they hold kSymbolFontMark in
// its place, to be replaced by symbolFont() once head() has been called.
class ParagraphWriter {
public:
    explicit ParagraphWriter(const QFont& defaultFont);
    ~ParagraphWriter();
    ParagraphWriter(const ParagraphWriter&) = delete;
    ParagraphWriter& operator=(const ParagraphWriter&) = delete;

    // One paragraph a line; a page break before the very first paragraph
    // is not written (as write() does not).
    QString paragraphs(const QTextDocument& piece);
    QString head();
    QString symbolFont() const;
    static constexpr char16_t kSymbolFontMark = 1;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// True when the text starts like RTF ("{\rtf", leading blanks allowed).
bool looksLikeRtf(const QString& text);

// A rule above or below a paragraph, and a paragraph's shading: the lines
// and bars of a printed form, which a block format has no property for. The
// writer writes them as paragraph borders (\brdrt, \brdrb) and shading
// (\cbpat), which every word processor shows; the reader does not read them
// back, so only documents made for the Word-format export carry them.
struct ParagraphRule {
    double width = 1;   // pixels
    QColor color;       // invalid: black
    double space = 0;   // pixels between the text and the rule
};
// edge: Qt::TopEdge or Qt::BottomEdge.
void setParagraphRule(QTextBlockFormat& format, Qt::Edge edge, const ParagraphRule& rule);
std::optional<ParagraphRule> paragraphRule(const QTextBlockFormat& format, Qt::Edge edge);
void setParagraphShading(QTextBlockFormat& format, const QColor& fill);
// Invalid when the paragraph has no shading.
QColor paragraphShading(const QTextBlockFormat& format);

} // namespace crix::rtf
