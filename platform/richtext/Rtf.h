#pragma once
// RTF reading and writing over QTextDocument: the one reader and one writer
// shared by the page views, the notes editors, the reports and the Word-format
// export.

#include <QString>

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

// True when the text starts like RTF ("{\rtf", leading blanks allowed).
bool looksLikeRtf(const QString& text);

} // namespace crix::rtf
