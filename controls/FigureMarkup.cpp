/*
 * Splits a page text at its first figure marker into the text before it, the picture name, the
 * layout character, the caption and the text after, and breaks a caption into paragraphs.
 */
#include "FigureMarkup.h"

FigureMarkup FigureMarkup::parse(const QString& text)
{
    FigureMarkup m;
    const int pos = text.indexOf(QLatin1String("||FIG"));
    if (pos < 0) {
        m.after = text;
        return m;
    }
    m.found = true;
    m.before = text.left(pos);
    m.name = text.mid(pos + 2, 7);
    m.layout = pos + 9 < text.size() ? text.at(pos + 9) : QChar();
    // 12 skips the 2-character "||", the 7-character name, the layout digit and the closing
    // 2-character "||".
    const QString rest = text.mid(pos + 12);
    const int end = rest.indexOf(QLatin1String("|~|"));
    if (end < 0) {
        m.after = rest;
    } else {
        m.caption = rest.left(end);
        m.after = rest.mid(end + 3);
    }
    return m;
}

QStringList FigureMarkup::captionParagraphs() const
{
    QStringList out;
    // With no "~~par" the caption stays one paragraph.
    const QStringList pieces = caption.split(QLatin1String("~~par"));
    for (int i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            out << QString();
        out << pieces[i];
    }
    return out;
}
