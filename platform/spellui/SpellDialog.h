#pragma once
// The spelling dialog and the options dialog, and the check of one editor.
//
// checkSpelling() walks the misspelt words of the editor it is given (each
// Spelling button checks its own editor; there is no editor linked once for
// all), shows each word selected in the editor and asks the dialog what to
// do. Before the first correction it calls beforeFirstChange (the page puts
// its record into edit there). At the end it says the check is complete;
// with no usable dictionary it says why instead, and never that it is
// complete.

#include "spelling/SpellCheckRun.h"

#include <QDialog>
#include <QPoint>
#include <QRect>

#include <functional>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTextCursor;
class QTextEdit;

namespace crix {

class SpellChecker;

// Where a dialog of the given geometry goes so that it does not hide the word
// it asks about (both in global coordinates) within the screen's available
// area: where it is when it hides nothing, else just below the word, else
// just above it, kept inside the screen.
QPoint placeBesideWord(const QRect& dialog, const QRect& word, const QRect& screen);

// "Spelling": the word not found, a field for its replacement, the
// suggestions, and Ignore, Ignore All, Add, Change, Change All, Suggest (only
// when suggestions are not always shown), Options and Cancel.
class SpellDialog : public QDialog, public SpellPrompt {
    Q_OBJECT
public:
    SpellDialog(QTextEdit* editor, SpellChecker& checker, QWidget* parent = nullptr);

    // Shows the word (selected in the editor) and waits for a button.
    SpellDecision ask(const SpellIssue& issue) override;
    bool editOptions(SpellOptions& options) override;
    void tell(const QString& text) override;

    // The parts the tests drive.
    QLineEdit* eChangeTo = nullptr;
    QListWidget* lstSuggestions = nullptr;
    QPushButton* btnIgnore = nullptr;
    QPushButton* btnIgnoreAll = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnChange = nullptr;
    QPushButton* btnChangeAll = nullptr;
    QPushButton* btnSuggest = nullptr;
    QPushButton* btnOptions = nullptr;
    QPushButton* btnCancel = nullptr;

private:
    void finish(SpellAction action);
    void updateButtons();
    void keepWordVisible(const QTextCursor& word);

    QTextEdit* m_editor;
    SpellChecker& m_checker;
    QLabel* m_word = nullptr;
    SpellAction m_action = SpellAction::Cancel;
};

// The six options with OK and Cancel. run() shows it and, on OK only, writes
// the six settings and returns true with options() changed.
class SpellOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SpellOptionsDialog(const SpellOptions& options, QWidget* parent = nullptr);
    SpellOptions options() const;
    bool run();

    QCheckBox* chkAlwaysSuggest = nullptr;
    QCheckBox* chkCheckSpellingAsYouType = nullptr;
    QCheckBox* chkSuggestFromMainDictionaryOnly = nullptr;
    QCheckBox* chkIgnoreUpperCase = nullptr;
    QCheckBox* chkIgnoreAlphaNumeric = nullptr;
    QCheckBox* chkIgnoreInternetAddresses = nullptr;
};

// Checks the editor's text in place. The editor's highlighters are checked
// again afterwards (words added or ignored, options changed).
SpellRunResult checkSpelling(QTextEdit* editor, SpellChecker& checker,
                             const std::function<bool()>& beforeFirstChange = {});

// Opens the options dialog for the checker (outside a check); true on OK.
bool editSpellOptions(SpellChecker& checker, QWidget* parent);

// Test seam: the prompt a check asks in place of the dialog (nullptr
// restores the dialog).
using SpellPromptFactory = std::function<std::unique_ptr<SpellPrompt>(QTextEdit* editor, SpellChecker& checker)>;
void setSpellPromptFactory(SpellPromptFactory factory);

} // namespace crix
