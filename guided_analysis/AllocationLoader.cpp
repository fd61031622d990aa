/*
 * Loads the allocation tick trees for one owner record. For each item set of a definition it
 * builds a SELECT that lists every item with an Allocated flag for that owner, reads the rows and
 * tags each row with its set index. It then builds the selection tree and, when one is given, the
 * summary tree. LoadAllocationTree runs these steps in order and stores the owner key on the
 * selection tree only after the build succeeds. The build depends on row order: repeated keys
 * merge only when they are adjacent, and a category node starts each time the category text
 * changes.
 */
#include "AllocationLoader.h"

#include "CheckTree.h"
#include "CheckTreeActions.h"
#include "StaffNames.h"

#include <QHash>

using namespace uCommon2;

namespace {

// Text order of the lists: as the user's language orders them, like the
// pages' own lists.
const QString kTextOrder = QStringLiteral(" COLLATE LOCALE");

// With link table L, owner column O, link column K and item key s.SoftwareID, this gives "EXISTS
// (SELECT 1 FROM L l WHERE l.O = :O AND l.K = s.SoftwareID) AS Allocated". The :O parameter is
// bound in LoadAllocationTree.
QString allocatedExists(const AllocationTreeDef& def, const AllocationItems& items, const QString& itemKey)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM %1 l WHERE l.%2 = :%2 AND l.%3 = %4) AS Allocated")
        .arg(QLatin1String(items.linkTable), QLatin1String(def.ownerColumn), QLatin1String(items.linkColumn), itemKey);
}

int fieldIndex(const crix::Dataset& query, const char* name)
{
    return query.fieldByName(QLatin1String(name)).index();
}

} // namespace

qint64 allocationKeyOf(const crix::Dataset* recordTable)
{
    // Returns 0 when there is no stored current record: a null table, a closed or empty one, or a
    // record still being inserted. The queries then run with owner 0.
    if (!recordTable || !recordTable->isActive() || recordTable->isEmpty() || recordTable->state() == crix::DatasetState::Insert)
        return 0;
    return recordTable->keyValue().toLongLong();
}

QString allocationStatement(const AllocationTreeDef& def, const AllocationItems& items)
{
    switch (def.kind) {
    case AllocationKind::BizFunctions:
        // The optional WHERE ends in a space so that ORDER BY stays a separate word. Ordering by
        // category keeps each category's functions together, which the tree build needs.
        return QStringLiteral("SELECT f.BizFunctionID AS BizFunctionID, IFNULL(c.FunctionCat, '') AS FunctionCat, "
                              "IFNULL(f.BizFunction, '') AS BizFunction, f.Critical AS Critical, %1 "
                              "FROM FunctionCats c INNER JOIN BizFunctions f ON f.FunctionCatID = c.FunctionCatID %2"
                              "ORDER BY c.FunctionCat%3, c.FunctionCatID, f.BizFunction%3, f.BizFunctionID")
            .arg(allocatedExists(def, items, QStringLiteral("f.BizFunctionID")),
                 def.criticalOnly ? QStringLiteral("WHERE f.Critical <> 0 ") : QString(), kTextOrder);
    case AllocationKind::KeyStaff:
        return QStringLiteral("SELECT k.KeyStaffID AS KeyStaffID, %3 AS StaffName, %1 "
                              "FROM KeyStaff k ORDER BY k.LastName%2, k.FirstName%2, k.Initials%2, k.KeyStaffID")
            .arg(allocatedExists(def, items, QStringLiteral("k.KeyStaffID")), kTextOrder,
                 staffnames::listedNameSql(QStringLiteral("k")));
    case AllocationKind::Software:
        // Null parts become empty strings, so a null vendor with software "Editor" and version "2"
        // reads ": Editor - 2".
        return QStringLiteral("SELECT s.SoftwareID AS SoftwareID, "
                              "IFNULL(s.Vendor, '') || ': ' || IFNULL(s.Software, '') || ' - ' || IFNULL(s.Version, '') AS SoftwareProgram, %1 "
                              "FROM Software s ORDER BY s.Vendor%2, s.Software%2, s.Version%2, s.SoftwareID")
            .arg(allocatedExists(def, items, QStringLiteral("s.SoftwareID")), kTextOrder);
    case AllocationKind::Computers:
        // The key is aliased to the link column's name so that allocationRows finds the id under
        // items.linkColumn. The table and text column come from the item set, so one statement
        // serves each computer set.
        return QStringLiteral("SELECT c.%1 AS %2, IFNULL(c.%3, '') AS %3, %4 FROM %5 c ORDER BY c.%3%6, c.%1")
            .arg(QLatin1String(items.key), QLatin1String(items.linkColumn), QLatin1String(items.textColumn),
                 allocatedExists(def, items, QStringLiteral("c.") + QLatin1String(items.key)), QLatin1String(items.table), kTextOrder);
    }
    // Reached only for a kind not listed above; the result is an empty statement.
    return {};
}

