#pragma once
// One spelling check of a document: walks its misspelt words from the start,
// asks a prompt what to do with each (the spelling dialog, or a script in the
// tests) and makes the corrections in place, each keeping the format of the
// word it replaces.
//
// Before the first correction the run calls beforeFirstChange (the page puts
// its record into edit there, so nothing can take the correction back); when
// that refuses, the run stops without changing anything.

#include "spelling/SpellOptions.h"

#include <QString>
#include <QStringList>
#include <functional>

class QTextDocument;

namespace crix {

class SpellChecker;

struct SpellIssue {
    QString word;
    int position = 0;        // in the document
    int length = 0;
    QStringList suggestions; // filled when the options say always suggest, or after Suggest
    bool suggested = false;  // suggestions were looked for
};

enum class SpellAction { Change, ChangeAll, Ignore, IgnoreAll, Add, Suggest, Options, Cancel };

struct SpellDecision {
    SpellAction action = SpellAction::Cancel;
    QString replacement; // Change and Change All
};

class SpellPrompt {
public:
    virtual ~SpellPrompt() = default;
    virtual SpellDecision ask(const SpellIssue& issue) = 0;
    // Shows the options; true when they were changed with OK (the prompt has
    // then saved them and changed options).
    virtual bool editOptions(SpellOptions& options) = 0;
    // The word could not be added to the user's list.
    virtual void tell(const QString& text) = 0;
};

enum class SpellOutcome {
    Completed,    // every word was seen
    Cancelled,    // the user stopped
    Refused,      // beforeFirstChange refused: nothing changed
    NoDictionary, // nothing was checked
};

struct SpellRunResult {
    SpellOutcome outcome = SpellOutcome::Completed;
    int changes = 0;
};

SpellRunResult runSpellCheck(QTextDocument* document, SpellChecker& checker, SpellPrompt& prompt,
                             const std::function<bool()>& beforeFirstChange = {});

} // namespace crix
