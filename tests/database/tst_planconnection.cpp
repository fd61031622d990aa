// The connection rule every window uses to reach the plan database, and the
// first-start copy of the delivered file.

#include "TestSupport.h"
#include "WriteProtect.h"
#include "data/DataNotices.h"
#include "data/Field.h"
#include "data/SqlStatement.h"
#include "data/SqliteConnection.h"
#include "database/PlanDatabase.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace crix;

Q_DECLARE_METATYPE(crix::PlanDatabaseStatus)

namespace {

// The help context that every refused-file and missing-file dialog is compared against. The tests
// only check that the dialogs carry the same value.
const int kHelpContext = 112;

QString deliveredFile()
{
    // The delivered database under the test share folder. Tests only read it or copy it, so no
    // case can change what another case starts from.
    return test::shareDir() + QStringLiteral("/database/crix2.mdb");
}

// Proves a file was left byte-for-byte as it was. A file that cannot be opened hashes to an empty
// array.
QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// The exact dialog text for a missing file, with \r between the sentence, the path and the advice.
// Callers compare for equality, so any change to the program's wording must be made here too.
QString missingText(const QString& path)
{
    return QStringLiteral("CRIX cannot find the database file:\r") + path
           + QStringLiteral("\rPlease go to Part T - File Locations and set the correct database folder.");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Succeeds only if the file opened and every byte was written. WriteOnly truncates an existing
    // file, and empty bytes leave a zero-length file, which the "empty" row relies on.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A database made by the sqlite3 library that is not a plan database.
bool makeSqlite(const QString& path, const QStringList& statements)
{
    // Runs the statements in order. Once one fails, && skips the rest and false is returned. With
    // no statements it only opens and closes the file on a plain connection.
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString& s : statements)
            ok = ok && QSqlQuery(db).exec(s);
        // The block closes so that the QSqlDatabase handle is destroyed before removeDatabase;
        // removing a connection that still has live handles makes Qt warn.
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
    return ok;
}

QVariant pragmaValue(const QString& connection, const char* name)
{
    // Passing false fetches the connection without opening it. On a closed connection exec fails
    // and an invalid QVariant comes back, rather than the file being reopened behind the test.
    QSqlQuery q(QSqlDatabase::database(connection, false));
    if (!q.exec(QStringLiteral("PRAGMA ") + QLatin1String(name)) || !q.next())
        return {};
    return q.value(0);
}

int pragma(const QString& connection, const char* name)
{
    const QVariant v = pragmaValue(connection, name);
    return v.isValid() ? v.toInt() : -1;
}

// A copy of the delivered database in a folder of its own.
QString copyDelivered(const QTemporaryDir& dir, const QString& name = QStringLiteral("crix2.mdb"))
{
    // QFile::copy does not overwrite, so copying twice to one name returns an empty string.
    // Callers check for that.
    const QString path = dir.path() + QLatin1Char('/') + name;
    if (!QFile::copy(deliveredFile(), path))
        return {};
    // Owner read and write are set so the copy can be opened for writing whatever permissions the
    // source had.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return path;
}

// The plan database as the first delivered files were: no version, no table
// of text sizes.
bool makeFirstVersion(const QString& path)
{
    // Dropping ColumnSizes and clearing user_version gives the oldest layout. The known City value
    // lets a test check that the user's rows survive an upgrade.
    return makeSqlite(path, {QStringLiteral("DROP TABLE ColumnSizes"), QStringLiteral("PRAGMA user_version = 0"),
                             QStringLiteral("UPDATE Organization SET City = 'Galway'")});
}

QString execOn(const QString& connection, const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    // Returns empty on success and the driver's error text otherwise, so QCOMPARE against
    // QString() prints the error when a statement fails.
    return q.exec(sql) ? QString() : q.lastError().text();
}

} // namespace

class TestPlanConnection : public QObject {
    Q_OBJECT

private slots:
    // Runs after every test function and every data row, so a test that fails midway does not
    // leave "test" open for the next one.
    void cleanup() { closePlanDatabase(QStringLiteral("test")); }
    void locationWithoutSeparatorIsReportedMissing();
    void emptyLocationIsReportedMissing();
    void goodFileOpensWithForeignKeys();
    void pathWithUriCharactersOpensThatFile();
    void foreignFileIsRefusedAndUntouched_data();
    void foreignFileIsRefusedAndUntouched();
    void reopeningOnAMissingFileLeavesTheConnectionClosed();
    void installCopiesWhenNoFileIsThere();
    void installNeverReplacesADatabase();
    void installReportsWhatWentWrong();
    void transactionsDoNotOutliveTheirConnection();
    void firstVersionIsUpgradedAfterACopy();
    void impactChoicesKeepTheirMeaning();
    void fileWithoutItsVersionIsToldByItsTables_data();
    void fileWithoutItsVersionIsToldByItsTables();
    void deliveredGuidanceLeavesTheSites();
    void failedUpgradeLeavesTheFileAsItWas_data();
    void failedUpgradeLeavesTheFileAsItWas();
    void writeProtectedDatabaseOpensReadOnly_data();
    void writeProtectedDatabaseOpensReadOnly();
    void busyDatabaseIsToldAsBusyWithRetry();
    void damagedDatabaseIsToldAsDamaged();
};

