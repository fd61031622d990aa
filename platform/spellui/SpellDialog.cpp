/*
 * Builds the Spelling dialog and the options dialog, and runs the check of one editor.
 * checkSpelling first makes sure the checker has a usable dictionary. It then hands the editor's
 * document to runSpellCheck with a prompt, which is either this dialog or whatever the factory set
 * by setSpellPromptFactory makes. For each word, ask selects it in the editor, moves the dialog
 * off it, fills in the word and suggestions, and returns the button pressed along with the Change
 * to text. After the run, the highlighters in the editor's window that share this checker are
 * refreshed, so added words, ignored words and changed options show.
 */
#include "spellui/SpellDialog.h"

#include "core/MessageDlg.h"
#include "spelling/SpellChecker.h"
#include "spellui/SpellHighlighter.h"

#include <QCheckBox>
#include <algorithm>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace crix {

namespace {

SpellPromptFactory& promptFactory()
{
    // One factory serves the whole program. An empty function means the real dialog is used.
    static SpellPromptFactory f;
    return f;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Not auto-default, so focus never makes a button the default. Enter then goes to the one
    // default button that updateButtons picks.
    b->setAutoDefault(false);
    return b;
}

} // namespace

SpellDialog::SpellDialog(QTextEdit* editor, SpellChecker& checker, QWidget* parent)
    : QDialog(parent), m_editor(editor), m_checker(checker)
{
    setObjectName(QStringLiteral("SpellDialog"));
    setWindowTitle(QStringLiteral("Spelling"));
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Not in the dictionary:"), this), 0, 0);
    m_word = new QLabel(this);
    m_word->setObjectName(QStringLiteral("lblNotInDictionary"));
    QFont bold = m_word->font();
    bold.setBold(true);
    m_word->setFont(bold);
    m_word->setTextFormat(Qt::PlainText);
    grid->addWidget(m_word, 1, 0);
    auto* changeLabel = new QLabel(QStringLiteral("C&hange to:"), this);
    eChangeTo = new QLineEdit(this);
    eChangeTo->setObjectName(QStringLiteral("eChangeTo"));
    changeLabel->setBuddy(eChangeTo);
    grid->addWidget(changeLabel, 2, 0);
    grid->addWidget(eChangeTo, 3, 0);
    auto* suggestLabel = new QLabel(QStringLiteral("Su&ggestions:"), this);
    lstSuggestions = new QListWidget(this);
    lstSuggestions->setObjectName(QStringLiteral("lstSuggestions"));
    suggestLabel->setBuddy(lstSuggestions);
    grid->addWidget(suggestLabel, 4, 0);
    // The list spans six rows from row 5, beside the column of buttons on the right.
    grid->addWidget(lstSuggestions, 5, 0, 6, 1);

    btnIgnore = button(this, "btnIgnore", QStringLiteral("&Ignore"));
    btnIgnoreAll = button(this, "btnIgnoreAll", QStringLiteral("I&gnore All"));
    btnAdd = button(this, "btnAdd", QStringLiteral("&Add"));
    btnChange = button(this, "btnChange", QStringLiteral("&Change"));
    btnChangeAll = button(this, "btnChangeAll", QStringLiteral("Change A&ll"));
    btnSuggest = button(this, "btnSuggest", QStringLiteral("&Suggest"));
    btnOptions = button(this, "btnOptions", QStringLiteral("&Options..."));
    btnCancel = button(this, "btnCancel", QStringLiteral("Cancel"));
    btnChange->setDefault(true);
    btnIgnore->setToolTip(QStringLiteral("Leave this word as it is"));
    btnIgnoreAll->setToolTip(QStringLiteral("Leave this word as it is wherever it comes until CRIX is closed"));
    btnAdd->setToolTip(QStringLiteral("Add this word to your own word list"));
    btnChange->setToolTip(QStringLiteral("Replace this word by the text under Change to"));
    btnChangeAll->setToolTip(QStringLiteral("Replace this word here and wherever it comes again in this text"));
    int row = 0;
    // Buttons go one a row from row 1 to row 8 in column 1. The stretch on row 9 keeps them packed
    // at the top.
    for (QPushButton* b : {btnIgnore, btnIgnoreAll, btnAdd, btnChange, btnChangeAll, btnSuggest, btnOptions, btnCancel})
        grid->addWidget(b, row++ + 1, 1);
    grid->setRowStretch(row + 1, 1);

    connect(btnIgnore, &QPushButton::clicked, this, [this] { finish(SpellAction::Ignore); });
    connect(btnIgnoreAll, &QPushButton::clicked, this, [this] { finish(SpellAction::IgnoreAll); });
    connect(btnAdd, &QPushButton::clicked, this, [this] { finish(SpellAction::Add); });
    connect(btnChange, &QPushButton::clicked, this, [this] { finish(SpellAction::Change); });
    connect(btnChangeAll, &QPushButton::clicked, this, [this] { finish(SpellAction::ChangeAll); });
    connect(btnSuggest, &QPushButton::clicked, this, [this] { finish(SpellAction::Suggest); });
    connect(btnOptions, &QPushButton::clicked, this, [this] { finish(SpellAction::Options); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { finish(SpellAction::Cancel); });
    // Picking a suggestion copies it into Change to. The empty text reported when the list is
    // cleared leaves the field alone.
    connect(lstSuggestions, &QListWidget::currentTextChanged, this, [this](const QString& t) {
        if (!t.isEmpty())
            eChangeTo->setText(t);
    });
    // A double click answers Change with whatever Change to holds at that moment.
    connect(lstSuggestions, &QListWidget::itemDoubleClicked, this, [this] { finish(SpellAction::Change); });
    connect(eChangeTo, &QLineEdit::textChanged, this, &SpellDialog::updateButtons);
}

void SpellDialog::finish(SpellAction action)
{
    // Every button ends the modal loop through accept(). Which one was pressed is kept in m_action
    // for ask to return.
    m_action = action;
    accept();
}

void SpellDialog::updateButtons()
{
    // While Change to still equals the word, Change and Change All would alter nothing, so they
    // are disabled and Enter means Ignore instead.
    const bool changed = eChangeTo->text() != m_word->text();
    btnChange->setEnabled(changed);
    btnChangeAll->setEnabled(changed);
    btnChange->setDefault(changed);
    btnIgnore->setDefault(!changed);
}

QPoint placeBesideWord(const QRect& dialog, const QRect& word, const QRect& screen)
{
    if (!dialog.intersects(word))
        return dialog.topLeft();
    constexpr int gap = 12;
    // Example: with the word at y 300 and height 20, a dialog of height 200 and a screen from 0 to
    // 800, below is 332 and 332 + 200 fits, so y becomes 332. With the word at y 700, below would
    // be 732, which does not fit, and above is 700 - 12 - 200 = 488.
    const int below = word.y() + word.height() + gap;
    const int above = word.y() - gap - dialog.height();
    QPoint at = dialog.topLeft();
    if (below + dialog.height() <= screen.y() + screen.height())
        at.setY(below);
    else if (above >= screen.y())
        at.setY(above);
    else
        return dialog.topLeft(); // no room on either side: leave it where it is
    // Only x is clamped. The max keeps the range valid when the dialog is wider than the screen,
    // which pins it to the screen's left edge.
    at.setX(std::clamp(at.x(), screen.x(), std::max(screen.x(), screen.x() + screen.width() - dialog.width())));
    return at;
}

void SpellDialog::keepWordVisible(const QTextCursor& word)
{
    // The dialog is placed once its size is known; it moves only when it
    // would stand over the word the user has to read in the editor.
    QTextCursor start(word);
    // Collapsed cursors at both ends of the selection give two caret rectangles whose union covers
    // the word, on both lines if it wraps.
    start.setPosition(word.selectionStart());
    QTextCursor end(word);
    end.setPosition(word.selectionEnd());
    QWidget* view = m_editor->viewport();
    const QRect local = m_editor->cursorRect(start).united(m_editor->cursorRect(end));
    // cursorRect is in viewport coordinates, so the viewport, not the editor, maps it to the
    // screen.
    const QRect global(view->mapToGlobal(local.topLeft()), local.size());
    QWidget* owner = parentWidget() ? parentWidget()->window() : m_editor->window();
    // This runs only before the dialog is first shown: it is sized to its contents and centred on
    // the owning window. A shown dialog keeps the place it has unless that place covers the word.
    if (!isVisible()) {
        adjustSize();
        if (owner)
            move(owner->geometry().center() - rect().center());
    }
    QScreen* screen = m_editor->screen();
    if (!screen)
        return;
    // A hidden dialog knows nothing of the title bar and borders the window
    // manager will give it: take those of the window it stands over.
    QRect frame = frameGeometry();
    if (frame == geometry() && owner && owner->isVisible()) {
        const QRect of = owner->frameGeometry();
        const QRect og = owner->geometry();
        frame = geometry().marginsAdded(QMargins(og.left() - of.left(), og.top() - of.top(), of.right() - og.right(),
                                                 of.bottom() - og.bottom()));
    }
    // move() places a window's frame.
    const QPoint to = placeBesideWord(frame, global, screen->availableGeometry());
    if (to != frame.topLeft())
        move(to);
}

SpellDecision SpellDialog::ask(const SpellIssue& issue)
{
    if (m_editor) {
        QTextCursor c(m_editor->document());
        c.setPosition(issue.position);
        c.setPosition(issue.position + issue.length, QTextCursor::KeepAnchor);
        m_editor->setTextCursor(c);
        m_editor->ensureCursorVisible();
        // This follows ensureCursorVisible because it reads where the word now stands on screen,
        // after any scrolling.
        keepWordVisible(c);
    }
    m_word->setText(issue.word);
    lstSuggestions->clear();
    lstSuggestions->addItems(issue.suggestions);
    // The unselectable "(no suggestions)" line appears only when suggestions were asked for.
    // Before Suggest is pressed, an empty list stays empty.
    if (issue.suggested && issue.suggestions.isEmpty()) {
        lstSuggestions->addItem(QStringLiteral("(no suggestions)"));
        lstSuggestions->item(0)->setFlags(Qt::NoItemFlags);
    }
    // Suggest shows only when suggestions do not come by themselves. It is greyed once this issue
    // already has them.
    btnSuggest->setVisible(!m_checker.options().alwaysSuggest);
    btnSuggest->setEnabled(!issue.suggested);
    // Change to starts with the first suggestion, or with the word itself when there is none, and
    // updateButtons then leaves Change disabled.
    eChangeTo->setText(issue.suggestions.value(0, issue.word));
    if (!issue.suggestions.isEmpty())
        lstSuggestions->setCurrentRow(0);
    updateButtons();
    eChangeTo->setFocus();
    eChangeTo->selectAll();
    // Closing with Esc or the title bar never calls finish, so the answer stays Cancel.
    m_action = SpellAction::Cancel;
    // The dialog may be destroyed while exec runs. The QPointer then turns the answer into Cancel
    // without reading its widgets.
    const QPointer<SpellDialog> self(this);
    exec();
    if (!self)
        return {SpellAction::Cancel, {}};
    return {m_action, eChangeTo->text()};
}

bool SpellDialog::editOptions(SpellOptions& options)
{
    // The options argument is overwritten only on OK. run has already written the settings by
    // then.
    SpellOptionsDialog dlg(options, this);
    if (!dlg.run())
        return false;
    options = dlg.options();
    return true;
}

void SpellDialog::tell(const QString& text)
{
    messageDlg(text, MsgType::Warning, mbOK, 0, this);
}

SpellOptionsDialog::SpellOptionsDialog(const SpellOptions& o, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("SpellOptionsDialog"));
    setWindowTitle(QStringLiteral("Spelling Options"));
    auto* lay = new QVBoxLayout(this);
    const auto box = [&](QCheckBox*& b, const char* name, const QString& text, bool on) {
        b = new QCheckBox(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setChecked(on);
        lay->addWidget(b);
    };
    box(chkAlwaysSuggest, "chkAlwaysSuggest", QStringLiteral("&Always suggest corrections"), o.alwaysSuggest);
    box(chkSuggestFromMainDictionaryOnly, "chkSuggestFromMainDictionaryOnly",
        QStringLiteral("Suggest from the &main dictionary only"), o.suggestFromMainOnly);
    box(chkCheckSpellingAsYouType, "chkCheckSpellingAsYouType", QStringLiteral("Check spelling as you &type"),
        o.checkAsYouType);
    box(chkIgnoreUpperCase, "chkIgnoreUpperCase", QStringLiteral("Ignore words in &UPPERCASE"), o.ignoreUpperCase);
    box(chkIgnoreAlphaNumeric, "chkIgnoreAlphaNumeric", QStringLiteral("Ignore words with &numbers"),
        o.ignoreWordsWithNumbers);
    box(chkIgnoreInternetAddresses, "chkIgnoreInternetAddresses",
        QStringLiteral("Ignore &Internet and file addresses"), o.ignoreAddresses);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    lay->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

SpellOptions SpellOptionsDialog::options() const
{
    SpellOptions o;
    o.alwaysSuggest = chkAlwaysSuggest->isChecked();
    o.checkAsYouType = chkCheckSpellingAsYouType->isChecked();
    o.suggestFromMainOnly = chkSuggestFromMainDictionaryOnly->isChecked();
    o.ignoreUpperCase = chkIgnoreUpperCase->isChecked();
    o.ignoreWordsWithNumbers = chkIgnoreAlphaNumeric->isChecked();
    o.ignoreAddresses = chkIgnoreInternetAddresses->isChecked();
    return o;
}

bool SpellOptionsDialog::run()
{
    if (exec() != QDialog::Accepted)
        return false;
    // The settings are saved only on OK. Cancel leaves the stored values as they were.
    options().save();
    return true;
}

namespace {

void refreshHighlighters(QWidget* around, SpellChecker& checker)
{
    if (!around)
        return;
    // Every highlighter in the same top-level window is looked at, but only those using this very
    // checker are refreshed.
    for (SpellHighlighter* h : around->window()->findChildren<SpellHighlighter*>())
        if (h->checker() == &checker)
            h->refresh();
}

} // namespace

SpellRunResult checkSpelling(QTextEdit* editor, SpellChecker& checker, const std::function<bool()>& beforeFirstChange)
{
    SpellRunResult result;
    if (!editor)
        return result;
    // With no usable dictionary, the problem is told here and marked as told, so the highlighters
    // do not tell it again, and no dialog is made.
    if (!checker.hasDictionary()) {
        checker.setProblemTold();
        messageDlg(checker.problem(), MsgType::Warning, mbOK, 0, editor->window());
        result.outcome = SpellOutcome::NoDictionary;
        return result;
    }
    // A factory set for tests makes the prompt. Otherwise it is the real dialog, parented to the
    // editor's window.
    std::unique_ptr<SpellPrompt> prompt = promptFactory()
        ? promptFactory()(editor, checker)
        : std::make_unique<SpellDialog>(editor, checker, editor->window());
    // The editor can be destroyed during the run. After that, nothing of it is touched and no
    // completion message is shown.
    const QPointer<QTextEdit> guardEditor(editor);
    result = runSpellCheck(editor->document(), checker, *prompt, beforeFirstChange);
    // The prompt is destroyed first, so the Spelling dialog is gone before the highlighters
    // refresh and the completion box appears.
    prompt.reset();
    if (!guardEditor)
        return result;
    refreshHighlighters(editor, checker);
    // Only a run that reached the end says it is complete. Any other outcome says nothing.
    if (result.outcome == SpellOutcome::Completed)
        messageDlg(QStringLiteral("The spelling check is complete."), MsgType::Information, mbOK, 0, editor->window());
    return result;
}

bool editSpellOptions(SpellChecker& checker, QWidget* parent)
{
    SpellOptionsDialog dlg(checker.options(), parent);
    if (!dlg.run())
        return false;
    // setOptions raises the checker's revision, so checks kept from before count as stale. The
    // refresh then redoes the underlines.
    checker.setOptions(dlg.options());
    refreshHighlighters(parent, checker);
    return true;
}

void setSpellPromptFactory(SpellPromptFactory factory)
{
    // An empty factory puts the real dialog back, because checkSpelling tests the function before
    // calling it.
    promptFactory() = std::move(factory);
}

} // namespace crix
