#include "database/PlanDatabase.h"

#include "database/DatabaseFiles.h"

#include "core/MessageDlg.h"
#include "data/DataNotices.h"
#include "data/Field.h"
#include "data/SqlStatement.h"
#include "data/SqliteConnection.h"
#include "settings/SettingKeys.h"
#include "settings/Settings.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

#include "data/SqliteApi.h"
#include <unistd.h>

#include <map>
#include <optional>

namespace crix {

namespace {

constexpr int kDatabaseHelpContext = 112;
constexpr int kDefaultBusyTimeoutMs = 5000;

int& busyTimeout()
{
    static int ms = kDefaultBusyTimeoutMs;
    return ms;
}
// The version of the schema this program reads and writes; each version above
// 0 has its migration in resources/database/migrations/.
constexpr int kPlanDatabaseVersion = 3;

const QString kSetFolderAdvice =
    QStringLiteral("Please go to Part T - File Locations and set the correct database folder.");

void showMissing(const QString& path, QWidget* parent)
{
    messageDlg(QStringLiteral("CRIX cannot find the database file:\r") + path + QStringLiteral("\r") + kSetFolderAdvice,
               MsgType::Error, mbOK | mbHelp, kDatabaseHelpContext, parent);
}

void showRefused(const QString& path, const QString& reason, QWidget* parent)
{
    messageDlg(QStringLiteral("The file:\r") + path + QStringLiteral("\r")
                   + QStringLiteral("is not a CRIX plan database, or it is damaged (%1). CRIX has left it unchanged.\r")
                         .arg(reason)
                   + kSetFolderAdvice,
               MsgType::Error, mbOK | mbHelp, kDatabaseHelpContext, parent);
}

// Whether the statement that just failed on db failed because another
// connection holds a lock.
bool failedBusy(const QSqlDatabase& db, const QString& reason)
{
    if (sqlite3* h = sqliteHandle(db)) {
        const int code = sqlite3_errcode(h) & 0xff;
        if (code == SQLITE_BUSY || code == SQLITE_LOCKED)
            return true;
    }
    return reason.contains(QLatin1String("database is locked")) || reason.contains(QLatin1String("database table is locked"));
}

// Asks whether to try again; true for Retry.
bool askRetryBusy(const QString& path, QWidget* parent)
{
    return messageDlg(planDatabaseBusyText(path), MsgType::Warning, mbRetry | mbCancel | mbHelp, kDatabaseHelpContext, parent)
           == MsgResult::Retry;
}

// SQLite's quick check: empty when the file is whole, else one sentence
// (the whole report goes to the error log).
QString quickCheck(const QSqlDatabase& db, const QString& path, bool* busy)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA quick_check"))) {
        const QSqlError e = q.lastError();
        const QString reason = e.databaseText().isEmpty() ? e.text() : e.databaseText();
        *busy = failedBusy(db, reason);
        return *busy ? reason : QStringLiteral("SQLite could not check it (%1)").arg(reason);
    }
    QStringList rows;
    while (q.next()) {
        const QString row = q.value(0).toString();
        // A row that breaks a CHECK or NOT NULL rule was written by another
        // program with the rules off: the file itself is whole and every page
        // and report reads such a row, so it does not keep the plan closed.
        if (row.startsWith(QLatin1String("CHECK constraint failed")) || row.startsWith(QLatin1String("NULL value in ")))
            continue;
        rows << row;
    }
    if (rows.isEmpty() || rows == QStringList{QStringLiteral("ok")})
        return {};
    return dbfiles::summariseCheck(rows, path);
}

// SQLite reads the file header and the schema on the first statement, so this
// one query tells a plan database from a file of another kind (refused with
// "file is not a database"), a truncated one ("malformed") or an empty one (no
// tables). It only reads.
QString checkPlanTables(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"))) {
        const QSqlError e = q.lastError();
        return e.databaseText().isEmpty() ? e.text() : e.databaseText();
    }
    QSet<QString> present;
    while (q.next())
        present.insert(q.value(0).toString().toLower());
    QStringList missing;
    for (const QString& t : planDatabaseTables())
        if (!present.contains(t.toLower()))
            missing.append(t);
    if (missing.isEmpty())
        return {};
    if (missing.size() == planDatabaseTables().size())
        return QStringLiteral("it holds none of the plan's tables");
    return QStringLiteral("the table %1 is missing").arg(missing.first());
}

