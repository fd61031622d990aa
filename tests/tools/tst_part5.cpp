// The tools window: preferences and file locations, compact, backup and
// restore from the window, the pick-list editors, the version list and the
// keyboard, on a real plan database in a temporary folder.

#include "HotJournal.h"
#include "TestSupport.h"
#include "WriteProtect.h"
#include "PickListEditor.h"
#include "PickLists.h"
#include "ToolsSeams.h"
#include "ToolsTexts.h"
#include "VersionList.h"
#include "uPart5.h"
#include "uCommon2.h"

#include "core/MessageDlg.h"
#include "richviews/RichView.h"

#include "data/Dataset.h"
#include "database/DatabaseFiles.h"
#include "database/PlanDatabase.h"
#include "settings/Settings.h"
#include "spelling/Dictionaries.h"

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <sys/mount.h>

#include <memory>

using namespace crix;

namespace {

QString scalar(const QString& sql)
{
    // The false argument fetches the window's connection without opening it. A closed connection
    // then makes the query fail.
    QSqlQuery q(QSqlDatabase::database(TfrmPart5::connectionName(), false));
    if (!q.exec(sql) || !q.next())
        return QStringLiteral("<none>");
    return q.value(0).toString();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // True only when every byte was written. An existing file is truncated first.
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

QByteArray fileHash(const QString& path)
{
    QFile f(path);
    // The SHA-256 of the whole file, or an empty array when it cannot be read; callers treat an
    // empty array as having nothing to compare.
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Another program's own connection to the file (not the program's lock):
// it holds a read or a write lock for as long as it lives.
struct OtherProgram {
    OtherProgram(const QString& path, const QString& begin)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name());
        db.setDatabaseName(path);
        // ok holds only when the file opens, the transaction begins and a read runs. In SQLite a
        // plain BEGIN takes no lock until the first read, so the SELECT is what makes the read
        // lock appear, while BEGIN EXCLUSIVE locks at once.
        ok = db.open() && QSqlQuery(db).exec(begin) && QSqlQuery(db).exec(QStringLiteral("SELECT count(*) FROM Countries"));
    }
    ~OtherProgram()
    {
        {
            // The inner scope lets this handle go before removeDatabase, which warns while a
            // handle to the connection still exists. The rollback ends the transaction and with it
            // the lock.
            QSqlDatabase db = QSqlDatabase::database(name(), false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(name());
    }
    // The fixed name allows only one OtherProgram to live at a time.
    static QString name() { return QStringLiteral("other program"); }
    bool ok = false;
};

// A folder on a small file system of its own, so that a write can fill it
// (root only; isMounted() is false elsewhere).
struct SmallDisk {
    explicit SmallDisk(const QString& folder, int kilobytes) : path(folder)
    {
        QDir().mkpath(folder);
        const QByteArray options = "size=" + QByteArray::number(kilobytes) + "k";
        // Mounting tmpfs needs root. Anywhere else the call fails, mounted stays false, and folder
        // is an ordinary folder; a size of 64 gives a 64k file system.
        mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(QFile::encodeName(path).constData(), MNT_DETACH);
    }
    QString path;
    bool mounted = false;
};

} // namespace

// Each test runs on the fresh settings, folders and copied database that init makes. cleanup
// removes the dialog script, the second connection, the settings folder and the global test hooks.
class TestPart5 : public QObject {
    Q_OBJECT

    std::unique_ptr<test::IsolatedSettings> m_settings;
    std::unique_ptr<test::ScriptedDialogs> m_dialogs;
    QString m_base;

    // The same path init copies the delivered database to, matching DatabaseLocation in
    // installedSettings.
    QString database() const { return m_base + QStringLiteral("/data/crix2.mdb"); }

    std::unique_ptr<TfrmPart5> window(int page)
    {
        auto w = std::make_unique<TfrmPart5>();
        // The window gets a fixed size and is shown so that layout and focus behave as they do on
        // screen.
        w->resize(900, 640);
        w->show();
        w->LoadPage(5412); // the first pick list opens the connection
        // Page ids are 5400 plus the page number, so window(3) loads 5403.
        w->LoadPage(5400 + page);
        return w;
    }

    // Empty when no dialog has been shown, so the last entry is never read from an empty list.
    QString lastText() const { return m_dialogs->count() ? m_dialogs->shown().last().text : QString(); }

private slots:
    void init()
    {
        m_settings = std::make_unique<test::IsolatedSettings>();
        m_base = m_settings->folder();
        // The installed values are written first, then the two locations installedSettings leaves
        // out, both set to the test folder with a trailing slash.
        m_settings->set(test::installedSettings(m_base));
        m_settings->set({{QStringLiteral("UpdateLocation"), m_base + QStringLiteral("/")},
                         {QStringLiteral("MP3Location"), m_base + QStringLiteral("/")}});
        QVERIFY(QDir().mkpath(m_base + QStringLiteral("/data")));
        QVERIFY(QDir().mkpath(m_base + QStringLiteral("/backups")));
        QVERIFY(QDir().mkpath(m_base + QStringLiteral("/reports")));
        // Each test works on its own copy, so a test that damages, replaces or locks the database
        // leaves the next one untouched.
        QVERIFY(QFile::copy(test::shareDir() + QStringLiteral("/database/crix2.mdb"), database()));
        // Owner read and write on the copy, so it can be changed whatever permissions the
        // delivered file has.
        QFile::setPermissions(database(), QFile::ReadOwner | QFile::WriteOwner);
        m_dialogs = std::make_unique<test::ScriptedDialogs>();
        // Empty functions clear any chooser or clock that an earlier test installed.
        tools::setFolderChooserForTesting({});
        tools::setFileChooserForTesting({});
        tools::setClockForTesting({});
    }

    void cleanup()
    {
        // The dialog script goes first. The second connection is then closed before the settings
        // folder is removed along with its database.
        m_dialogs.reset();
        // Closes the connection that restoreWhileAnotherConnectionHoldsTheDatabase opens under
        // this name.
        closePlanDatabase(QStringLiteral("other"));
        m_settings.reset();
        // The write-failure and dictionary hooks are global, so they are reset here to keep them
        // from reaching the next test.
        Settings::setWriteFailureForTesting(false);
        crix::dictionaries::setSystemFoldersForTesting({});
    }

    void creationReadsSettingsAndConnects()
    {
        m_settings->set({{QStringLiteral("Dictionary"), 7}, {QStringLiteral("NumLogSheets"), 12}});
        auto w = window(3);
        QVERIFY(w->connected());
        // A stored Dictionary of 7 shows as combo index 1, so the stored number is not used as the
        // index.
        QCOMPARE(w->cboDictionary3->currentIndex(), 1);
        QCOMPARE(w->udNumLogSheets3->value(), 12);
        // Page numbers count from 1 out of 19 pages.
        QCOMPARE(w->lblPageNo->text(), QStringLiteral("Page 3 of 19"));
        QVERIFY(w->btnEdit3->isEnabled());
        QVERIFY(!w->btnSave3->isEnabled());
        w->LoadPage(5418);
        QCOMPARE(w->lblPageNo->text(), QStringLiteral("Page 18 of 19"));
        QCOMPARE(w->windowTitle(), QStringLiteral(" CRIX Version Information"));
    }

