#pragma once
// An edit box bound to one field: text fields get the field's size as their
// length limit, Long fields accept whole numbers only. Read-only while the
// record is not being edited; a key that would change the text first asks the
// data source to start editing. The text is written into the field when the
// focus leaves and when the record is posted. Its undo takes back only what
// was typed during the record's current edit, never the stored text.

#include "dbcontrols/DbControl.h"

#include <QLineEdit>

namespace crix {

class DbLineEdit : public DbControl<QLineEdit> {
    Q_OBJECT
public:
    explicit DbLineEdit(QWidget* parent = nullptr, const QString& name = QString());

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void dataChange() override;
    void stateChange() override;
    void updateData() override;
};

} // namespace crix
