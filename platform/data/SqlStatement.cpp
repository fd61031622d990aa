#include "data/SqlStatement.h"

#include "data/DataNotices.h"
#include "data/DataSource.h"
#include "data/Dataset.h"
#include "data/SqliteConnection.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <cstring>

namespace crix {

QString quoteIdentifier(const QString& name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

ParsedSql parseNamedParameters(const QString& sql)
{
    ParsedSql out;
    out.sql.reserve(sql.size());
    const int n = int(sql.size());
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            while (j < n && sql[j] != close)
                ++j;
            out.sql += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0)
                j = n - 1;
            out.sql += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = sql.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n - 1 : j + 1;
            out.sql += sql.mid(i, j - i + 1);
            i = j;
        } else if (c == QLatin1Char(':') && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < n && isNameChar(sql[j]))
                ++j;
            out.names << sql.mid(i + 1, j - i - 1);
            out.sql += QLatin1Char('?');
            i = j - 1;
        } else {
            out.sql += c;
        }
    }
    return out;
}

BoundQuery::BoundQuery(const QSqlDatabase& db, const QString& sql, const QVariantMap& params, DataSource* source)
    : m_db(db), m_sql(sql)
{
    if (!looksLikeQuery(sql) && sqliteHandle(db)) {
        m_native = prepareNativeStatement(db, sql);
        if (m_native->returnsRows())
            m_native.reset();
        else
            m_values.resize(size_t(std::max(0, m_native->parameterCount())));
    }
    if (!m_native)
        m_statement = prepareStatement(db, sql);
    const QStringList& names = m_native ? m_native->names() : m_statement->names;
    int position = 0;
    for (const QString& name : names) {
        bool found = false;
        QVariant value;
        for (auto it = params.begin(); it != params.end(); ++it) {
            QStringView key = it.key();
            if (key.startsWith(QLatin1Char(':')))
                key = key.mid(1);
            if (key.compare(name, Qt::CaseInsensitive) == 0) {
                value = it.value();
                found = true;
                break;
            }
        }
        if (!found && source && source->dataset() && source->dataset()->isActive()) {
            if (const Field* f = source->dataset()->findField(name)) {
                value = f->toStored(f->value());
                found = true;
            }
        }
        if (!found)
            throw DatasetError(QStringLiteral("The parameter :%1 has no value.").arg(name));
        bind(position++, value);
    }
}

BoundQuery::~BoundQuery()
{
    if (m_native)
        m_native->reset();
    else
        m_statement->query.finish();
}

void BoundQuery::bind(int position, const QVariant& value)
{
    if (!m_native) {
        m_statement->query.bindValue(position, value);
        return;
    }
    m_native->bind(position, value);
    if (position >= 0 && size_t(position) < m_values.size())
        m_values[size_t(position)] = value;
}

void BoundQuery::bind(const QString& name, const QVariant& value)
{
    const QStringList& names = m_native ? m_native->names() : m_statement->names;
    for (int i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            bind(i, value);
}

int BoundQuery::exec(const QString& what)
{
    if (!m_native) {
        execOrThrow(m_statement->query, what);
        return m_statement->query.numRowsAffected();
    }
    if (!m_native->exec())
        throwStatementError(m_native->error(), what);
    return m_native->rowsChanged();
}

QVariant BoundQuery::lastInsertId() const
{
    return m_native ? m_native->lastInsertId() : m_statement->query.lastInsertId();
}

QSqlQuery& BoundQuery::query()
{
    if (m_native) {
        m_statement = prepareStatement(m_db, m_sql);
        for (size_t i = 0; i < m_values.size(); ++i)
            m_statement->query.bindValue(int(i), m_values[i]);
        m_native->reset();
        m_native.reset();
        m_values.clear();
    }
    return m_statement->query;
}

void throwStatementError(const QSqlError& e, const QString& what)
{
    if (isBusyError(e))
        throw DatabaseBusyError(QStringLiteral("%1: %2").arg(what, e.text()));
    throw DatasetError(QStringLiteral("%1: %2").arg(what, e.text()));
}

void execOrThrow(QSqlQuery& query, const QString& what)
{
    if (query.exec())
        return;
    throwStatementError(query.lastError(), what);
}

// --- SqlStatement ---

SqlStatement::SqlStatement(QObject* parent, const QString& name) : QObject(parent)
{
    setObjectName(name);
}

namespace {
QSqlDatabase openDatabase(const QString& connection, const QString& who)
{
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isValid() || !db.isOpen())
        throw DatasetError(QStringLiteral("%1 cannot run: the plan database is not open.").arg(who));
    return db;
}
} // namespace

