#pragma once
// A real SQLite file in a temporary folder with a few small tables, and an
// event recorder for datasets. Shared by the data layer's tests.

#include "data/Dataset.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

namespace crix::test {

class TempDatabase {
public:
    explicit TempDatabase(const QStringList& ddl)
    {
        m_name = QStringLiteral("test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_path = m_dir.path() + QStringLiteral("/plan.db");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
            db.setDatabaseName(m_path);
            if (!db.open())
                qFatal("cannot open the test database");
        }
        exec(QStringLiteral("PRAGMA foreign_keys=ON"));
        // These tests are about what the layer does, not about the disk:
        // no waiting for it at every commit.
        exec(QStringLiteral("PRAGMA synchronous=OFF"));
        for (const QString& s : ddl)
            exec(s);
    }
    ~TempDatabase()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QString connection() const { return m_name; }
    QString path() const { return m_path; }
    QString folder() const { return m_dir.path(); }

    void exec(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        if (!q.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    }
    // The first column of every row, as the database holds it.
    QVariantList column(const QString& sql) const
    {
        QSqlQuery q(QSqlDatabase::database(m_name));
        if (!q.exec(sql))
            qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        QVariantList out;
        while (q.next())
            out << q.value(0);
        return out;
    }
    QVariant scalar(const QString& sql) const
    {
        const QVariantList c = column(sql);
        return c.isEmpty() ? QVariant() : c.first();
    }

private:
    QTemporaryDir m_dir;
    QString m_name;
    QString m_path;
};

inline QString stateName(DatasetState s)
{
    switch (s) {
    case DatasetState::Inactive: return QStringLiteral("Inactive");
    case DatasetState::Browse: return QStringLiteral("Browse");
    case DatasetState::Edit: return QStringLiteral("Edit");
    case DatasetState::Insert: return QStringLiteral("Insert");
    }
    return {};
}

// Records "Event:State" for every event but OnCalcFields. A handler of the
// test's own can be chained in front of the recording.
class EventLog {
public:
    explicit EventLog(Dataset& ds)
    {
        for (int i = 0; i < int(DatasetEvent::Count); ++i) {
            const auto e = DatasetEvent(i);
            if (e == DatasetEvent::OnCalcFields)
                continue;
            ds.setHandler(e, [this, e](Dataset& d) {
                m_events << datasetEventName(e) + QLatin1Char(':') + stateName(d.state());
                if (auto it = m_extra.find(int(e)); it != m_extra.end())
                    it->second(d);
            });
        }
    }
    void also(DatasetEvent e, std::function<void(Dataset&)> f) { m_extra[int(e)] = std::move(f); }
    QStringList take()
    {
        QStringList out = m_events;
        m_events.clear();
        return out;
    }

private:
    QStringList m_events;
    std::map<int, std::function<void(Dataset&)>> m_extra;
};

} // namespace crix::test
