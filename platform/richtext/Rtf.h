#pragma once
// RTF reading and writing over QTextDocument: the one reader and one writer
// shared by the page views, the notes editors, the reports and the Word-format
// export.

#include <QString>

#include <memory>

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

} // namespace crix::rtf