QString fileUri(const QString& path, bool writable)
{
    // Percent-encoded, so "?", "#" or "%" in a folder name stay part of the
    // path; mode=rw opens an existing file and never creates one.
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
           + (writable ? QStringLiteral("?mode=rw") : QStringLiteral("?mode=ro"));
}

void showTooNew(const QString& path, int version, QWidget* parent)
{
    messageDlg(QStringLiteral("The plan database:\r") + path
                   + QStringLiteral("\rwas made by a newer version of CRIX (its database version is %1; this version of "
                                    "CRIX reads up to version %2). CRIX has left it unchanged.\r"
                                    "Please use the newer version of CRIX with it, or go to Part T - File Locations and "
                                    "set another database folder.")
                         .arg(version)
                         .arg(kPlanDatabaseVersion),
               MsgType::Error, mbOK | mbHelp, kDatabaseHelpContext, parent);
}

void showUnknownVersion(const QString& path, QWidget* parent)
{
    messageDlg(planDatabaseUnknownVersionText(path), MsgType::Error, mbOK | mbHelp, kDatabaseHelpContext, parent);
}

void showUpgradeFailed(const QString& path, const QString& reason, const QString& backup, QWidget* parent)
{
    messageDlg(QStringLiteral("CRIX could not update the plan database:\r") + path
                   + QStringLiteral("\rto this version of CRIX (%1). The file has been left exactly as it was.\r").arg(reason)
                   + (backup.isEmpty() ? QString()
                                       : QStringLiteral("A copy of it as it was is kept at:\r") + backup + QStringLiteral("\r"))
                   + QStringLiteral("Please close any other program that uses the file and start CRIX again."),
               MsgType::Error, mbOK | mbHelp, kDatabaseHelpContext, parent);
}

// The paths whose read-only state the user has been told of (once each,
// until the file can be written again).
QSet<QString>& toldReadOnly()
{
    static QSet<QString> told;
    return told;
}

std::optional<QList<PlanDatabaseMigration>>& testMigrations()
{
    static std::optional<QList<PlanDatabaseMigration>> m;
    return m;
}

QString sqlText(const QSqlError& e)
{
    return e.databaseText().isEmpty() ? e.text() : e.databaseText();
}

// One statement, its error text or empty.
QString execute(const QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    return q.exec(sql) ? QString() : sqlText(q.lastError());
}

// The value of a pragma as text; empty when it cannot be read.
QString pragmaText(const QSqlDatabase& db, const char* name)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA ") + QLatin1String(name)) || !q.next())
        return {};
    return q.value(0).toString();
}

// user_version, or nullopt with the reason when the file cannot be read.
std::optional<int> readVersion(const QSqlDatabase& db, QString* reason)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA user_version")) || !q.next()) {
        *reason = sqlText(q.lastError());
        return std::nullopt;
    }
    return q.value(0).toInt();
}

// A byte copy of the file, flushed to the disk before it counts as made.
QString copyFile(const QString& from, const QString& to)
{
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly))
        return in.errorString();
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return out.errorString();
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() && in.error() != QFileDevice::NoError)
            break;
        if (out.write(chunk) != chunk.size())
            break;
    }
    const bool ok = in.error() == QFileDevice::NoError && out.error() == QFileDevice::NoError && out.flush()
                    && ::fsync(out.handle()) == 0;
    const QString reason = ok ? QString() : (out.error() != QFileDevice::NoError ? out.errorString() : in.errorString());
    out.close();
    if (!ok)
        QFile::remove(to);
    return ok ? QString() : (reason.isEmpty() ? QStringLiteral("the copy could not be written") : reason);
}

