/*
 * Paints and sizes each row of a CheckTree. paint looks up the node behind a model index and hands
 * it to DrawBizFunctions. That method draws, in order, the selection fill, the node's picture, its
 * elided text, any second-column text and the check box. The check box takes its state from the
 * tree and is drawn by uCommon2::DrawCheck. textRect holds the layout rule that both painting and
 * isElided use, so isElided measures exactly the space the text is painted into.
 */
#include "CheckTreeDelegate.h"

#include "CheckTree.h"
#include "CheckTreeActions.h"
#include "app/Colours.h"
#include "fonts/Fonts.h"

#include <QIcon>
#include <QPainter>

namespace {

constexpr int kFontPixels = 11;
constexpr int kTextGap = 6; // between a text and whatever stands right of it

// Selection colour depends on whether the tree is editing, the summary is always navy, and Plain
// as well as any role outside the switch falls through to black.
QColor textColour(const CheckTree* tree)
{
    switch (tree->role()) {
    case CheckTree::Role::Selection:
        // On the tree's own pale green: black while it can be ticked, grey
        // while it only shows.
        return tree->editing() ? QColor(Qt::black) : crix::greyText();
    case CheckTree::Role::Summary: return QColor(0x00, 0x00, 0x80);
    case CheckTree::Role::Plain: break;
    }
    return Qt::black;
}

} // namespace

QColor CheckTreeDelegate::textColor(const CheckTree* tree)
{
    return textColour(tree);
}

CheckTreeDelegate::CheckTreeDelegate(CheckTree* tree) : QStyledItemDelegate(tree), m_tree(tree) {}

QFont CheckTreeDelegate::nodeFont(const CheckTree* tree, int level)
{
    // Level 0 is bold in every role; level 1 is bold only in a Plain tree, so a summary item at
    // level 2 gets regular Trebuchet MS.
    const bool bold = level == 0 || (tree->role() == CheckTree::Role::Plain && level == 1);
    const QString family = tree->role() == CheckTree::Role::Summary ? QStringLiteral("Trebuchet MS") : QStringLiteral("Verdana");
    return crix::pixelFont(family, kFontPixels, bold);
}

QSize CheckTreeDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const CheckNode* node = m_tree->nodeFromIndex(index);
    // Without a node the row is measured with the level-1 font.
    const QFontMetrics fm(nodeFont(m_tree, node ? node->level() : 1));
    int h = fm.height();
    // The row is at least as tall as the style's check box, so the box is not clipped.
    if (m_tree->hasCheckBoxes())
        h = std::max(h, uCommon2::GetCheckSize(m_tree->style()).height());
    // The width is the text's advance plus 12 pixels, one gap on each side; for example, text 80
    // wide gives 92.
    const int w = node ? fm.horizontalAdvance(node->text()) + 2 * kTextGap : option.rect.width();
    // Four pixels of vertical padding: a 14-pixel font beside a 13-pixel box gives a hint height
    // of 18.
    return {w, h + 4};
}

void CheckTreeDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (const CheckNode* node = m_tree->nodeFromIndex(index))
        DrawBizFunctions(painter, option, *node);
}

QRect CheckTreeDelegate::textRect(const CheckTree* tree, const CheckNode& node, const QRect& row)
{
    int left = row.left() + 2;
    // Same side as the painted picture, min(16, height - 2), plus a 4-pixel gap; an 18-pixel row
    // starts the text 22 pixels in.
    if (!node.icon(0).isNull())
        left += std::min(16, row.height() - 2) + 4;
    int right = row.right();
    const QRect box = tree->checkRect(&node);
    // An invalid box, or one at the row's very start, does not narrow the text.
    if (box.isValid() && box.left() > row.left())
        right = std::min(right, box.left() - kTextGap);
    const int second = tree->secondColumn();
    // The second column narrows the text only when it lies inside the row and this node has
    // something to show there.
    if (second > row.left() && !tree->secondColumnText(node).text.isEmpty())
        right = std::min(right, second - kTextGap);
    // Clamped to 0 so a very narrow row never yields a negative width.
    return {left, row.top(), std::max(0, right - left), row.height()};
}

bool CheckTreeDelegate::isElided(const CheckTree* tree, const CheckNode& node)
{
    // Measured against the node's current visual rectangle, so the answer changes with the column
    // widths.
    const QRect r = textRect(tree, node, tree->visualItemRect(&node));
    return QFontMetrics(nodeFont(tree, node.level())).horizontalAdvance(node.text()) > r.width();
}

void CheckTreeDelegate::DrawBizFunctions(QPainter* painter, const QStyleOptionViewItem& option, const CheckNode& node) const
{
    // The painter is shared with the other rows; save and restore keep this row's pen and font
    // from leaking into them.
    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    const QRect row = option.rect;
    if (selected)
        painter->fillRect(row, option.palette.brush(QPalette::Active, QPalette::Highlight));
    // A selected row uses the palette's highlighted-text colour whatever the tree's role.
    painter->setPen(selected ? option.palette.color(QPalette::Active, QPalette::HighlightedText) : textColour(m_tree));

    const QRect text = textRect(m_tree, node, row);
    // A picture (the report tree's) stands before the text.
    if (const QIcon icon = node.icon(0); !icon.isNull()) {
        const int side = std::min(16, row.height() - 2);
        icon.paint(painter, QRect(row.left() + 2, row.top() + (row.height() - side) / 2, side, side));
    }
    const QFont font = nodeFont(m_tree, node.level());
    painter->setFont(font);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(font).elidedText(node.text(), Qt::ElideRight, text.width()));

    const QRect box = m_tree->checkRect(&node);
    const int second = m_tree->secondColumn();
    // A negative second column means none; the empty ColumnText then skips the block below.
    const CheckTree::ColumnText extra = second >= 0 ? m_tree->secondColumnText(node) : CheckTree::ColumnText{};
    if (!extra.text.isEmpty()) {
        QFont f = font;
        f.setBold(extra.bold);
        painter->setFont(f);
        // The second-column text runs to one gap before the box when the box lies to its right,
        // otherwise to the row's end.
        const int end = box.isValid() && box.left() > second ? box.left() - kTextGap : row.right();
        const QRect r(second, row.top(), std::max(0, end - second), row.height());
        painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter, QFontMetrics(f).elidedText(extra.text, Qt::ElideRight, r.width()));
    }

    if (box.isValid()) {
        bool enabled = true;
        // boxState also reports whether the box is active; an inactive box is drawn without the
        // enabled state.
        const uCommon2::TCheckBoxState state = m_tree->boxState(node, &enabled);
        uCommon2::DrawCheck(painter, m_tree, box, state, enabled);
    }
    painter->restore();
}
