/*
 * Shows a field's yes/no value as the check state and writes the state back; a left click or the
 * space bar reaches the box only when startEditing agrees, and each click passes the link to
 * writeChoice.
 */
#include "dbcontrols/DbCheckBox.h"

#include "dbcontrols/DbInput.h"
#include "data/Field.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace crix {

DbCheckBox::DbCheckBox(QWidget* parent, const QString& name) : DbControl(parent, name)
{
    connect(this, &QCheckBox::clicked, this, [this] { writeChoice(m_link); });
}

void DbCheckBox::dataChange()
{
    // Blocked so that showing the record's value emits no toggled or stateChanged.
    const QSignalBlocker block(this);
    const Field* f = m_link.field();
    // No bound field shows unchecked.
    setChecked(f && f->asBool());
}

void DbCheckBox::updateData()
{
    if (Field* f = m_link.field())
        f->setValue(isChecked());
}

void DbCheckBox::mousePressEvent(QMouseEvent* event)
{
    // Accepted without passing it on, the press never toggles the box when editing cannot start.
    if (event->button() == Qt::LeftButton && !startEditing(m_link)) {
        event->accept();
        return;
    }
    QCheckBox::mousePressEvent(event);
}

void DbCheckBox::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !startEditing(m_link)) {
        event->accept();
        return;
    }
    QCheckBox::keyPressEvent(event);
}

} // namespace crix
