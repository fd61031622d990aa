#pragma once
// The plan database file and the one rule by which every window connects to
// it. The file keeps the name "crix2.mdb" that the program's texts, backups and
// tools have always used; it is an SQLite database.
//
// A connection is opened on an existing file only: the driver must never create
// an empty database in place of a missing one, because every page would then
// fail with "no such table" instead of telling the user where the file went.

#include <QString>
#include <QStringList>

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

enum class PlanDatabaseStatus {
    Open,             // connected, foreign keys on, busy timeout set
    Missing,          // no file at the path; the missing-file error was shown
    NotAPlanDatabase, // not SQLite, damaged, or without the plan tables; refused and left untouched
};

// The connection rule: reads DatabaseLocation and opens (or reopens) the
// connection connectionName on DatabaseLocation + "crix2.mdb". On failure the
// error dialog is shown (error, OK and Help, help context 112) and the
// connection stays registered under its name but closed, so the datasets that
// use it fail with the driver's error rather than find another database.
PlanDatabaseStatus openPlanDatabase(const QString& connectionName, QWidget* parent = nullptr);

// The same on a given file path.
PlanDatabaseStatus openPlanDatabaseFile(const QString& connectionName, const QString& path,
                                        QWidget* parent = nullptr);

// Closes the connection and forgets its name (for a backup, restore or compact,
// which need the file closed). Every query on it must be gone by then.
void closePlanDatabase(const QString& connectionName);

// The delivered database of the installation: ProgramLocation + "database/crix2.mdb".
QString deliveredDatabasePath();

// First start: copies the delivered database (deliveredDatabasePath()) to
// targetFolder + "crix2.mdb" when no file is there, never over an existing
// one. Returns an empty text on success or when a database is already in
// place, else a sentence saying what went wrong.
QString installDeliveredDatabase(const QString& targetFolder);
QString installDeliveredDatabase(const QString& targetFolder, const QString& deliveredFile);

} // namespace crix
