#pragma once
// Loading an allocation tree pair for the current record of its page: the
// items of the tree (business functions by category, key staff, programs, or
// servers and workstations), the ones the record holds ticked, and a copy of
// each ticked item in the summary tree.
//
// The record's key is 0 while the record is new or its table is empty, so
// nothing is ticked then. An item counts as allocated when a link row joins
// it to the record (EXISTS, so a doubled link row never doubles an item), and
// the items come from their own table: a link row pointing at an item that is
// gone shows nothing, and an item without links shows unticked.

#include "AllocationTrees.h"

#include <QList>
#include <QString>

class CheckTree;

// One row of an allocation query.
struct AllocationRow {
    qint32 id = 0;
    QString group; // the category, or the fixed group of a computer
    QString text;
    bool allocated = false;
    int itemSet = 0; // which of the tree's item sets it comes from: servers and workstations share keys
};

// The key whose ticks a tree shows: 0 while the record is being inserted or
// the table holds no record, else the record's key.
qint64 allocationKeyOf(const crix::Dataset* recordTable);

// The statement of one set of items; the record's key is the parameter named
// like the owner column.
QString allocationStatement(const AllocationTreeDef& def, const AllocationItems& items);

// The rows of an opened allocation query, in its order.
QList<AllocationRow> allocationRows(const AllocationTreeDef& def, const AllocationItems& items, const crix::Dataset& query);

// Rebuilds both trees from rows in query order: the roots (and the fixed
// groups), a category whenever the category text changes, one node per run
// of rows with the same key in the same item set, ticked ones copied into the summary; then the
// category states, the selection root selected and both roots expanded.
void BuildAllocationTree(const AllocationTreeDef& def, const QList<AllocationRow>& rows, CheckTree* selection, CheckTree* summary);

// Runs the pair's queries for the current record of its table and rebuilds
// both trees. A query that fails leaves both trees empty (so no save can
// mistake them for the record's allocations) and throws.
void LoadAllocationTree(const AllocationTreeDef& def, TCRIXDataModule& dm, CheckTree* selection, CheckTree* summary);
