/*
 * Provides the tree widget that routes clicks and Space on check trees to the toggle routines and
 * keeps a set of ticked items for fast level queries. The set follows the model's row insert, row
 * removal and reset signals, plus each node's own tick change through tickChanged. A hit picks an
 * action from the tree kind, the node's level and the modifiers, asks the edit request, runs one
 * routine of CheckTreeActions, selects the node, sorts the summary and then emits signals.
 * Handlers may rebuild the tree, so after each outside call the node is found again by its row
 * path, ID and text. The tree also gives the box column, box rectangle and box state that drawing
 * reads.
 */
#include "CheckTree.h"

#include "CheckTreeActions.h"
#include "CheckTreeDelegate.h"
#include "app/Guard.h"
#include "fonts/Fonts.h"

#include <QHelpEvent>
#include <QHeaderView>
#include <QToolTip>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTreeWidgetItemIterator>
#include <QVarLengthArray>

#include <algorithm>
#include <functional>
#include <vector>

using namespace uCommon2;

namespace {

// The pale green of the selection trees.
const QColor kSelectionBackground(230, 246, 230);

// Keypad is masked off because keys on the number pad carry it. For example, Shift|Keypad gives
// true, but Shift|Control gives false.
bool isShiftAlone(Qt::KeyboardModifiers modifiers)
{
    return (modifiers & ~Qt::KeypadModifier) == Qt::ShiftModifier;
}

} // namespace

CheckTree::CheckTree(QWidget* parent, const QString& name, Role role) : QTreeWidget(parent), m_role(role)
{
    setObjectName(name);
    setColumnCount(1);
    setHeaderHidden(true);
    header()->setStretchLastSection(true);
    setIndentation(Indent);
    setRootIsDecorated(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setFrameShape(QFrame::NoFrame);
    setUniformRowHeights(true);
    setSortingEnabled(false); // a selection tree keeps the order it was loaded in
    // Every mouse button ticks; no menu may open on top of that, neither this
    // tree's nor a parent's.
    setContextMenuPolicy(Qt::PreventContextMenu);
    setItemDelegate(new CheckTreeDelegate(this));
    // rowsInserted arrives after the rows exist, and rowsAboutToBeRemoved arrives while the
    // leaving subtree can still be walked. Together they keep m_ticked equal to the ticked items
    // actually present.
    connect(model(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex& parent, int first, int last) { trackRows(parent, first, last, true); });
    connect(model(), &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex& parent, int first, int last) { trackRows(parent, first, last, false); });
    // A reset is not reported row by row, so the whole set is dropped at once.
    connect(model(), &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_ticked.clear(); });
    // Only summary trees open the node that becomes current.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* current) {
        if (m_role == Role::Summary && current)
            current->setExpanded(true);
    });
    applyLook();
}

CheckTree::~CheckTree()
{
    // The items go after this part of the tree: their leaving must not
    // reach the ticked set any more.
    disconnect(model(), nullptr, this, nullptr);
}

// The background depends on the role, so the look is applied again.
void CheckTree::setRole(Role role)
{
    m_role = role;
    applyLook();
}

void CheckTree::setBoxStyle(BoxStyle style)
{
    m_boxStyle = style;
    viewport()->update();
}

void CheckTree::applyLook()
{
    QPalette pal = palette();
    // Base is the row background: green on selection trees, white otherwise.
    pal.setColor(QPalette::Base, m_role == Role::Selection ? kSelectionBackground : QColor(Qt::white));
    // The selection stays as visible when the tree loses the focus.
    for (QPalette::ColorRole r : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, r, pal.color(QPalette::Active, r));
    setPalette(pal);
    setFont(CheckTreeDelegate::nodeFont(this, 1));
    viewport()->update();
}

void CheckTree::setEditing(bool on)
{
    // This avoids a repaint when nothing changed.
    if (m_editing == on)
        return;
    m_editing = on;
    viewport()->update();
}

void CheckTree::setCheckColumn(int x)
{
    m_checkColumnX = x;
    viewport()->update();
}

int CheckTree::checkColumn() const
{
    if (m_checkColumnX >= 0)
        return m_checkColumnX;
    // Example: with a viewport 300 wide and a box 13 wide, x is 300 - 13 - 6 = 281. A viewport
    // narrower than the box plus 6 gives 0.
    return std::max(0, viewport()->width() - GetCheckSize(style()).width() - 6);
}