// Without a trailing separator the file name is joined straight onto the folder: "<dir>/data" plus
// "crix2.mdb" gives "<dir>/datacrix2.mdb". That is the path the dialog must name, even though the
// real file sits in /data.
void TestPlanConnection::locationWithoutSeparatorIsReportedMissing()
{
    QTemporaryDir dir;
    test::IsolatedSettings settings;
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/data")));
    QVERIFY(QFile::copy(deliveredFile(), dir.path() + QStringLiteral("/data/crix2.mdb")));
    settings.set({{QStringLiteral("DatabaseLocation"), dir.path() + QStringLiteral("/data")}});
    test::ScriptedDialogs dialogs;

    QCOMPARE(openPlanDatabase(QStringLiteral("test")), PlanDatabaseStatus::Missing);

    const QString path = dir.path() + QStringLiteral("/datacrix2.mdb");
    QCOMPARE(dialogs.count(), 1);
    QCOMPARE(dialogs.shown().first().text, missingText(path));
    QCOMPARE(dialogs.shown().first().type, MsgType::Error);
    QCOMPARE(dialogs.shown().first().buttons, int(mbOK | mbHelp));
    QCOMPARE(dialogs.shown().first().helpContext, kHelpContext);
    // Opening did not create the missing file, although SQLite creates files it is asked to open.
    QVERIFY(!QFileInfo::exists(path));
    // The connection name stays registered but closed. Datasets that use it then fail instead of
    // falling back to another connection.
    QVERIFY(QSqlDatabase::contains(QStringLiteral("test")));
    QVERIFY(!QSqlDatabase::database(QStringLiteral("test"), false).isOpen());
    // The datasets that use the connection fail, rather than find another database.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("test"), false));
    QVERIFY(!q.exec(QStringLiteral("SELECT * FROM Organization")));
    // The failed query did not create the file either.
    QVERIFY(!QFileInfo::exists(path));
}

void TestPlanConnection::emptyLocationIsReportedMissing()
{
    QTemporaryDir dir;
    test::IsolatedSettings settings;
    settings.set({{QStringLiteral("DatabaseLocation"), QString()}});
    // With an empty location the path is the bare file name, resolved against the current folder.
    // That folder is switched to an empty temporary one so any created file would show.
    const QString oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    test::ScriptedDialogs dialogs;
    const PlanDatabaseStatus status = openPlanDatabase(QStringLiteral("test"));
    // The current folder is restored before any QCOMPARE, because a failed compare returns at once
    // and would leave it changed for later tests.
    QDir::setCurrent(oldCwd);
    QCOMPARE(status, PlanDatabaseStatus::Missing);
    QCOMPARE(dialogs.count(), 1);
    QCOMPARE(dialogs.shown().first().text, missingText(QStringLiteral("crix2.mdb")));
    // Opening created nothing in the current folder.
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestPlanConnection::goodFileOpensWithForeignKeys()
{
    QTemporaryDir dir;
    test::IsolatedSettings settings;
    QVERIFY(QFile::copy(deliveredFile(), dir.path() + QStringLiteral("/crix2.mdb")));
    QFile::setPermissions(dir.path() + QStringLiteral("/crix2.mdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The location ends in a separator, so the file name joins correctly.
    settings.set({{QStringLiteral("DatabaseLocation"), dir.path() + QStringLiteral("/")}});
    test::ScriptedDialogs dialogs;

    QCOMPARE(openPlanDatabase(QStringLiteral("test")), PlanDatabaseStatus::Open);
    QCOMPARE(dialogs.count(), 0);
    QCOMPARE(pragma(QStringLiteral("test"), "foreign_keys"), 1);
    // Durability is set on the connection, whatever the file says: a file
    // someone switched to write-ahead logging comes back to the journal.
    closePlanDatabase(QStringLiteral("test"));
    // WAL mode is stored in the file itself, so it would survive reopening unless the connection
    // sets its own journal mode.
    QVERIFY(makeSqlite(dir.path() + QStringLiteral("/crix2.mdb"), {QStringLiteral("PRAGMA journal_mode = WAL")}));
    QCOMPARE(openPlanDatabase(QStringLiteral("test")), PlanDatabaseStatus::Open);
    QCOMPARE(pragmaValue(QStringLiteral("test"), "journal_mode").toString(), QStringLiteral("delete"));
    QCOMPARE(pragma(QStringLiteral("test"), "synchronous"), 3); // EXTRA: the folder is synced after each commit
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("test"), false));
    QVERIFY(q.exec(QStringLiteral("UPDATE Organization SET City = 'Leeds'")));
    // One affected row shows the write reached the single Organization row through the reopened
    // connection.
    QCOMPARE(q.numRowsAffected(), 1);
}

void TestPlanConnection::pathWithUriCharactersOpensThatFile()
{
    QTemporaryDir dir;
    // Characters a URI would otherwise read as a query, a fragment or an escape.
    const QString folder = dir.path() + QString::fromUtf8("/Plan 100% ready?#caf\u00e9/");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::copy(deliveredFile(), folder + QStringLiteral("crix2.mdb")));
    QFile::setPermissions(folder + QStringLiteral("crix2.mdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    test::ScriptedDialogs dialogs;
    // planDatabasePath joins the folder and the file name. The file must open even though the
    // folder holds ?, # and %.
    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), planDatabasePath(folder)), PlanDatabaseStatus::Open);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("test"), false));
    QVERIFY(q.exec(QStringLiteral("UPDATE Organization SET City = 'York'")));
    closePlanDatabase(QStringLiteral("test"));
    // The change went into that file, and nothing else appeared beside the folder.
    QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Only the folder is there, so no stray file was created under a name cut off at the ? or # of
    // the path.
    QCOMPARE(entries, QStringList{QString::fromUtf8("Plan 100% ready?#caf\u00e9")});
    QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
    check.setDatabaseName(folder + QStringLiteral("crix2.mdb"));
    QVERIFY(check.open());
    {
        QSqlQuery c(check);
        QVERIFY(c.exec(QStringLiteral("SELECT City FROM Organization")) && c.next());
        QCOMPARE(c.value(0).toString(), QStringLiteral("York"));
    }
    check.close();
    // The handle is released before removeDatabase, for the same reason as in makeSqlite.
    check = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

void TestPlanConnection::foreignFileIsRefusedAndUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<PlanDatabaseStatus>("status");
    QTest::addColumn<QString>("says");
    // All rows but the last are refused as not a plan database. A file of a newer version gets its
    // own status and wording.
    const auto refused = PlanDatabaseStatus::NotAPlanDatabase;
    const QString notPlan = QStringLiteral("is not a CRIX plan database");
    QTest::newRow("text file") << "text" << refused << notPlan;
    QTest::newRow("empty file") << "empty" << refused << notPlan;
    QTest::newRow("truncated plan database") << "truncated" << refused << notPlan;
    QTest::newRow("other SQLite database") << "other" << refused << notPlan;
    QTest::newRow("plan database lacking a table") << "lacking" << refused << notPlan;
    QTest::newRow("plan database of a newer version") << "newer" << PlanDatabaseStatus::TooNew
                                                      << QStringLiteral("was made by a newer version of CRIX");
}

