#pragma once
// A check box bound to a Yes/No field. A click or the space bar first asks the
// data source to start editing; the new state is written into the field at
// once.

#include "data/DataSource.h"

#include <QCheckBox>

namespace crix {

class DbCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DbCheckBox(QWidget* parent = nullptr, const QString& name = QString());

    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    DataSource* dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field* getField() const { return m_link.field(); }
    FieldLink& link() { return m_link; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void dataChange();
    void updateData();

    FieldLink m_link;
};

} // namespace crix
