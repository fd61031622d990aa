#include "spelling/ParagraphCheck.h"

#include "spelling/SpellChecker.h"

#include <algorithm>

namespace crix {

QList<WordSpan> ParagraphCheck::misspelledWords(SpellChecker& checker, const QString& text)
{
    // A dictionary read for the first time changes the revision: read it
    // before the revision is compared.
    checker.hasDictionary();
    const qsizetype n = text.size(), m = m_text.size();
    if (m_checker != &checker || m_revision != checker.revision() || m_text.isNull()) {
        m_words = checker.misspelledWords(text);
    } else {
        // What the two texts share at their start and at their end.
        const QChar* a = text.constData();
        const QChar* b = m_text.constData();
        const qsizetype most = std::min(n, m);
        qsizetype prefix = std::mismatch(a, a + most, b).first - a;
        qsizetype suffix = 0;
        while (suffix < most - prefix && a[n - 1 - suffix] == b[m - 1 - suffix])
            ++suffix;
        // A piece between blanks is judged whole (an address, a word with its
        // full stop, a compound): widen the change to the pieces it touches.
        qsizetype start = prefix;
        while (start > 0 && !a[start - 1].isSpace())
            --start;
        qsizetype end = n - suffix;
        while (end < n && !a[end].isSpace())
            ++end;
        const qsizetype oldEnd = end - n + m;
        const qsizetype shift = n - m;

        QList<WordSpan> words;
        words.reserve(m_words.size() + 4);
        auto it = m_words.cbegin();
        for (; it != m_words.cend() && it->start < start; ++it)
            words.append(*it);
        for (WordSpan w : checker.misspelledWords(QStringView(text).mid(start, end - start))) {
            w.start += int(start);
            words.append(w);
        }
        for (; it != m_words.cend(); ++it)
            if (it->start >= oldEnd)
                words.append({int(it->start + shift), it->length});
        m_words = std::move(words);
    }
    m_text = text;
    m_checker = &checker;
    m_revision = checker.revision();
    return m_words;
}

void ParagraphCheck::clear()
{
    m_text = QString();
    m_words.clear();
    m_checker = nullptr;
}

} // namespace crix