void TestPlanConnection::foreignFileIsRefusedAndUntouched()
{
    QFETCH(QString, kind);
    QFETCH(PlanDatabaseStatus, status);
    QFETCH(QString, says);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/crix2.mdb");
    if (kind == QLatin1String("text")) {
        QVERIFY(writeFile(path, "Name,Telephone\r\nReception,555 0100\r\n"));
    } else if (kind == QLatin1String("empty")) {
        QVERIFY(writeFile(path, {}));
    } else if (kind == QLatin1String("truncated")) {
        QFile f(deliveredFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The first third of the delivered file keeps a valid header, but most of its pages are
        // gone.
        QVERIFY(writeFile(path, f.read(f.size() / 3)));
    } else if (kind == QLatin1String("other")) {
        QVERIFY(makeSqlite(path, {QStringLiteral("CREATE TABLE Contacts (Name TEXT)")}));
    } else if (kind == QLatin1String("newer")) {
        QVERIFY(!copyDelivered(dir).isEmpty());
        // The copy is marked one version above what this build knows.
        QVERIFY(makeSqlite(path, {QStringLiteral("PRAGMA user_version = %1").arg(planDatabaseVersion() + 1)}));
    } else {
        QVERIFY(!copyDelivered(dir).isEmpty());
        // The last data row, "lacking", takes this branch: a plan database with its Reports table
        // dropped.
        QVERIFY(makeSqlite(path, {QStringLiteral("DROP TABLE Reports")}));
    }
    // The hash is taken before opening, to prove the refusal wrote nothing.
    const QByteArray before = fileHash(path);
    test::ScriptedDialogs dialogs;

    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), path), status);

    QCOMPARE(dialogs.count(), 1);
    const MessageRecord& shown = dialogs.shown().first();
    QCOMPARE(shown.type, MsgType::Error);
    QCOMPARE(shown.buttons, int(mbOK | mbHelp));
    QCOMPARE(shown.helpContext, kHelpContext);
    QVERIFY2(shown.text.contains(path) && shown.text.contains(says), qPrintable(shown.text));
    QVERIFY(!QSqlDatabase::database(QStringLiteral("test"), false).isOpen());
    closePlanDatabase(QStringLiteral("test"));
    QCOMPARE(fileHash(path), before);
    // No journal or other file was left beside the refused one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("crix2.mdb")});
}

void TestPlanConnection::reopeningOnAMissingFileLeavesTheConnectionClosed()
{
    QTemporaryDir dir;
    const QString good = dir.path() + QStringLiteral("/crix2.mdb");
    QVERIFY(QFile::copy(deliveredFile(), good));
    QFile::setPermissions(good, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    test::ScriptedDialogs dialogs;
    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), good), PlanDatabaseStatus::Open);
    // Part T pointed the folder elsewhere: the old file must not stay in use.
    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), dir.path() + QStringLiteral("/gone/crix2.mdb")),
             PlanDatabaseStatus::Missing);
    QVERIFY(!QSqlDatabase::database(QStringLiteral("test"), false).isOpen());
    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), good), PlanDatabaseStatus::Open);
    QCOMPARE(pragma(QStringLiteral("test"), "foreign_keys"), 1);
    // The single dialog is the missing-file one; the two successful opens show none.
    QCOMPARE(dialogs.count(), 1);
}

void TestPlanConnection::installCopiesWhenNoFileIsThere()
{
    QTemporaryDir dir;
    // The installed copy is read-only, as under /usr/share.
    const QString source = dir.path() + QStringLiteral("/share/crix2.mdb");
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/share")));
    QVERIFY(QFile::copy(deliveredFile(), source));
    // The source is readable by everyone and writable by nobody.
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The target folder does not exist yet and has a space in its name. The install must create
    // it.
    const QString folder = dir.path() + QStringLiteral("/home/CRIX Data/");

    // An empty string means success; otherwise the text describes the failure.
    QCOMPARE(installDeliveredDatabase(folder, source), QString());

    QCOMPARE(fileHash(folder + QStringLiteral("crix2.mdb")), fileHash(source));
    // The copy is writable even though the source was read-only.
    QVERIFY(QFileInfo(folder + QStringLiteral("crix2.mdb")).isWritable());
    // Only the database is left in the folder, with no temporary file beside it.
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("crix2.mdb")});
    test::ScriptedDialogs dialogs;
    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), folder + QStringLiteral("crix2.mdb")), PlanDatabaseStatus::Open);

    // The one-argument form takes the delivered file from ProgramLocation.
    test::IsolatedSettings settings;
    settings.set({{QStringLiteral("ProgramLocation"), test::shareDir() + QStringLiteral("/")}});
    // deliveredDatabasePath appends "database/crix2.mdb" to ProgramLocation, which here ends in a
    // separator.
    QCOMPARE(deliveredDatabasePath(), test::shareDir() + QStringLiteral("/database/crix2.mdb"));
    const QString other = dir.path() + QStringLiteral("/other/");
    QCOMPARE(installDeliveredDatabase(other), QString());
    QCOMPARE(fileHash(other + QStringLiteral("crix2.mdb")), fileHash(deliveredFile()));
}

void TestPlanConnection::installNeverReplacesADatabase()
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/");
    QVERIFY(writeFile(folder + QStringLiteral("crix2.mdb"), "the user's plan"));
    // An existing file with unrelated content still counts as success, and its bytes are kept.
    QCOMPARE(installDeliveredDatabase(folder, deliveredFile()), QString());
    QFile f(folder + QStringLiteral("crix2.mdb"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("the user's plan"));
}

