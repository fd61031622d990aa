#pragma once
// A time-of-day picker bound to a Time field ("HH:mm", up and down buttons).
// A null field shows 00:00. Read-only while the record is not being edited: a
// key, a click on the buttons or the wheel first asks the data source to start
// editing, so a change never shows a time the record does not take. The time
// is written into the field when the focus leaves and when the record is
// posted. A digit that would make an impossible time (25 hours, 60 minutes)
// is refused with a message: the picker never turns it into another time
// without a word.

#include "dbcontrols/DbControl.h"

#include <QTimeEdit>

namespace crix {

class DbTimeEdit : public DbControl<QTimeEdit> {
    Q_OBJECT
public:
    explicit DbTimeEdit(QWidget* parent = nullptr, const QString& name = QString());

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void stateChange() override;
    void dataChange() override;
    void updateData() override;
    bool onStepButton(const QPoint& pos);
    void refuseImpossibleTime();
};

} // namespace crix