    void preferencesSaveAndUndo()
    {
        auto w = window(3);
        w->cbxFullCheck3->setChecked(false);
        w->udNumLogSheets3->setValue(20);
        QVERIFY(w->btnSave3->isEnabled());
        w->btnSave3->click();
        QVERIFY(!w->btnSave3->isEnabled());
        QCOMPARE(m_dialogs->count(), 0);
        // Dropping the layer's state makes the next reads come from the file, which proves that
        // Save wrote them.
        Settings::resetForTesting();
        QCOMPARE(Settings().value(setting::FullCheck), false);
        QCOMPARE(Settings().value(setting::NumLogSheets), 20);

        w->cbxAutoEdit3->setChecked(true);
        w->udNumLogSheets3->setValue(3);
        // Undo returns to what was last saved, 20 log sheets, and not to the installed value.
        w->btnUndo3->click();
        QCOMPARE(w->cbxAutoEdit3->isChecked(), false);
        QCOMPARE(w->udNumLogSheets3->value(), 20);
        QVERIFY(!w->btnSave3->isEnabled());
        QVERIFY(w->btnEdit3->isEnabled());
    }

    // The organisation's name printed on every report: shown from the
    // settings, typed through Edit, kept trimmed by Save, put back by Undo,
    // and reached first from the keyboard.
    void organizationNameIsEditedWithThePreferences()
    {
        m_settings->set({{QStringLiteral("Organization"), QStringLiteral("Old Name Ltd")}});
        auto w = window(3);
        QCOMPARE(w->eOrganization3->text(), QStringLiteral("Old Name Ltd"));
        QVERIFY(w->eOrganization3->isEnabled());
        w->btnEdit3->click();
        // Edit puts the focus on the organisation's name first.
        QCOMPARE(w->focusWidget(), w->eOrganization3);
        w->eOrganization3->selectAll();
        QTest::keyClicks(w->eOrganization3, QStringLiteral("  Smith & Sons, "));
        w->eOrganization3->insert(QStringLiteral("Caf\u00e9 \u20ac  ")); // beyond what the key clicks can type
        QVERIFY(w->btnSave3->isEnabled());
        w->btnSave3->click();
        QCOMPARE(m_dialogs->count(), 0);
        QVERIFY(!w->btnSave3->isEnabled());
        // Spaces at both ends are trimmed and inner ones are kept: the typed text, with two
        // leading and two trailing spaces, is stored without them.
        const QString stored = QStringLiteral("Smith & Sons, Caf\u00e9 \u20ac");
        QCOMPARE(w->eOrganization3->text(), stored);
        Settings::resetForTesting();
        QCOMPARE(Settings().value(setting::Organization), stored);

        // Undo shows the saved name again; a name cleared and saved is empty.
        w->eOrganization3->selectAll();
        QTest::keyClicks(w->eOrganization3, QStringLiteral("Typo"));
        w->btnUndo3->click();
        QCOMPARE(w->eOrganization3->text(), stored);
        QVERIFY(!w->btnSave3->isEnabled());
        w->eOrganization3->selectAll();
        QTest::keyClick(w->eOrganization3, Qt::Key_Delete);
        // A cleared field is saved as the empty text.
        w->btnSave3->click();
        Settings::resetForTesting();
        QCOMPARE(Settings().value(setting::Organization), QString());
        // The key is still present in the store after an empty name is saved; it is not removed.
        QVERIFY(Settings().contains(*setting::Organization.def));

        // A new window shows what was saved; Enter moves on to the next option.
        w.reset();
        auto again = window(3);
        QCOMPARE(again->eOrganization3->text(), QString());
        again->eOrganization3->setFocus();
        // In this field, Return moves the focus on as Tab would.
        QTest::keyClick(again->eOrganization3, Qt::Key_Return);
        QCOMPARE(again->focusWidget(), again->cbxSaveMenuLocation3);
    }

    void preferencesThatCannotBeWrittenStayPending()
    {
        auto w = window(3);
        w->cbxShowHint3->setChecked(false);
        // From here every settings write fails. Save must then show one error and stay enabled for
        // another try; cleanup turns the failure off.
        Settings::setWriteFailureForTesting(true);
        w->btnSave3->click();
        QCOMPARE(m_dialogs->count(), 1);
        QCOMPARE(m_dialogs->shown().first().type, MsgType::Error);
        QVERIFY(w->btnSave3->isEnabled());
    }

    void dictionaryWithMissingFilesIsRefused()
    {
        const QString dicts = m_base + QStringLiteral("/dicts");
        QVERIFY(QDir().mkpath(dicts));
        for (const char* f : {"fr_FR.aff", "fr_FR.dic", "de_DE.aff"}) // German lacks its .dic
            QVERIFY(QFile(dicts + QLatin1Char('/') + QLatin1String(f)).open(QIODevice::WriteOnly));
        // Dictionaries are looked up only in this folder.
        crix::dictionaries::setSystemFoldersForTesting({dicts});
        auto w = window(3);
        w->cboDictionary3->setCurrentIndex(4);
        // setCurrentIndex does not emit activated, so the signal is raised by hand, as a choice
        // made by a user would raise it.
        emit w->cboDictionary3->activated(4);
        QCOMPARE(m_dialogs->count(), 1);
        QVERIFY(lastText().startsWith(QStringLiteral("The selected dictionary is missing.\rPlease visit ")));
        // The refused choice returns the combo to the index it had, and leaves nothing to save.
        QCOMPARE(w->cboDictionary3->currentIndex(), 1);
        QVERIFY(!w->btnSave3->isEnabled());

        w->cboDictionary3->setCurrentIndex(3);
        // Index 3 raises no message and is later stored as the number 3.
        emit w->cboDictionary3->activated(3);
        QCOMPARE(m_dialogs->count(), 1);
        QVERIFY(w->btnSave3->isEnabled());
        w->btnSave3->click();
        Settings::resetForTesting();
        QCOMPARE(Settings().value(setting::Dictionary), 3);
    }

    void fileLocationsAreStoredAsFolders()
    {
        auto w = window(4);
        const QString reports = m_base + QStringLiteral("/my reports");
        QVERIFY(QDir().mkpath(reports));
        w->eReportLocation4->setText(reports);            // no trailing "/"
        w->eMP3Location4->setText(m_base + QStringLiteral("/new mp3")); // missing: created on Yes
        // Yes answers the question about creating the missing mp3 folder. Every later dialog gets
        // OK.
        m_dialogs->answer(MsgResult::Yes);
        w->btnSave4->click();
        QVERIFY(QFileInfo(m_base + QStringLiteral("/new mp3")).isDir());
        QVERIFY(lastText().startsWith(QStringLiteral("If you have changed the location")));
        Settings::resetForTesting();
        // A trailing slash is added on storing, the form every folder setting takes.
        QCOMPARE(Settings().value(setting::ReportLocation), reports + QStringLiteral("/"));
        QCOMPARE(Settings().value(setting::MP3Location), m_base + QStringLiteral("/new mp3/"));
        QVERIFY(!w->btnSave4->isEnabled());

        // No to creating a folder keeps that folder as it was, says so, and
        // stores the other changes.
        m_dialogs->clear();
        // Read after the reset above, so it is the value on disk.
        const QString savedUpdate = Settings().value(setting::UpdateLocation);
        const QString otherReports = m_base + QStringLiteral("/reports/");
        w->btnEdit4->click();
        w->eReportLocation4->setText(otherReports);
        w->eUpdateLocation4->setText(m_base + QStringLiteral("/nowhere"));
        // No answers the question about creating the nowhere folder.
        m_dialogs->answer(MsgResult::No);
        w->btnSave4->click();
        // The first message is the creation question and the second says which folder was kept;
        // the third is not checked.
        QCOMPARE(m_dialogs->count(), 3);
        QVERIFY(m_dialogs->shown().at(0).text.contains(QStringLiteral("does not exist. Do you want CRIX to create it?")));
        const QString told = m_dialogs->shown().at(1).text;
        QVERIFY2(told.contains(m_base + QStringLiteral("/nowhere/")) && told.contains(savedUpdate)
                     && told.contains(QStringLiteral("Your other changes to the file locations have been saved")),
                 qPrintable(told));
        QVERIFY(!QFileInfo::exists(m_base + QStringLiteral("/nowhere")));
        QVERIFY(!w->btnSave4->isEnabled());
        // The field shows the kept location again, not the refused one.
        QCOMPARE(w->eUpdateLocation4->text(), savedUpdate);
        Settings::resetForTesting();
        QCOMPARE(Settings().value(setting::UpdateLocation), savedUpdate);
        QCOMPARE(Settings().value(setting::ReportLocation), otherReports);
    }

