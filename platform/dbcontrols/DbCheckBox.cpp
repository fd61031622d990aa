#include "dbcontrols/DbCheckBox.h"

#include "dbcontrols/DbInput.h"
#include "data/Field.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace crix {

DbCheckBox::DbCheckBox(QWidget* parent, const QString& name) : QCheckBox(parent)
{
    setObjectName(name);
    m_link.onDataChange = [this] { dataChange(); };
    m_link.onUpdateData = [this] { updateData(); };
    connect(this, &QCheckBox::clicked, this, [this] {
        if (!m_link.canModify()) {
            dataChange(); // never show a state the record does not hold
            return;
        }
        m_link.setModified();
        try {
            m_link.updateRecord();
        } catch (...) {
            reportCurrentError();
        }
    });
}

void DbCheckBox::dataChange()
{
    const QSignalBlocker block(this);
    const Field* f = m_link.field();
    setChecked(f && f->asBool());
}

void DbCheckBox::updateData()
{
    if (Field* f = m_link.field())
        f->setValue(isChecked());
}

void DbCheckBox::mousePressEvent(QMouseEvent* event)
{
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

void DbCheckBox::focusOutEvent(QFocusEvent* event)
{
    try {
        m_link.updateRecord();
    } catch (...) {
        reportCurrentError();
    }
    QCheckBox::focusOutEvent(event);
}

} // namespace crix
