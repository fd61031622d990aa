#pragma once
// A framed group of radio buttons whose selection can also be "none"
// (ItemIndex -1), as the tests need after dealing and after Reset. An
// exclusive Qt button group never lets go of its last checked button, so the
// group is made non-exclusive for the moment it clears the selection.

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QRadioButton;
class QVBoxLayout;

class TRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit TRadioGroup(QWidget* parent = nullptr);

    void setItems(const QStringList& items);
    QStringList items() const { return m_items; }
    int count() const { return m_items.size(); }

    // -1 when no item is selected.
    int itemIndex() const;
    void setItemIndex(int index);
    // The text of the selected item; a null string when none is.
    QString selectedText() const;

    QRadioButton* button(int index) const;

    // Up: the item above; from the first item, none. Down: the item below;
    // from none, the first; the last stays.
    void selectPrevious();
    void selectNext();

private:
    QButtonGroup* m_group;
    QVBoxLayout* m_layout;
    QStringList m_items;
};
