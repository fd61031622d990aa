/*
 * Reads the values the record checks ask for from a page's widgets. Each control is looked up by
 * name under the panel, and its value is read according to the widget class it turns out to be. A
 * name that finds no widget, or finds a widget of another class, gives an empty text, a null key,
 * an invalid time or zero ticks, and the checks read that as empty.
 */
#include "RecordForm.h"

#include "AllocationTrees.h"
#include "CheckTree.h"

#include "dbcontrols/DbLookupCombo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimeEdit>

QWidget* WidgetRecordForm::find(const QString& name) const
{
    return m_controls.find(m_panel, name);
}

QString WidgetRecordForm::text(const QString& control) const
{
    QWidget* w = find(control);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* t = qobject_cast<QTextEdit*>(w))
        return t->toPlainText();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))
        return p->toPlainText();
    // A combo with no current entry (index -1) reads as empty, whatever its edit part shows.
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentIndex() < 0 ? QString() : c->currentText();
    if (auto* d = qobject_cast<QTimeEdit*>(w))
        return d->time().toString(QStringLiteral("hh:mm"));
    return {};
}

QVariant WidgetRecordForm::key(const QString& control) const
{
    QWidget* w = find(control);
    // The lookup combo is tried first and answers with its own keyValue. Any other combo gives its
    // current item's data, or null when nothing is selected.
    if (auto* lookup = qobject_cast<crix::DbLookupCombo*>(w))
        return lookup->keyValue();
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->currentIndex() < 0 ? QVariant() : c->currentData();
    return {};
}

QTime WidgetRecordForm::time(const QString& control) const
{
    if (auto* d = qobject_cast<QTimeEdit*>(find(control)))
        return d->time();
    return {};
}

int WidgetRecordForm::tickedItems(const QString& tree) const
{
    // The rules may name the summary: the ticks are counted in the selection,
    // items only (a summary keeps a category whose items were all unticked).
    const AllocationTreeDef* def = allocationTree(tree);
    // An unknown tree name counts as nothing ticked, so a NoTickedItem check on it fails.
    if (!def)
        return 0;
    auto* selection = qobject_cast<CheckTree*>(find(QLatin1String(def->selectionTree)));
    return selection ? selection->checkedCount(def->itemLevel()) : 0;
}
