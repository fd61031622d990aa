/*
 * Runs an interactive spelling pass over a QTextDocument. nextIssue finds the first misspelt word
 * at or after a document position by checking whole blocks, and runSpellCheck loops on it, hands
 * each issue to the prompt and acts on the decision. The position variable is the run's only
 * progress state: each action moves it past the word or the replacement, or leaves it on the word
 * so the word is found again. Change All answers are remembered by word and applied to later
 * occurrences without asking.
 */
#include "spelling/SpellCheckRun.h"

#include "spelling/SpellChecker.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace crix {

namespace {

// The first misspelt word at or after position; false when none is left.
bool nextIssue(QTextDocument* doc, SpellChecker& checker, int position, SpellIssue& issue)
{
    // The first block is the one holding position; every later block is scanned from its start.
    for (QTextBlock b = doc->findBlock(position); b.isValid(); b = b.next()) {
        const QString text = b.text();
        // For the first block this is the offset of position inside it, so position 120 in a block
        // starting at 100 gives 20. For any later block the difference is negative and clamps to
        // 0.
        const int from = std::max(0, position - b.position());
        // The whole block is checked, not only its tail, so the words before from are judged in
        // the same context as a full check and are merely skipped.
        for (const WordSpan& w : checker.misspelledWords(text)) {
            if (w.start < from)
                continue;
            // Reset so that suggestions from the previous issue do not carry over.
            issue = SpellIssue();
            issue.word = text.mid(w.start, w.length);
            issue.position = b.position() + w.start;
            issue.length = w.length;
            return true;
        }
    }
    return false;
}

} // namespace

SpellRunResult runSpellCheck(QTextDocument* doc, SpellChecker& checker, SpellPrompt& prompt,
                             const std::function<bool()>& beforeFirstChange)
{
    SpellRunResult result;
    if (!checker.hasDictionary()) {
        result.outcome = SpellOutcome::NoDictionary;
        return result;
    }
    QHash<QString, QString> changeAll;
    int position = 0;
    SpellIssue issue;
    // Replaces the current issue's span. beforeFirstChange is asked only while no change has been
    // made, and its refusal returns false with the document untouched.
    const auto replace = [&](const QString& replacement) {
        if (result.changes == 0 && beforeFirstChange && !beforeFirstChange())
            return false;
        QTextCursor c(doc);
        c.setPosition(issue.position);
        c.setPosition(issue.position + issue.length, QTextCursor::KeepAnchor);
        // The format is read before the text is replaced, so the new text takes the format of the
        // word it replaces.
        const QTextCharFormat format = c.charFormat();
        c.insertText(replacement, format);
        ++result.changes;
        // The scan resumes just after the replacement, so the inserted text is not checked again:
        // "teh" at 40 replaced by "the" resumes at 43.
        position = issue.position + int(replacement.size());
        return true;
    };
    // Each pass rescans from the block holding position, so edits already made are seen.
    while (nextIssue(doc, checker, position, issue)) {
        // A word answered earlier with Change All is replaced at once, without asking.
        const auto known = changeAll.constFind(issue.word);
        if (known != changeAll.cend()) {
            if (!replace(*known)) {
                result.outcome = SpellOutcome::Refused;
                return result;
            }
            continue;
        }
        if (checker.options().alwaysSuggest) {
            issue.suggestions = checker.suggestions(issue.word);
            issue.suggested = true;
        }
        bool decided = false;
        // The prompt is asked again only after Suggest, which fills the suggestions and keeps the
        // same issue.
        while (!decided) {
            const SpellDecision d = prompt.ask(issue);
            decided = true;
            switch (d.action) {
            case SpellAction::Change:
            case SpellAction::ChangeAll:
                if (d.action == SpellAction::ChangeAll)
                    changeAll.insert(issue.word, d.replacement);
                // Changing a word into itself edits nothing: the run moves past it as Ignore
                // would.
                if (d.replacement == issue.word) {
                    position = issue.position + issue.length;
                    break;
                }
                if (!replace(d.replacement)) {
                    result.outcome = result.changes ? SpellOutcome::Cancelled : SpellOutcome::Refused;
                    return result;
                }
                break;
            case SpellAction::Ignore:
                position = issue.position + issue.length;
                break;
            case SpellAction::IgnoreAll:
                // The checker keeps ignoring the word in every later check, not only in this run.
                checker.ignoreAll(issue.word);
                position = issue.position + issue.length;
                break;
            case SpellAction::Add: {
                QString error;
                // A word that cannot be saved is still accepted for the session; the prompt shows
                // the error and the run moves on.
                if (!checker.addWord(issue.word, &error))
                    prompt.tell(error);
                position = issue.position + issue.length;
                break;
            }
            case SpellAction::Suggest:
                issue.suggestions = checker.suggestions(issue.word);
                issue.suggested = true;
                decided = false;
                break;
            case SpellAction::Options: {
                SpellOptions o = checker.options();
                if (prompt.editOptions(o))
                    checker.setOptions(o);
                // The word is looked at again: the new options may leave it out.
                position = issue.position;
                break;
            }
            case SpellAction::Cancel:
                result.outcome = SpellOutcome::Cancelled;
                return result;
            }
        }
    }
    // Completed: no misspelt word remains after the last position.
    return result;
}

} // namespace crix
