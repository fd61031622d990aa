#include "dbcontrols/DbLineEdit.h"

#include "dbcontrols/DbInput.h"
#include "data/Field.h"

#include <QFocusEvent>
#include <QIntValidator>
#include <QKeyEvent>
#include <QSignalBlocker>

namespace crix {

DbLineEdit::DbLineEdit(QWidget* parent, const QString& name) : DbControl(parent, name)
{
    setReadOnly(true);
    connect(this, &QLineEdit::textEdited, this, [this] {
        if (m_link.canModify())
            m_link.setModified();
    });
}

void DbLineEdit::stateChange()
{
    const Field* f = m_link.field();
    // Saved, undone or read again, the record's typing is over: the text
    // shown is the stored one, and an undo must not go past it. Before the
    // box turns read-only, which hides its history without dropping it.
    if (!m_link.isEditing())
        forgetTyping(this);
    followReadOnly(!m_link.canModify());
    if (!f)
        return;
    // Setting the length sets the text again (and repaints) even when the
    // length stays: only a change is passed on.
    int length = 32767;
    if (f->type() == FieldType::Long) {
        if (!validator())
            setValidator(new QIntValidator(this));
    } else {
        if (validator())
            setValidator(nullptr);
        if (f->size() > 0)
            length = f->size();
    }
    if (maxLength() != length)
        setMaxLength(length);
}

void DbLineEdit::dataChange()
{
    const QSignalBlocker block(this);
    const Field* f = m_link.field();
    const QString shown = f ? f->asString() : QString();
    // The same text is left alone, so the caret stays where the user put it
    // when the first key stroke starts editing; the end of an edit drops
    // what was typed into it (stateChange).
    if (shown != text())
        setText(shown); // also clears the undo history
}

void DbLineEdit::updateData()
{
    if (Field* f = m_link.field())
        f->setValue(text());
}

void DbLineEdit::keyPressEvent(QKeyEvent* event)
{
    if (isEditingKey(event) && !startEditing(m_link)) {
        event->accept(); // the record cannot be edited: the key changes nothing
        return;
    }
    QLineEdit::keyPressEvent(event);
}

} // namespace crix