void CheckTree::setSecondColumn(int x, ColumnFunction text)
{
    m_secondColumnX = x;
    m_secondColumn = std::move(text);
    viewport()->update();
}

CheckTree::ColumnText CheckTree::secondColumnText(const CheckNode& node) const
{
    // With no function set, the text is empty and not bold.
    return m_secondColumn ? m_secondColumn(node) : ColumnText{};
}

// --- nodes ---

CheckNode* CheckTree::node(QTreeWidgetItem* item) const
{
    // Items of any other type give null rather than a wrong cast.
    return item && item->type() == CheckNode::Type ? static_cast<CheckNode*>(item) : nullptr;
}

CheckNode* CheckTree::nodeFromIndex(const QModelIndex& index) const
{
    return node(itemFromIndex(index));
}

CheckNode* CheckTree::root() const
{
    // Only the first top-level item is treated as the root.
    return topLevelItemCount() > 0 ? node(topLevelItem(0)) : nullptr;
}

CheckNode* CheckTree::currentNode() const
{
    return node(currentItem());
}

QList<CheckNode*> CheckTree::nodes() const
{
    QList<CheckNode*> out;
    // The iterator walks depth-first, so each parent comes before its children. const_cast is
    // needed because the iterator takes a non-const tree.
    for (QTreeWidgetItemIterator it(const_cast<CheckTree*>(this)); *it; ++it)
        if (CheckNode* n = node(*it))
            out << n;
    return out;
}

void CheckTree::tickChanged(CheckNode* n)
{
    // Grayed and unchecked both take the node out, because only cbChecked counts as ticked.
    if (n->isChecked())
        m_ticked.insert(n);
    else
        m_ticked.remove(n);
}

void CheckTree::trackSubtree(QTreeWidgetItem* item, bool added)
{
    if (!item)
        return;
    // On leaving, an item is removed whatever its state. On arrival, only checked nodes are added.
    // Either way the walk recurses, because a moved row carries its whole subtree.
    if (!added)
        m_ticked.remove(item);
    else if (CheckNode* n = node(item); n && n->isChecked())
        m_ticked.insert(item);
    for (int i = 0, count = item->childCount(); i < count; ++i)
        trackSubtree(item->child(i), added);
}

void CheckTree::trackRows(const QModelIndex& parent, int first, int last, bool added)
{
    // An invalid parent means the rows are top-level items.
    QTreeWidgetItem* p = parent.isValid() ? itemFromIndex(parent) : nullptr;
    for (int row = first; row <= last; ++row)
        trackSubtree(p ? p->child(row) : topLevelItem(row), added);
}

QList<CheckNode*> CheckTree::checkedNodes(int level) const
{
    // The few ticked nodes, put into tree order by their rows from the top
    // (the model remembers each item's row, so this does not search).
    std::vector<std::pair<QVarLengthArray<int, 4>, CheckNode*>> found;
    for (QTreeWidgetItem* item : m_ticked) {
        CheckNode* n = node(item);
        // Nodes of other levels are skipped here, so one set serves every level.
        if (!n || !n->isChecked() || n->level() != level)
            continue;
        QVarLengthArray<int, 4> rows;
        // Rows are prepended so that the path runs from the top level down. For example, the third
        // child of the first child of the root gives [0,0,2].
        for (QModelIndex i = indexFromItem(item); i.isValid(); i = i.parent())
            rows.prepend(i.row());
        found.emplace_back(std::move(rows), n);
    }
    // Lexicographic order of the paths is tree order: [0,0,2] comes before [0,1,0].
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        return std::lexicographical_compare(a.first.begin(), a.first.end(), b.first.begin(), b.first.end());
    });
    QList<CheckNode*> out;
    out.reserve(qsizetype(found.size()));
    for (const auto& f : found)
        out << f.second;
    return out;
}

int CheckTree::checkedCount(int level) const
{
    int count = 0;
    // This is the same filter as checkedNodes, without building paths or sorting.
    for (QTreeWidgetItem* item : m_ticked)
        if (const CheckNode* n = node(item); n && n->isChecked() && n->level() == level)
            ++count;
    return count;
}

void CheckTree::clearNodes()
{
    // clear() resets the model, and the reset connection then empties m_ticked.
    clear();
}

void CheckTree::sortAndExpandAll()
{
    // This sorts even though sorting is disabled; the order comes from CheckNode::operator<.
    sortItems(0, Qt::AscendingOrder);
    expandAll();
}

