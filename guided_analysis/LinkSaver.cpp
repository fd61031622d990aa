#include "LinkSaver.h"

#include "CheckTree.h"
#include "data/SqlStatement.h"
#include "data/SqliteConnection.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>

#include <initializer_list>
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

// The statements of one item set, written once: the owner's key, then the
// item's key twice (the row, and whether the item still exists).
struct LinkSql {
    QString remove;
    QString insert;
};

// A statement of the links, one the connection keeps, run on SQLite itself
// with whole numbers bound (the keys) as often as the save needs it; its
// values are let go however the save ends, so it holds no lock.
class LinkStatement {
public:
    LinkStatement(const QSqlDatabase& db, const QString& sql) : m_st(crix::prepareNativeStatement(db, sql)) {}
    ~LinkStatement() { m_st->reset(); }
    LinkStatement(const LinkStatement&) = delete;
    LinkStatement& operator=(const LinkStatement&) = delete;

    // The rows it inserted, updated or deleted.
    int run(const QString& what, std::initializer_list<qint64> keys)
    {
        int position = 0;
        for (const qint64 key : keys)
            m_st->bindInt64(position++, key);
        if (!m_st->exec())
            crix::throwStatementError(m_st->error(), what);
        return m_st->rowsChanged();
    }

private:
    std::shared_ptr<crix::NativeStatement> m_st;
};

const LinkSql& linkSql(const AllocationTreeDef& def, int set)
{
    // Keyed by the row of the allocation table, which lives as long as the program.
    static QHash<const AllocationItems*, LinkSql> texts;
    const AllocationItems& items = def.items[set];
    auto it = texts.find(&items);
    if (it == texts.end()) {
        const QString owner = QLatin1String(def.ownerColumn);
        it = texts.insert(&items, LinkSql{QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(QLatin1String(items.linkTable), owner),
                                          QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, ? WHERE EXISTS (SELECT 1 FROM %4 WHERE %5 = ?)")
                                              .arg(QLatin1String(items.linkTable), owner, QLatin1String(items.linkColumn),
                                                   QLatin1String(items.table), QLatin1String(items.key))});
    }
    return *it;
}

} // namespace

LinkSaveResult SaveLinks(const AllocationTreeDef& def, crix::SqlStatement& statement, crix::Transaction& transaction,
                         const QVariant& ownerKey, const CheckTree& selection)
{
    if (!transaction.isOpen())
        throw LinkSaveError(QStringLiteral("%1 must run inside the record's save.").arg(QLatin1String(def.saver)));
    return SaveLinks(def, statement, ownerKey, selection);
}

LinkSaveResult SaveLinks(const AllocationTreeDef& def, crix::SqlStatement& statement, const QVariant& ownerKey,
                         const CheckTree& selection)
{
    // The record's own transaction is the one that takes back the links
    // when a write fails: there is no undo here of their own.
    if (!crix::Transaction::active(statement.connectionName()))
        throw LinkSaveError(QStringLiteral("%1 must run inside the record's save.").arg(QLatin1String(def.saver)));
    bool isNumber = false;
    const qint64 owner = ownerKey.isNull() ? 0 : ownerKey.toLongLong(&isNumber);
    if (!isNumber || owner <= 0)
        throw LinkSaveError(QStringLiteral("%1: the record has not been stored yet, so nothing can be allocated to it.")
                                .arg(QLatin1String(def.saver)));

    const QSqlDatabase db = QSqlDatabase::database(statement.connectionName(), false);
    const QString what = statement.objectName();
    for (int i = 0; i < def.itemSetCount(); ++i)
        LinkStatement(db, linkSql(def, i).remove).run(what, {owner});

    LinkSaveResult result;
    QSet<qint32> done[2];
    // One statement per item set, taken once and run again for each item.
    std::unique_ptr<LinkStatement> insert[2];
    QList<qint32> linked;
    for (const CheckNode* node : selection.checkedNodes(def.itemLevel())) {
        const int set = itemSetOf(def, *node);
        const qint32 id = node->rec().ID;
        if (done[set].contains(id))
            continue; // the same item twice in one tree is one link
        done[set].insert(id);
        if (!insert[set])
            insert[set] = std::make_unique<LinkStatement>(db, linkSql(def, set).insert);
        if (insert[set]->run(what, {owner, id, id}) > 0) {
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
        LinkStatement mark(db, QStringLiteral("UPDATE BizFunctions SET Critical = -1 WHERE BizFunctionID = ? AND Critical = 0"));
        for (qint32 id : linked)
            mark.run(what, {id});
    }
    return result;
}