void TestPlanConnection::installReportsWhatWentWrong()
{
    QTemporaryDir dir;
    // No delivered file.
    const QString missingSource = dir.path() + QStringLiteral("/nowhere/crix2.mdb");
    QString error = installDeliveredDatabase(dir.path() + QStringLiteral("/a/"), missingSource);
    // When the source is missing, the error names the source path and nothing is created at the
    // target.
    QVERIFY2(error.contains(missingSource), qPrintable(error));
    QVERIFY(!QFileInfo::exists(dir.path() + QStringLiteral("/a/crix2.mdb")));

    // A folder where the database should be.
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/b/crix2.mdb")));
    error = installDeliveredDatabase(dir.path() + QStringLiteral("/b/"), deliveredFile());
    QVERIFY2(error.contains(dir.path() + QStringLiteral("/b/crix2.mdb")), qPrintable(error));

    // A target folder that cannot be written.
    const QString locked = dir.path() + QStringLiteral("/locked");
    QVERIFY(QDir().mkpath(locked));
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // Checked before installing: a user who can write the folder despite its permission bits must
    // get success, not an error.
    const bool canStillWrite = QFileInfo(locked).isWritable(); // running as root
    error = installDeliveredDatabase(locked + QStringLiteral("/"), deliveredFile());
    // Write permission is restored before asserting, so QTemporaryDir can delete the folder even
    // if the check below fails.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (canStillWrite)
        QCOMPARE(error, QString());
    else
        QVERIFY2(error.contains(locked), qPrintable(error));
    // No partial copy is left; the filter matches any name containing ".part".
    QCOMPARE(QDir(locked).entryList(QDir::Files).filter(QStringLiteral(".part")), QStringList());
}

// A transaction belongs to the connection it began on: that connection
// cannot be closed under it, and once it was closed and opened again the old
// object neither nests into nor undoes the new connection's work.
void TestPlanConnection::transactionsDoNotOutliveTheirConnection()
{
    QTemporaryDir dir;
    const QString path = copyDelivered(dir);
    test::ScriptedDialogs dialogs;
    const QString c = QStringLiteral("test");
    QCOMPARE(openPlanDatabaseFile(c, path), PlanDatabaseStatus::Open);
    {
        Transaction open(c);
        // While a transaction is open, closing or reopening its connection throws DatasetError and
        // leaves the connection open.
        QVERIFY_THROWS_EXCEPTION(DatasetError, closePlanDatabase(c));
        QVERIFY_THROWS_EXCEPTION(DatasetError, openPlanDatabaseFile(c, path));
        QVERIFY(QSqlDatabase::database(c, false).isOpen());
        QVERIFY(Transaction::active(c));
    }
    closePlanDatabase(c);

    QCOMPARE(openPlanDatabaseFile(c, path), PlanDatabaseStatus::Open);
    auto stale = std::make_unique<Transaction>(c);
    auto staleToCommit = std::make_unique<Transaction>(c);
    // The connection is closed through Qt directly, bypassing closePlanDatabase and its check for
    // open transactions.
    QSqlDatabase::database(c, false).close(); // closed behind the transactions' backs
    QCOMPARE(openPlanDatabaseFile(c, path), PlanDatabaseStatus::Open);
    // After the reopen, the two older Transaction objects are not counted as active on the new
    // connection.
    QVERIFY(!Transaction::active(c));

    Transaction fresh(c);
    QVERIFY(inTransaction(QSqlDatabase::database(c, false)));
    QCOMPARE(execOn(c, QStringLiteral("INSERT INTO Countries (Country) VALUES ('Atlantis')")), QString());
    // Committing the stale transaction throws rather than committing the fresh one's insert.
    QVERIFY_THROWS_EXCEPTION(DatasetError, staleToCommit->commit());
    staleToCommit.reset();
    stale->rollback();
    stale.reset();
    // Rolling back the other stale transaction did not end the fresh one, so the insert is still
    // pending.
    QVERIFY(inTransaction(QSqlDatabase::database(c, false)));
    fresh.commit();
    QVERIFY(!inTransaction(QSqlDatabase::database(c, false)));
    closePlanDatabase(c);
    // With the plan connection closed, the file is opened and closed once on a plain connection,
    // which must succeed.
    QVERIFY(makeSqlite(path, {}));
    QSqlDatabase check = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("check"));
    check.setDatabaseName(path);
    QVERIFY(check.open());
    {
        QSqlQuery q(check);
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM Countries WHERE Country = 'Atlantis'")) && q.next());
        // Exactly one Atlantis row shows the fresh commit reached the file.
        QCOMPARE(q.value(0).toInt(), 1);
    }
    check.close();
    check = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

// A file of the first delivered version (no user_version) is upgraded when
// it is opened: a copy of it as it was is kept beside it, the user's rows
// stay, and the program then reads its text sizes from the new table.
void TestPlanConnection::firstVersionIsUpgradedAfterACopy()
{
    QTemporaryDir dir;
    const QString path = copyDelivered(dir);
    QVERIFY(makeFirstVersion(path));
    const QByteArray before = fileHash(path);
    test::ScriptedDialogs dialogs;
    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), path), PlanDatabaseStatus::Open);
    // The upgrade runs without any dialog.
    QCOMPARE(dialogs.count(), 0);
    QCOMPARE(pragma(QStringLiteral("test"), "user_version"), planDatabaseVersion());
    QCOMPARE(pragma(QStringLiteral("test"), "foreign_keys"), 1);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("test"), false));
    QVERIFY(q.exec(QStringLiteral("SELECT Size FROM ColumnSizes WHERE TableName = 'KeyStaff' AND ColumnName = 'Initials'")) && q.next());
    // The size comes from the new ColumnSizes table, which makeFirstVersion had dropped.
    QCOMPARE(q.value(0).toInt(), 10);
    QVERIFY(q.exec(QStringLiteral("SELECT City FROM Organization")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Galway"));
    // The query is released so closePlanDatabase below finds no query still open on the
    // connection.
    q = QSqlQuery();
    const QString backup = dir.path() + QStringLiteral("/crix2-version0-backup.mdb");
    // The backup holds the file exactly as it was before opening.
    QCOMPARE(fileHash(backup), before);
    // Opening it again changes nothing more; a second upgrade of another
    // first-version file keeps the first copy and numbers its own.
    closePlanDatabase(QStringLiteral("test"));
    const QByteArray upgraded = fileHash(path);
    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), path), PlanDatabaseStatus::Open);
    closePlanDatabase(QStringLiteral("test"));
    // A file already at the current version is not changed by being opened again.
    QCOMPARE(fileHash(path), upgraded);
    // A version-0 backup already exists, so the next backup name for that version gets the suffix
    // -2.
    QCOMPARE(upgradeBackupPath(path, 0), dir.path() + QStringLiteral("/crix2-version0-backup-2.mdb"));
}

