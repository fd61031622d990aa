// Compact, backup and restore of the plan database file, on the large
// generated plan and on the same plan grown to about 200 MB, each next to the
// same work done by SQLite and the system alone in the same process:
//   compact: VACUUM INTO a temporary file, a full integrity check of the
//            copy, fsync, rename over the database, fsync of the folder;
//   backup:  SQLite's backup API (what the sqlite3 shell's .backup runs) into
//            a temporary file, fsync, rename, fsync of the folder;
//   restore: the bytes copied and synced, a quick check of the copy, the old
//            file kept under a second name, rename, fsync of the folder.
// Prints the medians and the ratios; asserts nothing.

#include "LargePlan.h"

#include "database/DatabaseFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

using namespace crix;

namespace {

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

void fsyncPath(const QString& path)
{
    const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        qFatal("cannot open %s", qPrintable(path));
    ::fsync(fd);
    ::close(fd);
}

void exec(sqlite3* db, const char* sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) != SQLITE_OK)
        qFatal("%s: %s", sql, error);
}

// The check pragma's rows read, as a check reads them.
void check(const QString& path, const char* pragma)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(native(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    exec(db, pragma);
    sqlite3_close(db);
}

void bareCompact(const QString& database)
{
    const QString temp = QFileInfo(database).path() + QStringLiteral("/bare-temp.mdb");
    QFile::remove(temp);
    sqlite3* db = nullptr;
    sqlite3_open_v2(native(database).constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    exec(db, QByteArray("VACUUM INTO '" + native(temp) + "'").constData());
    sqlite3_close(db);
    check(temp, "PRAGMA integrity_check");
    fsyncPath(temp);
    ::rename(native(temp).constData(), native(database).constData());
    fsyncPath(QFileInfo(database).path());
}

void bareBackup(const QString& database, const QString& target)
{
    const QString part = target + QStringLiteral(".part");
    sqlite3 *src = nullptr, *dst = nullptr;
    sqlite3_open_v2(native(database).constData(), &src, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_open_v2(native(part).constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
    if (!b || sqlite3_backup_step(b, -1) != SQLITE_DONE)
        qFatal("backup: %s", sqlite3_errmsg(dst));
    sqlite3_backup_finish(b);
    sqlite3_close(dst);
    sqlite3_close(src);
    fsyncPath(part);
    ::rename(native(part).constData(), native(target).constData());
    fsyncPath(QFileInfo(target).path());
}

void bareRestore(const QString& source, const QString& database)
{
    const QString temp = database + QStringLiteral(".bare-restore"), keep = database + QStringLiteral(".bare-keep");
    QFile::remove(temp);
    QFile::remove(keep);
    const int in = ::open(native(source).constData(), O_RDONLY | O_CLOEXEC);
    const int out = ::open(native(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (ssize_t n; (n = ::read(in, buffer.data(), size_t(buffer.size()))) > 0;)
        if (::write(out, buffer.constData(), size_t(n)) != n)
            qFatal("restore copy failed");
    ::fsync(out);
    ::close(out);
    ::close(in);
    check(temp, "PRAGMA quick_check");
    ::link(native(database).constData(), native(keep).constData());
    ::rename(native(temp).constData(), native(database).constData());
    fsyncPath(QFileInfo(database).path());
    QFile::remove(keep);
}

// Grows the file by about mb megabytes of rows in a table of its own.
void grow(const QString& path, int mb)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("grow"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("CREATE TABLE BenchFill (x BLOB)"));
        q.exec(QStringLiteral("BEGIN"));
        q.prepare(QStringLiteral("INSERT INTO BenchFill VALUES (randomblob(1048576))"));
        for (int i = 0; i < mb; ++i)
            q.exec();
        QSqlQuery(db).exec(QStringLiteral("COMMIT"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("grow"));
}

struct Row {
    const char* what;
    double ours;
    double reference;
};

void measure(const QString& label, const QString& database, int rounds)
{
    QTemporaryDir work;
    const QString folder = work.path();
    const QString db = folder + QStringLiteral("/crix2.mdb"), ref = folder + QStringLiteral("/ref.mdb");
    QList<double> compact, bareCompacts, backup, bareBackups, restore, bareRestores;
    for (int r = 0; r < rounds; ++r) {
        for (const QString& f : {db, ref}) {
            QFile::remove(f);
            QFile::copy(database, f);
        }
        QElapsedTimer t;
        t.start();
        if (!dbfiles::compactDatabase(db).ok())
            qFatal("compact failed");
        compact << bench::ms(t);
        t.start();
        bareCompact(ref);
        bareCompacts << bench::ms(t);

        const QString backups = folder + QStringLiteral("/backups%1").arg(r);
        QDir().mkpath(backups);
        t.start();
        const auto b = dbfiles::backupDatabase(db, backups, QDateTime(QDate(2026, 12, 14), QTime(14, r)));
        if (!b.ok())
            qFatal("backup failed");
        backup << bench::ms(t);
        const QString bareTarget = backups + QStringLiteral("/bare.mdb");
        t.start();
        bareBackup(ref, bareTarget);
        bareBackups << bench::ms(t);

        t.start();
        if (!dbfiles::restoreDatabase(b.path, db).ok())
            qFatal("restore failed");
        dbfiles::finishRestore(db);
        restore << bench::ms(t);
        t.start();
        bareRestore(bareTarget, ref);
        bareRestores << bench::ms(t);
    }
    const double mb = QFileInfo(database).size() / 1048576.0;
    std::printf("%s (%.0f MB), medians of %d\n", qPrintable(label), mb, rounds);
    std::printf("  %-10s %10s %10s %7s\n", "operation", "ms", "bare ms", "ratio");
    const auto line = [](const char* what, const QList<double>& ours, const QList<double>& anchor, const char* bareWork) {
        const double o = bench::median(ours), a = bench::median(anchor);
        std::printf("  %-10s %10.0f %10.0f %7.2f  (%s)\n", what, o, a, o / a, bareWork);
    };
    line("compact", compact, bareCompacts, "VACUUM INTO, integrity_check, fsync, rename");
    line("backup", backup, bareBackups, "sqlite3_backup, fsync, rename");
    line("restore", restore, bareRestores, "copy, fsync, quick_check, link, rename");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    bench::LargePlanInstall install;
    measure(QStringLiteral("large plan"), install.databasePath(), 5);
    const QString big = install.folder() + QStringLiteral("/big.mdb");
    QFile::copy(install.databasePath(), big);
    grow(big, 200);
    measure(QStringLiteral("large plan grown"), big, 3);
    return 0;
}
