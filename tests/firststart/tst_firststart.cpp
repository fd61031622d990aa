// The first start: missing settings come from the defaults file, existing ones
// stay, the folders and the plan database are put in place, and a folder that
// cannot be made is reported while the rest goes on.

#include "TestSupport.h"
#include "firststart/FirstStart.h"
#include "settings/SettingKeys.h"
#include "settings/Settings.h"
#include "settings/UserNotices.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

using namespace crix;

class TestFirstStart : public QObject {
    Q_OBJECT
private:
    static QString program() { return test::shareDir() + QLatin1Char('/'); }
    static QStringList defaultKeys()
    {
        QStringList keys;
        for (const SettingDef& def : allSettings())
            keys << def.name();
        return keys;
    }

private slots:
    void emptySettingsAreFilledCompletely()
    {
        test::IsolatedSettings iso;
        QTemporaryDir data;
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        const FirstStartResult r = FirstStart::run(program());
        QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems.join(QLatin1Char('\n'))));
        Settings s;
        for (const QString& key : defaultKeys())
            QVERIFY2(s.valueExists(key), qPrintable(key));
        // The Boolean and integer settings read without errors.
        for (const char* key : {"SaveMenuLocation", "AutoEdit", "FullCheck", "ShowHint", "PartNo", "Menu1", "Menu2",
                                "Menu3", "Menu4", "Menu5", "Dictionary", "NumLogSheets", "Play", "PaperSize",
                                "Orientation", "PaperSource", "PrinterIndex", "DVCountry"})
            s.readInteger(QLatin1String(key));
        QCOMPARE(s.readString(QStringLiteral("ProgramLocation")), program());
        const QString db = s.readString(QStringLiteral("DatabaseLocation"));
        QVERIFY(db.endsWith(QLatin1Char('/')));
        QVERIFY(QFile::exists(db + QStringLiteral("crix2.mdb")));
        QVERIFY(QDir(s.readString(QStringLiteral("BackupLocation"))).exists());
        QVERIFY(!s.readString(QStringLiteral("BackupLocation")).endsWith(QLatin1Char('/')));
        QVERIFY(QDir(s.readString(QStringLiteral("ReportLocation"))).exists());
        QVERIFY(s.readInteger(QStringLiteral("DVCountry")) > 0);
        QVERIFY(!s.readString(QStringLiteral("ProgramLocation")).contains(QLatin1String("${")));
    }

    // Every default folder the user may be asked about is there after the
    // first start, the update folder (in the home folder) too.
    void theDefaultFoldersAreCreated()
    {
        test::IsolatedSettings iso;
        QTemporaryDir data;
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        qputenv("HOME", home.path().toUtf8());
        const FirstStartResult r = FirstStart::run(program());
        qputenv("HOME", oldHome);
        QVERIFY2(r.problems.isEmpty(), qPrintable(r.problems.join(QLatin1Char('\n'))));
        Settings s;
        QCOMPARE(s.value(setting::UpdateLocation), home.path() + QStringLiteral("/Downloads/"));
        for (const auto& key : {setting::UpdateLocation, setting::DatabaseLocation, setting::ReportLocation,
                                setting::BackupLocation})
            QVERIFY2(QFileInfo(s.value(key)).isDir(), qPrintable(key.name()));
    }

    void existingValuesAreKept()
    {
        test::IsolatedSettings iso;
        QTemporaryDir data;
        iso.set({{QStringLiteral("AutoEdit"), 1},
                 {QStringLiteral("Menu2"), 2408},
                 {QStringLiteral("DatabaseLocation"), data.path() + QStringLiteral("/db/")},
                 {QStringLiteral("Organization"), QStringLiteral("Smith & Sons Ltd")}});
        // An existing database is never replaced.
        QDir().mkpath(data.path() + QStringLiteral("/db"));
        QFile own(data.path() + QStringLiteral("/db/crix2.mdb"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("mine");
        own.close();
        const FirstStartResult first = FirstStart::run(program());
        QVERIFY(!first.filled.contains(QStringLiteral("AutoEdit")));
        const FirstStartResult second = FirstStart::run(program());
        QVERIFY(second.filled.isEmpty());
        Settings s;
        QCOMPARE(s.readInteger(QStringLiteral("AutoEdit")), 1);
        QCOMPARE(s.readInteger(QStringLiteral("Menu2")), 2408);
        QCOMPARE(s.readString(QStringLiteral("Organization")), QStringLiteral("Smith & Sons Ltd"));
        QVERIFY(own.open(QIODevice::ReadOnly));
        QCOMPARE(own.readAll(), QByteArray("mine"));
    }

    // A program that was moved, rebuilt elsewhere or installed again: the
    // program's folder is the running program's, and the narration folder
    // follows it where it was left at its default; a folder the user chose
    // stays. A stored folder is kept only when it has the program's files
    // and the running program's folder has not.
    void theProgramFolderFollowsTheProgram_data()
    {
        QTest::addColumn<QString>("stored");   // ProgramLocation before; "other" is a copy of the program
        QTest::addColumn<QString>("mp3");      // MP3Location before; "=" the default under stored
        QTest::addColumn<bool>("running");     // the running program's folder has its files
        QTest::addColumn<bool>("follows");     // both settings end up at the running program's folder
        QTest::newRow("old folder gone") << QStringLiteral("/nonexistent/crix-old/share/crix/") << QStringLiteral("=") << true << true;
        QTest::newRow("old folder without its last /") << QStringLiteral("/nonexistent/crix-old/share/crix") << QStringLiteral("/nonexistent/crix-old/share/crix/mp3") << true << true;
        QTest::newRow("another copy of the program") << QStringLiteral("other") << QStringLiteral("=") << true << true;
        QTest::newRow("narration folder of the user's own") << QStringLiteral("/nonexistent/crix-old/share/crix/") << QStringLiteral("/srv/narration/") << true << true;
        QTest::newRow("running program without its files") << QStringLiteral("other") << QStringLiteral("=") << false << false;
        QTest::newRow("nothing stored") << QString() << QString() << true << true;
    }
    void theProgramFolderFollowsTheProgram()
    {
        QFETCH(QString, stored);
        QFETCH(QString, mp3);
        QFETCH(bool, running);
        QFETCH(bool, follows);
        test::IsolatedSettings iso;
        QTemporaryDir folders;
        qputenv("XDG_DATA_HOME", (folders.path() + QStringLiteral("/data")).toUtf8());
        if (stored == QLatin1String("other")) {
            stored = folders.path() + QStringLiteral("/other/");
            QVERIFY(QDir().mkpath(stored + QStringLiteral("help")));
            QVERIFY(QDir().mkpath(stored + QStringLiteral("database")));
            QVERIFY(QFile::copy(program() + QStringLiteral("database/crix2.mdb"), stored + QStringLiteral("database/crix2.mdb")));
        }
        if (mp3 == QLatin1String("="))
            mp3 = stored + QStringLiteral("mp3/");
        QMap<QString, QVariant> values;
        if (!stored.isEmpty())
            values.insert(QStringLiteral("ProgramLocation"), stored);
        if (!mp3.isEmpty())
            values.insert(QStringLiteral("MP3Location"), mp3);
        iso.set(values);
        const QString runningFolder = running ? program() : folders.path() + QStringLiteral("/bare/");
        QVERIFY(FirstStart::holdsProgramFiles(program()));
        QVERIFY(!FirstStart::holdsProgramFiles(folders.path() + QStringLiteral("/bare/")));
        const FirstStartResult r = FirstStart::run(runningFolder);
        Settings s;
        const bool usersOwn = mp3.startsWith(QLatin1String("/srv/"));
        QCOMPARE(s.value(setting::ProgramLocation), follows ? runningFolder : stored);
        QCOMPARE(s.value(setting::MP3Location), usersOwn ? mp3 : follows ? runningFolder + QStringLiteral("mp3/") : mp3);
        if (follows && !stored.isEmpty())
            QCOMPARE(r.moved, usersOwn ? QStringList{"ProgramLocation"} : (QStringList{"ProgramLocation", "MP3Location"}));
        // The next start finds nothing to move.
        QVERIFY(FirstStart::run(runningFolder).moved.isEmpty());
    }

    void aFolderThatCannotBeMadeIsReportedAndTheRestGoesOn()
    {
        test::IsolatedSettings iso;
        QTemporaryDir data;
        QFile blocker(data.path() + QStringLiteral("/file"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        iso.set({{QStringLiteral("DatabaseLocation"), blocker.fileName() + QStringLiteral("/db/")},
                 {QStringLiteral("ReportLocation"), data.path() + QStringLiteral("/reports/")}});
        const FirstStartResult r = FirstStart::run(program());
        QVERIFY(!r.problems.isEmpty());
        QVERIFY(r.problems.first().contains(blocker.fileName()));
        QVERIFY(QDir(data.path() + QStringLiteral("/reports")).exists());
        QVERIFY(Settings().valueExists(QStringLiteral("Menu5")));
    }

    // Settings that cannot be saved (a read-only folder at the first start,
    // a damaged file): the program runs on its defaults in memory, says so
    // once, and still makes the folders and the plan database.
    void settingsThatCannotBeSavedRunInMemory_data()
    {
        QTest::addColumn<int>("kind"); // 0 folder cannot be made, 1 write fails, 2 a folder at the file's name
        QTest::newRow("settings folder cannot be made") << 0;
        QTest::newRow("file cannot be written") << 1;
        QTest::newRow("file cannot be read") << 2;
    }
    void settingsThatCannotBeSavedRunInMemory()
    {
        QFETCH(int, kind);
        test::IsolatedSettings iso;
        QTemporaryDir data;
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        const QString configFolder = QFileInfo(iso.fileName()).absolutePath();
        if (kind == 0) {
            QFile blocker(configFolder); // a file where the folder would be
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else if (kind == 2) {
            QVERIFY(QDir().mkpath(iso.fileName()));
        }
        Settings::setWriteFailureForTesting(kind == 1);
        const FirstStartResult r = FirstStart::run(program());
        const FirstStartResult again = FirstStart::run(program());
        Settings::setWriteFailureForTesting(false);

        QCOMPARE(r.problems.size(), 1);
        QVERIFY(r.problems.first().contains(iso.fileName()));
        QCOMPARE(UserNotices::take().size(), 1); // said once, for both runs
        QCOMPARE(r.filled.size(), int(allSettings().size()));
        QVERIFY(again.filled.isEmpty()); // the values live on in memory
        Settings s;
        QCOMPARE(s.value(setting::PartNo), 1);
        QVERIFY(QFile::exists(s.value(setting::DatabaseLocation) + QStringLiteral("crix2.mdb")));
        QVERIFY(QDir(s.value(setting::ReportLocation)).exists());
        QVERIFY(!QFileInfo(iso.fileName()).isFile());
    }
};

QTEST_MAIN(TestFirstStart)
#include "tst_firststart.moc"