// Brings the file from version from to kPlanDatabaseVersion: one transaction
// holding the write lock, a copy of the file kept first, every migration in
// order, the relationships checked, then one commit. Returns the reason it
// failed (everything rolled back), or empty. *backup names the copy.
QString upgrade(const QSqlDatabase& db, const QString& path, QString* backup)
{
    // The write lock first: no other program changes the file between the
    // copy and the commit.
    if (const QString e = execute(db, QStringLiteral("BEGIN IMMEDIATE")); !e.isEmpty())
        return QStringLiteral("the file is in use by another program: %1").arg(e);
    auto fail = [&db](const QString& reason) {
        execute(db, QStringLiteral("ROLLBACK"));
        return reason;
    };
    QString reason;
    const std::optional<int> from = readVersion(db, &reason);
    if (!from)
        return fail(reason);
    if (*from >= kPlanDatabaseVersion) // another instance upgraded it meanwhile
        return execute(db, QStringLiteral("COMMIT"));

    *backup = upgradeBackupPath(path, *from);
    if (const QString e = copyFile(path, *backup); !e.isEmpty()) {
        backup->clear();
        return fail(QStringLiteral("no copy of it could be made first: %1").arg(e));
    }
    sqlite3* h = sqliteHandle(db);
    for (const PlanDatabaseMigration& m : planDatabaseMigrations()) {
        if (m.version <= *from)
            continue;
        char* error = nullptr;
        const QByteArray sql = m.sql.toUtf8();
        if (sqlite3_exec(h, sql.constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            const QString e = QString::fromUtf8(error ? error : "unknown error");
            sqlite3_free(error);
            return fail(QStringLiteral("step %1 failed: %2").arg(m.version).arg(e));
        }
        const std::optional<int> now = readVersion(db, &reason);
        if (!now || *now != m.version)
            return fail(QStringLiteral("step %1 did not set the version").arg(m.version));
    }
    const std::optional<int> done = readVersion(db, &reason);
    if (!done || *done != kPlanDatabaseVersion)
        return fail(QStringLiteral("the steps to version %1 are missing").arg(kPlanDatabaseVersion));
    // The steps run without foreign key enforcement (a table rebuild needs
    // that); nothing may be left pointing nowhere.
    QSqlQuery fk(db);
    if (!fk.exec(QStringLiteral("PRAGMA foreign_key_check")))
        return fail(sqlText(fk.lastError()));
    if (fk.next())
        return fail(QStringLiteral("rows of %1 refer to rows that do not exist").arg(fk.value(0).toString()));
    fk = QSqlQuery();
    if (const QString e = execute(db, QStringLiteral("COMMIT")); !e.isEmpty())
        return fail(e);
    return {};
}

// The shared lock each open connection holds on its file (DatabaseFiles.h):
// compact and restore refuse while any is held.
std::map<QString, DatabaseLock>& connectionLocks()
{
    static std::map<QString, DatabaseLock> locks;
    return locks;
}

// Closes a connection of the plan database: refused while a transaction is
// open on it; its waiting state and its lock go with it.
void closeConnection(QSqlDatabase& db, const QString& connectionName)
{
    Transaction::connectionClosing(connectionName);
    releaseConnection(db);
    db.close();
    connectionLocks().erase(connectionName);
}

} // namespace

int planDatabaseVersion()
{
    return kPlanDatabaseVersion;
}

std::optional<int> planDatabaseVersionFromTables(const QSqlDatabase& db)
{
    // Version 1 added the table of text sizes; version 2 turned the impact
    // scale round, which shows in the delivered texts of the Impact table
    // (a table the program never writes). Later versions have the tables of
    // version 2 and change only delivered texts that the user has left as
    // they were, so such a file is upgraded from version 2: a step finds
    // nothing to do where it had been done. Each version's own mark:
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = 'ColumnSizes' COLLATE NOCASE"))
        || !q.next())
        return std::nullopt;
    if (q.value(0).toInt() == 0)
        return 0;
    if (!q.exec(QStringLiteral("SELECT ImpactID, Impact FROM Impact WHERE ImpactID IN (1, 9) ORDER BY ImpactID")))
        return std::nullopt;
    QStringList texts;
    while (q.next())
        texts << q.value(1).toString();
    if (texts == QStringList{QStringLiteral("1 - Negligible: hardly noticed outside the team"),
                             QStringLiteral("9 - Critical: the organisation cannot operate")})
        return 1;
    if (texts == QStringList{QStringLiteral("1 - Critical: the organisation cannot operate"),
                             QStringLiteral("9 - Negligible: hardly noticed outside the team")})
        return 2;
    return std::nullopt;
}

QString planDatabaseUnknownVersionText(const QString& path)
{
    return QStringLiteral("The plan database:\r") + path
           + QStringLiteral("\rhas lost its version number (as a database restored from an SQL dump does), and CRIX "
                            "cannot tell from its tables which version of CRIX it belongs to. CRIX has left it unchanged.\r"
                            "Please restore your most recent backup in Part T - Database Restore, or go to Part T - File Locations "
                            "and set another database folder.");
}