QList<AllocationRow> allocationRows(const AllocationTreeDef& def, const AllocationItems& items, const crix::Dataset& query)
{
    const int id = fieldIndex(query, items.linkColumn);
    const int text = fieldIndex(query, items.textColumn);
    const int allocated = fieldIndex(query, "Allocated");
    // Only business functions carry a group per row. Other kinds take the item set's fixed group,
    // or an empty string when it has none.
    const int group = def.kind == AllocationKind::BizFunctions ? fieldIndex(query, "FunctionCat") : -1;
    const QString fixedGroup = items.group ? QString::fromLatin1(items.group) : QString();
    QList<AllocationRow> rows;
    rows.reserve(query.recordCount());
    for (int r = 0; r < query.recordCount(); ++r) {
        AllocationRow row;
        row.id = query.rowValue(r, id).toInt();
        row.text = query.rowValue(r, text).toString();
        row.group = group >= 0 ? query.rowValue(r, group).toString() : fixedGroup;
        // The EXISTS column holds 1 or 0.
        row.allocated = query.rowValue(r, allocated).toInt() > 0;
        rows << row;
    }
    return rows;
}

void BuildAllocationTree(const AllocationTreeDef& def, const QList<AllocationRow>& rows, CheckTree* selection, CheckTree* summary)
{
    selection->clearNodes();
    if (summary)
        summary->clearNodes();
    CheckNode* root = nullptr;
    if (def.kind == AllocationKind::BizFunctions) {
        // The business-function root is made in both trees by a single call. Other kinds take
        // their root texts from their kind.
        root = AddBizFunctionRootNode(selection, summary);
    } else {
        root = AddRootNode(selection, selectionRootText(def.kind));
        if (summary)
            AddRootNode(summary, summaryRootText(def.kind));
    }
    QHash<QString, CheckNode*> groups;
    // One group node is made for each item set that names a group. With duplicate names, the hash
    // keeps the later node.
    for (int i = 0; i < def.itemSetCount(); ++i)
        if (const char* g = def.items[i].group)
            groups.insert(QString::fromLatin1(g), AddGroupNode(selection, QString::fromLatin1(g)));

    // Categories and root items are made apart from the tree and placed
    // under the root all at once: one change for the view, not one a node.
    QList<QTreeWidgetItem*> underRoot;
    // Ticked nodes are collected so that their summary nodes are added after every node is placed
    // under the root.
    QList<CheckNode*> ticked;
    CheckNode* category = nullptr;
    CheckNode* last = nullptr;
    int lastSet = -1;
    for (const AllocationRow& row : rows) {
        // A run of rows with one key is one node, with the first row's values.
        // Keys count within their own item set: server 1 and workstation 1
        // are two computers.
        if (last && lastSet == row.itemSet && last->rec().ID == row.id)
            continue;
        lastSet = row.itemSet;
        CheckNode* parent = nullptr;
        if (def.kind == AllocationKind::BizFunctions) {
            // A new category node starts whenever the group text differs from the previous row's.
            // The statement's ORDER BY keeps each category's rows in one run.
            if (!category || category->text() != row.group) {
                category = AddFunctionCatNode(nullptr, nullptr, row.group);
                underRoot << category;
            }
            parent = category;
        } else if (!groups.isEmpty()) {
            // When groups exist, a row whose group has no node is left out of the tree.
            parent = groups.value(row.group);
            if (!parent)
                continue;
        }
        // Nodes are made detached, under their category or group when they have one; parentless
        // nodes are attached to the root later.
        last = AddBizFunctionChildNode(nullptr, parent, row.text, row.id, row.allocated ? cbChecked : cbUnchecked);
        if (!parent)
            underRoot << last;
        if (row.allocated)
            ticked << last;
    }
    root->addChildren(underRoot);
    for (CheckNode* n : ticked)
        AddSummaryNode(summary, n);
    // For two-level trees, the category tick states are recomputed from their children.
    if (def.itemLevel() == 2)
        UpdateCategoryStates(selection);

    selection->setCurrentItem(root);
    root->setExpanded(true);
    if (summary) {
        summary->sortItems(0, Qt::AscendingOrder);
        if (CheckNode* s = summary->root()) {
            s->setExpanded(true);
            summary->setCurrentItem(s);
        }
    }
}

void LoadAllocationTree(const AllocationTreeDef& def, TCRIXDataModule& dm, CheckTree* selection, CheckTree* summary)
{
    const qint64 key = allocationKeyOf(dm.*def.recordTable);
    QList<AllocationRow> rows;
    // Every set is read before either tree is touched. On any exception, both trees are emptied
    // and the owner key is reset, so no stale rows of an earlier owner remain, and the exception
    // is rethrown.
    try {
        for (int i = 0; i < def.itemSetCount(); ++i) {
            const AllocationItems& items = def.items[i];
            crix::Dataset* query = dm.*items.query;
            // The statement and its parameters are replaced on each call, and the owner is bound
            // under the column name that the EXISTS placeholder uses.
            query->close();
            query->setSql(allocationStatement(def, items));
            query->clearParams();
            query->setParam(QLatin1String(def.ownerColumn), key);
            query->open();
            QList<AllocationRow> set = allocationRows(def, items, *query);
            // The set index keeps equal IDs from different item sets apart when the build merges
            // repeated keys.
            for (AllocationRow& row : set)
                row.itemSet = i;
            rows += set;
        }
    } catch (...) {
        selection->clearNodes();
        selection->setOwnerKey(QVariant());
        if (summary)
            summary->clearNodes();
        throw;
    }
    BuildAllocationTree(def, rows, selection, summary);
    // This runs only after a successful build; the catch above has already reset the key on
    // failure.
    selection->setOwnerKey(key);
}
