#pragma once
// A connection of the test's own to the plan database file a window works
// on, opened with the first statement and closed with the test's fixture:
// what the test puts in before the window reads it, and reads back after.

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

namespace crix::test {

struct SideConnection {
    ~SideConnection() { close(); }
    // Before the folder holding the file goes.
    void close()
    {
        if (QSqlDatabase::contains(name())) {
            QSqlDatabase::database(name()).close();
            QSqlDatabase::removeDatabase(name());
        }
    }
    QSqlQuery run(const QString& sql) const
    {
        if (!QSqlDatabase::contains(name())) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
            db.setDatabaseName(dbPath);
            if (!db.open())
                qFatal("cannot open %s", qPrintable(dbPath));
        }
        QSqlQuery q(QSqlDatabase::database(name()));
        if (!q.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return q;
    }
    int insert(const QString& sql) const { return run(sql).lastInsertId().toInt(); }
    QVariant scalar(const QString& sql) const
    {
        QSqlQuery q = run(sql);
        return q.next() ? q.value(0) : QVariant();
    }
    // The first row the condition selects, column by column (empty when none).
    QVariantList row(const QString& table, const QString& where) const
    {
        QSqlQuery q = run(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where));
        QVariantList out;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out << q.value(i);
        return out;
    }

    QString dbPath;

private:
    static QString name() { return QStringLiteral("tst"); }
};

} // namespace crix::test
