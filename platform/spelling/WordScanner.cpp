/*
 * Splits a text into the spans a spelling check looks at. checkableWords takes one blank-separated
 * piece at a time. When the address option is on, it trims the marks around the piece and drops
 * the whole piece if looksLikeAddress accepts it. Otherwise it cuts the piece into words, and
 * isCheckable filters those by the capitals and digit options. Each span is an offset and a length
 * into the text given.
 */
#include "spelling/WordScanner.h"

namespace crix {

namespace {

bool isApostrophe(QChar c)
{
    // U+2019 is the typographic right single quote, so don't is one word with either sign.
    return c == QLatin1Char('\'') || c == QChar(0x2019);
}

bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c.isMark();
}

} // namespace

bool isCheckable(QStringView w, const SpellOptions& o)
{
    bool letter = false, digit = false, lower = false;
    for (QChar c : w) {
        if (c.isLetter()) {
            letter = true;
            if (!c.isUpper())
                lower = true;
        } else if (c.isDigit()) {
            digit = true;
        }
    }
    if (!letter)
        return false; // a number
    if (digit && o.ignoreWordsWithNumbers)
        return false;
    // A single letter is kept even in capitals: with ignoreUpperCase on, "I" is still checked and
    // "CEO" is not, while "Ab" is checked because b is not upper case.
    return lower || !o.ignoreUpperCase || w.size() == 1;
}

bool looksLikeAddress(QStringView token)
{
    if (token.contains(QLatin1String("://")) || token.startsWith(QLatin1String("www."), Qt::CaseInsensitive)
        || token.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive))
        return true;
    const qsizetype at = token.indexOf(QLatin1Char('@'));
    // An @ with something on both sides counts as e-mail. A lone @ at either end does not, and
    // indexOf gives -1 when there is no @.
    if (at > 0 && at < token.size() - 1)
        return true;
    if (token.contains(QLatin1Char('/')) || token.contains(QLatin1Char('\\')))
        return true;
    return token.startsWith(QLatin1Char('~'));
}

QList<WordSpan> checkableWords(QStringView text, const SpellOptions& o)
{
    QList<WordSpan> out;
    const int n = int(text.size());
    int i = 0;
    while (i < n) {
        // One piece between blanks at a time, so an address is judged whole.
        while (i < n && text[i].isSpace())
            ++i;
        const int pieceStart = i;
        while (i < n && !text[i].isSpace())
            ++i;
        const int pieceEnd = i;
        if (pieceEnd == pieceStart)
            break;
        if (o.ignoreAddresses) {
            // Brackets and sentence marks around an address are not part of it.
            int a = pieceStart, b = pieceEnd;
            while (a < b && !isWordChar(text[a]) && text[a] != QLatin1Char('/') && text[a] != QLatin1Char('\\')
                   && text[a] != QLatin1Char('~'))
                ++a;
            while (b > a && !isWordChar(text[b - 1]) && text[b - 1] != QLatin1Char('/'))
                --b;
            if (b > a && looksLikeAddress(text.mid(a, b - a)))
                continue;
        }
        int j = pieceStart;
        while (j < pieceEnd) {
            while (j < pieceEnd && !isWordChar(text[j]))
                ++j;
            const int start = j;
            while (j < pieceEnd) {
                if (isWordChar(text[j])) {
                    ++j;
                } else if (isApostrophe(text[j]) && j + 1 < pieceEnd && text[j + 1].isLetter() && j > start) {
                    ++j; // don't, l'eau
                } else if (text[j] == QLatin1Char('-') && j + 1 < pieceEnd && isWordChar(text[j + 1]) && j > start) {
                    ++j; // stand-down, Wi-Fi: looked up whole, then by parts
                } else {
                    break;
                }
            }
            if (j > start && isCheckable(text.mid(start, j - start), o))
                out.append({start, j - start});
        }
    }
    return out;
}

} // namespace crix
