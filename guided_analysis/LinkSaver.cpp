#include "LinkSaver.h"

#include "CheckTree.h"
#include "data/SqlStatement.h"

#include <QSet>

#include <memory>

namespace {

// The set a ticked item belongs to: a later set when the item stands under
// that set's group, else the first (on the computers tree, anything not under
// "Workstations" is a server).
int itemSetOf(const AllocationTreeDef& def, const CheckNode& node)
{
    const CheckNode* parent = node.parentNode();
    for (int i = 1; i < def.itemSetCount(); ++i)
        if (parent && def.items[i].group && parent->text() == QLatin1String(def.items[i].group))
            return i;
    return 0;
}

} // namespace

LinkSaveResult SaveLinks(const AllocationTreeDef& def, crix::SqlStatement& statement, crix::Transaction& transaction,
                         const QVariant& ownerKey, const CheckTree& selection)
{
    if (!transaction.isOpen() || !crix::Transaction::active(statement.connectionName()))
        throw LinkSaveError(QStringLiteral("%1 must run inside the record's save.").arg(QLatin1String(def.saver)));
    bool isNumber = false;
    const qint64 owner = ownerKey.isNull() ? 0 : ownerKey.toLongLong(&isNumber);
    if (!isNumber || owner <= 0)
        throw LinkSaveError(QStringLiteral("%1: the record has not been stored yet, so nothing can be allocated to it.")
                                .arg(QLatin1String(def.saver)));

    const QString ownerColumn = QLatin1String(def.ownerColumn);
    for (int i = 0; i < def.itemSetCount(); ++i) {
        statement.setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = :Owner").arg(QLatin1String(def.items[i].linkTable), ownerColumn));
        statement.exec({{QStringLiteral("Owner"), owner}});
    }

    LinkSaveResult result;
    QSet<qint64> done[2];
    // One statement per item set, prepared once and run again for each item.
    std::unique_ptr<crix::BoundQuery> insert[2];
    QList<qint32> linked;
    for (const CheckNode* node : selection.checkedNodes(def.itemLevel())) {
        const int set = itemSetOf(def, *node);
        const AllocationItems& items = def.items[set];
        const qint32 id = node->rec().ID;
        if (done[set].contains(id))
            continue; // the same item twice in one tree is one link
        done[set].insert(id);
        if (!insert[set]) {
            statement.setSql(QStringLiteral("INSERT INTO %1 (%2, %3) SELECT :Owner, :Item WHERE EXISTS (SELECT 1 FROM %4 WHERE %5 = :Item)")
                                 .arg(QLatin1String(items.linkTable), ownerColumn, QLatin1String(items.linkColumn),
                                      QLatin1String(items.table), QLatin1String(items.key)));
            insert[set] = statement.bound({{QStringLiteral("Owner"), owner}, {QStringLiteral("Item"), id}});
        } else {
            insert[set]->bind(QStringLiteral("Item"), id);
        }
        if (insert[set]->exec(statement.objectName()) > 0) {
            ++result.written;
            linked << id;
        } else {
            result.missing << node->text();
        }
    }
    for (auto& q : insert)
        q.reset();

    // A function someone is responsible for is critical to the organisation.
    if (def.marksCritical && !linked.isEmpty()) {
        statement.setSql(QStringLiteral("UPDATE BizFunctions SET Critical = -1 WHERE BizFunctionID = :Item AND Critical = 0"));
        const std::unique_ptr<crix::BoundQuery> mark = statement.bound({{QStringLiteral("Item"), linked.first()}});
        for (qint32 id : linked) {
            mark->bind(QStringLiteral("Item"), id);
            mark->exec(statement.objectName());
        }
    }
    return result;
}
