#pragma once
// A drop-down list bound to a key field (for example CountryID) that shows the
// texts of a lookup dataset (Countries: CountryID -> Country). The key is kept
// in the item data; a null key, or one the list does not hold (such as -1),
// shows no choice. A choice is written into the field at once, so the data
// source's dataChanged handlers see it immediately. Mouse, wheel and keys
// first ask the data source to start editing.

#include "dbcontrols/DbControl.h"

#include <QComboBox>
#include <QList>
#include <QPointer>

namespace crix {

class DbLookupCombo : public DbControl<QComboBox> {
    Q_OBJECT
public:
    explicit DbLookupCombo(QWidget* parent = nullptr, const QString& name = QString());

    // The list: its data source, its key field and its text field.
    void setListSource(DataSource* source);
    DataSource* listSource() const { return m_listSource; }
    void setKeyField(const QString& name);
    void setListField(const QString& name);
    QString keyField() const { return m_keyField; }
    QString listField() const { return m_listField; }

    // The key of the shown choice (null when none).
    QVariant keyValue() const;
    // The list text for the bound field's current value ("" when none).
    QString lookupText() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void fillList();
    void listRowChanged(int from, int to);
    void dataChange() override;
    void updateData() override;

    QPointer<DataSource> m_listSource;
    QList<QMetaObject::Connection> m_listConnections;
    QString m_keyField;
    QString m_listField;
    // What the list last showed: the value it was given, the choice it made
    // for it and which items it chose among. Every notice of the record
    // shows its value again, and finding it goes through every item.
    QVariant m_shownValue;
    int m_shownIndex = -2;
    quint64 m_shownItems = 0;
    quint64 m_items = 1; // counts every change to the items of m_watched
    const QAbstractItemModel* m_watched = nullptr;
};

} // namespace crix