bool isConnected(PlanDatabaseStatus status)
{
    return status == PlanDatabaseStatus::Open || status == PlanDatabaseStatus::ReadOnly;
}

bool planDatabaseWritable(const QString& path)
{
    // The folder too: the rollback journal is made beside the file. access()
    // also sees a read-only disk and a write-protected (immutable) file,
    // whoever runs the program.
    const QFileInfo fi(path);
    const QByteArray file = QFile::encodeName(fi.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(fi.absolutePath());
    return ::access(file.constData(), W_OK) == 0 && ::access(folder.constData(), W_OK | X_OK) == 0;
}

QList<PlanDatabaseMigration> planDatabaseMigrations()
{
    if (testMigrations())
        return *testMigrations();
    QList<PlanDatabaseMigration> out;
    QStringList files = QDir(QStringLiteral(":/database/migrations")).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        QFile f(QStringLiteral(":/database/migrations/") + name);
        if (f.open(QIODevice::ReadOnly))
            out.append({name.section(QLatin1Char('_'), 0, 0).toInt(), QString::fromUtf8(f.readAll())});
    }
    return out;
}

void setPlanDatabaseMigrationsForTesting(const QList<PlanDatabaseMigration>& migrations)
{
    if (migrations.isEmpty())
        testMigrations().reset();
    else
        testMigrations() = migrations;
}

QString upgradeBackupPath(const QString& path, int from)
{
    const QFileInfo fi(path);
    const QString base = fi.absolutePath() + QStringLiteral("/") + fi.completeBaseName() + QStringLiteral("-version%1-backup").arg(from);
    QString candidate = base + QStringLiteral(".mdb");
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = base + QStringLiteral("-%1.mdb").arg(n);
    return candidate;
}

QString planDatabaseFileName()
{
    return QStringLiteral("crix2.mdb");
}

QString planDatabasePath(const QString& databaseLocation)
{
    return databaseLocation + planDatabaseFileName();
}

QString planDatabasePathFromSettings()
{
    Settings settings;
    return planDatabasePath(settings.isOpen() ? settings.value(setting::DatabaseLocation) : QString());
}

const QStringList& planDatabaseTables()
{
    static const QStringList tables = {
        // records
        QStringLiteral("Organization"), QStringLiteral("KeyStaff"), QStringLiteral("KeyTechSupport"),
        QStringLiteral("EServices"), QStringLiteral("ReserveSites"), QStringLiteral("IndIssues"),
        QStringLiteral("KeyClients"), QStringLiteral("KeyVendors"), QStringLiteral("CriticalRecords"),
        QStringLiteral("Software"), QStringLiteral("LANServers"), QStringLiteral("Workstations"),
        QStringLiteral("OutsourcedResources"), QStringLiteral("CommTechnologies"),
        QStringLiteral("InternetResources"), QStringLiteral("Backups"),
        // business-function catalogue
        QStringLiteral("FunctionCats"), QStringLiteral("BizFunctions"),
        // fixed lookups
        QStringLiteral("Timings"), QStringLiteral("Impact"), QStringLiteral("NumEmployees"),
        QStringLiteral("NumRemotes"), QStringLiteral("BackupTypes"), QStringLiteral("Frequencies"),
        QStringLiteral("LocationTypes"),
        // pick lists
        QStringLiteral("CommTechTypes"), QStringLiteral("ConnectionTypes"), QStringLiteral("ContentTypes"),
        QStringLiteral("Countries"), QStringLiteral("DeliveryTypes"), QStringLiteral("Industries"),
        QStringLiteral("MediaTypes"), QStringLiteral("Platforms"), QStringLiteral("ServerTypes"),
        // links
        QStringLiteral("KeyStaffBizFunction"), QStringLiteral("EServiceKeyStaff"),
        QStringLiteral("IndIssueKeyStaff"), QStringLiteral("CriticalRecordKeyStaff"),
        QStringLiteral("CriticalRecordBizFunction"), QStringLiteral("LANServerSoftware"),
        QStringLiteral("LANServerBizFunction"), QStringLiteral("WorkstationSoftware"),
        QStringLiteral("WorkstationBizFunction"), QStringLiteral("OutsourcedResBizFunction"),
        QStringLiteral("CommTechnologyBizFunction"), QStringLiteral("InternetResourceBizFunction"),
        QStringLiteral("BackupWorkstation"), QStringLiteral("BackupLANServer"),
        // report catalogue
        QStringLiteral("ReportGroups"), QStringLiteral("Reports"),
    };
    return tables;
}

