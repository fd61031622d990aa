#pragma once
// The RTF writer behind crix::rtf::write. Internal to the rich-text layer.

#include <QColor>
#include <QString>
#include <QTextCharFormat>

class QTextDocument;

namespace crix::rtf::detail {

// The longest field instruction the reader keeps, in characters; the rest
// is dropped.
constexpr int kMaxFieldInstruction = 2048;

// The longest start of a link target whose HYPERLINK instruction, as the
// writer writes it (backslashes doubled, quotes percent-encoded, the closing
// quote), fits that limit. The reader keeps no longer target and the writer
// writes none, so a target cut at the limit reads back as it was written
// rather than shorter at every save.
QString linkTargetThatFits(const QString& url);

// What the writer keeps of a character format: the subset that survives a
// save. The paste sanitiser and the tests compare formats through it.
struct RunFormat {
    QString family;
    int halfPoints = 24;
    bool bold = false, italic = false, underline = false, strike = false;
    QColor fg, bg; // invalid: automatic
    bool operator==(const RunFormat&) const = default;
};

// The run format of a character format; a format without a family or size
// has the document's default ones.
RunFormat runFormat(const QTextCharFormat& format, const QString& defaultFamily, double defaultSize);

// A family name as a font table can hold it.
QString fontTableName(const QString& family);

QString writeDocument(const QTextDocument& document);

} // namespace crix::rtf::detail