// The impact scale was turned round (1 is now the most severe): a file of
// the version before keeps what its user chose, and its ranking factors are
// worked out again on the new keys.
void TestPlanConnection::impactChoicesKeepTheirMeaning()
{
    QTemporaryDir dir;
    const QString path = copyDelivered(dir);
    // Every impact label is overwritten, so the check below shows the upgrade rewrites the labels
    // instead of keeping what the file held.
    QVERIFY(makeSqlite(path, {QStringLiteral("UPDATE Impact SET Impact = 'old ' || ImpactID"),
                              // id: survival time, impact, factor as the version before stored them
                              QStringLiteral("UPDATE BizFunctions SET Critical = -1, TimingID = 3, ImpactID = 9, OperationalImpact = 216 WHERE BizFunctionID = 1"),
                              QStringLiteral("UPDATE BizFunctions SET Critical = -1, TimingID = 1, ImpactID = 1, OperationalImpact = 1 WHERE BizFunctionID = 2"),
                              QStringLiteral("UPDATE BizFunctions SET Critical = -1, TimingID = 7, ImpactID = 5, OperationalImpact = 960 WHERE BizFunctionID = 3"),
                              QStringLiteral("UPDATE BizFunctions SET Critical = -1, TimingID = 0, ImpactID = 8, OperationalImpact = 0 WHERE BizFunctionID = 4"),
                              QStringLiteral("UPDATE BizFunctions SET Critical = -1, TimingID = 2, ImpactID = 12, OperationalImpact = 10000 WHERE BizFunctionID = 5"),
                              QStringLiteral("UPDATE BizFunctions SET Critical = 0, TimingID = 10000, ImpactID = 10000, OperationalImpact = 10000 WHERE BizFunctionID = 6"),
                              QStringLiteral("PRAGMA user_version = 1")}));
    test::ScriptedDialogs dialogs;
    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), path), PlanDatabaseStatus::Open);
    QCOMPARE(dialogs.count(), 0);
    QCOMPARE(pragma(QStringLiteral("test"), "user_version"), planDatabaseVersion());
    // A failed query gives an empty list, so the compare fails with the list shown instead of
    // stopping the test.
    auto column = [](const QString& sql) {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("test"), false));
        QStringList out;
        if (q.exec(sql))
            while (q.next())
                out << q.value(0).toString();
        return out;
    };
    // Impact k comes back as 10 - k and the factor follows it. Function 1 goes from impact 9,
    // factor 216, to impact 1, factor 24; function 2 goes from 1, factor 1, to 9, factor 9. Impact
    // 12 lies outside 1 to 9 and keeps its values, and function 6, not critical, is untouched.
    QCOMPARE(column(QStringLiteral("SELECT BizFunctionID || ':' || TimingID || '/' || ImpactID || '/' || OperationalImpact "
                                   "FROM BizFunctions WHERE BizFunctionID <= 6 ORDER BY BizFunctionID")),
             (QStringList{QStringLiteral("1:3/1/24"), QStringLiteral("2:1/9/9"), QStringLiteral("3:7/5/960"), QStringLiteral("4:0/2/0"),
                          QStringLiteral("5:2/12/10000"), QStringLiteral("6:10000/10000/10000")}));
    // The list reads from the most severe down, and the delivered file says the same.
    const QStringList impacts = column(QStringLiteral("SELECT Impact FROM Impact ORDER BY ImpactID"));
    QCOMPARE(impacts.size(), 9);
    QVERIFY2(impacts.first().startsWith(QLatin1String("1 - Critical")), qPrintable(impacts.first()));
    QVERIFY2(impacts.last().startsWith(QLatin1String("9 - Negligible")), qPrintable(impacts.last()));
    closePlanDatabase(QStringLiteral("test"));
    // A fresh copy of the delivered file, opened on the same connection name, must list the same
    // labels as the upgraded one.
    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), copyDelivered(dir, QStringLiteral("fresh.mdb"))), PlanDatabaseStatus::Open);
    QCOMPARE(column(QStringLiteral("SELECT Impact FROM Impact ORDER BY ImpactID")), impacts);
}

// A file that lost its version number (an SQL dump restored into a new file
// keeps the tables and rows but not user_version) is of the version its
// tables tell: the current one opens as it is, an older one is upgraded as
// usual; one that matches no known version is refused untouched, with a
// plain word, when it is opened.
void TestPlanConnection::fileWithoutItsVersionIsToldByItsTables_data()
{
    QTest::addColumn<QStringList>("make");
    QTest::addColumn<int>("status");
    // Empty means no backup may appear.
    QTest::addColumn<QString>("backup"); // the copy kept before an upgrade ("" none)
    const QString lost = QStringLiteral("PRAGMA user_version = 0");
    // Only the version is cleared. The tables read as version 2, so an upgrade runs and keeps a
    // version-2 backup.
    QTest::newRow("version 2 or later") << QStringList{lost} << int(PlanDatabaseStatus::Open)
                                        << "crix2-version2-backup.mdb";
    // The impact labels are set the way round that version 1 had them, and function 1 is given
    // impact 9, so the tables read as version 1.
    QTest::newRow("version 1") << QStringList{QStringLiteral("UPDATE Impact SET Impact = CASE ImpactID "
                                                             "WHEN 1 THEN '1 - Negligible: hardly noticed outside the team' "
                                                             "WHEN 9 THEN '9 - Critical: the organisation cannot operate' ELSE Impact END"),
                                              QStringLiteral("UPDATE BizFunctions SET Critical = -1, TimingID = 3, ImpactID = 9 WHERE BizFunctionID = 1"), lost}
                               << int(PlanDatabaseStatus::Open) << "crix2-version1-backup.mdb";
    // Labels that match neither layout leave no version to go by, so the file must be refused and
    // no backup made.
    QTest::newRow("no version tells") << QStringList{QStringLiteral("UPDATE Impact SET Impact = 'Impact ' || ImpactID"), lost}
                                      << int(PlanDatabaseStatus::UnknownVersion) << "";
}

