#pragma once
// The allocation trees of the record pages, as one table: for every tree pair
// (a selection tree with its summary beside it) which record it belongs to,
// which items it lists, which link table holds the ticks, which statement of
// the data module writes them, and what the page shows and says about it.
// The loaders (AllocationLoader.h), the savers (LinkSaver.h) and the page
// interface (PageAllocations.h) read nothing else: every table and column
// name that reaches their SQL comes from here, never from what a user typed.

#include "udCRIXData.h"

#include <QList>
#include <QString>

class CheckTree;

enum class AllocationKind {
    BizFunctions, // categories with business functions
    KeyStaff,     // key staff directly under the root
    Software,     // programs directly under the root
    Computers,    // the groups "Servers" and "Workstations" with their computers
};

// One set of items of a tree and where its ticks are stored. The computers
// tree has two (servers, then workstations); every other tree one.
struct AllocationItems {
    const char* group;      // the group the items stand under; null: categories or the root
    const char* table;      // the item table
    const char* key;        // its key column
    const char* textColumn; // the column (or computed name) the node text comes from
    const char* linkTable;  // the link table of the owner and the item
    const char* linkColumn; // the item's column in the link table (also the key's name in the result)
    crix::Dataset* TCRIXDataModule::*query; // the data module's allocation query
};

struct AllocationTreeDef {
    int page;
    const char* loader;  // the loader's name, for messages and tests (LoadFunctions8, ...)
    const char* saver;   // the saver's name (SaveBizFunctions, ...)
    AllocationKind kind;
    const char* selectionTree;
    const char* summaryTree;
    crix::Dataset* TCRIXDataModule::*recordTable;
    const char* ownerColumn; // the record's key, and the owner column of the link table
    AllocationItems items[2]; // the second is unused (table null) except on the computers tree
    bool criticalOnly;   // only the functions marked critical are listed
    bool marksCritical;  // saving marks every ticked function critical (the key staff page)
    crix::SqlStatement* TCRIXDataModule::*saveStatement;
    int helpContext;
    bool spaceToggles;   // whether Space ticks (every tree: a keyboard user must reach the ticks)
    const char* failureText; // the warning when the ticks could not all be stored
    const char* selectionCaption; // see selectionCaption()
    const char* summaryCaption;

    int itemSetCount() const { return items[1].table ? 2 : 1; }
    // The level of the nodes that are items: 2 under categories or groups, 1 under the root.
    int itemLevel() const { return kind == AllocationKind::KeyStaff || kind == AllocationKind::Software ? 1 : 2; }
};

// Every tree pair, pages in order; on a page with two pairs, in the order its
// savers run and its trees load.
const QList<AllocationTreeDef>& allocationTrees();
// The pairs of one page (empty for a page without allocation trees).
QList<const AllocationTreeDef*> allocationTreesOfPage(int page);
// The pair of a selection or summary tree, by component name (any case); null when none.
const AllocationTreeDef* allocationTree(const QString& treeName);

// The caption over a selection tree: its own text, and for trees with
// categories or groups how to tick a whole one.
QString selectionCaption(const AllocationTreeDef& def);

// The root texts of a kind's selection and summary trees.
QString selectionRootText(AllocationKind kind);
QString summaryRootText(AllocationKind kind);
