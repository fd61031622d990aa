#pragma once
// Paints the nodes of a check tree: the row colours and fonts of its role,
// the node's picture (when it has one) and text, its second-column text, and its check box at the tree's
// check column, in the style's own check indicator (ticked, unticked,
// grayed; inactive drawn without the enabled state).

#include <QStyledItemDelegate>

class CheckTree;
class CheckNode;

class CheckTreeDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CheckTreeDelegate(CheckTree* tree);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The font of a node: the role's family at 11 pixels, bold for the root
    // (and for the groups of a plain tree).
    static QFont nodeFont(const CheckTree* tree, int level);
    // Whether the node's text does not fit before what stands right of it.
    static bool isElided(const CheckTree* tree, const CheckNode& node);
    // The colour of an unselected node's text: a selection tree's is grey
    // while only shown and plain text while its record is being edited.
    static QColor textColor(const CheckTree* tree);

private:
    // Where the node's text goes in its row (after its picture, before its
    // second column and box).
    static QRect textRect(const CheckTree* tree, const CheckNode& node, const QRect& row);
    void DrawBizFunctions(QPainter* painter, const QStyleOptionViewItem& option, const CheckNode& node) const;

    CheckTree* m_tree;
};
