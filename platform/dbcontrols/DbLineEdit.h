#pragma once
// An edit box bound to one field: text fields get the field's size as their
// length limit, Long fields accept whole numbers only. Read-only while the
// record is not being edited; a key that would change the text first asks the
// data source to start editing. The text is written into the field when the
// focus leaves and when the record is posted.

#include "data/DataSource.h"

#include <QLineEdit>

namespace crix {

class DbLineEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DbLineEdit(QWidget* parent = nullptr, const QString& name = QString());

    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    DataSource* dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field* getField() const { return m_link.field(); }
    FieldLink& link() { return m_link; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void dataChange();
    void stateChange();
    void updateData();

    FieldLink m_link;
};

} // namespace crix
