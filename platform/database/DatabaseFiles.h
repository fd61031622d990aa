#pragma once
// The plan database file as a whole: compact, back up and restore it, and the
// advisory lock that tells whether another connection of this program (in
// this process or another) has it open.
//
// The rule of every operation here: the database folder never holds a moment
// without a good database under its real name. New content is written under a
// temporary name, checked, synced to the disk, and then renamed over the
// database in one step; a process killed at any point leaves either the old or
// the new file, both whole. Nothing here shows anything: each call returns
// what happened and the window tells the user.
//
// Every connection of the program holds the lock shared (the connection rule
// takes it before it opens the file); compact and restore take it exclusively
// and do not wait, so "in use" means exactly that another connection is open.

#include <QDateTime>
#include <QString>

#include <functional>

namespace crix {

// The lock beside a database file: the hidden .<name>.lock, made when missing.
class DatabaseLock {
public:
    enum class Mode { Shared, Exclusive };
    DatabaseLock() = default;
    ~DatabaseLock() { release(); }
    DatabaseLock(const DatabaseLock&) = delete;
    DatabaseLock& operator=(const DatabaseLock&) = delete;
    DatabaseLock(DatabaseLock&& other) noexcept;
    DatabaseLock& operator=(DatabaseLock&& other) noexcept;

    // Takes the lock without waiting longer than waitMs. True when it is held,
    // and also when no lock file can be made (a folder that cannot be written
    // holds a database nobody here can change either).
    bool acquire(const QString& databasePath, Mode mode, int waitMs = 0);
    void release();
    bool held() const { return m_fd >= 0; }

    static QString lockPath(const QString& databasePath);

private:
    int m_fd = -1;
};

namespace dbfiles {

enum class Outcome {
    Done,
    Missing,          // the database (or the restore source) is not there
    NotAFile,         // a folder or something else where a file was expected
    InUse,            // another connection holds the lock, or SQLite was busy
    Damaged,          // the database fails its integrity check; left as it is
    NotAPlanDatabase, // not SQLite, truncated, empty, or without the plan's tables
    TooNew,           // a plan database of a newer version of the program
    SameFile,         // the restore source is the database itself
    FolderMissing,    // the backup folder is empty or does not exist
    TargetExists,     // a backup of that name is already there
    Failed,           // the disk refused (full, no permission, ...): detail says how
};

struct Result {
    Outcome outcome = Outcome::Done;
    QString detail; // the system's or SQLite's own words, for the message
    QString path;   // the file made (backup) or checked
    bool ok() const { return outcome == Outcome::Done; }
};

// "temp.mdb" beside the database: the compaction target.
QString compactTargetPath(const QString& databasePath);
// The backup file of a moment: folder + "/crix" + yymmddhhnn + ".mdb".
QString backupFileName(const QString& folder, const QDateTime& when);

// The report of SQLite's quick or integrity check (its rows) as one sentence
// for a message ("SQLite's check found 3 problems in it"); the whole report
// of path goes to the error log (logDataProblem).
QString summariseCheck(const QStringList& rows, const QString& path);

// Checks a file as a plan database without changing it (opened read-only):
// SQLite's quick check, the plan's tables, and a version this program reads.
Result checkPlanFile(const QString& path);

// Compacts the database into temp.mdb (a leftover one is removed first),
// checks the copy in full, and renames it over the database. Every connection
// must be closed first; another one still open gives InUse.
Result compactDatabase(const QString& databasePath);

// A consistent snapshot of the database (open connections may stay open) to
// backupFileName(folder, when); never over an existing file. A journal that a
// crashed save left is rolled back first, so the backup holds what was
// committed.
Result backupDatabase(const QString& databasePath, const QString& folder, const QDateTime& when);

// Replaces the database by a copy of source, checked as checkPlanFile does
// before the database is touched. The replaced file is kept
// as <database>.bak until finishRestore() (the restored file opened) or
// rollbackRestore() (it did not: the old one goes back). Every connection must
// be closed first.
Result restoreDatabase(const QString& source, const QString& databasePath);
void finishRestore(const QString& databasePath);
Result rollbackRestore(const QString& databasePath);
QString restoreKeepPath(const QString& databasePath);

// Test seams. The hook runs at each named step of compact and restore (a test
// kills the process there); the copy failure makes the next restore copy fail
// as a full disk would.
using StepHook = std::function<void(const char* step)>;
void setStepHookForTesting(StepHook hook);
void setCopyFailureForTesting(bool fail);

} // namespace dbfiles
} // namespace crix
