#include "dbcontrols/DbTimeEdit.h"

#include "dbcontrols/DbInput.h"
#include "core/MessageDlg.h"
#include "data/Field.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QWheelEvent>

namespace crix {

DbTimeEdit::DbTimeEdit(QWidget* parent, const QString& name) : DbControl(parent, name)
{
    setDisplayFormat(QStringLiteral("HH:mm"));
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setReadOnly(true);
    setTime(QTime(0, 0));
    connect(this, &QTimeEdit::timeChanged, this, [this] {
        if (m_link.canModify())
            m_link.setModified();
    });
}

void DbTimeEdit::stateChange()
{
    // The box's own undo (its context menu) must not go past the stored
    // time; dropped before the box turns read-only and hides it.
    if (!m_link.isEditing())
        forgetTyping(lineEdit());
    // A spin box repaints on every call, changed or not: only a change is passed on.
    followReadOnly(!m_link.canModify());
}

void DbTimeEdit::dataChange()
{
    const QSignalBlocker block(this);
    const Field* f = m_link.field();
    const QTime t = f ? f->asTime() : QTime();
    setTime(t.isValid() ? t : QTime(0, 0));
}

void DbTimeEdit::updateData()
{
    if (Field* f = m_link.field())
        f->setValue(time());
}

bool DbTimeEdit::onStepButton(const QPoint& pos)
{
    QStyleOptionSpinBox opt;
    initStyleOption(&opt);
    const QStyle::SubControl sc = style()->hitTestComplexControl(QStyle::CC_SpinBox, &opt, pos, this);
    return sc == QStyle::SC_SpinBoxUp || sc == QStyle::SC_SpinBoxDown;
}

void DbTimeEdit::keyPressEvent(QKeyEvent* event)
{
    const int k = event->key();
    const bool changes = isEditingKey(event) || k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown;
    if (changes && !startEditing(m_link)) {
        event->accept();
        return;
    }
    // The picker drops a digit that makes no time of day and goes on with
    // the next one, so "25:99" would become 02:09: such a digit is told.
    const bool digit = k >= Qt::Key_0 && k <= Qt::Key_9 && !(event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier));
    const QString before = lineEdit()->text();
    const int cursor = lineEdit()->cursorPosition();
    QTimeEdit::keyPressEvent(event);
    if (digit && !isReadOnly() && lineEdit()->text() == before && lineEdit()->cursorPosition() == cursor)
        refuseImpossibleTime();
}

void DbTimeEdit::refuseImpossibleTime()
{
    messageDlg(QStringLiteral("That is not a time of day: the hours go from 00 to 23 and the minutes from 00 to 59.\r"
                              "Please type the time again, for example 08:30 or 17:45."),
               MsgType::Warning, mbOK, 0, this);
    setFocus(Qt::OtherFocusReason);
}

void DbTimeEdit::mousePressEvent(QMouseEvent* event)
{
    if (onStepButton(event->position().toPoint()) && !startEditing(m_link)) {
        event->accept();
        return;
    }
    QTimeEdit::mousePressEvent(event);
}

void DbTimeEdit::wheelEvent(QWheelEvent* event)
{
    if (!m_link.canModify()) {
        event->ignore(); // scrolling the page, not changing the time
        return;
    }
    QTimeEdit::wheelEvent(event);
}

} // namespace crix
