#pragma once
// Statements that write (the link savers and add dialogs), named parameters,
// and transactions. Values only ever reach SQL as bound parameters.

#include "data/DataSource.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <vector>

class QSqlQuery;

namespace crix {

// "name" -> "\"name\"" for table and column names that come from the
// program's own definitions (never from what a user typed).
QString quoteIdentifier(const QString& name);

// A statement with ":Name" placeholders rewritten to positional ones: the
// names in the order they occur (a name may occur more than once). Text in
// quotes and comments is left alone.
struct ParsedSql {
    QString sql;
    QStringList names;
};
ParsedSql parseNamedParameters(const QString& sql);

// A statement ready to run: prepared, or taken from the statements its
// connection keeps, and bound: each ":Name" takes params[name] (matched
// case-insensitively), else the same-named field of the source's current
// record (stored form), else an error naming the parameter; "?" positions are
// bound with bind(). A statement that writes runs on SQLite itself (exec);
// a query is read through query(). When it goes, its statement is finished,
// so no read stays open on the connection.
class BoundQuery {
public:
    BoundQuery(const QSqlDatabase& db, const QString& sql, const QVariantMap& params = {}, DataSource* source = nullptr);
    ~BoundQuery();
    BoundQuery(const BoundQuery&) = delete;
    BoundQuery& operator=(const BoundQuery&) = delete;

    void bind(int position, const QVariant& value);
    // Binds every position of the ":Name" parameter (case-insensitive), so
    // the statement runs again with another value.
    void bind(const QString& name, const QVariant& value);
    // Runs it as execOrThrow does; the rows it inserted, updated or deleted.
    int exec(const QString& what);
    // After exec: the row id it inserted last, null when none.
    QVariant lastInsertId() const;
    // The statement through Qt, to read its rows (a statement that writes
    // moves to Qt with its values bound).
    QSqlQuery& query();
    QSqlQuery* operator->() { return &query(); }

private:
    QSqlDatabase m_db;
    QString m_sql;
    std::shared_ptr<struct PreparedStatement> m_statement;
    std::shared_ptr<class NativeStatement> m_native;
    // The values bound to the native statement, should it move to Qt.
    std::vector<QVariant> m_values;
};

// Runs the query and raises a DatasetError with the database's message when it
// fails (a DatabaseBusyError when another program holds the file).
void execOrThrow(QSqlQuery& query, const QString& what);
// The error execOrThrow raises for a statement's failure.
[[noreturn]] void throwStatementError(const class QSqlError& error, const QString& what);

// A statement of the data module (the save queries): its text is set before
// each use; parameters come from the given values and the current record of
// its data source.
class SqlStatement : public QObject {
    Q_OBJECT
public:
    explicit SqlStatement(QObject* parent = nullptr, const QString& name = QString());

    void setConnectionName(const QString& name) { m_connection = name; }
    QString connectionName() const { return m_connection; }
    void setSql(const QString& sql) { m_sql = sql; }
    QString sql() const { return m_sql; }
    void clear() { m_sql.clear(); }
    void setDataSource(DataSource* source) { m_source = source; }
    DataSource* dataSource() const { return m_source; }

    // Runs the statement; the number of rows it changed. Throws DatasetError.
    int exec(const QVariantMap& params = {});
    // Runs a SELECT and returns its rows (column values in stored form).
    QList<QVariantList> select(const QVariantMap& params = {});
    // The statement prepared and bound for runs of its own, for a caller
    // that runs it many times with other values (BoundQuery::bind by name,
    // then execOrThrow). Throws DatasetError as exec does.
    std::unique_ptr<BoundQuery> bound(const QVariantMap& params = {});
    QVariant lastInsertId() const { return m_lastInsertId; }

private:
    QString m_connection;
    QString m_sql;
    QPointer<DataSource> m_source;
    QVariant m_lastInsertId;
};

// A transaction on one connection, rolled back unless committed. A rollback
// that fails is not left at that: the transaction is ended by force (its
// statements reset, ROLLBACK run again) and the error log told, so SQLite's
// own transaction never stays open behind a nesting count of 0. Nested
// transactions on the same connection become savepoints, so a save that runs
// inside a larger one stays all-or-nothing with it. A connection with an open
// transaction cannot be closed (connectionClosing), and an object begun on a
// connection that was closed and opened again never touches the new one: its
// rollback does nothing and its commit fails.
class Transaction {
public:
    explicit Transaction(const QString& connectionName);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isOpen() const { return m_open; }
    static bool active(const QString& connectionName);
    // Test seam: the next count ROLLBACK statements of a transaction fail as
    // a disk that went away would make them fail.
    static void failRollbacksForTesting(int count);
    // Called before a connection closes: throws DatasetError while a
    // transaction is open on it, else forgets its nesting.
    static void connectionClosing(const QString& connectionName);

private:
    bool current() const;

    QString m_connection;
    int m_level = 0;
    quint64 m_generation = 0;
    bool m_open = false;
};

} // namespace crix
