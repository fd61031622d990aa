// Compact, backup and restore of the plan database file, and the lock that
// tells them whether the file is in use: on real files, with processes killed
// half-way.

#include "HotJournal.h"
#include "TestSupport.h"
#include "WriteProtect.h"
#include "database/DatabaseFiles.h"
#include "database/PlanDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace crix;
using dbfiles::Outcome;

// Lets Outcome serve as a QTest data column in backupRefusals_data and
// restoreRefusesBadSources_data.
Q_DECLARE_METATYPE(crix::dbfiles::Outcome)

namespace {

// SHA-256 of the whole file, used to show that a refused or failed operation left the bytes as
// they were. A file that cannot be opened hashes to an empty array.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// True only when the file opened for writing and every byte was written.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Runs statements on a file with a connection of its own.
bool exec(const QString& path, const QStringList& statements, QStringList* rows = nullptr)
{
    // The counter gives each call a fresh connection name, so no call collides with a connection
    // still registered.
    static int n = 0;
    const QString name = QStringLiteral("raw%1").arg(++n);
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString& s : statements) {
            QSqlQuery q(db);
            // Once one statement fails, ok stays false and the statements after it are not run.
            // Only the first column of each row is collected.
            ok = ok && q.exec(s);
            while (ok && rows && q.next())
                rows->append(q.value(0).toString());
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// What must survive every operation: the version, the countries, the staff.
QString contents(const QString& path)
{
    // Gives one string such as "ok|<version>|1=<country>|...|<staff count>", so two files can be
    // compared in a single QCOMPARE. If any statement fails, the result is "<unreadable>".
    QStringList rows;
    if (!exec(path, {QStringLiteral("PRAGMA integrity_check"), QStringLiteral("PRAGMA user_version"),
                     QStringLiteral("SELECT CountryID || '=' || Country FROM Countries ORDER BY CountryID"),
                     QStringLiteral("SELECT count(*) FROM KeyStaff")},
              &rows))
        return QStringLiteral("<unreadable>");
    return rows.join(QLatin1Char('|'));
}

// Runs fn in a child process that is killed at the named step; true when the
// child died there.
bool killedAt(const char* step, const std::function<void()>& fn)
{
    // The child installs a hook that kills itself with SIGKILL when dbfiles reports the named
    // step, then runs fn. If the step is never reached, _exit(0) ends the child without running
    // its exit handlers.
    const pid_t pid = ::fork();
    if (pid == 0) {
        dbfiles::setStepHookForTesting([step](const char* at) {
            if (qstrcmp(at, step) == 0)
                ::raise(SIGKILL);
        });
        fn();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // False when the child ran to its end, so a step name that never fires makes the calling
    // QVERIFY fail.
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace

class TestDatabaseFiles : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The working database; init rebuilds it for every test.
    QString m_db;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    // A plan database with some history: rows added and deleted, so that a
    // compaction has pages to give back.
    void makeDatabase(const QString& target)
    {
        // QFile::copy does not overwrite an existing file, so any earlier copy is removed first.
        QFile::remove(target);
        QVERIFY(QFile::copy(test::shareDir() + QStringLiteral("/database/crix2.mdb"), target));
        // Makes the copy readable and writable by its owner, whatever permissions the shipped file
        // has.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
        // Adds 200 rows of 2000 characters each (printf('%.2000c', 'x')), then deletes them and
        // drops the table in the same transaction. The freed pages remain in the file for a
        // compaction to give back.
        QStringList fill = {QStringLiteral("BEGIN"), QStringLiteral("CREATE TABLE Scratch (x TEXT)")};
        for (int i = 0; i < 200; ++i)
            fill << QStringLiteral("INSERT INTO Scratch VALUES (printf('%.2000c', 'x'))");
        fill << QStringLiteral("DELETE FROM Scratch") << QStringLiteral("DROP TABLE Scratch") << QStringLiteral("COMMIT");
        QVERIFY(exec(target, fill));
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_db = path(QStringLiteral("crix2.mdb"));
        makeDatabase(m_db);
        // Clears the step hook and the copy failure, so a setting from an earlier test does not
        // carry over.
        dbfiles::setStepHookForTesting({});
        dbfiles::setCopyFailureForTesting(false);
    }

    void cleanup()
    {
        // Closes the "held" connection some tests open, before their files are removed.
        closePlanDatabase(QStringLiteral("held"));
        QDir(m_dir.path()).removeRecursively();
        // Recreates the emptied folder, so m_dir stays usable for the next init.
        QDir().mkpath(m_dir.path());
    }

    void compactRemovesLeftoverAndKeepsTheData()
    {
        const QString before = contents(m_db);
        const qint64 size = QFileInfo(m_db).size();
        // A fake leftover at the compaction's target path, which the compaction must clear away.
        QVERIFY(writeFile(dbfiles::compactTargetPath(m_db), "left over from a crash"));

        const auto r = dbfiles::compactDatabase(m_db);
        QCOMPARE(r.outcome, Outcome::Done);
        QCOMPARE(contents(m_db), before);
        // Smaller because the free pages from makeDatabase were given back.
        QVERIFY(QFileInfo(m_db).size() < size);
        QVERIFY(!QFileInfo::exists(dbfiles::compactTargetPath(m_db)));
        // The program's own connection opens the result.
        test::ScriptedDialogs dialogs;
        QCOMPARE(openPlanDatabaseFile(QStringLiteral("held"), m_db), PlanDatabaseStatus::Open);
        QCOMPARE(dialogs.count(), 0);
    }

    void compactOfDamagedFileLeavesIt()
    {
        // Overwrite the pages after the schema's: SQLite still reads the
        // header, the copy or its check finds the damage.
        QFile f(m_db);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(4096);
        // Writes 24576 bytes of 0x5a starting at offset 4096.
        QVERIFY(f.write(QByteArray(6 * 4096, '\x5a')) == 6 * 4096);
        f.close();
        const QByteArray hash = fileHash(m_db);
        const auto r = dbfiles::compactDatabase(m_db);
        // Either outcome is accepted, depending on whether the copy or the check finds the damage
        // first.
        QVERIFY(r.outcome == Outcome::Damaged || r.outcome == Outcome::NotAPlanDatabase);
        // The damaged file is left exactly as it was.
        QCOMPARE(fileHash(m_db), hash);
        QVERIFY(!QFileInfo::exists(dbfiles::compactTargetPath(m_db)));
    }

    void inUseWhileAnotherConnectionHoldsIt_data()
    {
        QTest::addColumn<bool>("programConnection"); // else a plain SQLite write lock
        QTest::newRow("a connection of the program") << true;
        QTest::newRow("another program writing") << false;
    }

    void inUseWhileAnotherConnectionHoldsIt()
    {
        QFETCH(bool, programConnection);
        const QString source = path(QStringLiteral("backup.mdb"));
        makeDatabase(source);
        test::ScriptedDialogs dialogs;
        QSqlDatabase writer;
        // Either the program's own open of the file, or a plain connection holding BEGIN
        // EXCLUSIVE.
        if (programConnection) {
            QCOMPARE(openPlanDatabaseFile(QStringLiteral("held"), m_db), PlanDatabaseStatus::Open);
        } else {
            writer = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("writer"));
            writer.setDatabaseName(m_db);
            QVERIFY(writer.open());
            QVERIFY(QSqlQuery(writer).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        }
        const QByteArray hash = fileHash(m_db);
        QCOMPARE(dbfiles::compactDatabase(m_db).outcome, Outcome::InUse);
        QCOMPARE(dbfiles::restoreDatabase(source, m_db).outcome, Outcome::InUse);
        QCOMPARE(fileHash(m_db), hash);
        // The restore did not get as far as keeping the old file aside.
        QVERIFY(!QFileInfo::exists(dbfiles::restoreKeepPath(m_db)));
        if (programConnection) {
            closePlanDatabase(QStringLiteral("held"));
        } else {
            QSqlQuery(writer).exec(QStringLiteral("ROLLBACK"));
            writer.close();
            writer = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("writer"));
        }
        // Once the other connection lets go, the same compaction goes through.
        QCOMPARE(dbfiles::compactDatabase(m_db).outcome, Outcome::Done);
    }

    void killedCompactLeavesAGoodDatabase_data()
    {
        QTest::addColumn<QString>("step");
        // Each step name becomes a data row, and the child is killed at that step.
        for (const char* s : {"locked", "leftover removed", "copied", "checked", "renamed"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }

    void killedCompactLeavesAGoodDatabase()
    {
        QFETCH(QString, step);
        const QString before = contents(m_db);
        const QByteArray name = step.toLatin1();
        QVERIFY(killedAt(name.constData(), [this] { dbfiles::compactDatabase(m_db); }));
        // The contents are the same whichever step the kill came at.
        QCOMPARE(contents(m_db), before);
        // The lock died with the process; the next compaction goes through.
        QCOMPARE(dbfiles::compactDatabase(m_db).outcome, Outcome::Done);
        QCOMPARE(contents(m_db), before);
    }

    void killedRestoreLeavesAGoodDatabase_data()
    {
        QTest::addColumn<QString>("step");
        for (const char* s : {"copied", "locked", "kept", "renamed"})
            QTest::newRow(s) << QString::fromLatin1(s);
    }

    void killedRestoreLeavesAGoodDatabase()
    {
        QFETCH(QString, step);
        const QString source = path(QStringLiteral("backup.mdb"));
        makeDatabase(source);
        QVERIFY(exec(source, {QStringLiteral("INSERT INTO Countries (Country) VALUES ('Restored Land')")}));
        const QString oldContents = contents(m_db);
        const QString newContents = contents(source);
        QVERIFY(oldContents != newContents);
        const QByteArray name = step.toLatin1();
        QVERIFY(killedAt(name.constData(), [&] { dbfiles::restoreDatabase(source, m_db); }));
        const QString now = contents(m_db);
        QVERIFY2(now == oldContents || now == newContents, qPrintable(now));
        // The new contents are present only when the kill came at "renamed"; every earlier kill
        // leaves the old database in place.
        QCOMPARE(now == newContents, step == QLatin1String("renamed"));
    }

    void twoBackupsInOneMinute()
    {
        const QString folder = path(QStringLiteral("backups"));
        QVERIFY(QDir().mkpath(folder));
        // The backup name is "crix" followed by year, month, day, hour and minute: 2026-12-14
        // 14:10:05 gives crix2612141410.mdb, and the seconds are dropped.
        const QDateTime when(QDate(2026, 12, 14), QTime(14, 10, 5));
        const auto first = dbfiles::backupDatabase(m_db, folder, when);
        QCOMPARE(first.outcome, Outcome::Done);
        QCOMPARE(first.path, folder + QStringLiteral("/crix2612141410.mdb"));
        QCOMPARE(contents(first.path), contents(m_db));
        const QByteArray hash = fileHash(first.path);

        QVERIFY(exec(m_db, {QStringLiteral("INSERT INTO Countries (Country) VALUES ('Later')")}));
        // 40 seconds later is 14:10:45, which gives the same name, so the backup is refused.
        const auto second = dbfiles::backupDatabase(m_db, folder, when.addSecs(40));
        QCOMPARE(second.outcome, Outcome::TargetExists);
        QCOMPARE(fileHash(first.path), hash);
        // A single file is left, with no hidden partial copy.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // What an interrupted backup, restore or compact left behind goes the
    // next time one runs: the hidden unfinished backups, the file a restore
    // replaced, an unfinished compact copy. A user's own files stay.
    void leftoversOfInterruptedRunsGo()
    {
        const QString folder = path(QStringLiteral("backups"));
        QVERIFY(QDir().mkpath(folder));
        // Leftovers of interrupted backups: partial copies named after backups, one with its
        // journal.
        for (const char* name : {".crix2612141409.mdb.part", ".crix2612141409.mdb.part-journal", ".crix2601010000.mdb.part"})
            QVERIFY(writeFile(folder + QLatin1Char('/') + QLatin1String(name), QByteArray(4096, 'p')));
        // The name does not have the shape of a backup, so this file must stay.
        QVERIFY(writeFile(folder + QStringLiteral("/.crixnotes.part"), "mine"));
        QCOMPARE(dbfiles::backupDatabase(m_db, folder, QDateTime(QDate(2026, 12, 14), QTime(14, 10))).outcome, Outcome::Done);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name),
                 (QStringList{QStringLiteral(".crixnotes.part"), QStringLiteral("crix2612141410.mdb")}));

        const QString before = contents(m_db);
        // Fake leftovers of a killed restore and a killed compaction; the next compaction clears
        // both.
        QVERIFY(writeFile(dbfiles::restoreKeepPath(m_db), "the database a killed restore replaced"));
        QVERIFY(writeFile(dbfiles::compactTargetPath(m_db), "a killed compact's copy"));
        QCOMPARE(dbfiles::compactDatabase(m_db).outcome, Outcome::Done);
        QVERIFY(!QFileInfo::exists(dbfiles::restoreKeepPath(m_db)));
        QVERIFY(!QFileInfo::exists(dbfiles::compactTargetPath(m_db)));
        QCOMPARE(contents(m_db), before);
    }

    // A program killed in the middle of a save left a hot journal: every
    // operation rolls it back first and works on what was committed, also
    // the backup, which reads the file without writing to it.
    void hotJournalIsRolledBackFirst_data()
    {
        QTest::addColumn<QString>("operation");
        for (const char* op : {"backup", "compact", "restore"})
            QTest::newRow(op) << QString::fromLatin1(op);
    }
    void hotJournalIsRolledBackFirst()
    {
        QFETCH(QString, operation);
        const QString committed = contents(m_db);
        const QString source = path(QStringLiteral("source.mdb"));
        makeDatabase(source);
        QVERIFY(exec(source, {QStringLiteral("INSERT INTO Countries (Country) VALUES ('Restored Land')")}));
        // Leaves the file with a hot journal of a change that was never committed.
        QVERIFY(test::leaveHotJournal(m_db));
        const QString folder = path(QStringLiteral("backups"));
        QVERIFY(QDir().mkpath(folder));
        dbfiles::Result r;
        if (operation == QLatin1String("backup"))
            r = dbfiles::backupDatabase(m_db, folder, QDateTime(QDate(2026, 12, 14), QTime(14, 10)));
        else if (operation == QLatin1String("compact"))
            r = dbfiles::compactDatabase(m_db);
        else
            r = dbfiles::restoreDatabase(source, m_db);
        QVERIFY2(r.ok(), qPrintable(r.detail));
        // The journal is gone after every operation, the read-only backup included.
        QVERIFY(!QFileInfo::exists(m_db + QStringLiteral("-journal")));
        if (operation == QLatin1String("backup"))
            QCOMPARE(contents(r.path), committed);
        QCOMPARE(contents(m_db), operation == QLatin1String("restore") ? contents(source) : committed);
    }

    void backupWhileTheProgramIsConnected()
    {
        test::ScriptedDialogs dialogs;
        QCOMPARE(openPlanDatabaseFile(QStringLiteral("held"), m_db), PlanDatabaseStatus::Open);
        // A folder whose name holds quote characters and non-ASCII letters.
        const QString folder = path(QStringLiteral("d'Ärger \"quoted\" folder"));
        QVERIFY(QDir().mkpath(folder));
        const auto r = dbfiles::backupDatabase(m_db, folder, QDateTime(QDate(2027, 1, 2), QTime(3, 4)));
        QCOMPARE(r.outcome, Outcome::Done);
        // checkPlanFile accepts the copy that was made while the program held the file open.
        QCOMPARE(dbfiles::checkPlanFile(r.path).outcome, Outcome::Done);
    }

    void backupRefusals_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<Outcome>("expected");
        QTest::newRow("empty") << QString() << Outcome::FolderMissing;
        QTest::newRow("spaces only") << QStringLiteral("   ") << Outcome::FolderMissing;
        QTest::newRow("missing") << QStringLiteral("no such folder") << Outcome::FolderMissing;
        QTest::newRow("a file") << QStringLiteral("crix2.mdb") << Outcome::NotAFile;
    }

    void backupRefusals()
    {
        QFETCH(QString, folder);
        QFETCH(Outcome, expected);
        // An empty or blank folder is passed unchanged; any other name is joined to the temporary
        // folder. "crix2.mdb" there is the database itself, a file and not a folder.
        const QString full = folder.trimmed().isEmpty() ? folder : path(folder);
        QCOMPARE(dbfiles::backupDatabase(m_db, full, QDateTime::currentDateTime()).outcome, expected);
        // A source that does not exist is reported as Missing.
        QCOMPARE(dbfiles::backupDatabase(path(QStringLiteral("gone.mdb")), m_dir.path(),
                                         QDateTime::currentDateTime()).outcome,
                 Outcome::Missing);
    }

    void backupToAFolderThatCannotBeWritten()
    {
        const QString folder = path(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        test::WriteProtect protect(folder);
        // Skips where the folder cannot be write-protected, so the test does not fail for a reason
        // outside the code under test.
        if (!protect.isProtected())
            QSKIP("the folder cannot be write-protected here");
        const auto r = dbfiles::backupDatabase(m_db, folder, QDateTime::currentDateTime());
        QCOMPARE(r.outcome, Outcome::Failed);
        QVERIFY(!r.detail.isEmpty());
        protect.release();
        // Nothing is left in the folder, hidden files included.
        QVERIFY(QDir(folder).entryList(QDir::Files | QDir::Hidden).isEmpty());
    }

    void restoreRefusesBadSources_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<Outcome>("expected");
        QTest::newRow("missing") << "missing" << Outcome::Missing;
        QTest::newRow("empty name") << "empty name" << Outcome::Missing;
        QTest::newRow("a folder") << "folder" << Outcome::NotAFile;
        QTest::newRow("0 bytes") << "zero" << Outcome::NotAPlanDatabase;
        QTest::newRow("text") << "text" << Outcome::NotAPlanDatabase;
        QTest::newRow("another SQLite database") << "other" << Outcome::NotAPlanDatabase;
        QTest::newRow("truncated copy") << "truncated" << Outcome::NotAPlanDatabase;
        QTest::newRow("newer schema") << "newer" << Outcome::TooNew;
        QTest::newRow("the database itself") << "itself" << Outcome::SameFile;
        // A symbolic link that points at the database.
        QTest::newRow("a link to the database") << "link" << Outcome::SameFile;
        QTest::newRow("copy fails") << "copy fails" << Outcome::Failed;
    }

    void restoreRefusesBadSources()
    {
        QFETCH(QString, kind);
        QFETCH(Outcome, expected);
        QString source = path(QStringLiteral("source.mdb"));
        if (kind == QLatin1String("empty name")) {
            source.clear();
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(source));
        } else if (kind == QLatin1String("zero")) {
            QVERIFY(writeFile(source, {}));
        } else if (kind == QLatin1String("text")) {
            QVERIFY(writeFile(source, "Dear plan,\nthis is a letter.\n"));
        } else if (kind == QLatin1String("other")) {
            QVERIFY(exec(source, {QStringLiteral("CREATE TABLE Recipes (Name TEXT)")}));
        } else if (kind == QLatin1String("truncated")) {
            QFile in(m_db);
            QVERIFY(in.open(QIODevice::ReadOnly));
            // Only the first third of a real database file.
            QVERIFY(writeFile(source, in.read(in.size() / 3)));
        } else if (kind == QLatin1String("newer")) {
            makeDatabase(source);
            QVERIFY(exec(source, {QStringLiteral("PRAGMA user_version = 99")}));
        } else if (kind == QLatin1String("itself")) {
            source = m_db;
        } else if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(m_db, source));
        } else if (kind == QLatin1String("copy fails")) {
            makeDatabase(source);
            dbfiles::setCopyFailureForTesting(true);
        }
        test::ScriptedDialogs dialogs;
        const QByteArray hash = fileHash(m_db);
        const auto r = dbfiles::restoreDatabase(source, m_db);
        QCOMPARE(r.outcome, expected);
        // Whatever the refusal, the database keeps its bytes and leaves no ".restore" or kept file
        // behind.
        QCOMPARE(fileHash(m_db), hash);
        QVERIFY(!QFileInfo::exists(m_db + QStringLiteral(".restore")));
        QVERIFY(!QFileInfo::exists(dbfiles::restoreKeepPath(m_db)));
        // The database still opens with the program's own connection.
        QCOMPARE(openPlanDatabaseFile(QStringLiteral("held"), m_db), PlanDatabaseStatus::Open);
    }

    void restoreKeepsTheOldFileUntilFinishedOrRolledBack()
    {
        const QString source = path(QStringLiteral("backup.mdb"));
        makeDatabase(source);
        QVERIFY(exec(source, {QStringLiteral("INSERT INTO Countries (Country) VALUES ('Restored Land')")}));
        const QString oldContents = contents(m_db);

        QCOMPARE(dbfiles::restoreDatabase(source, m_db).outcome, Outcome::Done);
        QCOMPARE(contents(m_db), contents(source));
        // The replaced database waits at restoreKeepPath until rollbackRestore or finishRestore is
        // called.
        QCOMPARE(contents(dbfiles::restoreKeepPath(m_db)), oldContents);
        // Rolling back puts the kept file back in place.
        QCOMPARE(dbfiles::rollbackRestore(m_db).outcome, Outcome::Done);
        QCOMPARE(contents(m_db), oldContents);

        QCOMPARE(dbfiles::restoreDatabase(source, m_db).outcome, Outcome::Done);
        // finishRestore removes the kept file and leaves the restored database in place.
        dbfiles::finishRestore(m_db);
        QVERIFY(!QFileInfo::exists(dbfiles::restoreKeepPath(m_db)));
        QCOMPARE(contents(m_db), contents(source));
    }
};

QTEST_GUILESS_MAIN(TestDatabaseFiles)
#include "tst_databasefiles.moc"
