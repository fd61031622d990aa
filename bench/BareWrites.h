#pragma once
// The bare side of the save benchmarks: SQLite alone, on its own copy of the
// plan database.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sqlite3.h>

#include <initializer_list>
#include <map>
#include <string>

namespace crix::bench {

// SQLite by itself, for the anchors of the save benchmarks: the statements a
// save runs, each prepared once and then reset and run again with its values
// bound, as the program keeps its own prepared; the journal, sync and
// foreign key settings of the program's connection.
class BareWrites {
public:
    explicit BareWrites(const QString& path)
    {
        if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            qFatal("cannot open %s", qPrintable(path));
        for (const char* pragma : {"PRAGMA journal_mode = DELETE", "PRAGMA synchronous = EXTRA", "PRAGMA foreign_keys = ON"})
            sqlite3_exec(m_db, pragma, nullptr, nullptr, nullptr);
    }
    ~BareWrites()
    {
        for (auto& [sql, st] : m_statements)
            sqlite3_finalize(st);
        sqlite3_close(m_db);
    }
    sqlite3* handle() const { return m_db; }
    // Values are numbers or texts (a text as UTF-8).
    struct Value {
        Value(qint64 n) : number(n) {}
        Value(const QByteArray& t) : text(t), isText(true) {}
        qint64 number = 0;
        QByteArray text;
        bool isText = false;
    };
    void run(const char* sql, std::initializer_list<Value> values = {})
    {
        sqlite3_stmt*& st = m_statements[sql];
        if (!st && sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &st, nullptr) != SQLITE_OK)
            qFatal("%s: %s", sql, sqlite3_errmsg(m_db));
        int i = 1;
        for (const Value& v : values) {
            if (v.isText)
                sqlite3_bind_text(st, i++, v.text.constData(), int(v.text.size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(st, i++, v.number);
        }
        if (sqlite3_step(st) != SQLITE_DONE)
            qFatal("%s: %s", sql, sqlite3_errmsg(m_db));
        sqlite3_reset(st);
    }
    qint64 lastId() const { return sqlite3_last_insert_rowid(m_db); }

private:
    sqlite3* m_db = nullptr;
    std::map<std::string, sqlite3_stmt*> m_statements;
};

} // namespace crix::bench
