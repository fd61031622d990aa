// Compact, backup and restore of the plan database file, next to SQLite's own
// command-line VACUUM INTO and a plain cp of the file, on the large generated
// plan and on the same plan grown to about 200 MB. Prints medians; asserts
// nothing.

#include "ExternalTools.h"
#include "LargePlan.h"

#include "database/DatabaseFiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>

using namespace crix;

namespace {

bool run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    return p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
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
    QList<double> compact, vacuum, backup, restore, copy;
    for (int r = 0; r < rounds; ++r) {
        const QString db = folder + QStringLiteral("/crix2.mdb");
        QFile::remove(db);
        QFile::copy(database, db);
        QElapsedTimer t;
        t.start();
        dbfiles::compactDatabase(db);
        compact << bench::ms(t);

        const QString ref = folder + QStringLiteral("/ref.mdb");
        QFile::remove(ref);
        t.start();
        run(crix::test::findTool(QStringLiteral("sqlite3")), {db, QStringLiteral("VACUUM INTO '%1'").arg(ref)});
        vacuum << bench::ms(t);

        const QString backups = folder + QStringLiteral("/backups%1").arg(r);
        QDir().mkpath(backups);
        t.start();
        const auto b = dbfiles::backupDatabase(db, backups, QDateTime(QDate(2026, 12, 14), QTime(14, r)));
        backup << bench::ms(t);

        const QString copied = folder + QStringLiteral("/copied.mdb");
        QFile::remove(copied);
        t.start();
        run(QStringLiteral("cp"), {db, copied});
        run(crix::test::findTool(QStringLiteral("sqlite3")), {copied, QStringLiteral("PRAGMA quick_check")});
        copy << bench::ms(t);

        t.start();
        dbfiles::restoreDatabase(b.path, db);
        dbfiles::finishRestore(db);
        restore << bench::ms(t);
    }
    const double mb = QFileInfo(database).size() / 1048576.0;
    std::printf("%s (%.0f MB)\n", qPrintable(label), mb);
    std::printf("  %-26s %10s %12s %7s\n", "operation", "ms", "reference", "ratio");
    const double c = bench::median(compact), v = bench::median(vacuum), bk = bench::median(backup),
                 rs = bench::median(restore), cp = bench::median(copy);
    std::printf("  %-26s %10.0f %12.0f %7.2f  (sqlite3 VACUUM INTO)\n", "compact", c, v, c / v);
    std::printf("  %-26s %10.0f %12.0f %7.2f  (sqlite3 VACUUM INTO)\n", "backup", bk, v, bk / v);
    std::printf("  %-26s %10.0f %12.0f %7.2f  (cp + sqlite3 quick_check)\n", "restore with its checks", rs, cp, rs / cp);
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
