#include "data/SqlStatement.h"

#include "data/DataSource.h"
#include "data/Dataset.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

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

void prepareBound(QSqlQuery& query, const QString& sql, const QVariantMap& params, DataSource* source)
{
    const ParsedSql parsed = parseNamedParameters(sql);
    if (!query.prepare(parsed.sql))
        throw DatasetError(QStringLiteral("The statement cannot be prepared: %1").arg(query.lastError().text()));
    for (const QString& name : parsed.names) {
        bool found = false;
        QVariant value;
        for (auto it = params.begin(); it != params.end(); ++it) {
            QString key = it.key();
            if (key.startsWith(QLatin1Char(':')))
                key.remove(0, 1);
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
        query.addBindValue(value);
    }
}

void execOrThrow(QSqlQuery& query, const QString& what)
{
    if (!query.exec())
        throw DatasetError(QStringLiteral("%1: %2").arg(what, query.lastError().text()));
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
    QSqlQuery q(openDatabase(m_connection, objectName()));
    prepareBound(q, m_sql, params, m_source);
    execOrThrow(q, objectName());
    m_lastInsertId = q.lastInsertId();
    return q.numRowsAffected();
}

QList<QVariantList> SqlStatement::select(const QVariantMap& params)
{
    QSqlQuery q(openDatabase(m_connection, objectName()));
    q.setForwardOnly(true);
    prepareBound(q, m_sql, params, m_source);
    execOrThrow(q, objectName());
    QList<QVariantList> rows;
    const int n = q.record().count();
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        rows << row;
    }
    return rows;
}

// --- Transaction ---

namespace {
QHash<QString, int>& depths()
{
    static QHash<QString, int> d;
    return d;
}

void run(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw DatasetError(QStringLiteral("The database could not %1: %2")
                               .arg(sql.startsWith(QLatin1String("BEGIN")) || sql.startsWith(QLatin1String("SAVEPOINT")) ? QStringLiteral("start a transaction")
                                    : sql.startsWith(QLatin1String("ROLLBACK"))                                           ? QStringLiteral("undo a transaction")
                                                                                                                           : QStringLiteral("save a transaction"),
                                    q.lastError().text()));
}
} // namespace

Transaction::Transaction(const QString& connectionName) : m_connection(connectionName)
{
    const QSqlDatabase db = openDatabase(m_connection, QStringLiteral("A transaction"));
    m_level = depths().value(m_connection, 0);
    // IMMEDIATE takes the write lock at once, so two connections never both
    // hold a read lock they then cannot upgrade.
    run(db, m_level == 0 ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("SAVEPOINT crix_sp%1").arg(m_level));
    depths()[m_connection] = m_level + 1;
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
    return depths().value(connectionName, 0) > 0;
}

void Transaction::commit()
{
    if (!m_open)
        return;
    const QSqlDatabase db = openDatabase(m_connection, QStringLiteral("A transaction"));
    run(db, m_level == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE crix_sp%1").arg(m_level));
    m_open = false;
    depths()[m_connection] = m_level;
}

void Transaction::rollback()
{
    if (!m_open)
        return;
    m_open = false;
    depths()[m_connection] = m_level;
    const QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isOpen())
        return;
    if (m_level == 0) {
        run(db, QStringLiteral("ROLLBACK"));
    } else {
        run(db, QStringLiteral("ROLLBACK TO crix_sp%1").arg(m_level));
        run(db, QStringLiteral("RELEASE crix_sp%1").arg(m_level));
    }
}

} // namespace crix
