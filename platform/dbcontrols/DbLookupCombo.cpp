/*
 * Binds a combo box's choice to a key field, filling the items from another data source's dataset:
 * one item per row, with the list field as text and the key as item data. dataChange maps the
 * field's value to an item through findData and caches the last outcome. m_items counts every
 * change to the item model so the cache knows when the items differ. Clicks and keys ask for edit
 * mode before the combo acts on them.
 */
#include "dbcontrols/DbLookupCombo.h"

#include "data/Dataset.h"
#include "dbcontrols/DbInput.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QWheelEvent>

namespace crix {

DbLookupCombo::DbLookupCombo(QWidget* parent, const QString& name) : DbControl(parent, name)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this] { writeChoice(m_link); });
    // If the combo later gets another model, model() no longer equals m_watched, so the cache
    // never matches and every notice searches.
    const QAbstractItemModel* items = m_watched = model();
    // m_items starts at 1 and m_shownItems at 0, so the first dataChange always searches.
    auto changed = [this] { ++m_items; };
    connect(items, &QAbstractItemModel::rowsInserted, this, changed);
    connect(items, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(items, &QAbstractItemModel::rowsMoved, this, changed);
    connect(items, &QAbstractItemModel::dataChanged, this, changed);
    connect(items, &QAbstractItemModel::layoutChanged, this, changed);
    connect(items, &QAbstractItemModel::modelReset, this, changed);
}

void DbLookupCombo::setListSource(DataSource* source)
{
    // A previous list source no longer refills this list.
    for (const QMetaObject::Connection& c : m_listConnections)
        disconnect(c);
    m_listConnections.clear();
    m_listSource = source;
    if (source) {
        m_listConnections << connect(source, &DataSource::rowsReloaded, this, [this] { fillList(); });
        m_listConnections << connect(source, &DataSource::rowChanged, this, [this](int from, int to) { listRowChanged(from, to); });
    }
    fillList();
}

void DbLookupCombo::setKeyField(const QString& name)
{
    m_keyField = name;
    fillList();
}

void DbLookupCombo::setListField(const QString& name)
{
    m_listField = name;
    fillList();
}

void DbLookupCombo::fillList()
{
    {
        // The blocker silences the combo, not its model, so the model's signals still advance
        // m_items.
        const QSignalBlocker block(this);
        clear();
        Dataset* ds = m_listSource ? m_listSource->dataset() : nullptr;
        const Field* key = ds && ds->isActive() ? ds->findField(m_keyField) : nullptr;
        const Field* text = ds && ds->isActive() ? ds->findField(m_listField) : nullptr;
        // The list stays empty unless both fields exist in an active dataset.
        if (key && text)
            for (int r = 0; r < ds->recordCount(); ++r)
                addItem(ds->rowValue(r, text->index()).toString(), ds->rowValue(r, key->index()));
    }
    // The items changed, so the cache misses and the field's value is found again among the new
    // items.
    dataChange();
}

void DbLookupCombo::listRowChanged(int from, int to)
{
    // The list holds a row of the list's dataset an item, in its order: the
    // one row saved or removed there is the one item to change here.
    Dataset* ds = m_listSource ? m_listSource->dataset() : nullptr;
    const Field* key = ds && ds->isActive() ? ds->findField(m_keyField) : nullptr;
    const Field* text = ds && ds->isActive() ? ds->findField(m_listField) : nullptr;
    // The item count expected after the change. Example: 5 items, from 2 and to 4 gives 5; an
    // insert only (from -1, to 3) gives 6.
    const int items = count() - (from >= 0 ? 1 : 0) + (to >= 0 ? 1 : 0);
    // Any mismatch with the dataset, or an index out of range, falls back to a full refill.
    if (!key || !text || from >= count() || to >= items || items != ds->recordCount()) {
        fillList();
        return;
    }
    {
        const QSignalBlocker block(this);
        // from indexes the old list and to indexes the new one, so the removal comes first.
        if (from >= 0)
            removeItem(from);
        if (to >= 0)
            insertItem(to, ds->rowValue(to, text->index()).toString(), ds->rowValue(to, key->index()));
    }
    dataChange();
}

void DbLookupCombo::dataChange()
{
    const QSignalBlocker block(this);
    const Field* f = m_link.field();
    const QVariant v = f ? f->value() : QVariant();
    // The same value among the same items, still showing the choice made
    // for it: the search would make that choice again.
    if (model() == m_watched && m_shownItems == m_items && currentIndex() == m_shownIndex && v.metaType() == m_shownValue.metaType()
        && v == m_shownValue)
        return;
    // findData gives -1 for a key the items do not hold, such as -1, so no choice is shown.
    setCurrentIndex(v.isNull() ? -1 : findData(v));
    m_shownValue = v;
    // A later user choice changes currentIndex, so the next notice misses the cache and shows the
    // field's value again.
    m_shownIndex = currentIndex();
    m_shownItems = m_items;
}

void DbLookupCombo::updateData()
{
    if (Field* f = m_link.field())
        f->setValue(keyValue());
}

QVariant DbLookupCombo::keyValue() const
{
    // Without a choice this is a null key rather than the data of no item.
    return currentIndex() < 0 ? QVariant() : currentData();
}

QString DbLookupCombo::lookupText() const
{
    const Field* f = m_link.field();
    Dataset* ds = m_listSource ? m_listSource->dataset() : nullptr;
    if (!f || !ds || !ds->isActive())
        return {};
    // The key is looked up in the list's dataset itself, not among the combo's items.
    return ds->lookup(m_keyField, f->value(), m_listField).toString();
}

void DbLookupCombo::mousePressEvent(QMouseEvent* event)
{
    // Any click, including one that opens the popup, needs the record in edit mode first.
    if (!startEditing(m_link)) {
        event->accept();
        return;
    }
    QComboBox::mousePressEvent(event);
}

void DbLookupCombo::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Focus, cancel and confirm keys pass without asking for edit mode, as do Ctrl
        // combinations.
        break;
    default:
        if (event->modifiers() & Qt::ControlModifier)
            break;
        if (!startEditing(m_link)) {
            event->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

void DbLookupCombo::wheelEvent(QWheelEvent* event)
{
    // Turning the wheel over the list while scrolling the page must not start
    // an edit: outside editing the wheel goes on to the page.
    if (!m_link.canModify()) {
        // An ignored event goes on to the parent, which scrolls.
        event->ignore();
        return;
    }
    QComboBox::wheelEvent(event);
}

} // namespace crix
