#pragma once
// The misspelt words of the paragraph being typed in, checked again only
// where it changed. A key stroke in a long paragraph changes one word or two:
// the words before and after the change keep their verdicts (shifted by what
// the change added or took away), and only the blank-separated pieces the
// change touches are looked at again. The result is always what a check of the
// whole text gives.
//
// Any text can follow any other (another paragraph, a pasted text): the less
// they share at their start and end, the more is checked again. Whatever can
// change a verdict (options, word lists, ignored words, the dictionary) makes
// the next check a whole one.

#include "spelling/WordScanner.h"

#include <QList>
#include <QString>

namespace crix {

class SpellChecker;

class ParagraphCheck {
public:
    QList<WordSpan> misspelledWords(SpellChecker& checker, const QString& text);
    // Forgets the last text: the next check is a whole one.
    void clear();

private:
    QString m_text;
    QList<WordSpan> m_words;
    const SpellChecker* m_checker = nullptr;
    quint64 m_revision = 0;
};

} // namespace crix