void TestPlanConnection::fileWithoutItsVersionIsToldByItsTables()
{
    QFETCH(QStringList, make);
    QFETCH(int, status);
    QFETCH(QString, backup);
    QTemporaryDir dir;
    const QString path = copyDelivered(dir);
    // Every row also sets City, to check that the user's rows outlive the upgrade.
    QVERIFY(makeSqlite(path, make + QStringList{QStringLiteral("UPDATE Organization SET City = 'Galway'")}));
    const QByteArray before = fileHash(path);
    test::ScriptedDialogs dialogs;
    QCOMPARE(int(openPlanDatabaseFile(QStringLiteral("test"), path)), status);
    QStringList files = QDir(dir.path()).entryList(QDir::Files);
    files.removeAll(QStringLiteral("crix2.mdb"));
    // Besides the database itself, only the expected backup may be in the folder.
    QCOMPARE(files, backup.isEmpty() ? QStringList() : QStringList{backup});
    if (status == int(PlanDatabaseStatus::UnknownVersion)) {
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.shown().first().type, MsgType::Error);
        QCOMPARE(dialogs.shown().first().text, planDatabaseUnknownVersionText(path));
        QVERIFY(!QSqlDatabase::database(QStringLiteral("test"), false).isOpen());
        closePlanDatabase(QStringLiteral("test"));
        // A refused file is not written to at all.
        QCOMPARE(fileHash(path), before);
        return;
    }
    QCOMPARE(dialogs.count(), 0);
    QCOMPARE(pragma(QStringLiteral("test"), "user_version"), planDatabaseVersion());
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("test"), false));
    QVERIFY(q.exec(QStringLiteral("SELECT City FROM Organization")) && q.next());
    QCOMPARE(q.value(0).toString(), QStringLiteral("Galway"));
    QVERIFY(q.exec(QStringLiteral("SELECT Impact FROM Impact WHERE ImpactID = 1")) && q.next());
    // After any upgrade, impact 1 is the most severe.
    QVERIFY2(q.value(0).toString().startsWith(QLatin1String("1 - Critical")), qPrintable(q.value(0).toString()));
    if (backup.contains(QLatin1String("version1"))) {
        // The upgrade ran from version 1: the choice kept its meaning.
        QVERIFY(q.exec(QStringLiteral("SELECT ImpactID FROM BizFunctions WHERE BizFunctionID = 1")) && q.next());
        // The choice of impact 9 under version 1 became impact 1 on the new scale.
        QCOMPARE(q.value(0).toInt(), 1);
    }
}

// The first delivered primary and secondary sites carried guidance as their
// description, which the plan printed as the site's own. An upgraded plan
// loses it where it is still the delivered text, and only there; the
// delivered file has none.
void TestPlanConnection::deliveredGuidanceLeavesTheSites()
{
    // The script that seeded the first sites supplies the exact texts an upgrade must recognise.
    QFile first(test::sourceDir() + QStringLiteral("/resources/database/070_reserve_sites.sql"));
    QVERIFY(first.open(QIODevice::ReadOnly));
    QStringList delivered;
    // Captures each single-quoted SQL string that starts with {\rtf1. Inside it, '' is an escaped
    // quote, which the next line turns back into one quote.
    const QRegularExpression quoted(QStringLiteral("'(\\{\\\\rtf1(?:[^']|'')*)'"));
    for (auto it = quoted.globalMatch(QString::fromUtf8(first.readAll())); it.hasNext();)
        delivered << it.next().captured(1).replace(QStringLiteral("''"), QStringLiteral("'"));
    // The script must hold exactly two such texts, one for each delivered site.
    QCOMPARE(delivered.size(), 2);
    QVERIFY(delivered[0].contains(QLatin1String("who opens it")));

    QTemporaryDir dir;
    const QString path = copyDelivered(dir);
    // The delivered text with a sentence added no longer equals it, so an upgrade must keep it.
    const QString changed = delivered[1] + QStringLiteral(" Ours is the print shop in Harrogate.");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.prepare(QStringLiteral("UPDATE ReserveSites SET Description = ? WHERE ReserveSiteID = ?")));
        for (const auto& [text, id] : {std::pair{delivered[0], 4}, std::pair{changed, 5}}) {
            q.addBindValue(text);
            q.addBindValue(id);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        // Site 6 is a user's own site holding the delivered text word for word.
        QVERIFY(q.prepare(QStringLiteral("INSERT INTO ReserveSites (ReserveSiteID, ReserveSite, Description) VALUES (6, 'Home office', ?)")));
        q.addBindValue(delivered[0]);
        QVERIFY(q.exec());
        // Version 2 makes the upgrade steps after it run on this file.
        QVERIFY(q.exec(QStringLiteral("PRAGMA user_version = 2")));
        q = QSqlQuery();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
    test::ScriptedDialogs dialogs;
    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), path), PlanDatabaseStatus::Open);
    QCOMPARE(dialogs.count(), 0);
    QCOMPARE(pragma(QStringLiteral("test"), "user_version"), planDatabaseVersion());
    auto descriptions = [] {
        QSqlQuery q(QSqlDatabase::database(QStringLiteral("test"), false));
        QVariantList out;
        if (q.exec(QStringLiteral("SELECT Description FROM ReserveSites WHERE ReserveSiteID IN (4, 5, 6) ORDER BY ReserveSiteID")))
            while (q.next())
                out << q.value(0);
        return out;
    };
    const QVariantList upgraded = descriptions();
    QCOMPARE(upgraded.size(), 3);
    // Site 4 still held the delivered text, so its description was cleared to NULL.
    QVERIFY(upgraded[0].isNull());
    QCOMPARE(upgraded[1].toString(), changed);
    QCOMPARE(upgraded[2].toString(), delivered[0]); // the user's own site keeps what they put there
    closePlanDatabase(QStringLiteral("test"));
    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), copyDelivered(dir, QStringLiteral("fresh.mdb"))), PlanDatabaseStatus::Open);
    const QVariantList fresh = descriptions();
    // The delivered file has only the two delivered sites among ids 4 to 6, both with no
    // description.
    QCOMPARE(fresh.size(), 2);
    QVERIFY(fresh[0].isNull() && fresh[1].isNull());
}

