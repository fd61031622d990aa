#pragma once
// A check box bound to a Yes/No field. A click or the space bar first asks the
// data source to start editing; the new state is written into the field at
// once.

#include "dbcontrols/DbControl.h"

#include <QCheckBox>

namespace crix {

class DbCheckBox : public DbControl<QCheckBox> {
    Q_OBJECT
public:
    explicit DbCheckBox(QWidget* parent = nullptr, const QString& name = QString());

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dataChange() override;
    void updateData() override;
};

} // namespace crix
