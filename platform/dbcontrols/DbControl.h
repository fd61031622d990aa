#pragma once
// What every control bound to one field shares: the binding the pages set
// (data source and field name), the link that tracks a change not yet written
// into the record, and the write-back when the focus leaves.
//
// A control derives from DbControl<QLineEdit> (or another widget) and says how
// it shows the field's value (dataChange) and how it writes its own
// (updateData); stateChange follows the start and end of editing.

#include "data/DataSource.h"
#include "dbcontrols/DbInput.h"

#include <QString>

class QFocusEvent;
class QWidget;

namespace crix {

template <class Widget>
class DbControl : public Widget {
public:
    void setDataSource(DataSource* source) { m_link.setDataSource(source); }
    DataSource* dataSource() const { return m_link.dataSource(); }
    void setDataField(const QString& name) { m_link.setFieldName(name); }
    QString dataField() const { return m_link.fieldName(); }
    Field* getField() const { return m_link.field(); }
    FieldLink& link() { return m_link; }

protected:
    DbControl(QWidget* parent, const QString& name) : Widget(parent)
    {
        this->setObjectName(name);
        m_link.onDataChange = [this] { dataChange(); };
        m_link.onUpdateData = [this] { updateData(); };
        m_link.onStateChange = [this] { stateChange(); };
    }

    virtual void dataChange() = 0;
    virtual void updateData() = 0;
    virtual void stateChange() {}

    // The focus moves on even when the field refuses the value: holding it
    // there could hold it for ever.
    void focusOutEvent(QFocusEvent* event) override
    {
        writePending(m_link);
        Widget::focusOutEvent(event);
    }

    FieldLink m_link;
};

} // namespace crix