// An upgrade that fails part of the way is undone entirely: the file is as it
// was, its copy is kept, and the user is told where the copy is.
void TestPlanConnection::failedUpgradeLeavesTheFileAsItWas_data()
{
    QTest::addColumn<QString>("step");
    // The statements before the bad INSERT succeed; the table, the row and the City change must
    // all be undone with it.
    QTest::newRow("a statement fails half-way")
        << "CREATE TABLE ColumnSizes (TableName TEXT, ColumnName TEXT, Size INTEGER);"
           "INSERT INTO ColumnSizes VALUES ('KeyStaff', 'Initials', 10);"
           "UPDATE Organization SET City = 'Cork';"
           "INSERT INTO NoSuchTable VALUES (1);"
           "PRAGMA user_version = 1;";
    // Every statement succeeds, but user_version is never set, which must count as failure.
    QTest::newRow("the step forgets its version")
        << "CREATE TABLE ColumnSizes (TableName TEXT, ColumnName TEXT, Size INTEGER); UPDATE Organization SET City = 'Cork';";
    // The link row points at key 999, which has no record. The upgrade must fail on it, since
    // foreign keys are on.
    QTest::newRow("the step leaves rows pointing nowhere")
        << "CREATE TABLE ColumnSizes (TableName TEXT, ColumnName TEXT, Size INTEGER);"
           "INSERT INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) VALUES (999, 999);"
           "PRAGMA user_version = 1;";
}

void TestPlanConnection::failedUpgradeLeavesTheFileAsItWas()
{
    QFETCH(QString, step);
    QTemporaryDir dir;
    const QString path = copyDelivered(dir);
    QVERIFY(makeFirstVersion(path));
    const QByteArray before = fileHash(path);
    // The upgrade now has only this data row's step, so it fails in the way the row describes.
    setPlanDatabaseMigrationsForTesting({{1, step}});
    test::ScriptedDialogs dialogs;
    const PlanDatabaseStatus status = openPlanDatabaseFile(QStringLiteral("test"), path);
    // The program's own steps are restored before any assertion, so a failed compare cannot leave
    // the test step in place for later tests.
    setPlanDatabaseMigrationsForTesting({});
    QCOMPARE(status, PlanDatabaseStatus::UpgradeFailed);
    QVERIFY(!QSqlDatabase::database(QStringLiteral("test"), false).isOpen());
    closePlanDatabase(QStringLiteral("test"));
    QCOMPARE(fileHash(path), before);
    const QString backup = dir.path() + QStringLiteral("/crix2-version0-backup.mdb");
    QCOMPARE(fileHash(backup), before);
    // Only the file and its backup are there: no journal and no second copy.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), (QStringList{QStringLiteral("crix2-version0-backup.mdb"), QStringLiteral("crix2.mdb")}));
    QCOMPARE(dialogs.count(), 1);
    QCOMPARE(dialogs.shown().first().type, MsgType::Error);
    QVERIFY2(dialogs.shown().first().text.contains(backup) && dialogs.shown().first().text.contains(QLatin1String("left exactly as it was")),
             qPrintable(dialogs.shown().first().text));
    // With the program's own steps the same file then upgrades.
    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), path), PlanDatabaseStatus::Open);
    QCOMPARE(pragma(QStringLiteral("test"), "user_version"), planDatabaseVersion());
}

// A file that cannot be written (or whose folder cannot hold the journal) is
// opened for reading, the user is told once, nothing can be changed; once it
// can be written again the next opening writes as usual.
void TestPlanConnection::writeProtectedDatabaseOpensReadOnly_data()
{
    // When true the folder is protected, so no journal can be created beside the file even though
    // the file itself is writable.
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("firstVersion");
    QTest::newRow("file") << false << false;
    QTest::newRow("folder") << true << false;
    // A protected first-version file is read without being upgraded, since nothing can be written.
    QTest::newRow("file of the first version: read as it is") << false << true;
}

