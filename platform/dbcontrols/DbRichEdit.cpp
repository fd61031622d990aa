#include "dbcontrols/DbRichEdit.h"

#include "dbcontrols/DbInput.h"
#include "data/Field.h"
#include "richtext/Rtf.h"

#include <QKeyEvent>
#include <QSignalBlocker>

namespace crix {

DbRichEdit::DbRichEdit(QWidget* parent, const QString& name) : DbControl(parent, name)
{
    setReadOnly(true);
    setAcceptRichText(true);
    connect(this, &QTextEdit::textChanged, this, [this] {
        if (m_link.canModify())
            m_link.setModified();
    });
}

bool DbRichEdit::startEdit()
{
    return startEditing(m_link);
}

void DbRichEdit::stateChange()
{
    setReadOnly(!m_link.canModify());
}

void DbRichEdit::dataChange()
{
    const QSignalBlocker block(this);
    const Field* f = m_link.field();
    setUndoRedoEnabled(false); // a new record starts a new undo history
    m_loaded = rtf::load(document(), f ? f->asString() : QString());
    setUndoRedoEnabled(true);
    document()->setModified(false);
}

void DbRichEdit::updateData()
{
    Field* f = m_link.field();
    if (!f)
        return;
    if (document()->isEmpty())
        f->clear();
    else
        f->setValue(rtf::write(document()));
}

void DbRichEdit::keyPressEvent(QKeyEvent* event)
{
    if (isEditingKey(event, true) && !startEditing(m_link)) {
        event->accept();
        return;
    }
    QTextEdit::keyPressEvent(event);
}

} // namespace crix
