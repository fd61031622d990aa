// The connection rule every window uses to reach the plan database, and the
// first-start copy of the delivered file.

#include "TestSupport.h"
#include "database/PlanDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace crix;

namespace {

const int kHelpContext = 112;

QString deliveredFile()
{
    return test::shareDir() + QStringLiteral("/database/crix2.mdb");
}

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

QString missingText(const QString& path)
{
    return QStringLiteral("CRIX cannot find the database file:\r") + path
           + QStringLiteral("\rPlease go to Part T - File Locations and set the correct database folder.");
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// A database made by the sqlite3 library that is not a plan database.
bool makeSqlite(const QString& path, const QStringList& statements)
{
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("maker"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString& s : statements)
            ok = ok && QSqlQuery(db).exec(s);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("maker"));
    return ok;
}

int pragma(const QString& connection, const char* name)
{
    QSqlQuery q(QSqlDatabase::database(connection, false));
    if (!q.exec(QStringLiteral("PRAGMA ") + QLatin1String(name)) || !q.next())
        return -1;
    return q.value(0).toInt();
}

} // namespace

class TestPlanConnection : public QObject {
    Q_OBJECT

private slots:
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
};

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
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(QSqlDatabase::contains(QStringLiteral("test")));
    QVERIFY(!QSqlDatabase::database(QStringLiteral("test"), false).isOpen());
    // The datasets that use the connection fail, rather than find another database.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("test"), false));
    QVERIFY(!q.exec(QStringLiteral("SELECT * FROM Organization")));
    QVERIFY(!QFileInfo::exists(path));
}

void TestPlanConnection::emptyLocationIsReportedMissing()
{
    QTemporaryDir dir;
    test::IsolatedSettings settings;
    const QString oldCwd = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    test::ScriptedDialogs dialogs;
    const PlanDatabaseStatus status = openPlanDatabase(QStringLiteral("test"));
    QDir::setCurrent(oldCwd);
    QCOMPARE(status, PlanDatabaseStatus::Missing);
    QCOMPARE(dialogs.count(), 1);
    QCOMPARE(dialogs.shown().first().text, missingText(QStringLiteral("crix2.mdb")));
    QVERIFY(QDir(dir.path()).isEmpty());
}

void TestPlanConnection::goodFileOpensWithForeignKeys()
{
    QTemporaryDir dir;
    test::IsolatedSettings settings;
    QVERIFY(QFile::copy(deliveredFile(), dir.path() + QStringLiteral("/crix2.mdb")));
    QFile::setPermissions(dir.path() + QStringLiteral("/crix2.mdb"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    settings.set({{QStringLiteral("DatabaseLocation"), dir.path() + QStringLiteral("/")}});
    test::ScriptedDialogs dialogs;

    QCOMPARE(openPlanDatabase(QStringLiteral("test")), PlanDatabaseStatus::Open);
    QCOMPARE(dialogs.count(), 0);
    QCOMPARE(pragma(QStringLiteral("test"), "foreign_keys"), 1);
    QCOMPARE(pragma(QStringLiteral("test"), "busy_timeout"), 5000);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("test"), false));
    QVERIFY(q.exec(QStringLiteral("UPDATE Organization SET City = 'Leeds'")));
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
    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), planDatabasePath(folder)), PlanDatabaseStatus::Open);
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("test"), false));
    QVERIFY(q.exec(QStringLiteral("UPDATE Organization SET City = 'York'")));
    closePlanDatabase(QStringLiteral("test"));
    // The change went into that file, and nothing else appeared beside the folder.
    QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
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
    check = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("check"));
}

void TestPlanConnection::foreignFileIsRefusedAndUntouched_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("text file") << "text";
    QTest::newRow("empty file") << "empty";
    QTest::newRow("truncated plan database") << "truncated";
    QTest::newRow("other SQLite database") << "other";
    QTest::newRow("plan database lacking a table") << "lacking";
}

void TestPlanConnection::foreignFileIsRefusedAndUntouched()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/crix2.mdb");
    if (kind == QLatin1String("text")) {
        QVERIFY(writeFile(path, "Name,Telephone\r\nReception,555 0100\r\n"));
    } else if (kind == QLatin1String("empty")) {
        QVERIFY(writeFile(path, {}));
    } else if (kind == QLatin1String("truncated")) {
        QFile f(deliveredFile());
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(writeFile(path, f.read(f.size() / 3)));
    } else if (kind == QLatin1String("other")) {
        QVERIFY(makeSqlite(path, {QStringLiteral("CREATE TABLE Contacts (Name TEXT)")}));
    } else {
        QVERIFY(QFile::copy(deliveredFile(), path));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QVERIFY(makeSqlite(path, {QStringLiteral("DROP TABLE Reports")}));
    }
    const QByteArray before = fileHash(path);
    test::ScriptedDialogs dialogs;

    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), path), PlanDatabaseStatus::NotAPlanDatabase);

    QCOMPARE(dialogs.count(), 1);
    const MessageRecord& shown = dialogs.shown().first();
    QCOMPARE(shown.type, MsgType::Error);
    QCOMPARE(shown.buttons, int(mbOK | mbHelp));
    QCOMPARE(shown.helpContext, kHelpContext);
    QVERIFY2(shown.text.contains(path) && shown.text.contains(QLatin1String("is not a CRIX plan database")),
             qPrintable(shown.text));
    QVERIFY(!QSqlDatabase::database(QStringLiteral("test"), false).isOpen());
    closePlanDatabase(QStringLiteral("test"));
    QCOMPARE(fileHash(path), before);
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
    QCOMPARE(dialogs.count(), 1);
}

void TestPlanConnection::installCopiesWhenNoFileIsThere()
{
    QTemporaryDir dir;
    // The installed copy is read-only, as under /usr/share.
    const QString source = dir.path() + QStringLiteral("/share/crix2.mdb");
    QVERIFY(QDir().mkpath(dir.path() + QStringLiteral("/share")));
    QVERIFY(QFile::copy(deliveredFile(), source));
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    const QString folder = dir.path() + QStringLiteral("/home/CRIX Data/");

    QCOMPARE(installDeliveredDatabase(folder, source), QString());

    QCOMPARE(fileHash(folder + QStringLiteral("crix2.mdb")), fileHash(source));
    QVERIFY(QFileInfo(folder + QStringLiteral("crix2.mdb")).isWritable());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{QStringLiteral("crix2.mdb")});
    test::ScriptedDialogs dialogs;
    QCOMPARE(openPlanDatabaseFile(QStringLiteral("test"), folder + QStringLiteral("crix2.mdb")), PlanDatabaseStatus::Open);

    // The one-argument form takes the delivered file from ProgramLocation.
    test::IsolatedSettings settings;
    settings.set({{QStringLiteral("ProgramLocation"), test::shareDir() + QStringLiteral("/")}});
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
    const bool canStillWrite = QFileInfo(locked).isWritable(); // running as root
    error = installDeliveredDatabase(locked + QStringLiteral("/"), deliveredFile());
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (canStillWrite)
        QCOMPARE(error, QString());
    else
        QVERIFY2(error.contains(locked), qPrintable(error));
    QCOMPARE(QDir(locked).entryList(QDir::Files).filter(QStringLiteral(".part")), QStringList());
}

QTEST_MAIN(TestPlanConnection)
#include "tst_planconnection.moc"