    // A file typed where a folder belongs is told as a file, never offered
    // to be created; nothing is stored and the typed text stays.
    void aFileIsNotTakenForAFolder_data()
    {
        QTest::addColumn<QString>("typed"); // under the test folder
        QTest::addColumn<QString>("told");
        QTest::newRow("the file itself") << "/notes.txt" << "is a file, not a folder";
        QTest::newRow("the file with a slash") << "/notes.txt/" << "is a file, not a folder";
        // No folder can be made below a file, so this message says the folder cannot be created
        // and names the file that stands in the way.
        QTest::newRow("a folder under the file") << "/notes.txt/updates" << "cannot be created, because";
    }
    void aFileIsNotTakenForAFolder()
    {
        QFETCH(QString, typed);
        QFETCH(QString, told);
        QVERIFY(writeFile(m_base + QStringLiteral("/notes.txt"), "notes"));
        const QString savedUpdate = Settings().value(setting::UpdateLocation);
        auto w = window(4);
        w->btnEdit4->click();
        // The report location is an existing folder, so only the update location is at fault.
        w->eReportLocation4->setText(m_base + QStringLiteral("/reports/"));
        w->eUpdateLocation4->setText(m_base + typed);
        w->btnSave4->click();
        QCOMPARE(m_dialogs->count(), 1);
        QCOMPARE(m_dialogs->shown().first().type, MsgType::Warning);
        QVERIFY2(lastText().contains(told) && lastText().contains(m_base + QStringLiteral("/notes.txt"))
                     && lastText().contains(QStringLiteral("is a file, not a folder")),
                 qPrintable(lastText()));
        QVERIFY(!lastText().contains(QStringLiteral("does not exist")));
        QVERIFY(QFileInfo(m_base + QStringLiteral("/notes.txt")).isFile());
        QVERIFY(w->btnSave4->isEnabled());
        // The typed text stays and the focus returns to its field, ready to be corrected.
        QCOMPARE(w->eUpdateLocation4->text(), m_base + typed);
        QCOMPARE(w->focusWidget(), w->eUpdateLocation4);
        Settings::resetForTesting();
        QCOMPARE(Settings().value(setting::UpdateLocation), savedUpdate);
    }

    void browseOnlyWhileEditIsDown()
    {
        int calls = 0;
        tools::setFolderChooserForTesting([&](QWidget*, const QString& caption, const QString&) {
            ++calls;
            // The chooser returns the test folder only for the report caption and an empty text
            // for any other caption; calls counts how often it was asked.
            return caption == QLatin1String("CRIX Report Location") ? m_base : QString();
        });
        auto w = window(4);
        // Before Edit the fields are locked, so the chooser must not even be asked.
        w->browseLocation4(w->eReportLocation4);
        QCOMPARE(calls, 0);
        w->btnEdit4->click();
        w->browseLocation4(w->eReportLocation4);
        QCOMPARE(calls, 1);
        // The chosen folder gains a trailing slash.
        QCOMPARE(w->eReportLocation4->text(), m_base + QStringLiteral("/"));
    }

    void newDatabaseFolderReconnects()
    {
        const QString other = m_base + QStringLiteral("/elsewhere/");
        QVERIFY(QDir().mkpath(other));
        // A copy of the same plan, so the connection can reopen there.
        QVERIFY(QFile::copy(database(), other + QStringLiteral("crix2.mdb")));
        auto w = window(4);
        w->eDatabaseLocation4->setText(other);
        // Saving a new database folder moves the connection to the file there. If it does not, the
        // last message is added to the failure text to show why.
        w->btnSave4->click();
        QVERIFY(w->connected());
        const QString name = QSqlDatabase::database(TfrmPart5::connectionName(), false).databaseName();
        QVERIFY2(name.contains(QStringLiteral("elsewhere")), qPrintable(name + QLatin1Char(' ') + lastText()));
    }

    void backupTwiceInOneMinuteAndRestoreIt()
    {
        // The clock is fixed to one minute, so both backups in this test ask for the same file
        // name, the one built from that minute in target.
        tools::setClockForTesting([] { return QDateTime(QDate(2026, 12, 14), QTime(14, 10)); });
        auto w = window(5);
        w->btnBackup5->click();
        const QString target = m_base + QStringLiteral("/backups/crix2612141410.mdb");
        QCOMPARE(lastText(), QStringLiteral("You have successfully backed up the CRIX database to:\r") + target);
        // A successful backup also fills the restore page's field with its path.
        QCOMPARE(w->eRestoreLocation6->text(), target);
        w->btnBackup5->click();
        // A second backup in the same minute is reported as a failure, and the first backup still
        // checks as a plan.
        QVERIFY(lastText().startsWith(QStringLiteral("CRIX failed to back up the CRIX database.")));
        QVERIFY(dbfiles::checkPlanFile(target).ok());

        // A change after the backup, then the backup restored over it.
        QVERIFY(QSqlQuery(QSqlDatabase::database(TfrmPart5::connectionName(), false))
                    .exec(QStringLiteral("INSERT INTO Countries (Country) VALUES ('Atlantis')")));
        // 5406 is the restore page.
        w->LoadPage(5406);
        m_dialogs->clear();
        // The first answer is No: the question defaults to No, and the added country stays.
        m_dialogs->answer(MsgResult::No);
        w->btnRestore6->click();
        QCOMPARE(m_dialogs->count(), 1);
        QCOMPARE(m_dialogs->shown().last().defaultButton, int(mbNo)); // Enter does not restore over the data
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Countries WHERE Country = 'Atlantis'")), QStringLiteral("1"));
        m_dialogs->answer(MsgResult::Yes);
        w->btnRestore6->click();
        QCOMPARE(lastText(), QStringLiteral("You have successfully restored the CRIX database with:\r") + target);
        QVERIFY(w->connected());
        // After the restore the Atlantis row is gone.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Countries WHERE Country = 'Atlantis'")), QStringLiteral("0"));
        // No file is left behind at the keep path of the replaced database.
        QVERIFY(!QFileInfo::exists(dbfiles::restoreKeepPath(database())));
    }