QRect CheckTree::checkRect(const CheckNode* n) const
{
    // There is no box on the root, on a null node, or on non-selection trees.
    if (!hasCheckBoxes() || !n || n->level() == 0)
        return {};
    const QRect row = visualItemRect(n);
    // A node that is not currently laid out (for example, inside a collapsed parent) has no box.
    if (!row.isValid())
        return {};
    const QSize box = GetCheckSize(style());
    // The box is centred in the row. For example, with a row top of 40, a height of 20 and a box
    // 13 high, y is 40 + 3 = 43.
    return {QPoint(checkColumn(), row.top() + (row.height() - box.height()) / 2), box};
}

TCheckBoxState CheckTree::boxState(const CheckNode& n, bool* enabled) const
{
    ResponsibilityBox box{n.checkState(), true};
    // Primary and Support ignore the tick and map Responsibility instead. For example, Primary
    // with Responsibility 2 gives a grayed, disabled box.
    if (m_boxStyle == BoxStyle::Primary)
        box = UpdateDRRCheckbox1(n.rec().Responsibility);
    else if (m_boxStyle == BoxStyle::Support)
        box = UpdateDRRCheckbox2(n.rec().Responsibility);
    if (enabled)
        *enabled = box.enabled;
    return box.state;
}

// --- input ---

CheckTree::Action CheckTree::actionFor(const CheckNode* n, bool shiftAlone, bool byKeyboard) const
{
    // The root never acts. Categories act only with Shift alone (Report also acts by keyboard).
    // Locked review items yield Locked, so nothing toggles. Custom trees always give None.
    const int level = n->level();
    if (level == 0)
        return Action::None;
    switch (m_kind) {
    case Kind::Flat:
        return level == 1 ? Action::Item : Action::None;
    case Kind::Categorised:
        if (level == 1)
            return shiftAlone ? Action::Category : Action::None;
        return level == 2 ? Action::Function : Action::None;
    case Kind::Computers:
        if (level == 1)
            return shiftAlone ? Action::Category : Action::None;
        return level == 2 ? Action::Item : Action::None;
    case Kind::Review:
        if (level == 1)
            return shiftAlone ? Action::CategoryAnalysis : Action::None;
        if (level == 2)
            return n->rec().Locked ? Action::Locked : Action::Function;
        return Action::None;
    case Kind::Report:
        if (level == 1)
            return shiftAlone || byKeyboard ? Action::Category : Action::None;
        return level == 2 ? Action::Function : Action::None;
    case Kind::Custom:
        break;
    }
    return Action::None;
}

QList<int> CheckTree::pathOf(const CheckNode* n) const
{
    // Each step records the item's index under its parent, or its top-level index, giving a path
    // such as [0,3,1].
    QList<int> path;
    for (const QTreeWidgetItem* item = n; item; item = item->parent()) {
        const QTreeWidgetItem* p = item->parent();
        path.prepend(p ? p->indexOfChild(const_cast<QTreeWidgetItem*>(item)) : indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)));
    }
    return path;
}

CheckNode* CheckTree::nodeAtPath(const QList<int>& path) const
{
    QTreeWidgetItem* item = nullptr;
    for (int i = 0; i < path.size(); ++i) {
        const int at = path[i];
        // Every step is bounds-checked, so a tree that shrank gives null. An empty path also gives
        // null.
        item = i == 0 ? (at >= 0 && at < topLevelItemCount() ? topLevelItem(at) : nullptr)
                      : (at >= 0 && at < item->childCount() ? item->child(at) : nullptr);
        if (!item)
            return nullptr;
    }
    return node(item);
}

