/*
 * Builds a throwaway copy of the plan database for a test. The constructor copies the delivered
 * file into a temporary folder and makes it owner-writable. It then pipes the fixture script and
 * any extra SQL into the sqlite3 tool, and registers the copy under a unique connection name
 * through the plan database opener. exec runs prepared statements with positional bindings on that
 * connection. The destructor closes the connection before the members go, so the temporary folder
 * is removed only after the database is released. Every setup failure aborts the test process
 * through qFatal instead of leaving a half-built database.
 */
#pragma once
// A copy of the delivered plan database with the report fixture's rows
// (tests/fixtures/reports/fixture.sql, or another script over the delivered
// schema), opened on a connection of its own as plan generation opens it.

#include "ExternalTools.h"
#include "TestSupport.h"

#include "database/PlanDatabase.h"

#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace crix::test {

inline const QString kOrganization = QStringLiteral("Greenway Print & Design Ltd");
inline const QDate kReportDate = QDate(2025, 3, 5);

inline QString reportFixturePath(const QString& name)
{
    return sourceDir() + QStringLiteral("/tests/fixtures/reports/") + name;
}

class FixtureDatabase {
public:
    // extraSql runs after the script's rows.
    explicit FixtureDatabase(const QString& extraSql = QString(),
                             const QString& script = reportFixturePath(QStringLiteral("fixture.sql")))
    {
        m_path = m_dir.filePath(QStringLiteral("crix2.mdb"));
        if (!QFile::copy(shareDir() + QStringLiteral("/database/crix2.mdb"), m_path))
            qFatal("the delivered plan database is missing (build target crix_database)");
        // The copy may keep the installed file's restrictive mode, so owner read and write are
        // granted before sqlite3 and the connection write to it.
        QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner);
        QFile sql(script);
        if (!sql.open(QIODevice::ReadOnly))
            qFatal("cannot read the report fixture");
        // The script and extraSql reach sqlite3 on standard input, joined by a newline so a last
        // line without one cannot run into extraSql. Any text on stderr counts as a failure even
        // when the tool exits cleanly.
        const ToolRun run = runTool(findTool(QStringLiteral("sqlite3")), {m_path}, 60000, sql.readAll() + "\n" + extraSql.toUtf8());
        if (!run.ok() || !run.err.isEmpty())
            qFatal("the report fixture does not load: %s", run.err.constData());
        // A fresh UUID per instance keeps two live fixtures from sharing one named connection.
        m_connection = QStringLiteral("report-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        if (openPlanDatabaseFile(m_connection, m_path) != PlanDatabaseStatus::Open)
            qFatal("cannot open the report fixture database");
    }
    ~FixtureDatabase() { closePlanDatabase(m_connection); }

    QString connection() const { return m_connection; }
    QString path() const { return m_path; }

    void exec(const QString& sql, const QVariantList& values = {}) const
    {
        QSqlQuery q(QSqlDatabase::database(m_connection));
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }

private:
    ScriptedDialogs m_dialogs;
    QTemporaryDir m_dir;
    QString m_path;
    QString m_connection;
};

} // namespace crix::test