    void restoreRefusalsKeepTheConnection_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("begins");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/crix.mdb") << QStringLiteral("File: /nonexistent/crix.mdb\rdoes not exist.");
        QTest::newRow("not a database") << QStringLiteral("NOTES") << QStringLiteral("File: ");
        QTest::newRow("the database itself") << QStringLiteral("SELF") << QStringLiteral("File: ");
    }

    void restoreRefusalsKeepTheConnection()
    {
        QFETCH(QString, source);
        QFETCH(QString, begins);
        // NOTES and SELF are markers that become real paths here, because m_base is only known
        // once init has run for the row.
        if (source == QLatin1String("NOTES")) {
            source = m_base + QStringLiteral("/notes.mdb");
            QFile f(source);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("not a plan");
        } else if (source == QLatin1String("SELF")) {
            source = database();
        }
        auto w = window(6);
        w->eRestoreLocation6->setText(source);
        QVERIFY(!w->btnRestore6->isEnabled()); // until the new name is saved
        w->btnSave6->click();
        w->btnRestore6->click();
        // A single message: each of these sources is refused before the Yes/No question is asked.
        QCOMPARE(m_dialogs->count(), 1); // no question was asked
        QVERIFY2(lastText().startsWith(begins), qPrintable(lastText()));
        QVERIFY(w->connected());
        // The database survives the refusal, even when the source named is the database itself.
        QVERIFY(dbfiles::checkPlanFile(database()).ok());
    }

    void restoreWhileAnotherConnectionHoldsTheDatabase()
    {
        const QString backup = m_base + QStringLiteral("/backups/copy.mdb");
        QVERIFY(QFile::copy(database(), backup));
        auto w = window(6);
        // A second connection under the name other holds the file open during the restore; cleanup
        // closes it.
        QCOMPARE(openPlanDatabaseFile(QStringLiteral("other"), database()), PlanDatabaseStatus::Open);
        w->eRestoreLocation6->setText(backup);
        w->btnSave6->click();
        m_dialogs->answer(MsgResult::Yes);
        w->btnRestore6->click();
        // Yes is given to the question, and the step that replaces the file then cannot remove the
        // database. The message names that file.
        QCOMPARE(lastText(), QStringLiteral("File ") + database()
                                 + QStringLiteral(" cannot be deleted.\rThe file may be in use by another user or process."));
        QVERIFY(w->connected());
    }