void CheckTree::hitNode(CheckNode* n, Qt::KeyboardModifiers modifiers, bool byKeyboard)
{
    if (!n)
        return;
    const bool shiftAlone = isShiftAlone(modifiers);
    const Action action = actionFor(n, shiftAlone, byKeyboard);
    // Only actions that change a tick count as toggling. A Locked hit only signals.
    const bool willToggle = action != Action::None && action != Action::Locked;

    // Handlers the hit calls may rebuild the tree: the node is found again by
    // its place, and only when it is still the same item.
    const QList<int> path = pathOf(n);
    // The ID and text are checked as well as the place, because a rebuilt tree may hold another
    // node at the same path.
    const qint32 id = n->rec().ID;
    const QString text = n->text();
    auto refind = [&]() -> CheckNode* {
        CheckNode* again = nodeAtPath(path);
        return again && again->rec().ID == id && again->text() == text ? again : nullptr;
    };

    // The request runs before any change. If the node has gone, the hit stops with nothing
    // changed. If the request declines, the node is only selected.
    if (m_editRequest) {
        const bool editing = m_editRequest(willToggle);
        n = refind();
        if (!n)
            return;
        if (!editing) {
            setCurrentItem(n);
            return;
        }
    }

    switch (action) {
    // Each routine changes ticks in this tree and updates the summary tree, which may be null.
    case Action::Item: ItemAction(this, m_summary, n); break;
    case Action::Function: BizFunctionAction(this, m_summary, n); break;
    case Action::Category: BizCategoryAction(this, m_summary, n); break;
    case Action::CategoryAnalysis: BizCategoryAnalysisAction(this, m_summary, n); break;
    case Action::Locked:
        // Handlers of lockedNodeHit may also rebuild the tree.
        emit lockedNodeHit(n);
        if (!(n = refind()))
            return;
        break;
    case Action::None: break;
    }

    setCurrentItem(n);
    // The summary is sorted and expanded after every hit, toggling or not.
    if (m_summary)
        m_summary->sortAndExpandAll();
    if (willToggle) {
        // nodeToggled is emitted only for toggling actions. nodeHit always comes last, with the
        // node found again.
        emit nodeToggled(n);
        if (!(n = refind()))
            return;
    }
    emit nodeHit(n, shiftAlone, byKeyboard);
}

void CheckTree::mousePressEvent(QMouseEvent* event)
{
    // The flag carries a margin press over to its release, so the release does nothing either.
    m_pressIgnored = m_role == Role::Selection && event->position().x() <= ButtonMargin;
    if (!m_pressIgnored) {
        QTreeWidget::mousePressEvent(event);
        return;
    }
    // The margin holds the expand buttons of the categories: they still open
    // and close, but nothing is selected or ticked.
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint()); item && item->childCount() > 0) {
        const int depth = node(item) ? node(item)->level() : 0;
        const int x = int(event->position().x());
        // An item at depth d opens or closes only for x in [(d-1)*indent, d*indent). With an
        // indent of 19 and the margin at 20, that is x 0–18 for level 1 and x 19–20 for level 2.
        // The root never toggles here.
        if (depth >= 1 && x >= (depth - 1) * indentation() && x < depth * indentation())
            item->setExpanded(!item->isExpanded());
    }
    // The event is accepted without calling the base, so no selection change happens.
    event->accept();
}

void CheckTree::mouseReleaseEvent(QMouseEvent* event)
{
    // A press in the margin, or a release inside it, both mean the click does nothing.
    const bool ignored = m_pressIgnored || event->position().x() <= ButtonMargin;
    m_pressIgnored = false;
    // Non-selection trees keep the plain behaviour and never produce hits.
    if (m_role != Role::Selection) {
        QTreeWidget::mouseReleaseEvent(event);
        return;
    }
    if (ignored) {
        event->accept();
        return;
    }
    // The hit acts on the node under the release point, after the base has handled the release.
    QTreeWidget::mouseReleaseEvent(event);
    // The hit runs the page's edit request and loaders, which can fail.
    crix::guarded([&] { hitNode(node(itemAt(event->position().toPoint())), event->modifiers()); });
}

void CheckTree::mouseDoubleClickEvent(QMouseEvent* event)
{
    // The second press of a double click arrives here, not in mousePressEvent, so the flag is set
    // here to ignore the release that follows.
    if (m_role == Role::Selection && event->position().x() <= ButtonMargin) {
        m_pressIgnored = true;
        event->accept();
        return;
    }
    QTreeWidget::mouseDoubleClickEvent(event);
}

void CheckTree::keyPressEvent(QKeyEvent* event)
{
    // Space acts only on selection trees with Space enabled. Other keys keep their normal
    // behaviour.
    if (m_role == Role::Selection && m_spaceToggles && event->key() == Qt::Key_Space) {
        // Consumed: Space must neither select nor start a keyboard search.
        event->accept();
        crix::guarded([&] { hitNode(currentNode(), event->modifiers(), true); });
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

bool CheckTree::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const CheckNode* n = node(itemAt(help->pos()));
        // The tip shows only for text that the drawing cut short.
        if (n && CheckTreeDelegate::isElided(this, *n)) {
            QToolTip::showText(help->globalPos(), n->text(), viewport(), visualItemRect(n));
            return true;
        }
        // Returning true without calling the base keeps the item's own tool tip from showing for
        // text that fits.
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QTreeWidget::viewportEvent(event);
}
