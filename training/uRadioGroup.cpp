/*
 * A group box of radio buttons built from a string list and kept exclusive by a QButtonGroup whose
 * button ids equal the item indexes, so index and id can be used interchangeably. setItems
 * rebuilds the buttons. itemIndex and selectedText read the choice, giving -1 and a null string
 * when nothing is checked, and the select methods move the choice one step.
 */
#include "uRadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

TRadioGroup::TRadioGroup(QWidget* parent) : QGroupBox(parent), m_group(new QButtonGroup(this)), m_layout(new QVBoxLayout(this))
{
    m_group->setExclusive(true);
    m_layout->setSpacing(8);
}

void TRadioGroup::setItems(const QStringList& items)
{
    // The old buttons are removed from the group and deleted before the new ones are made, so ids
    // 0..n-1 are free again.
    for (QAbstractButton* b : m_group->buttons()) {
        m_group->removeButton(b);
        delete b;
    }
    m_items = items;
    for (int i = 0; i < items.size(); ++i) {
        auto* b = new QRadioButton(items.at(i), this);
        // A box named G gets buttons named G_0, G_1 and so on.
        b->setObjectName(QStringLiteral("%1_%2").arg(objectName()).arg(i));
        m_group->addButton(b, i);
        m_layout->addWidget(b);
    }
}

QRadioButton* TRadioGroup::button(int index) const
{
    return qobject_cast<QRadioButton*>(m_group->button(index));
}

int TRadioGroup::itemIndex() const
{
    return m_group->checkedId();
}

void TRadioGroup::setItemIndex(int index)
{
    // An out-of-range index, such as -1, clears the choice instead of selecting anything.
    if (index >= 0 && index < m_items.size()) {
        m_group->button(index)->setChecked(true);
        return;
    }
    if (QAbstractButton* checked = m_group->checkedButton()) {
        // An exclusive group will not uncheck its checked button, so exclusivity is turned off for
        // this one uncheck and then restored.
        m_group->setExclusive(false);
        checked->setChecked(false);
        m_group->setExclusive(true);
    }
}

QString TRadioGroup::selectedText() const
{
    const int i = itemIndex();
    return i < 0 ? QString() : m_items.at(i);
}

void TRadioGroup::selectPrevious()
{
    // From the first item, 0 - 1 = -1 clears the choice. With nothing checked, -1 - 1 = -2 finds
    // no checked button and changes nothing.
    setItemIndex(itemIndex() - 1);
}

void TRadioGroup::selectNext()
{
    // With nothing checked, -1 + 1 selects the first item; on the last item, nothing happens.
    const int i = itemIndex();
    if (i + 1 < m_items.size())
        setItemIndex(i + 1);
}
