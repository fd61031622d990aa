#pragma once
// Finds the words of a text that a spelling check looks at. A word is a run
// of letters (digits, and apostrophes and hyphens between letters, included); what the
// options leave out is left out here: words in capitals, words holding a
// digit, and web addresses, e-mail addresses and file paths. Numbers are never
// words.

#include "spelling/SpellOptions.h"

#include <QList>
#include <QStringView>

namespace crix {

struct WordSpan {
    int start = 0;
    int length = 0;
    bool operator==(const WordSpan&) const = default;
};

QList<WordSpan> checkableWords(QStringView text, const SpellOptions& options);

// True for a word the options leave in the check (it holds a letter, and
// neither its capitals nor its digits leave it out).
bool isCheckable(QStringView word, const SpellOptions& options);

// True for a whitespace-free piece of text that is a web or e-mail address or
// a file path (http://..., www...., name@host, /usr/bin, C:\Temp, ~/notes).
bool looksLikeAddress(QStringView token);

} // namespace crix
