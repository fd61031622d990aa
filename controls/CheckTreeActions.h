#pragma once
// What the check trees share: the routines that add nodes, the tri-state rule
// of categories, the upkeep of the summary trees and the four toggle actions.
// None of them paints or shows a message; each works on the nodes alone, so
// tests drive them without a window on screen.
//
// Tree shapes: node 0 is the single root. Business-function trees and the
// computers tree have categories (or groups) at level 1 and items at level 2;
// flat trees (key staff, software) have their items at level 1. A summary
// tree always holds root, category, item: its categories copy the texts of
// the items' parents, so a flat tree's summary has one category named like
// the flat tree's root.
//
// A summary entry stands for one selection node: it is found by that node
// (its category by the selection category, its item by the item's key within
// that category), never by text. Two staff members named alike stay two
// entries, and an item named like its category never takes the category
// with it.

#include "CheckNode.h"

#include <QSize>

class CheckTree;
class QPainter;
class QRect;
class QStyle;
class QWidget;

namespace uCommon2 {

// --- adders (each returns the node it added) ---
CheckNode* AddRootNode(CheckTree* tree, const QString& text);
// "Supported Business Functions " (with the blank) as the summary root, then
// "Business Functions" as the selection root, which is returned.
CheckNode* AddBizFunctionRootNode(CheckTree* selection, CheckTree* summary);
CheckNode* AddGroupNode(CheckTree* tree, const QString& text); // a child of node 0
CheckNode* AddFunctionCatNode(CheckTree* tree, CheckNode* parent, const QString& text);
CheckNode* AddChildNode(CheckTree* tree, CheckNode* parent, const QString& text, const QString& detail);
CheckNode* AddChildNode16(CheckTree* tree, CheckNode* parent, const QString& text, qint32 id, qint32 timingID, qint32 impactID);
CheckNode* AddBizFunctionChildNode(CheckTree* tree, CheckNode* parent, const QString& text, qint32 id, TCheckBoxState state);
CheckNode* AddBizFunctionAnalysisChildNode(CheckTree* tree, CheckNode* parent, const QString& text, qint32 id,
                                           TCheckBoxState state, bool locked);
CheckNode* AddKeyStaffChildNode(CheckTree* tree, const QString& text, qint32 id, qint32 responsibility, bool checked);

// --- categories ---
// 0 for a node without children; else the number of ticked children (grayed
// ones do not count), or -1 when all are ticked.
int CheckAllChecked(const CheckNode* node);
// -1 ticked, 0 unticked, any other count grayed.
TCheckBoxState CategoryState(int checkAllChecked);
// Sets every child of the root from its own children.
void UpdateCategoryStates(CheckTree* tree);

// --- summary upkeep ---
// The summary category that stands for a selection category (or group, or a
// flat tree's root); null when there is none.
CheckNode* FindParentNode(CheckTree* summary, const CheckNode* selectionParent);
// The summary entry of a selection item; null when there is none.
CheckNode* FindNode(CheckTree* summary, const CheckNode* selectionItem);
// Copies a ticked item under its category, making the category when it is
// missing (expanded, its state copied from the item's parent); an item
// already listed is not copied again.
void AddSummaryNode(CheckTree* summary, CheckNode* item);
// A category goes with its items; an item that is the only one of its
// category takes the category with it; any other item goes alone.
void RemoveSummaryNode(CheckNode* node);

// --- toggle actions (summary may be null: a tree without one) ---
// Ticked becomes unticked; unticked and grayed become ticked.
TCheckBoxState Toggled(TCheckBoxState state);
// A flat or computers item: toggles it; ticked, it is copied into the
// summary; unticked, its entry goes (an emptied category stays).
void ItemAction(CheckTree* selection, CheckTree* summary, CheckNode* node);
// A business function: toggles it and updates its category's state; the
// summary gains it, or loses it (and its category with the last one).
void BizFunctionAction(CheckTree* selection, CheckTree* summary, CheckNode* node);
// A category: toggles it, and every item takes its new state; the summary
// gains them all, or loses the category with its items.
void BizCategoryAction(CheckTree* selection, CheckTree* summary, CheckNode* node);
// A category of the review tree, whose items may be locked: locked items keep
// their tick, and a category with one stays grayed instead of unticked; the
// summary then holds exactly the category's ticked items.
void BizCategoryAnalysisAction(CheckTree* selection, CheckTree* summary, CheckNode* node);

// --- responsibilities (the primary-person and support-staff trees) ---
// The box of a node in either tree: a person with the other responsibility
// shows a grayed, inactive box.
struct ResponsibilityBox {
    TCheckBoxState state;
    bool enabled;
};
// In the primary-person tree; in the support-staff tree.
ResponsibilityBox UpdateDRRCheckbox1(qint32 responsibility);
ResponsibilityBox UpdateDRRCheckbox2(qint32 responsibility);
// Copies Responsibility from every node of source to the node at the same
// position of target (the two trees hold the same nodes) and repaints it.
void UpdateTreeView10(CheckTree* target, CheckTree* source);

// --- drawing ---
// The size of a drawn box, from the style the program runs with.
QSize GetCheckSize(const QStyle* style = nullptr);
// A box of that size at the rectangle's top-left corner.
void DrawCheck(QPainter* painter, const QWidget* widget, const QRect& rect, TCheckBoxState state, bool enabled);

} // namespace uCommon2