PlanDatabaseStatus openPlanDatabase(const QString& connectionName, QWidget* parent)
{
    return openPlanDatabaseFile(connectionName, planDatabasePathFromSettings(), parent);
}

void setPlanDatabaseBusyTimeoutForTesting(int ms)
{
    busyTimeout() = ms > 0 ? ms : kDefaultBusyTimeoutMs;
}

QString planDatabaseBusyText(const QString& path)
{
    return QStringLiteral("The plan database:\r") + path
           + QStringLiteral("\ris in use by another program just now, so CRIX cannot open it. Nothing has been changed.\r"
                            "Please wait a moment, or close the other program, and press Retry.");
}

QString planDatabaseDamagedText(const QString& path, const QString& summary)
{
    return QStringLiteral("The plan database:\r") + path + QStringLiteral("\ris damaged: %1. CRIX has left it unchanged.\r").arg(summary)
           + QStringLiteral("Please restore your most recent backup in Part T - Database Restore. The details are in the error log.");
}

namespace {
PlanDatabaseStatus openOnce(const QString& connectionName, const QString& path, QWidget* parent);
}

PlanDatabaseStatus openPlanDatabaseFile(const QString& connectionName, const QString& path, QWidget* parent)
{
    // Another program writing to the file just now is no fault of the file:
    // the user is told so and may try again as often as needed.
    for (;;) {
        const PlanDatabaseStatus status = openOnce(connectionName, path, parent);
        if (status != PlanDatabaseStatus::Busy || !askRetryBusy(path, parent))
            return status;
    }
}

namespace {
PlanDatabaseStatus openOnce(const QString& connectionName, const QString& path, QWidget* parent)
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    closeConnection(db, connectionName);

    if (!QFileInfo(path).isFile()) {
        showMissing(path, parent);
        return PlanDatabaseStatus::Missing;
    }

    // The lock before the file: a compact or restore running elsewhere ends by
    // renaming a new file over this name, and this connection must open that
    // one, not the file it replaces. It waits as long as a save would.
    connectionLocks()[connectionName].acquire(path, DatabaseLock::Mode::Shared, busyTimeout());

