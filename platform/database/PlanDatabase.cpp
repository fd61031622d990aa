#include "database/PlanDatabase.h"

#include "core/MessageDlg.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace crix {

namespace {

constexpr int kDatabaseHelpContext = 112;
constexpr int kBusyTimeoutMs = 5000;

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

QString fileUri(const QString& path)
{
    // Percent-encoded, so "?", "#" or "%" in a folder name stay part of the
    // path; mode=rw opens an existing file and never creates one.
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
           + QStringLiteral("?mode=rw");
}

} // namespace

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
    return planDatabasePath(settings.isOpen() ? settings.readString(QStringLiteral("DatabaseLocation")) : QString());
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

PlanDatabaseStatus openPlanDatabaseFile(const QString& connectionName, const QString& path, QWidget* parent)
{
    QSqlDatabase db = QSqlDatabase::contains(connectionName)
                          ? QSqlDatabase::database(connectionName, false)
                          : QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    db.close();

    if (!QFileInfo(path).isFile()) {
        showMissing(path, parent);
        return PlanDatabaseStatus::Missing;
    }

    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
    db.setDatabaseName(fileUri(path));
    if (!db.open()) {
        const QString reason = db.lastError().text();
        db.close();
        showRefused(path, reason, parent);
        return PlanDatabaseStatus::NotAPlanDatabase;
    }

    const QString problem = checkPlanTables(db);
    if (!problem.isEmpty()) {
        db.close();
        showRefused(path, problem, parent);
        return PlanDatabaseStatus::NotAPlanDatabase;
    }

    // Foreign keys are a property of the connection, not of the file: every
    // connection switches them on, or link rows would outlive their records.
    QSqlQuery pragma(db);
    if (!pragma.exec(QStringLiteral("PRAGMA foreign_keys = ON"))) {
        const QString reason = pragma.lastError().text();
        pragma = QSqlQuery();
        db.close();
        showRefused(path, reason, parent);
        return PlanDatabaseStatus::NotAPlanDatabase;
    }
    return PlanDatabaseStatus::Open;
}

void closePlanDatabase(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

QString deliveredDatabasePath()
{
    Settings settings;
    const QString programLocation =
        settings.isOpen() ? settings.readString(QStringLiteral("ProgramLocation")) : QString();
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
