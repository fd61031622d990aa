/*
 * Implements the input helpers shared by the data-aware controls. The key test runs first, then
 * startEditing gates the key or click, and writePending or writeChoice stores the result. Errors
 * from the data source are caught here and reported through the application instead of being
 * thrown.
 */
#include "dbcontrols/DbInput.h"

#include "app/CrixApplication.h"
#include "data/DataSource.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QSignalBlocker>

namespace crix {

bool isEditingKey(const QKeyEvent* e, bool multiLine)
{
    // Standard shortcuts are matched before the modifier test further down, which would otherwise
    // reject Ctrl+V and the like as plain shortcuts.
    if (e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) || e->matches(QKeySequence::Undo)
        || e->matches(QKeySequence::Redo) || e->matches(QKeySequence::DeleteEndOfWord)
        || e->matches(QKeySequence::DeleteStartOfWord) || e->matches(QKeySequence::DeleteEndOfLine)
        || e->matches(QKeySequence::DeleteCompleteLine))
        return true;
    switch (e->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
        // In a multi-line box these keys insert text; held with Ctrl they are not taken as
        // editing.
        return multiLine && !(e->modifiers() & Qt::ControlModifier);
    default:
        break;
    }
    if (e->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString t = e->text();
    // Only a printable first character counts: Escape or a bare Shift yields empty or
    // non-printable text and returns false.
    return !t.isEmpty() && t.at(0).isPrint();
}

bool startEditing(FieldLink& link)
{
    // An editable record needs no edit() call, so the dataset's handlers are not run again for
    // every key.
    if (link.canModify())
        return true;
    try {
        return link.edit();
    } catch (...) {
        reportCurrentError();
        return false;
    }
}

void writePending(FieldLink& link)
{
    try {
        link.updateRecord();
    } catch (...) {
        // Marked modified again so the refused value stays pending for the post.
        link.setModified();
        reportCurrentError();
    }
}

void writeChoice(FieldLink& link)
{
    if (!link.canModify()) {
        link.reset();
        return;
    }
    link.setModified();
    writePending(link);
}

void forgetTyping(QLineEdit* box)
{
    if (!box->isUndoAvailable() && !box->isRedoAvailable())
        return;
    // Setting the text is the line edit's only way to drop its history.
    const QSignalBlocker block(box);
    const int cursor = box->cursorPosition();
    const int start = box->selectionStart();
    const int length = box->selectionLength();
    // setText moves the caret to the end, so the caret and selection are saved first. Example:
    // start 2, length 3, cursor 2 gives setSelection(5, -3), which selects 2..5 with the caret at
    // 2.
    box->setText(box->text());
    if (start < 0)
        box->setCursorPosition(cursor);
    else if (cursor == start)
        box->setSelection(start + length, -length); // the caret at the selection's start
    else
        box->setSelection(start, length);
}

void reportCurrentError()
{
    CrixApplication::reportCurrentException();
}

} // namespace crix
