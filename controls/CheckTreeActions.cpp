/*
 * Builds check-tree nodes, derives a category's tick from its children, and toggles nodes on a hit
 * while keeping a summary tree of the ticked items. The summary has a root, category copies at
 * level 1 and item copies at level 2. Copies are found by the serial of their selection category,
 * then by item ID within that category. The file also maps responsibilities to box states and
 * draws a box through the widget's style.
 */
#include "CheckTreeActions.h"

#include "CheckTree.h"
#include "CheckTreeRanking.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>

namespace uCommon2 {

namespace {

CheckNode* addUnder(CheckTree* tree, CheckNode* parent, CheckNode* node)
{
    // The parent wins. With neither a parent nor a tree, the node is returned unattached and the
    // caller keeps it.
    if (parent)
        parent->addChild(node);
    else if (tree)
        tree->addTopLevelItem(node);
    return node;
}

CheckNode* newNode(const QString& text, qint32 id, TCheckBoxState state = cbUnchecked)
{
    auto* n = new CheckNode(text);
    // A long entry ("Vendor: Program - version") may be cut at the tree's
    // edge: its whole text shows when the pointer rests on it.
    n->setToolTip(0, text);
    n->rec().ID = id;
    n->rec().CheckState = state;
    return n;
}

} // namespace

// --- adders ---

CheckNode* AddRootNode(CheckTree* tree, const QString& text)
{
    // Roots carry ID -1.
    return addUnder(tree, nullptr, newNode(text, -1));
}

CheckNode* AddBizFunctionRootNode(CheckTree* selection, CheckTree* summary)
{
    // The summary root is added first; only the selection root is returned.
    if (summary)
        AddRootNode(summary, QStringLiteral("Supported Business Functions "));
    return AddRootNode(selection, QStringLiteral("Business Functions"));
}

CheckNode* AddGroupNode(CheckTree* tree, const QString& text)
{
    // Groups are not items: like the root they carry no key.
    return addUnder(tree, tree ? tree->root() : nullptr, newNode(text, -1));
}

CheckNode* AddFunctionCatNode(CheckTree* tree, CheckNode* parent, const QString& text)
{
    // Categories carry ID 0, so they never match an item by ID.
    return addUnder(tree, parent, newNode(text, 0));
}

CheckNode* AddChildNode(CheckTree* tree, CheckNode* parent, const QString& text, const QString& detail)
{
    CheckNode* n = newNode(text, 0);
    n->rec().Detail = detail;
    return addUnder(tree, parent, n);
}

CheckNode* AddChildNode16(CheckTree* tree, CheckNode* parent, const QString& text, qint32 id, qint32 timingID, qint32 impactID)
{
    // Timing and ranking text are derived only here, from timingID and impactID. Changing those
    // fields later leaves the derived fields unchanged.
    CheckNode* n = newNode(text, id);
    TNodeRec& r = n->rec();
    r.TimingID = timingID;
    r.ImpactID = impactID;
    r.TimingText = SurvivalTimeText(timingID);
    r.RankingValue = CalcRankingValue(CalcSurvivalHours(timingID), impactID);
    r.RankingText = CalcRankingText(r.RankingValue);
    return addUnder(tree, parent, n);
}

CheckNode* AddBizFunctionChildNode(CheckTree* tree, CheckNode* parent, const QString& text, qint32 id, TCheckBoxState state)
{
    return addUnder(tree, parent, newNode(text, id, state));
}

CheckNode* AddBizFunctionAnalysisChildNode(CheckTree* tree, CheckNode* parent, const QString& text, qint32 id,
                                           TCheckBoxState state, bool locked)
{
    CheckNode* n = newNode(text, id, state);
    n->rec().Locked = locked;
    return addUnder(tree, parent, n);
}

CheckNode* AddKeyStaffChildNode(CheckTree* tree, const QString& text, qint32 id, qint32 responsibility, bool checked)
{
    CheckNode* n = newNode(text, id, checked ? cbChecked : cbUnchecked);
    n->rec().Responsibility = responsibility;
    // Staff nodes always go under the tree's root.
    return addUnder(tree, tree ? tree->root() : nullptr, n);
}

// --- categories ---

int CheckAllChecked(const CheckNode* node)
{
    // The result is -1 when every child is ticked, otherwise the number ticked. For example, 3 of
    // 3 gives -1, 1 of 3 gives 1, and no children gives 0. Grayed children do not count.
    const int n = node ? node->childCount() : 0;
    if (n == 0)
        return 0;
    int checked = 0;
    for (int i = 0; i < n; ++i)
        if (const CheckNode* c = node->childNode(i); c && c->checkState() == cbChecked)
            ++checked;
    return checked == n ? -1 : checked;
}

TCheckBoxState CategoryState(int checkAllChecked)
{
    // For example, -1 gives cbChecked, 0 gives cbUnchecked and 1 gives cbGrayed.
    if (checkAllChecked == -1)
        return cbChecked;
    return checkAllChecked == 0 ? cbUnchecked : cbGrayed;
}

void UpdateCategoryStates(CheckTree* tree)
{
    CheckNode* root = tree ? tree->root() : nullptr;
    if (!root)
        return;
    // Only the root's direct children are updated, each from its own children.
    for (int i = 0; i < root->childCount(); ++i)
        if (CheckNode* c = root->childNode(i))
            c->setCheckState(CategoryState(CheckAllChecked(c)));
}

// --- summary upkeep ---

CheckNode* FindParentNode(CheckTree* summary, const CheckNode* selectionParent)
{
    CheckNode* root = summary ? summary->root() : nullptr;
    if (!root || !selectionParent)
        return nullptr;
    for (int i = 0; i < root->childCount(); ++i)
        if (CheckNode* c = root->childNode(i); c && c->sourceSerial() == selectionParent->serial())
            return c;
    return nullptr;
}

CheckNode* FindNode(CheckTree* summary, const CheckNode* selectionItem)
{
    if (!selectionItem)
        return nullptr;
    CheckNode* category = FindParentNode(summary, selectionItem->parentNode());
    if (!category)
        return nullptr;
    // A match needs both the right category and the same ID, so equal IDs in different categories
    // stay apart.
    for (int i = 0; i < category->childCount(); ++i)
        if (CheckNode* c = category->childNode(i); c && c->rec().ID == selectionItem->rec().ID)
            return c;
    return nullptr;
}

void AddSummaryNode(CheckTree* summary, CheckNode* item)
{
    CheckNode* root = summary ? summary->root() : nullptr;
    CheckNode* parent = item ? item->parentNode() : nullptr;
    if (!root || !parent)
        return;
    CheckNode* category = FindParentNode(summary, parent);
    const bool made = !category;
    // A new category copies the parent's current tick and serial. A new category is empty, so only
    // an existing one is checked for a duplicate.
    if (made) {
        category = newNode(parent->text(), 0, parent->checkState());
        category->setSourceSerial(parent->serial());
        root->addChild(category);
    } else if (FindNode(summary, item)) {
        return;
    }
    CheckNode* copy = newNode(item->text(), item->rec().ID, item->checkState());
    copy->setSourceSerial(item->serial());
    category->addChild(copy);
    // Only a category made by this call is expanded.
    if (made)
        category->setExpanded(true);
}

void RemoveSummaryNode(CheckNode* node)
{
    if (!node)
        return;
    const int level = node->level();
    if (level == 0)
        return; // the root stays
    CheckNode* parent = node->parentNode();
    // Removing the last item of a category deletes the category instead. Deleting an item also
    // deletes its children.
    if (level >= 2 && parent && parent->level() == 1 && parent->childCount() == 1)
        delete parent;
    else
        delete node;
}

// --- toggle actions ---

TCheckBoxState Toggled(TCheckBoxState state)
{
    // A grayed state becomes checked.
    return state == cbChecked ? cbUnchecked : cbChecked;
}

void ItemAction(CheckTree*, CheckTree* summary, CheckNode* node)
{
    if (!node)
        return;
    node->setCheckState(Toggled(node->checkState()));
    if (node->isChecked())
        AddSummaryNode(summary, node);
    else
        delete FindNode(summary, node);
}

void BizFunctionAction(CheckTree*, CheckTree* summary, CheckNode* node)
{
    if (!node)
        return;
    node->setCheckState(Toggled(node->checkState()));
    // The level check keeps the root's tick from being derived.
    if (CheckNode* category = node->parentNode(); category && category->level() >= 1)
        category->setCheckState(CategoryState(CheckAllChecked(category)));
    if (node->isChecked())
        AddSummaryNode(summary, node);
    else
        RemoveSummaryNode(FindNode(summary, node));
}

// Every child takes the category's new tick. Copies that already exist are skipped, and unticking
// removes the whole summary category.
void BizCategoryAction(CheckTree*, CheckTree* summary, CheckNode* node)
{
    if (!node)
        return;
    const TCheckBoxState state = Toggled(node->checkState());
    node->setCheckState(state);
    for (int i = 0; i < node->childCount(); ++i)
        if (CheckNode* c = node->childNode(i))
            c->setCheckState(state);
    if (state == cbChecked) {
        for (int i = 0; i < node->childCount(); ++i)
            AddSummaryNode(summary, node->childNode(i));
    } else {
        RemoveSummaryNode(FindParentNode(summary, node));
    }
}

void BizCategoryAnalysisAction(CheckTree*, CheckTree* summary, CheckNode* node)
{
    if (!node)
        return;
    bool anyLocked = false;
    for (int i = 0; i < node->childCount(); ++i)
        if (const CheckNode* c = node->childNode(i); c && c->rec().Locked)
            anyLocked = true;
    const TCheckBoxState before = node->checkState();
    // Example: a checked category with one locked child becomes grayed, and its unlocked children
    // are unticked while locked ones keep their tick. An unchecked category becomes checked and
    // ticks all unlocked children.
    const TCheckBoxState after = before == cbUnchecked ? cbChecked : (anyLocked ? cbGrayed : cbUnchecked);
    node->setCheckState(after);
    const TCheckBoxState items = before == cbUnchecked ? cbChecked : cbUnchecked;
    for (int i = 0; i < node->childCount(); ++i)
        if (CheckNode* c = node->childNode(i); c && !c->rec().Locked)
            c->setCheckState(items);
    // An unticked category can only result when no child is locked, so no copy remains to keep.
    if (after == cbUnchecked) {
        RemoveSummaryNode(FindParentNode(summary, node));
        return;
    }
    // Each child's copy is added or removed to match its tick.
    for (int i = 0; i < node->childCount(); ++i) {
        CheckNode* c = node->childNode(i);
        if (!c)
            continue;
        if (c->isChecked())
            AddSummaryNode(summary, c);
        else
            RemoveSummaryNode(FindNode(summary, c));
    }
}

// --- responsibilities ---

ResponsibilityBox UpdateDRRCheckbox1(qint32 responsibility)
{
    // Here 1 gives a checked, enabled box, 2 gives a grayed, disabled box, and any other value
    // gives unchecked and enabled.
    switch (responsibility) {
    case 1: return {cbChecked, true};
    case 2: return {cbGrayed, false};
    default: return {cbUnchecked, true};
    }
}

ResponsibilityBox UpdateDRRCheckbox2(qint32 responsibility)
{
    // This is the mirror of the primary mapping: 2 gives checked, and 1 gives grayed and disabled.
    switch (responsibility) {
    case 1: return {cbGrayed, false};
    case 2: return {cbChecked, true};
    default: return {cbUnchecked, true};
    }
}

void UpdateTreeView10(CheckTree* target, CheckTree* source)
{
    if (!target || !source)
        return;
    const QList<CheckNode*> from = source->nodes();
    const QList<CheckNode*> to = target->nodes();
    // Nodes are paired by position in tree order, so the trees need the same shape. Nodes beyond
    // the shorter list are left untouched.
    for (qsizetype i = 0; i < from.size() && i < to.size(); ++i) {
        to[i]->rec().Responsibility = from[i]->rec().Responsibility;
        to[i]->changed();
    }
}

// --- drawing ---

QSize GetCheckSize(const QStyle* style)
{
    // This uses the given style, or the application's style when none is given.
    const QStyle* s = style ? style : QApplication::style();
    return {s->pixelMetric(QStyle::PM_IndicatorWidth), s->pixelMetric(QStyle::PM_IndicatorHeight)};
}

void DrawCheck(QPainter* painter, const QWidget* widget, const QRect& rect, TCheckBoxState state, bool enabled)
{
    QStyle* style = widget ? widget->style() : QApplication::style();
    QStyleOptionViewItem opt;
    if (widget)
        opt.initFrom(widget);
    // The box size comes from the style; only the corner of rect is used.
    opt.rect = QRect(rect.topLeft(), GetCheckSize(style));
    opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    // initFrom copies the widget's enabled, hover and focus state, so these bits are cleared and
    // only those the arguments call for are set again.
    opt.state &= ~(QStyle::State_Enabled | QStyle::State_On | QStyle::State_Off | QStyle::State_NoChange | QStyle::State_MouseOver
                   | QStyle::State_HasFocus);
    if (enabled)
        opt.state |= QStyle::State_Enabled;
    switch (state) {
    case cbChecked: opt.state |= QStyle::State_On; opt.checkState = Qt::Checked; break;
    case cbGrayed: opt.state |= QStyle::State_NoChange; opt.checkState = Qt::PartiallyChecked; break;
    default: opt.state |= QStyle::State_Off; opt.checkState = Qt::Unchecked; break;
    }
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &opt, painter, widget);
}

} // namespace uCommon2