void TestPlanConnection::writeProtectedDatabaseOpensReadOnly()
{
    QFETCH(bool, folder);
    QFETCH(bool, firstVersion);
    QTemporaryDir dir;
    const QString path = copyDelivered(dir);
    if (firstVersion)
        QVERIFY(makeFirstVersion(path));
    const QByteArray before = fileHash(path);
    // Held through a pointer so the protection can be lifted midway through the test.
    auto protect = std::make_unique<test::WriteProtect>(folder ? dir.path() : path);
    if (!protect->isProtected())
        QSKIP("this file system cannot write-protect a file here");
    QVERIFY(!planDatabaseWritable(path));
    test::ScriptedDialogs dialogs;
    const QString c = QStringLiteral("test");
    QCOMPARE(openPlanDatabaseFile(c, path), PlanDatabaseStatus::ReadOnly);
    QCOMPARE(dialogs.count(), 1);
    QCOMPARE(dialogs.shown().first().text, readOnlyText(path));
    // A warning, not an error, because the plan can still be read.
    QCOMPARE(dialogs.shown().first().type, MsgType::Warning);
    QVERIFY(isReadOnlyConnection(QSqlDatabase::database(c, false)));
    QSqlQuery q(QSqlDatabase::database(c, false));
    QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM Countries")) && q.next());
    // More than a hundred countries shows that real data is readable.
    QVERIFY(q.value(0).toInt() > 100);
    QVERIFY(!q.exec(QStringLiteral("UPDATE Organization SET City = 'Leeds'")));
    // The query is released before closePlanDatabase below.
    q = QSqlQuery();
    // Told once, however often it is opened meanwhile.
    QCOMPARE(openPlanDatabaseFile(c, path), PlanDatabaseStatus::ReadOnly);
    QCOMPARE(dialogs.count(), 1);
    closePlanDatabase(c);
    protect.reset();
    // Nothing was written while protected, not even the upgrade of a first-version file.
    QCOMPARE(fileHash(path), before);

    QCOMPARE(openPlanDatabaseFile(c, path), PlanDatabaseStatus::Open);
    QCOMPARE(execOn(c, QStringLiteral("UPDATE Organization SET City = 'Leeds'")), QString());
    // Once the file is writable again, a first-version file is upgraded on this opening.
    QCOMPARE(pragma(c, "user_version"), planDatabaseVersion());
    closePlanDatabase(c);
    // Protected again later: told again.
    test::WriteProtect again(path);
    QCOMPARE(openPlanDatabaseFile(c, path), PlanDatabaseStatus::ReadOnly);
    // The second protection brings a second warning, because an opening while writable came in
    // between.
    QCOMPARE(dialogs.count(), 2);
}

// The generated main runs every private slot of TestPlanConnection, including the two defined
// below.
QTEST_MAIN(TestPlanConnection)
#include "tst_planconnection.moc"

// Another program writing to the file while it is opened: the user reads
// that it is in use (never that it is damaged), may retry as often as it
// takes, and the retry after the other program is done opens the file.
void TestPlanConnection::busyDatabaseIsToldAsBusyWithRetry()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/crix2.mdb");
    QVERIFY(QFile::copy(deliveredFile(), path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short busy timeout makes each attempt give up quickly instead of waiting long on the lock.
    setPlanDatabaseBusyTimeoutForTesting(100);
    const QByteArray before = fileHash(path);
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        other.setDatabaseName(path);
        QVERIFY(other.open());
        // The other connection holds an exclusive lock, so every open attempt finds the file busy.
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QList<MessageRecord> shown;
        bool cancel = false;
        // Answers Retry to every dialog, or Cancel once cancel is set. On the third dialog the
        // other connection rolls back first, so the retry that follows finds the file free.
        setMessageHandler([&](const MessageRecord& m) {
            shown << m;
            if (cancel)
                return MsgResult::Cancel;
            if (shown.size() == 3)
                QSqlQuery(QSqlDatabase::database(QStringLiteral("other"), false)).exec(QStringLiteral("ROLLBACK"));
            return MsgResult::Retry;
        });
        QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), path), PlanDatabaseStatus::Open);
        // Three dialogs: two retries that hit the lock, then the one that released it, after which
        // the retry opens.
        QCOMPARE(shown.size(), 3);
        for (const MessageRecord& m : shown) {
            QCOMPARE(m.text, planDatabaseBusyText(path));
            QVERIFY(m.buttons & mbRetry);
            QVERIFY(!m.text.contains(QLatin1String("damaged")));
        }
        // Cancelled: nothing is opened and nothing was changed.
        closePlanDatabase(QStringLiteral("test"));
        // The lock is taken again for the cancel case.
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        shown.clear();
        cancel = true;
        QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), path), PlanDatabaseStatus::Busy);
        // Cancelling at the first dialog returns Busy with no further attempt.
        QCOMPARE(shown.size(), 1);
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("ROLLBACK")));
        other.close();
        clearMessageHandler();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other"));
    // The busy timeout is set back so later tests are not affected.
    setPlanDatabaseBusyTimeoutForTesting(0);
    // Neither the retries nor the cancel wrote to the file.
    QCOMPARE(fileHash(path), before);
}

// A damaged table page is found when the file is opened, told as damage
// with what to do, summed up in one sentence, the whole report in the log.
void TestPlanConnection::damagedDatabaseIsToldAsDamaged()
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/crix2.mdb");
    QVERIFY(QFile::copy(deliveredFile(), path));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.seek(f.size() / 2);
        // Overwrites three 4096-byte blocks in the middle of the file with one repeated byte,
        // damaging pages there while leaving the header intact.
        QVERIFY(f.write(QByteArray(3 * 4096, '\x5a')) == 3 * 4096);
    }
    const QByteArray before = fileHash(path);
    QStringList logged;
    // Collects every text sent to the data problem log during the opening.
    setDataProblemLog([&](const QString& text) { logged << text; });
    test::ScriptedDialogs dialogs;
    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), path), PlanDatabaseStatus::Damaged);
    // The log handler is cleared before any assertion, so a failed compare cannot leave the
    // capture in place.
    setDataProblemLog({});
    QCOMPARE(dialogs.count(), 1);
    const MessageRecord m = dialogs.shown().first();
    QCOMPARE(m.type, MsgType::Error);
    QVERIFY2(m.text.startsWith(QStringLiteral("The plan database:\r") + path + QStringLiteral("\ris damaged: SQLite's check found ")),
             qPrintable(m.text));
    QVERIFY(m.text.contains(QLatin1String("restore your most recent backup")));
    QVERIFY2(m.text.count(QLatin1Char('\r')) <= 4, qPrintable(m.text)); // one sentence, not the report
    // The full report goes to the log exactly once and names the file.
    QCOMPARE(logged.size(), 1);
    QVERIFY(logged.first().contains(path));
    QVERIFY(!QSqlDatabase::database(QStringLiteral("test"), false).isOpen());
    // Checking for damage did not write to the file.
    QCOMPARE(fileHash(path), before);
}