int SqlStatement::exec(const QVariantMap& params)
{
    BoundQuery q(openDatabase(m_connection, objectName()), m_sql, params, m_source);
    const int changed = q.exec(objectName());
    m_lastInsertId = q.lastInsertId();
    return changed;
}

std::unique_ptr<BoundQuery> SqlStatement::bound(const QVariantMap& params)
{
    return std::make_unique<BoundQuery>(openDatabase(m_connection, objectName()), m_sql, params, m_source);
}

QList<QVariantList> SqlStatement::select(const QVariantMap& params)
{
    BoundQuery q(openDatabase(m_connection, objectName()), m_sql, params, m_source);
    execOrThrow(q.query(), objectName());
    QList<QVariantList> rows;
    const int n = q->record().count();
    while (q->next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << q->value(i);
        rows << row;
    }
    return rows;
}

// --- Transaction ---

namespace {

// The nesting of the program's transactions on each connection. SQLite knows
// whether a transaction is open, but not how deep the program's nesting is,
// nor which transaction object began it: a connection that is closed and
// opened again starts a new generation, and an object of an older one never
// touches the new connection.
struct Nesting {
    int depth = 0;
    quint64 generation = 0;
    sqlite3* handle = nullptr;
};

QHash<QString, Nesting>& nestings()
{
    static QHash<QString, Nesting> n;
    return n;
}

quint64 nextGeneration()
{
    static quint64 g = 0;
    return ++g;
}

// The connection's nesting, started afresh when the connection behind the
// name is not the one it was counted on.
Nesting& nestingOf(const QString& connection, sqlite3* handle)
{
    Nesting& n = nestings()[connection];
    if (n.handle != handle || n.generation == 0)
        n = Nesting{0, nextGeneration(), handle};
    return n;
}

int& failingRollbacks()
{
    static int n = 0;
    return n;
}

// Every save begins and ends a transaction: its statements are kept
// prepared on the connection and run by SQLite itself. Each is reset after
// it ran, so none holds a lock or keeps the transaction from ending.
[[noreturn]] void failed(const QString& sql, const QSqlError& e)
{
    const QString what = sql.startsWith(QLatin1String("BEGIN")) || sql.startsWith(QLatin1String("SAVEPOINT"))
                             ? QStringLiteral("start a transaction")
                         : sql.startsWith(QLatin1String("ROLLBACK")) ? QStringLiteral("undo a transaction")
                                                                     : QStringLiteral("save a transaction");
    throwStatementError(e, QStringLiteral("The database could not %1").arg(what));
}

void run(const QSqlDatabase& db, const QString& sql)
{
    const bool injected = sql.startsWith(QLatin1String("ROLLBACK")) && failingRollbacks() > 0 && failingRollbacks()--;
    if (injected)
        failed(sql, QSqlError(QStringLiteral("disk I/O error"), QStringLiteral("disk I/O error"), QSqlError::TransactionError,
                              QStringLiteral("10")));
    const std::shared_ptr<NativeStatement> st = prepareNativeStatement(db, sql);
    if (!st->exec())
        failed(sql, st->error());
}

// The statement of a nesting level ("SAVEPOINT crix_sp1"), made once per
// level: a save runs them every time.
const QString& levelStatement(const char* verb, int level)
{
    static QHash<QByteArray, QStringList> made;
    QStringList& texts = made[QByteArray::fromRawData(verb, qsizetype(std::strlen(verb)))];
    while (texts.size() <= level)
        texts << QStringLiteral("%1 crix_sp%2").arg(QLatin1String(verb)).arg(texts.size());
    return texts[level];
}

// A transaction that ROLLBACK could not end (failed is its error, empty
// when it was found open later): ended by force, and logged either way.
// Throws when even that fails: no save may run inside it.
void closeLeftTransaction(const QSqlDatabase& db, const QString& connection, const QString& failed)
{
    QString why;
    const bool closed = forceRollback(db, &why);
    const QString what = failed.isEmpty()
                             ? QStringLiteral("A transaction on the plan database connection %1 was found open after it should have ended").arg(connection)
                             : QStringLiteral("Undoing a transaction on the plan database connection %1 failed (%2)").arg(connection, failed);
    logDataProblem(closed ? what + QStringLiteral("; it has been rolled back.")
                          : what + QStringLiteral("; it could not be rolled back either (%1).").arg(why));
    if (!closed)
        throw DatasetError(QStringLiteral("The database could not undo a transaction: %1").arg(why.isEmpty() ? failed : why));
}

} // namespace

