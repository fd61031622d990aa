#pragma once
// The plan database file and the one rule by which every window connects to
// it. The file keeps the name "crix2.mdb" that the program's texts, backups and
// tools have always used; it is an SQLite database.
//
// A connection is opened on an existing file only: the driver must never create
// an empty database in place of a missing one, because every page would then
// fail with "no such table" instead of telling the user where the file went.
//
// Every connection uses a rollback journal with synchronous=EXTRA (the
// journal and the file synced at every commit, and the folder synced after
// the journal is removed): a save that was reported done survives a crash or
// power loss, and one that was cut off leaves no trace. The file carries its schema version in user_version; a
// file of an older version is upgraded on opening (in one transaction, after
// a copy of it was kept), one of a newer version is refused untouched.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class QSqlDatabase;
class QWidget;

namespace crix {

// "crix2.mdb".
QString planDatabaseFileName();

// databaseLocation + "crix2.mdb", nothing inserted between the two: the folder
// settings end with "/", and a setting that lacks it names a file that does
// not exist (the user is then told so).
QString planDatabasePath(const QString& databaseLocation);

// The path from the setting DatabaseLocation (an empty setting gives
// "crix2.mdb", which is reported as missing).
QString planDatabasePathFromSettings();

// The tables a file must hold to count as a plan database.
const QStringList& planDatabaseTables();

// The schema version this program reads and writes (user_version of the file;
// a file without one is of version 0, the first delivered files).
int planDatabaseVersion();

// The version a file without its version number (user_version 0, as an SQL
// dump restored into a new file leaves it) is of, told by what its tables
// hold: 0 for the first delivered files, or a later version whose tables it
// has; none when it matches no version this program knows.
std::optional<int> planDatabaseVersionFromTables(const QSqlDatabase& db);
QString planDatabaseUnknownVersionText(const QString& path);

enum class PlanDatabaseStatus {
    Open,             // connected read-write, foreign keys on, waiting and text order set up
    ReadOnly,         // connected, but the file or its folder cannot be written (the user was told once)
    Missing,          // no file at the path; the missing-file error was shown
    NotAPlanDatabase, // not SQLite, or without the plan tables; refused and left untouched
    Damaged,          // a plan database that fails SQLite's check; refused and left untouched
    Busy,             // another program held the file, and the user did not retry
    TooNew,           // made by a newer version of the program; refused and left untouched
    UpgradeFailed,    // an older file that could not be upgraded: left as it was, its copy kept
    UnknownVersion,   // without its version number, and its tables match no known version; refused untouched
};

// Open or ReadOnly: the datasets can read.
bool isConnected(PlanDatabaseStatus status);

// The connection rule: reads DatabaseLocation and opens (or reopens) the
// connection connectionName on DatabaseLocation + "crix2.mdb", and checks the
// file (SQLite's quick check). A file another program holds is told as in
// use, with Retry (never as damaged); damage is told as damage, with what to
// do. On failure the error dialog is shown (error, help context 112) and the
// connection stays registered under its name but closed, so the datasets that
// use it fail with the driver's error rather than find another database.
// Reopening a connection while a transaction is open on it throws DatasetError.
PlanDatabaseStatus openPlanDatabase(const QString& connectionName, QWidget* parent = nullptr);

// The same on a given file path.
PlanDatabaseStatus openPlanDatabaseFile(const QString& connectionName, const QString& path,
                                        QWidget* parent = nullptr);

// Closes the connection and forgets its name (for a backup, restore or compact,
// which need the file closed). Every query on it must be gone by then; while a
// transaction is open on it, it throws DatasetError and stays open.
void closePlanDatabase(const QString& connectionName);

// Test seam: how long a connection waits for another program's lock (0
// restores the program's own five seconds).
void setPlanDatabaseBusyTimeoutForTesting(int ms);

// The texts of the busy and damaged messages.
QString planDatabaseBusyText(const QString& path);
QString planDatabaseDamagedText(const QString& path, const QString& summary);

// Whether the program can write the file and create its journal beside it.
bool planDatabaseWritable(const QString& path);

// One upgrade step: the script that turns version - 1 into version.
struct PlanDatabaseMigration {
    int version;
    QString sql;
};
// The upgrade steps compiled into the program, in order.
QList<PlanDatabaseMigration> planDatabaseMigrations();
// Test seam: the steps an upgrade runs instead (an empty list restores the
// program's own).
void setPlanDatabaseMigrationsForTesting(const QList<PlanDatabaseMigration>& migrations);

// Where the copy of a file is kept before it is upgraded from version from:
// beside it, "crix2-version<from>-backup.mdb", numbered when that is taken.
QString upgradeBackupPath(const QString& path, int from);

// The delivered database of the installation: ProgramLocation + "database/crix2.mdb".
QString deliveredDatabasePath();

// First start: copies the delivered database (deliveredDatabasePath()) to
// targetFolder + "crix2.mdb" when no file is there, never over an existing
// one. Returns an empty text on success or when a database is already in
// place, else a sentence saying what went wrong.
QString installDeliveredDatabase(const QString& targetFolder);
QString installDeliveredDatabase(const QString& targetFolder, const QString& deliveredFile);

} // namespace crix
