// Stand-in until the full reader and writer land: plain text only.
#include "richtext/Rtf.h"

#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace crix::rtf {

bool looksLikeRtf(const QString& text)
{
    return text.trimmed().startsWith(QLatin1String("{\\rtf"));
}

bool read(const QString& rtf, QTextCursor& cursor)
{
    cursor.insertText(rtf);
    return true;
}

bool load(QTextDocument* document, const QString& rtf)
{
    document->clear();
    QTextCursor c(document);
    return read(rtf, c);
}

QString write(const QTextDocument* document)
{
    return document->toPlainText();
}

QString write(const QTextDocumentFragment& fragment)
{
    return fragment.toPlainText();
}

} // namespace crix::rtf