void Transaction::failRollbacksForTesting(int count)
{
    failingRollbacks() = count;
}

Transaction::Transaction(const QString& connectionName) : m_connection(connectionName)
{
    const QSqlDatabase db = openDatabase(m_connection, QStringLiteral("A transaction"));
    Nesting& n = nestingOf(m_connection, sqliteHandle(db));
    m_level = n.depth;
    m_generation = n.generation;
    if (m_level == 0 && inTransaction(db))
        closeLeftTransaction(db, m_connection, QString());
    // IMMEDIATE takes the write lock at once, so two connections never both
    // hold a read lock they then cannot upgrade.
    run(db, m_level == 0 ? QStringLiteral("BEGIN IMMEDIATE") : levelStatement("SAVEPOINT", m_level));
    n.depth = m_level + 1;
    m_open = true;
}

Transaction::~Transaction()
{
    if (!m_open)
        return;
    try {
        rollback();
    } catch (...) {
        // A destructor must not throw; the connection reports the failure on
        // its next statement.
    }
}

bool Transaction::active(const QString& connectionName)
{
    const auto it = nestings().constFind(connectionName);
    if (it == nestings().constEnd() || it->depth == 0)
        return false;
    return it->handle == sqliteHandle(QSqlDatabase::database(connectionName, false));
}

void Transaction::connectionClosing(const QString& connectionName)
{
    if (active(connectionName))
        throw DatasetError(QStringLiteral("The plan database cannot be closed while a change to it is being saved."));
    nestings().remove(connectionName);
}

bool Transaction::current() const
{
    const auto it = nestings().constFind(m_connection);
    return it != nestings().constEnd() && it->generation == m_generation
           && it->handle == sqliteHandle(QSqlDatabase::database(m_connection, false));
}

void Transaction::commit()
{
    if (!m_open)
        return;
    // A commit that cannot reach its own transaction must never pass for a save.
    if (!current())
        throw DatasetError(QStringLiteral("The changes could not be saved: the connection to the plan database was "
                                          "closed before they were complete."));
    const QSqlDatabase db = openDatabase(m_connection, QStringLiteral("A transaction"));
    run(db, m_level == 0 ? QStringLiteral("COMMIT") : levelStatement("RELEASE", m_level));
    m_open = false;
    nestings()[m_connection].depth = m_level;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    // Closing the connection undid the transaction already; a newer
    // connection under the same name is none of this object's business.
    if (!current())
        return;
    nestings()[m_connection].depth = m_level;
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (m_level == 0) {
        // SQLite may have ended the transaction itself after an error.
        if (!inTransaction(db))
            return;
        QString failed;
        try {
            run(db, QStringLiteral("ROLLBACK"));
        } catch (const DatasetError& e) {
            failed = e.message();
        }
        if (inTransaction(db) || !failed.isEmpty())
            closeLeftTransaction(db, m_connection, failed.isEmpty() ? QStringLiteral("it stayed open") : failed);
    } else {
        run(db, levelStatement("ROLLBACK TO", m_level));
        run(db, levelStatement("RELEASE", m_level));
    }
}

} // namespace crix
