#include "dbcontrols/DbRichEdit.h"

#include "data/Dataset.h"
#include "data/Field.h"
#include "dbcontrols/DbInput.h"

#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTextCursor>

namespace crix {

DbRichEdit::DbRichEdit(QWidget* parent, const QString& name) : DbControl(parent, name)
{
    setReadOnly(true);
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (m_link.canModify())
            m_link.setModified();
    });
}

bool DbRichEdit::hasRecord() const
{
    const DataSource* src = m_link.dataSource();
    const Dataset* ds = src ? src->dataset() : nullptr;
    return m_link.field() && ds && (!ds->isEmpty() || ds->isEditing());
}

bool DbRichEdit::startEdit()
{
    return hasRecord() && startEditing(m_link);
}

bool DbRichEdit::enterEdit()
{
    if (!hasRecord())
        return false;
    if (m_link.canModify())
        return true;
    Dataset* ds = m_link.dataSource()->dataset();
    if (ds->isReadOnly())
        return false;
    // Entering edit mode does not reload this box, but the selection is
    // kept by hand as well, whatever the dataset's handlers do meanwhile.
    const QTextCursor kept = textCursor();
    try {
        if (!ds->edit())
            return false;
    } catch (...) {
        reportCurrentError();
        return false;
    }
    setTextCursor(kept);
    return m_link.canModify();
}

void DbRichEdit::stateChange()
{
    // A text box takes its interaction flags again on every call, changed or not.
    followReadOnly(!m_link.canModify());
    setEnabled(hasRecord());
    // Saved, undone or read again, the record's typing is over: an undo from
    // here on must never bring back text of before the save, nor another
    // record's.
    const DataSource* source = m_link.dataSource();
    if (!source || !source->isEditing())
        document()->clearUndoRedoStacks();
}

void DbRichEdit::dataChange()
{
    const Field* f = m_link.field();
    const QString text = f ? f->asString() : QString();
    const Dataset* ds = f ? m_link.dataSource()->dataset() : nullptr;
    const QVariant key = ds ? ds->keyValue() : QVariant();
    const bool sameText = m_everLoaded && text == m_loadedText && (m_writing || !isModified());
    const bool sameRecord = key == m_loadedKey || m_loadedKey.isNull();
    if (sameText && sameRecord && f) {
        // The same record entering or leaving edit mode, or saved as shown:
        // nothing to load, and the caret and the undo steps stay.
        m_loadedKey = key;
        document()->setModified(false);
        return;
    }
    const QSignalBlocker block(this);
    if (sameText) {
        // Another record with the same note: keep the text, but not the
        // other record's undo steps.
        document()->clearUndoRedoStacks();
        document()->setModified(false);
    } else {
        m_loaded = loadRtf(text);
    }
    m_everLoaded = true;
    m_loadedText = text;
    m_loadedKey = key;
}

void DbRichEdit::updateData()
{
    Field* f = m_link.field();
    if (!f || !isModified())
        return;
    const QString value = rtf();
    const QString previous = m_loadedText;
    // Known before the field tells this box about its new value, so that
    // notice is no reason to load.
    m_loadedText = value;
    m_writing = true;
    try {
        if (value.isEmpty())
            f->clear();
        else
            f->setValue(value);
    } catch (...) {
        m_writing = false;
        m_loadedText = previous;
        throw;
    }
    m_writing = false;
    m_loadedText = f->asString();
    markSaved();
}

void DbRichEdit::keyPressEvent(QKeyEvent* event)
{
    if (isEditingKey(event, true) && !startEdit()) {
        event->accept();
        return;
    }
    RichEdit::keyPressEvent(event);
}

} // namespace crix
