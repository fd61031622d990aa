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

#include <QShowEvent>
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

    // Makes an edit box read-only or writable, as the record's state says.
    // Qt's boxes do a good deal for either (the caret, the mouse pointer,
    // input methods, accessibility) whether or not the box can be seen, and
    // a save turns every box of the page: a box on a tab or page not shown
    // while its window is takes its state when it is next shown, the boxes
    // in sight at once. A box whose window is not shown (yet) follows at once.
    void followReadOnly(bool readOnly)
    {
        if (!this->isVisible() && this->window()->isVisible()) {
            m_readOnlyWhenShown = readOnly ? 1 : 0;
            return;
        }
        m_readOnlyWhenShown = -1;
        if (this->isReadOnly() != readOnly)
            this->setReadOnly(readOnly);
    }

    void showEvent(QShowEvent* event) override
    {
        if constexpr (requires(Widget& w) { w.setReadOnly(true); }) {
            if (m_readOnlyWhenShown >= 0) {
                const bool readOnly = m_readOnlyWhenShown == 1;
                m_readOnlyWhenShown = -1;
                if (this->isReadOnly() != readOnly)
                    this->setReadOnly(readOnly);
            }
        }
        Widget::showEvent(event);
    }

    // The focus moves on even when the field refuses the value: holding it
    // there could hold it for ever.
    void focusOutEvent(QFocusEvent* event) override
    {
        writePending(m_link);
        Widget::focusOutEvent(event);
    }

    FieldLink m_link;

private:
    int m_readOnlyWhenShown = -1; // -1: nothing waits for the box to be shown
};

} // namespace crix