    // Each fault through the window's compact, backup and restore: what the
    // user reads, that the database still holds what it held, and that the
    // same action works once the fault is gone.
    void faultsAreToldAndTheNextAttemptWorks_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("told"); // a part of the message; "" when the action succeeds despite the fault
        const QString inUse = QStringLiteral("in use");
        const QString repair = QStringLiteral("Failed to repair file: ");
        const QString backupFailed = QStringLiteral("CRIX failed to back up the CRIX database.");
        // Each lock is tried with compact and with restore. A backup fails only under the write
        // lock; under a read lock the file can still be copied.
        for (const char* lock : {"read lock", "write lock"}) {
            // The %1 in this text is filled with the database path when the message is checked.
            QTest::newRow(qPrintable(QStringLiteral("%1, compact").arg(QLatin1String(lock)))) << lock << "compact" << repair + QStringLiteral("%1\rThe file is in use");
            QTest::newRow(qPrintable(QStringLiteral("%1, restore").arg(QLatin1String(lock)))) << lock << "restore" << QStringLiteral("The file may be in use by another user or process.");
        }
        QTest::newRow("read lock, backup") << "read lock" << "backup" << "";
        QTest::newRow("write lock, backup") << "write lock" << "backup" << backupFailed;
        for (const char* action : {"compact", "backup", "restore"}) {
            // A zeroed journal, a hot journal and a database behind a symbolic link must each
            // leave all three actions working, with no failure message.
            QTest::newRow(qPrintable(QStringLiteral("zeroed journal, %1").arg(QLatin1String(action)))) << "zeroed journal" << action << "";
            QTest::newRow(qPrintable(QStringLiteral("hot journal, %1").arg(QLatin1String(action)))) << "hot journal" << action << "";
            QTest::newRow(qPrintable(QStringLiteral("symbolic link, %1").arg(QLatin1String(action)))) << "symbolic link" << action << "";
        }
        // Rows with damage end after the first attempt, because the damage is still there.
        QTest::newRow("damaged page, compact") << "damaged page" << "compact" << QStringLiteral("The file is damaged (");
        QTest::newRow("damaged page, backup") << "damaged page" << "backup" << QStringLiteral("because it is damaged (");
        QTest::newRow("damaged backup, restore") << "damaged backup" << "restore" << QStringLiteral("is damaged (");
        QTest::newRow("read-only folder, compact") << "read-only folder" << "compact" << repair;
        QTest::newRow("read-only folder, restore") << "read-only folder" << "restore" << QStringLiteral("CRIX failed to restore the CRIX database.");
        QTest::newRow("read-only backup folder, backup") << "read-only backup folder" << "backup" << backupFailed;
        QTest::newRow("full disk, backup") << "full disk" << "backup" << backupFailed;
        QTest::newRow("full disk, restore") << "full disk" << "restore" << QStringLiteral("CRIX failed to restore the CRIX database.");
    }

    void faultsAreToldAndTheNextAttemptWorks()
    {
        QFETCH(QString, fault);
        QFETCH(QString, action);
        QFETCH(QString, told);
        // The fixed clock gives every backup of a row the same known name.
        tools::setClockForTesting([] { return QDateTime(QDate(2026, 12, 14), QTime(14, 10)); });
        QString db = database();
        const QString backups = m_base + QStringLiteral("/backups");
        // A good backup to restore, and a mark in the database that must stay.
        const QString source = backups + QStringLiteral("/good.mdb");
        QVERIFY(QFile::copy(db, source));
        // mark adds one row through a connection of its own, then drops that connection before
        // returning. The row must still be found after any action other than a restore.
        auto mark = [](const QString& path) {
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mark"));
            d.setDatabaseName(path);
            const bool ok = d.open() && QSqlQuery(d).exec(QStringLiteral("INSERT INTO Countries (Country) VALUES ('Marked')"));
            d.close();
            // The handle is dropped before removeDatabase so that the connection is no longer in
            // use.
            d = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("mark"));
            return ok;
        };
        QVERIFY(mark(db));
        const QString linkTarget = m_base + QStringLiteral("/elsewhere/crix2.mdb");
        // The database is moved away and replaced by a link to it. The actions must work through
        // the link and leave it a link to the same file.
        if (fault == QLatin1String("symbolic link")) {
            QVERIFY(QDir().mkpath(m_base + QStringLiteral("/elsewhere")));
            QVERIFY(QFile::rename(db, linkTarget));
            QVERIFY(QFile::link(linkTarget, db));
        }
        // A restore is run from page 6, compact and backup from page 5.
        auto w = window(action == QLatin1String("restore") ? 6 : 5);
        QVERIFY(w->connected());
        // Messages raised while opening are discarded, so lastText reports only the action.
        m_dialogs->clear();

        std::unique_ptr<OtherProgram> other;
        std::unique_ptr<test::WriteProtect> protect;
        std::unique_ptr<SmallDisk> disk;
        QString target = source;
        if (fault == QLatin1String("read lock") || fault == QLatin1String("write lock")) {
            // The lock is held by a second connection through the first attempt and let go at
            // other.reset().
            other = std::make_unique<OtherProgram>(db, fault == QLatin1String("read lock") ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN EXCLUSIVE"));
            QVERIFY(other->ok);
        } else if (fault == QLatin1String("zeroed journal")) {
            // A journal of 4096 zero bytes carries no journal header.
            QVERIFY(writeFile(db + QStringLiteral("-journal"), QByteArray(4096, '\0')));
        } else if (fault == QLatin1String("hot journal")) {
            // Another program was killed in the middle of a save.
            QVERIFY(test::leaveHotJournal(db));
        } else if (fault == QLatin1String("damaged page")) {
            // The window's connection is closed before the bytes are overwritten. Three pages of
            // 4096 bytes from the middle of the file are then replaced.
            w->CloseConnection();
            QFile f(db);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(f.size() / 2);
            QVERIFY(f.write(QByteArray(3 * 4096, '\x5a')) == 3 * 4096);
            f.close();
            m_dialogs->clear();
        } else if (fault == QLatin1String("damaged backup")) {
            // The database itself stays good. Only the copy to restore from is damaged, in the
            // same way as the damaged page row.
            target = backups + QStringLiteral("/damaged.mdb");
            QVERIFY(QFile::copy(source, target));
            QFile f(target);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(f.size() / 2);
            QVERIFY(f.write(QByteArray(3 * 4096, '\x5a')) == 3 * 4096);
        } else if (fault == QLatin1String("read-only folder")) {
            // Only the data folder is protected; the database file itself keeps its permissions.
            protect = std::make_unique<test::WriteProtect>(m_base + QStringLiteral("/data"));
            if (!protect->isProtected())
                QSKIP("the folder cannot be write-protected here");
        } else if (fault == QLatin1String("read-only backup folder")) {
            protect = std::make_unique<test::WriteProtect>(backups);
            if (!protect->isProtected())
                QSKIP("the folder cannot be write-protected here");
        } else if (fault == QLatin1String("full disk")) {
            if (action == QLatin1String("backup")) {
                // A 64k tmpfs is mounted as the backup folder, so a backup copy fills it.
                disk = std::make_unique<SmallDisk>(m_base + QStringLiteral("/small"), 64);
                if (!disk->mounted)
                    QSKIP("no small file system can be mounted here");
                w->eBackupLocation5->setText(disk->path);
                // Saving on page 5 makes the small folder the backup location before the attempt.
                w->btnSave5->click();
            } else {
                dbfiles::setCopyFailureForTesting(true); // a restore's copy fails as a full disk makes it fail
            }
        }
        // Empty for the damaged page row, whose file has already been changed, so that row has no
        // before-and-after comparison.
        const QByteArray before = QFileInfo(db).isFile() && fault != QLatin1String("damaged page") ? fileHash(db) : QByteArray();
        // run clears the dialogs, carries out the action as a user would, and returns the last
        // message. For a restore it first saves the source path, because Restore stays disabled
        // until the path is saved, and scripts Yes to the question.
        auto run = [&] {
            m_dialogs->clear();
            if (action == QLatin1String("compact")) {
                w->btnCompact5->click();
            } else if (action == QLatin1String("backup")) {
                w->btnBackup5->click();
            } else {
                w->LoadPage(5406);
                w->eRestoreLocation6->setText(target);
                w->btnSave6->click();
                m_dialogs->answer(MsgResult::Yes);
                w->btnRestore6->click();
            }
            return lastText();
        };
        const QString first = run();
        if (told.isEmpty()) {
            // With no expected text the action must succeed, so no message may mention failing or
            // cannot.
            QVERIFY2(!first.contains(QLatin1String("fail"), Qt::CaseInsensitive) && !first.contains(QLatin1String("cannot")), qPrintable(first));
        } else {
            // told.arg(db) fills in the path for the rows where compact runs under a lock: the
            // repair text followed by the database path.
            QVERIFY2(first.contains(told.contains(QLatin1String("%1")) ? told.arg(db) : told), qPrintable(first));
            // A failure may mention damage only in the rows that damaged something.
            QVERIFY2(!first.contains(QLatin1String("damaged")) || fault.contains(QLatin1String("damaged")), qPrintable(first));
            // Nothing lost: the database is the file it was.
            if (!before.isEmpty())
                QCOMPARE(fileHash(db), before);
        }
        other.reset(); // the other program closes
        if (fault == QLatin1String("symbolic link")) {
            // The link must still be a link to the same target, and the moved file must still
            // check as a plan.
            QVERIFY(QFileInfo(db).isSymLink());
            QCOMPARE(QFileInfo(db).symLinkTarget(), linkTarget);
            QVERIFY(dbfiles::checkPlanFile(linkTarget).ok());
        }
        if (action != QLatin1String("restore") && fault != QLatin1String("damaged page")) {
            // A restore puts the good backup, made before the mark, in place.
            QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("mark"));
            d.setDatabaseName(db);
            QVERIFY(d.open());
            QSqlQuery q(d);
            QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Countries WHERE Country = 'Marked'")) && q.next());
            QCOMPARE(q.value(0).toInt(), 1);
            // The query and the handle are let go before removeDatabase.
            q = QSqlQuery();
            d.close();
            d = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("mark"));
        }
        // Rows that succeeded, or that left damage behind, get no second attempt.
        if (told.isEmpty() || fault.contains(QLatin1String("damaged")))
            return;

        // The fault gone, the same action works.
        protect.reset();
        // The backup location is set back to the backups folder before the small file system is
        // unmounted.
        if (disk) {
            w->eBackupLocation5->setText(backups);
            w->btnSave5->click();
            disk.reset();
        }
        // The window goes back to page 5 first; for a restore row, run moves to page 6 itself.
        w->LoadPage(5405);
        const QString second = run();
        // Compact reports start with File:, and backup and restore reports start with You have
        // successfully.
        QVERIFY2(second.startsWith(QLatin1String("File: ")) || second.startsWith(QLatin1String("You have successfully")), qPrintable(second));
        QVERIFY(w->connected());
        QVERIFY(dbfiles::checkPlanFile(db).ok());
    }

    void compactFromTheWindow()
    {
        auto w = window(5);
        w->btnCompact5->click();
        QCOMPARE(lastText(), QStringLiteral("File: ") + database() + QStringLiteral(" repaired successfully."));
        QVERIFY(w->connected());
        // The pick list on page 12 still reads rows after the compact, which shows the connection
        // was reopened.
        w->LoadPage(5412);
        QVERIFY(w->pickList(12)->table()->recordCount() > 0);
    }

    void pickListPostsAndCancels()
    {
        auto w = window(12);
        TPickListEditor* e = w->pickList(12);
        const int count = e->table()->recordCount();
        // The bar counts records from 1. On the first record First is disabled and Last is
        // enabled.
        QCOMPARE(e->lblRecordSet->text(), QStringLiteral("Record 1 of %1").arg(count));
        QVERIFY(!e->btnFirst->isEnabled());
        QVERIFY(e->btnLast->isEnabled());

        e->btnNew->click();
        QVERIFY(w->FEditMode);
        QCOMPARE(e->lblRecordSet->text(), QStringLiteral("New Country"));
        // Undo on a new row cancels it and ends edit mode.
        e->btnUndo->click();
        QCOMPARE(lastText(), QStringLiteral("Changes to this country have been cancelled."));
        QVERIFY(!w->FEditMode);

        e->btnNew->click();
        e->table()->setValue(QStringLiteral("Country"), QStringLiteral("  Freedonia "));
        e->btnSave->click();
        QCOMPARE(lastText(), QStringLiteral("This country has been saved."));
        // The spaces around the name are trimmed on save, so one row is found under the bare name.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Countries WHERE Country = 'Freedonia'")), QStringLiteral("1"));

        e->btnEdit->click();
        QVERIFY(w->FEditMode);
        e->table()->setValue(QStringLiteral("Country"), QStringLiteral("Freedonia Republic"));
        e->btnSave->click();
        QCOMPARE(lastText(), QStringLiteral("This country has been updated."));
        QVERIFY(!w->FEditMode);
        e->btnLast->click();
        // On the last record Next is disabled and Prior is enabled.
        QVERIFY(!e->btnNext->isEnabled());
        QVERIFY(e->btnPrior->isEnabled());
    }

    void pickListRefusesBadTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("begins");
        QTest::newRow("empty") << QString() << QStringLiteral("Please type a name");
        QTest::newRow("spaces only") << QStringLiteral("     ") << QStringLiteral("Please type a name");
        // 101 is one over the limit of 100, and the message gives the length that was typed.
        QTest::newRow("101 characters") << QString(101, QLatin1Char('x')) << QStringLiteral("The name of a country can be at most 100 characters long; this one has 101.");
        QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('x')) << QStringLiteral("The name of a country can be at most 100 characters long");
        // %FIRST% is replaced by the first country's name in upper case, a duplicate that differs
        // only in case.
        QTest::newRow("duplicate in another case") << QStringLiteral("%FIRST%") << QStringLiteral("The list already holds");
    }

    void pickListRefusesBadTexts()
    {
        QFETCH(QString, text);
        QFETCH(QString, begins);
        auto w = window(12);
        TPickListEditor* e = w->pickList(12);
        if (text == QLatin1String("%FIRST%"))
            text = e->table()->value(QStringLiteral("Country")).toString().toUpper();
        const int count = e->table()->recordCount();
        e->btnNew->click();
        m_dialogs->clear();
        // Typed into the grid's new row, then saved.
        QAbstractItemModel* model = e->grid()->model();
        // The text is written through the model into the last row, the new one, as typing in the
        // grid would write it.
        model->setData(model->index(model->rowCount() - 1, 0), text, Qt::EditRole);
        e->btnSave->click();
        QVERIFY(m_dialogs->count() >= 1);
        // The first message is checked before the count, so a failing row prints its text.
        QVERIFY2(m_dialogs->shown().first().text.startsWith(begins), qPrintable(m_dialogs->shown().first().text));
        QCOMPARE(m_dialogs->count(), 1);
        // After the refusal the row stays in Insert, with Save and Undo still enabled.
        QCOMPARE(e->table()->state(), DatasetState::Insert);
        QVERIFY(e->btnSave->isEnabled());
        QVERIFY(e->btnUndo->isEnabled());
        // The text stays in its cell, and the keyboard opens the cell again.
        const QModelIndex cell = model->index(model->rowCount() - 1, 0);
        QCOMPARE(model->data(cell, Qt::EditRole).toString(), text);
        QCOMPARE(e->grid()->currentIndex(), cell);
        QTest::keyClick(e->grid(), Qt::Key_F2);
        QLineEdit* editor = nullptr;
        // The visible line edit inside the viewport is the cell editor that F2 opened.
        for (QLineEdit* l : e->grid()->viewport()->findChildren<QLineEdit*>())
            if (l->isVisible())
                editor = l;
        QVERIFY(editor);
        QCOMPARE(editor->text(), text);
        e->btnUndo->click();
        // Undo leaves as many records as before, so the refused row is not stored.
        QCOMPARE(e->table()->recordCount(), count);
    }

    // An over-long name typed over an existing one: refused with the limit,
    // the typed text kept until Undo, and the stored name untouched.
    void pickListKeepsAnOverLongRename()
    {
        auto w = window(12);
        TPickListEditor* e = w->pickList(12);
        // The name of the current row, the one Edit then renames.
        const QString stored = e->table()->value(QStringLiteral("Country")).toString();
        e->btnEdit->click();
        QAbstractItemModel* model = e->grid()->model();
        const QModelIndex cell = e->grid()->currentIndex();
        const QString typed = QString(101, QLatin1Char('y'));
        model->setData(cell, typed, Qt::EditRole);
        m_dialogs->clear();
        e->btnSave->click();
        QCOMPARE(m_dialogs->count(), 1);
        QVERIFY(lastText().contains(QStringLiteral("at most 100 characters")));
        QCOMPARE(model->data(cell, Qt::EditRole).toString(), typed);
        // Shortened, it saves.
        model->setData(cell, stored + QStringLiteral(" (new)"), Qt::EditRole);
        e->btnSave->click();
        QCOMPARE(lastText(), QStringLiteral("This country has been updated."));
        // The renamed entry is found under its stored name plus the suffix.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Countries WHERE Country = '%1 (new)'").arg(stored)), QStringLiteral("1"));
    }

    // The refusal as a user meets it: a new media type typed into the grid,
    // 101 characters, Ctrl+S, with a real dialog taking the focus. One
    // message; the refused text stays in the open cell editor of the new row
    // and in no other row; the rows show what is stored; F2 opens the cell
    // again after Escape; Undo leaves the list as stored.
    void pickListRefusalStaysInItsRow_data()
    {
        QTest::addColumn<bool>("newRow");
        QTest::newRow("new row") << true;
        QTest::newRow("renamed row") << false;
    }
    void pickListRefusalStaysInItsRow()
    {
        QFETCH(bool, newRow);
        auto w = window(15);
        // The window is made active so that key clicks and focus reach its grid.
        QApplication::setActiveWindow(w.get());
        TPickListEditor* e = w->pickList(15);
        QTableView* grid = e->grid();
        QAbstractItemModel* model = grid->model();
        QStringList stored;
        // The names as stored, read before anything changes.
        for (int r = 0; r < model->rowCount(); ++r)
            stored << model->data(model->index(r, 0), Qt::DisplayRole).toString();
        QVERIFY(stored.size() >= 2);
        // Reads as many model rows as the dataset has records, so a new row that is not stored yet
        // is left out.
        auto rowsShown = [&] {
            QStringList out;
            for (int r = 0; r < e->table()->recordCount(); ++r)
                out << model->data(model->index(r, 0), Qt::DisplayRole).toString();
            return out;
        };
        // The open cell editor is the visible line edit inside the grid's viewport; the result is
        // null when no cell is open.
        auto openEditor = [&]() -> QLineEdit* {
            for (QLineEdit* l : grid->viewport()->findChildren<QLineEdit*>())
                if (l->isVisible())
                    return l;
            return nullptr;
        };
        // Every message is a modal dialog that takes the focus, as on screen.
        QList<MessageRecord> shown;
        setMessageHandler([&shown](const MessageRecord& r) {
            shown << r;
            QDialog d(QApplication::activeWindow());
            auto* ok = new QPushButton(QStringLiteral("OK"), &d);
            QWidget* before = QApplication::activeWindow();
            // The timer fires inside exec. It moves activation and focus to the dialog, then
            // accepts it, so the dialog closes by itself.
            QTimer::singleShot(0, &d, [&d, ok] {
                QApplication::setActiveWindow(&d);
                ok->setFocus();
                d.accept();
            });
            d.exec();
            // Activation returns to the window that was active before, as closing a real dialog
            // would return it.
            QApplication::setActiveWindow(before);
            return MsgResult::OK;
        });

        grid->setFocus();
        // Ctrl+N starts a new row and Ctrl+E edits the current one.
        QTest::keyClick(grid, newRow ? Qt::Key_N : Qt::Key_E, Qt::ControlModifier);
        QLineEdit* editor = openEditor();
        QVERIFY(editor);
        // A new row sits after the stored records, at an index equal to their count. An edited row
        // is the first one, row 0.
        const int row = newRow ? e->table()->recordCount() : 0;
        const QString typed = QString(101, QLatin1Char('z'));
        editor->selectAll();
        QTest::keyClicks(editor, typed);
        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        // Delivers the posted events before anything is checked.
        QCoreApplication::processEvents();

        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(QLatin1String("at most 100 characters")), qPrintable(shown.first().text));
        QCOMPARE(e->table()->state(), newRow ? DatasetState::Insert : DatasetState::Edit);
        editor = openEditor();
        QVERIFY2(editor, "the refused text is back in its editor");
        QCOMPARE(editor->text(), typed);
        QCOMPARE(grid->currentIndex().row(), row);
        // The refused text appears in no row; the rows show only the stored names.
        QCOMPARE(rowsShown(), stored);

        // Escape closes the editor; F2 opens it again with the refused text.
        QTest::keyClick(editor, Qt::Key_Escape);
        QVERIFY(!openEditor());
        QCOMPARE(rowsShown(), stored);
        QTest::keyClick(grid, Qt::Key_F2);
        editor = openEditor();
        QVERIFY(editor);
        QCOMPARE(editor->text(), typed);

        // Undo: the list as stored, the refused text nowhere.
        shown.clear();
        QTest::keyClick(editor, Qt::Key_Z, Qt::ControlModifier);
        if (e->table()->isEditing()) // the first Ctrl+Z took back the typing
            QTest::keyClick(grid, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(e->table()->state(), DatasetState::Browse);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown.first().text.contains(QLatin1String("cancelled")), qPrintable(shown.first().text));
        QCOMPARE(rowsShown(), stored);
        QTest::keyClick(grid, Qt::Key_E, Qt::ControlModifier);
        editor = openEditor();
        QVERIFY(editor);
        // Editing again shows the stored name of the current row, not the refused text.
        QCOMPARE(editor->text(), stored.value(grid->currentIndex().row()));
        // The handler captures shown by reference, so it is cleared before shown goes out of
        // scope.
        clearMessageHandler();
    }

    void deletingACountryKeepsTheOrganisation()
    {
        auto w = window(12);
        TPickListEditor* e = w->pickList(12);
        // The key of the current country, the first in the list, used to tie records to it.
        const QString id = e->table()->keyValue().toString();
        QSqlQuery q(QSqlDatabase::database(TfrmPart5::connectionName(), false));
        QVERIFY(q.exec(QStringLiteral("UPDATE Organization SET CountryID = %1").arg(id)));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO KeyStaff (LastName, FirstName, CountryID) VALUES ('Doe', 'Jane', %1)").arg(id)));
        QVERIFY(q.exec(QStringLiteral("INSERT INTO KeyVendors (Vendor, CountryID) VALUES ('Acme Paper', %1)").arg(id)));
        // This staff record belongs to the next country id and must not be listed.
        QVERIFY(q.exec(QStringLiteral("INSERT INTO KeyStaff (LastName, CountryID) VALUES ('Elsewhere', %1 + 1)").arg(id)));
        // The primary site keeps its row when its country goes: not named.
        QVERIFY(q.exec(QStringLiteral("UPDATE ReserveSites SET CountryID = %1 WHERE ReserveSiteID = 4").arg(id)));
        const QString name = e->table()->value(QStringLiteral("Country")).toString();

        m_dialogs->answer(MsgResult::No);
        e->btnDel->click();
        QCOMPARE(m_dialogs->count(), 1);
        // The question names each dependent record with its page. The organisation, though tied to
        // the country, is not named.
        QCOMPARE(lastText(), QStringLiteral("Are you sure you want to delete the country:\r") + name
                                 + QStringLiteral("?\rAll addresses listed in Part 2 of this type will also be deleted!"
                                                  "\rThese records go with it:\r    Doe, Jane (page 8)\r    Acme Paper (page 19)"));
        // No is the default button, so Enter does not delete.
        QCOMPARE(m_dialogs->shown().last().defaultButton, int(mbNo));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Countries WHERE CountryID = ") + id), QStringLiteral("1"));

        m_dialogs->answer(MsgResult::Yes);
        e->btnDel->click();
        QCOMPARE(lastText(), QStringLiteral("The country has been deleted"));
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM KeyStaff WHERE CountryID = ") + id), QStringLiteral("0"));
        // Yes deletes the country and its staff record, while the single Organization row remains.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Organization")), QStringLiteral("1"));
    }

    // An entry no record uses says so; one that many use names ten and
    // counts the rest.
    void deleteQuestionCountsTheRecords()
    {
        auto w = window(16);
        TPickListEditor* e = w->pickList(16);
        const QString id = e->table()->keyValue().toString();
        const QString name = e->table()->value(QStringLiteral("Platform")).toString();
        QSqlQuery q(QSqlDatabase::database(TfrmPart5::connectionName(), false));
        // Every server and workstation gets platform 0, so no existing record uses the first
        // platform.
        QVERIFY(q.exec(QStringLiteral("UPDATE LANServers SET PlatformID = 0")));
        QVERIFY(q.exec(QStringLiteral("UPDATE Workstations SET PlatformID = 0")));
        m_dialogs->answer(MsgResult::No);
        e->btnDel->click();
        QVERIFY(lastText().endsWith(QStringLiteral("will also be deleted!\rNo record in Part 2 uses this platform type.")));

        // Twelve workstations, PC 01 to PC 12 with two-digit numbers. The question names ten of
        // them and counts the rest, so it ends at PC 10 and then 2 more.
        for (int i = 1; i <= 12; ++i)
            QVERIFY(q.exec(QStringLiteral("INSERT INTO Workstations (Workstation, PlatformID) VALUES ('PC %1', %2)")
                               .arg(i, 2, 10, QLatin1Char('0'))
                               .arg(id)));
        m_dialogs->answer(MsgResult::No);
        e->btnDel->click();
        QVERIFY2(lastText().startsWith(QStringLiteral("Are you sure you want to delete the platform type:\r") + name), qPrintable(lastText()));
        QVERIFY2(lastText().endsWith(QStringLiteral("\r    PC 10 (page 24)\r    ... and 2 more.")), qPrintable(lastText()));
        QVERIFY(lastText().contains(QStringLiteral("These records go with it:\r    PC 01 (page 24)\r")));
        // Answering No kept all twelve workstations.
        QCOMPARE(scalar(QStringLiteral("SELECT count(*) FROM Workstations WHERE PlatformID = ") + id), QStringLiteral("12"));
    }

    void deletingTheOnlyItemEmptiesTheBar()
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("prep"));
        db.setDatabaseName(database());
        QVERIFY(db.open());
        // Every server type except the one with the lowest id is deleted, through a separate
        // connection, before the window opens.
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("DELETE FROM ServerTypes WHERE ServerTypeID > (SELECT min(ServerTypeID) FROM ServerTypes)")));
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("prep"));

        auto w = window(17);
        TPickListEditor* e = w->pickList(17);
        QCOMPARE(e->table()->recordCount(), 1);
        m_dialogs->answer(MsgResult::Yes);
        e->btnDel->click();
        for (QToolButton* b : {e->btnEdit, e->btnDel, e->btnFirst, e->btnPrior, e->btnNext, e->btnLast})
            QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
        // With no record left, New is the only button enabled and the bar's text is empty.
        QVERIFY(e->btnNew->isEnabled());
        QCOMPARE(e->lblRecordSet->text(), QString());
    }

    void industriesAreNeverDeleted()
    {
        auto w = window(14);
        TPickListEditor* e = w->pickList(14);
        QVERIFY(!e->btnDel->isEnabled());
        const int count = e->table()->recordCount();
        // Ctrl+Delete on the grid is ignored too: no row is removed and no question is asked.
        QTest::keyClick(e->grid(), Qt::Key_Delete, Qt::ControlModifier);
        QCOMPARE(e->table()->recordCount(), count);
        QCOMPARE(m_dialogs->count(), 0);
    }

    void keyboardFollowsTheTags()
    {
        auto w = window(4);
        w->eMP3Location4->setFocus();
        // KeyboardSpyKeyDown is called directly and returns true when it handles the key. Tab
        // follows the tag order from the mp3 field to the update field.
        QVERIFY(w->KeyboardSpyKeyDown(w->eMP3Location4, Qt::Key_Tab, Qt::NoModifier));
        QCOMPARE(w->focusWidget(), w->eUpdateLocation4);
        w->LoadPage(5405);
        const QString before = w->eBackupLocation5->text();
        QVERIFY(w->KeyboardSpyKeyDown(w->eBackupLocation5, Qt::Key_E, Qt::ControlModifier));
        QVERIFY(w->btnEdit5->isEnabled());
        // Ctrl+E is handled and leaves the field's text as it was.
        QCOMPARE(w->eBackupLocation5->text(), before);
        QVERIFY(w->KeyboardSpyKeyDown(w->eBackupLocation5, Qt::Key_F10, Qt::NoModifier));
        // F10 is handled without raising any message.
        QCOMPARE(m_dialogs->count(), 0);
    }

    void versionList()
    {
        // Each argument packs two parts, one in the high 16 bits and one in the low 16 bits:
        // 3<<16|0 gives 3.0 and 1<<16|12 gives 1.12, together 3.0.1.12.
        QCOMPARE(tools::formatVersion(3u << 16 | 0, 1u << 16 | 12), QStringLiteral("3.0.1.12"));
        const QString lib = QStringLiteral(CRIX_BINARY_DIR "/lib/libcrix_part5.so");
        const tools::FileVersion v = tools::readFileVersion(lib);
        QVERIFY(v.found);
        // A database file carries no version marker.
        QVERIFY(!tools::readFileVersion(database()).found);

        // A matching folder that links back to its parent, and a file without
        // a marker: the list ends and shows the file without versions.
        const QString folder = m_base + QStringLiteral("/prog");
        QVERIFY(QDir().mkpath(folder + QStringLiteral("/crixdir")));
        // crixloop points back at folder, so following it would recurse without end.
        QVERIFY(QFile::link(folder, folder + QStringLiteral("/crixdir/crixloop")));
        QVERIFY(QFile::copy(lib, folder + QStringLiteral("/libcrix_part5.so")));
        QFile plain(folder + QStringLiteral("/crix"));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.write("#!/bin/sh\n");
        plain.close();
        // Names starting with crix are matched. crixdir is listed, but the loop link inside it is
        // not followed.
        const QString list = tools::ListCRIXFiles({folder, QStringLiteral("crix*")});
        QVERIFY(list.contains(folder + QStringLiteral("/crixdir")));
        QVERIFY(!list.contains(QStringLiteral("crixloop")));
        const QStringList lines = tools::ReadStoredData(QString(), folder).split(QLatin1Char('\n'));
        const int at = lines.indexOf(QStringLiteral("libcrix_part5.so"));
        QVERIFY(at >= 0);
        // The file's version line appears within the four lines that start at its name.
        QVERIFY(lines.mid(at, 4).join(QLatin1Char('|')).contains(QStringLiteral("     File Version: ") + tools::formatVersion(v.fileMS, v.fileLS)));
        const int plainAt = lines.indexOf(QStringLiteral("crix"));
        QVERIFY(plainAt >= 0);
        // The plain script has no version, so the two lines after its name carry none.
        QVERIFY(!lines.value(plainAt + 1).contains(QStringLiteral("Version")));
        QVERIFY(!lines.value(plainAt + 2).contains(QStringLiteral("Version")));
        // Empty folders give an empty text.
        QVERIFY(tools::ReadStoredData(QString(), QString()).isEmpty());
    }

    void endpointsOpenOnlyWebAndMail_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("opened");
        QTest::newRow("support mail") << 7 << "SupportMailAddress" << "help@example.org" << "mailto:help@example.org";
        QTest::newRow("reader page") << 19 << "ReaderDownloadPage" << "https://example.org/pdf" << "https://example.org/pdf";
        // A file URL and a bare path are never opened; only web and mail addresses reach the
        // opener.
        QTest::newRow("a local program") << 19 << "ReaderDownloadPage" << "file:///usr/bin/xterm" << "";
        QTest::newRow("a bare path") << 19 << "ReaderDownloadPage" << "/usr/bin/xterm" << "";
    }

    void endpointsOpenOnlyWebAndMail()
    {
        QFETCH(int, page);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, opened);
        m_settings->set({{key, value}});
        QStringList urls;
        // The opener is replaced so that no browser or mail program starts, and each URL is
        // collected instead.
        uCommon2::setLinkOpenerForTesting([&](const QUrl& u) { urls << u.toString(); });
        auto w = window(page);
        QVERIFY(!w->rvPage->toPlainText().isEmpty());
        // The text passed with the click is not what gets opened; the address comes from the
        // setting named by key.
        emit w->rvPage->linkClicked(QStringLiteral("any"));
        uCommon2::setLinkOpenerForTesting({});
        QCOMPARE(urls, opened.isEmpty() ? QStringList() : QStringList{opened});
    }

    void screenshots()
    {
        auto w = window(3);
        // Saves a picture of each listed page into the build folder; nothing is compared.
        for (int page : {3, 4, 5, 6, 7, 8, 12, 18, 19}) {
            w->LoadPage(5400 + page);
            // Lets the page lay out and paint before it is grabbed.
            QCoreApplication::processEvents();
            w->grab().save(QStringLiteral(CRIX_BINARY_DIR "/tools-page%1.png").arg(page));
        }
    }
};

// QTEST_MAIN creates the application object the widgets need and runs every private slot, with
// init and cleanup around each test and each data row.
QTEST_MAIN(TestPart5)
#include "tst_part5.moc"
