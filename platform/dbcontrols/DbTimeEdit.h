#pragma once
// A time-of-day picker bound to a Time field ("HH:mm", up and down buttons).
// A null field shows 00:00. Read-only while the record is not being edited: a
// key, a click on the buttons or the wheel first asks the data source to start
// editing, so a change never shows a time the record does not take. The time
// is written into the field when the focus leaves and when the record is
// posted.

#include "data/DataSource.h"

#include <QTimeEdit>

namespace crix {

class DbTimeEdit : public QTimeEdit {
    Q_OBJECT
public:
    explicit DbTimeEdit(QWidget* parent = nullptr, const QString& name = QString());

    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    DataSource* dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field* getField() const { return m_link.field(); }
    FieldLink& link() { return m_link; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void dataChange();
    void updateData();
    bool onStepButton(const QPoint& pos);

    FieldLink m_link;
};

} // namespace crix
