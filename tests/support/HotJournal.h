#pragma once
// What a program killed in the middle of a save leaves beside an SQLite
// database: a hot journal. A child process begins a transaction, changes
// more than its page cache holds (so SQLite writes the journal and then the
// changed pages into the database file itself) and is killed before it
// commits. The file then holds half a transaction until a connection that
// may write rolls the journal back; a read-only connection cannot read it.

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace crix::test {

// True when the child died with the journal left behind.
inline bool leaveHotJournal(const QString& databasePath)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("crashing writer"));
            db.setDatabaseName(databasePath);
            if (!db.open())
                ::_exit(1);
            QSqlQuery q(db);
            q.exec(QStringLiteral("PRAGMA cache_size = 10"));
            if (!q.exec(QStringLiteral("BEGIN")) || !q.exec(QStringLiteral("CREATE TABLE Unfinished (x TEXT)")))
                ::_exit(1);
            for (int i = 0; i < 400; ++i)
                q.exec(QStringLiteral("INSERT INTO Unfinished VALUES (printf('%.3000c', 'u'))"));
            q.exec(QStringLiteral("UPDATE Countries SET Country = Country || ' (unsaved)'"));
            ::raise(SIGKILL);
        }
        ::_exit(1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    QFile journal(databasePath + QStringLiteral("-journal"));
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL && journal.open(QIODevice::ReadOnly)
           && journal.read(8) == QByteArray::fromHex("d9d505f920a163d7"); // the header of a journal in use
}

} // namespace crix::test