    const bool writable = planDatabaseWritable(path);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeout()));
    db.setDatabaseName(fileUri(path, writable));
    auto refuse = [&](const QString& reason) {
        const bool busy = failedBusy(db, reason);
        closeConnection(db, connectionName);
        if (busy)
            return PlanDatabaseStatus::Busy;
        showRefused(path, reason, parent);
        return PlanDatabaseStatus::NotAPlanDatabase;
    };
    if (!db.open()) {
        const QString reason = db.lastError().text();
        return refuse(reason);
    }
    // One waiting budget per save (see BusyScope) and text in the user's order.
    setUpConnection(db, busyTimeout());
    registerLocaleCollation(db);

    QString reason;
    const std::optional<int> version = readVersion(db, &reason);
    if (!version)
        return refuse(reason);
    if (*version > kPlanDatabaseVersion) {
        closeConnection(db, connectionName);
        showTooNew(path, *version, parent);
        return PlanDatabaseStatus::TooNew;
    }
    if (const QString problem = checkPlanTables(db); !problem.isEmpty())
        return refuse(problem);
    // Damage is found now, not at the first save that meets it. (The plan
    // database holds at most a few thousand rows: the check takes a moment.)
    bool busy = false;
    if (const QString damage = quickCheck(db, path, &busy); !damage.isEmpty()) {
        closeConnection(db, connectionName);
        if (busy)
            return PlanDatabaseStatus::Busy;
        messageDlg(planDatabaseDamagedText(path, damage), MsgType::Error, mbOK | mbHelp, kDatabaseHelpContext, parent);
        return PlanDatabaseStatus::Damaged;
    }

    // Durability is the connection's choice, not the file's: a rollback
    // journal, synced in full at every commit, and the folder synced after
    // the journal is removed. That removal is the commit: without the folder
    // sync a power cut can bring the journal back, and the next open would
    // roll the save back. Each setting is read back, since SQLite ignores one
    // it cannot apply. (A read-only connection keeps whatever journal the
    // file has; it writes none.)
    if (writable) {
        if (const QString e = execute(db, QStringLiteral("PRAGMA journal_mode = DELETE")); !e.isEmpty())
            return refuse(e);
        if (pragmaText(db, "journal_mode").compare(QLatin1String("delete"), Qt::CaseInsensitive) != 0)
            return refuse(QStringLiteral("its journal cannot be set up"));
    }
    if (const QString e = execute(db, QStringLiteral("PRAGMA synchronous = EXTRA")); !e.isEmpty())
        return refuse(e);
    if (pragmaText(db, "synchronous") != QLatin1String("3"))
        return refuse(QStringLiteral("its writes cannot be made safe against a power cut"));

    // A file without its version number is of the version its tables tell;
    // one they do not tell is not guessed at.
    int fileVersion = *version;
    if (fileVersion == 0) {
        const std::optional<int> told = planDatabaseVersionFromTables(db);
        if (!told) {
            closeConnection(db, connectionName);
            showUnknownVersion(path, parent);
            return PlanDatabaseStatus::UnknownVersion;
        }
        fileVersion = *told;
        // Written in: the upgrade and every later open read it.
        if (fileVersion > 0 && writable) {
            if (const QString e = execute(db, QStringLiteral("PRAGMA user_version = %1").arg(fileVersion)); !e.isEmpty())
                return refuse(e);
        }
    }

    // An older file is brought up to this version before anything reads it;
    // one that cannot be written is read as it is.
    if (fileVersion < kPlanDatabaseVersion && writable) {
        QString backup;
        if (const QString failed = upgrade(db, path, &backup); !failed.isEmpty()) {
            closeConnection(db, connectionName);
            showUpgradeFailed(path, failed, backup, parent);
            return PlanDatabaseStatus::UpgradeFailed;
        }
    }

    // Foreign keys are a property of the connection, not of the file: every
    // connection switches them on, or link rows would outlive their records.
    if (const QString e = execute(db, QStringLiteral("PRAGMA foreign_keys = ON")); !e.isEmpty())
        return refuse(e);

    if (!writable) {
        if (!toldReadOnly().contains(path)) {
            toldReadOnly().insert(path);
            reportDataNotice(readOnlyNotice(path));
        }
        return PlanDatabaseStatus::ReadOnly;
    }
    toldReadOnly().remove(path);
    return PlanDatabaseStatus::Open;
}
} // namespace

void closePlanDatabase(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        closeConnection(db, connectionName);
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QString deliveredDatabasePath()
{
    Settings settings;
    const QString programLocation =
        settings.isOpen() ? settings.value(setting::ProgramLocation) : QString();
    return programLocation + QStringLiteral("database/") + planDatabaseFileName();
}

QString installDeliveredDatabase(const QString& targetFolder)
{
    return installDeliveredDatabase(targetFolder, deliveredDatabasePath());
}

QString installDeliveredDatabase(const QString& targetFolder, const QString& deliveredFile)
{
    const QString target = planDatabasePath(targetFolder);
    const QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink()) {
        if (existing.isFile())
            return {};
        return QStringLiteral("CRIX cannot put its plan database at %1, because something other than a "
                              "database file is already there.")
            .arg(target);
    }
    if (!QFileInfo(deliveredFile).isFile())
        return QStringLiteral("CRIX cannot find the plan database it was installed with (%1). "
                              "Please reinstall CRIX.")
            .arg(deliveredFile);

    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        return QStringLiteral("CRIX cannot create the folder %1 for its plan database.").arg(folder);

    // Copy under a temporary name first and then give it the real name, which
    // never replaces a file: a database that appeared meanwhile (another
    // instance starting) stays as it is, and a failed copy leaves no half file
    // under the database's name.
    const QString partial = target + QStringLiteral(".part");
    QFile::remove(partial);
    QFile source(deliveredFile);
    if (!source.copy(partial)) {
        const QString reason = source.errorString();
        QFile::remove(partial);
        return QStringLiteral("CRIX cannot copy its plan database to %1: %2").arg(target, reason);
    }
    // The installed copy may be read-only; the user's copy must be writable.
    QFile::setPermissions(partial, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                       | QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile copied(partial);
    if (!copied.rename(target)) {
        const QString reason = copied.errorString();
        QFile::remove(partial);
        if (QFileInfo(target).isFile())
            return {};
        return QStringLiteral("CRIX cannot copy its plan database to %1: %2").arg(target, reason);
    }
    return {};
}

} // namespace crix
