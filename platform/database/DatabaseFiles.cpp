#include "database/DatabaseFiles.h"

#include "database/PlanDatabase.h"

#include "data/DataNotices.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

#include "data/SqliteApi.h"

#include <cerrno>
#include <memory>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crix {

// ---------------------------------------------------------------- the lock

DatabaseLock::DatabaseLock(DatabaseLock&& other) noexcept : m_fd(other.m_fd)
{
    other.m_fd = -1;
}

DatabaseLock& DatabaseLock::operator=(DatabaseLock&& other) noexcept
{
    if (this != &other) {
        release();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

QString DatabaseLock::lockPath(const QString& databasePath)
{
    // Hidden: it is the program's business, not a file the user works with.
    const QFileInfo fi(databasePath);
    return fi.absolutePath() + QStringLiteral("/.") + fi.fileName() + QStringLiteral(".lock");
}

bool DatabaseLock::acquire(const QString& databasePath, Mode mode, int waitMs)
{
    release();
    const QByteArray path = QFile::encodeName(lockPath(databasePath));
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true; // nothing here can be locked, nor changed by this program
    const int op = (mode == Mode::Exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB;
    QDeadlineTimer deadline(waitMs);
    for (;;) {
        if (::flock(fd, op) == 0) {
            m_fd = fd;
            return true;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired())
            break;
        QThread::msleep(20);
    }
    ::close(fd);
    return false;
}

void DatabaseLock::release()
{
    if (m_fd >= 0) {
        ::flock(m_fd, LOCK_UN);
        ::close(m_fd);
        m_fd = -1;
    }
}

namespace dbfiles {

namespace {

StepHook& stepHook()
{
    static StepHook hook;
    return hook;
}

bool& copyFailure()
{
    static bool fail = false;
    return fail;
}

void step(const char* name)
{
    if (stepHook())
        stepHook()(name);
}

QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

Result fail(Outcome outcome, const QString& detail, const QString& path = QString())
{
    return {outcome, detail, path};
}

// A raw SQLite connection, closed when it goes.
class Db {
public:
    Db(const QString& path, int flags)
    {
        m_rc = sqlite3_open_v2(native(path).constData(), &m_db, flags, nullptr);
        if (m_rc != SQLITE_OK)
            m_error = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QStringLiteral("out of memory");
        else
            sqlite3_extended_result_codes(m_db, 1);
    }
    ~Db() { sqlite3_close_v2(m_db); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    bool ok() const { return m_rc == SQLITE_OK; }
    int rc() const { return m_rc & 0xff; }
    QString error() const { return m_error; }

    // Runs sql with an optional text parameter; collects the first column of
    // every row. False with rc()/error() set on failure.
    bool run(const char* sql, QStringList* rows = nullptr, const QString& param = QString())
    {
        sqlite3_stmt* st = nullptr;
        m_rc = sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        if (m_rc == SQLITE_OK && !param.isNull()) {
            const QByteArray p = param.toUtf8();
            m_rc = sqlite3_bind_text(st, 1, p.constData(), int(p.size()), SQLITE_TRANSIENT);
        }
        while (m_rc == SQLITE_OK || m_rc == SQLITE_ROW) {
            m_rc = sqlite3_step(st);
            if (m_rc == SQLITE_ROW && rows)
                rows->append(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))));
        }
        if (m_rc == SQLITE_DONE)
            m_rc = SQLITE_OK;
        else
            m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(st);
        return m_rc == SQLITE_OK;
    }

private:
    sqlite3* m_db = nullptr;
    int m_rc = SQLITE_OK;
    QString m_error;
};

Outcome outcomeOf(int rc, Outcome corrupt)
{
    switch (rc & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return Outcome::InUse;
    case SQLITE_NOTADB:
        return Outcome::NotAPlanDatabase;
    case SQLITE_CORRUPT:
        return corrupt;
    default:
        return Outcome::Failed;
    }
}

bool fsyncPath(const QString& path, bool directory)
{
    const int fd = ::open(native(path).constData(), (directory ? O_RDONLY | O_DIRECTORY : O_RDWR) | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

QString folderOf(const QString& path)
{
    return QFileInfo(path).absolutePath();
}

// Removes a file and the journal SQLite may have left with it.
void removeWithJournal(const QString& path)
{
    ::unlink(native(path).constData());
    ::unlink(native(path + QStringLiteral("-journal")).constData());
}

// The same, and the removal made to last: without the folder sync a power
// cut can bring the file back.
void removeDurably(const QString& path)
{
    bool removed = ::unlink(native(path).constData()) == 0;
    removed = ::unlink(native(path + QStringLiteral("-journal")).constData()) == 0 || removed;
    if (removed)
        fsyncPath(folderOf(path), true);
}

// The file a database name stands for: a symbolic link is followed, so the
// new file takes the place of the one it points to, in that file's folder,
// and the link stays as it was.
QString fileBehind(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.isSymLink())
        return path;
    const QString target = fi.canonicalFilePath();
    return target.isEmpty() ? path : target;
}

bool existsAtAll(const QString& path)
{
    struct stat st {};
    return ::lstat(native(path).constData(), &st) == 0;
}

// Gives from the name to, failing when to exists (EEXIST). Not every file
// system knows the no-replace rename; a hard link does the same, and where
// neither exists the check just before the rename is the best there is.
int renameNoReplace(const QString& from, const QString& to)
{
    const QByteArray f = native(from);
    const QByteArray t = native(to);
    if (::renameat2(AT_FDCWD, f.constData(), AT_FDCWD, t.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
    if (::link(f.constData(), t.constData()) == 0) {
        ::unlink(f.constData());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    if (existsAtAll(to))
        return EEXIST;
    return ::rename(f.constData(), t.constData()) == 0 ? 0 : errno;
}

// The new file takes the old one's permissions (a database shared by a group
// stays shared).
void copyMode(const QString& from, const QString& to)
{
    struct stat st {};
    if (::stat(native(from).constData(), &st) == 0)
        ::chmod(native(to).constData(), st.st_mode & 07777);
}

// A byte copy to a new file, synced before it counts.
QString copyBytes(const QString& from, const QString& to)
{
    if (copyFailure()) {
        copyFailure() = false;
        return systemError(ENOSPC);
    }
    const int in = ::open(native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return systemError(errno);
    const int out = ::open(native(to).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        const int e = errno;
        ::close(in);
        return systemError(e);
    }
    QString error;
    QByteArray buffer(1 << 20, Qt::Uninitialized);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), size_t(buffer.size()));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = systemError(errno);
            break;
        }
        if (n == 0)
            break;
        ssize_t done = 0;
        while (done < n) {
            const ssize_t w = ::write(out, buffer.constData() + done, size_t(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                error = systemError(errno);
                break;
            }
            done += w;
        }
        if (!error.isEmpty())
            break;
    }
    if (error.isEmpty() && ::fsync(out) != 0)
        error = systemError(errno);
    ::close(in);
    if (::close(out) != 0 && error.isEmpty())
        error = systemError(errno);
    if (!error.isEmpty())
        ::unlink(native(to).constData());
    return error;
}

// The plan's tables and a version this program reads, on an open connection.
Result checkSchema(Db& db, const QString& path)
{
    QStringList names;
    if (!db.run("SELECT lower(name) FROM sqlite_master WHERE type = 'table'", &names))
        return fail(outcomeOf(db.rc(), Outcome::NotAPlanDatabase), db.error(), path);
    const QSet<QString> present(names.begin(), names.end());
    for (const QString& t : planDatabaseTables())
        if (!present.contains(t.toLower()))
            return fail(Outcome::NotAPlanDatabase,
                        names.isEmpty() ? QStringLiteral("it holds none of the plan's tables")
                                        : QStringLiteral("the table %1 is missing").arg(t),
                        path);
    QStringList version;
    if (!db.run("PRAGMA user_version", &version) || version.isEmpty())
        return fail(outcomeOf(db.rc(), Outcome::NotAPlanDatabase), db.error(), path);
    if (version.first().toInt() > planDatabaseVersion())
        return fail(Outcome::TooNew, version.first(), path);
    return {Outcome::Done, {}, path};
}

// pragma is "quick_check" or "integrity_check"; anything but "ok" is damage.
Result checkPages(Db& db, const char* pragma, const QString& path, Outcome damaged)
{
    QStringList rows;
    const QByteArray sql = QByteArray("PRAGMA ") + pragma;
    if (!db.run(sql.constData(), &rows))
        return fail(outcomeOf(db.rc(), damaged), db.error(), path);
    if (rows != QStringList{QStringLiteral("ok")})
        return fail(damaged, summariseCheck(rows, path), path);
    return {Outcome::Done, {}, path};
}

Result checkFile(const QString& path, const char* pragma, Outcome damaged)
{
    const QFileInfo fi(path);
    if (!fi.exists())
        return fail(Outcome::Missing, {}, path);
    if (!fi.isFile())
        return fail(Outcome::NotAFile, {}, path);
    if (fi.size() == 0)
        return fail(Outcome::NotAPlanDatabase, QStringLiteral("the file is empty"), path);
    Db db(path, SQLITE_OPEN_READONLY);
    if (!db.ok())
        return fail(outcomeOf(db.rc(), Outcome::NotAPlanDatabase), db.error(), path);
    Result r = checkSchema(db, path);
    if (!r.ok())
        return r;
    return checkPages(db, pragma, path, damaged);
}

// Settles what a crashed writer left: opening the database for writing and
// reading it once rolls a leftover journal back into it. A journal still there
// afterwards belongs to a writer that is still running.
Result settleJournal(const QString& databasePath, std::unique_ptr<Db>* hold = nullptr)
{
    const QString journal = databasePath + QStringLiteral("-journal");
    auto db = std::make_unique<Db>(databasePath, SQLITE_OPEN_READWRITE);
    const bool read = db->ok() && db->run("SELECT count(*) FROM sqlite_master");
    // A file SQLite cannot read at all is about to be replaced anyway;
    // only a lock held elsewhere stops us.
    if (!read && outcomeOf(db->rc(), Outcome::Failed) == Outcome::InUse)
        return fail(Outcome::InUse, db->error(), databasePath);
    // A journal SQLite did not take as hot (a crash can leave one whose
    // header is all zeros) is never rolled back nor removed by SQLite: once
    // no other connection holds any lock on the file, it belongs to nobody
    // and goes. The same lock, held on, keeps every other program out until
    // the caller has replaced the file.
    if (read && (hold || existsAtAll(journal))) {
        if (!db->run("BEGIN EXCLUSIVE"))
            return fail(Outcome::InUse, QStringLiteral("another program is using it"), databasePath);
        step("journal checked");
        if (::unlink(native(journal).constData()) == 0)
            fsyncPath(folderOf(databasePath), true);
    }
    if (existsAtAll(journal))
        return fail(Outcome::InUse, QStringLiteral("another program is writing to it"), databasePath);
    if (hold && read)
        *hold = std::move(db);
    return {};
}

// The file change counter of an SQLite database (its header, bytes 24 to
// 27): every commit changes it. -1 when it cannot be read.
qint64 changeCounter(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(24))
        return -1;
    const QByteArray b = f.read(4);
    if (b.size() != 4)
        return -1;
    return (qint64(uchar(b[0])) << 24) | (qint64(uchar(b[1])) << 16) | (qint64(uchar(b[2])) << 8) | qint64(uchar(b[3]));
}

// Why a copy of the database (VACUUM INTO) failed: a lock held elsewhere,
// or, when the file fails SQLite's check, damage (a damaged index shows as a
// constraint failure, which would say nothing to a user); else the system's
// reason.
Result failedCopy(Db& db, const QString& file, const QString& reported)
{
    const Outcome outcome = outcomeOf(db.rc(), Outcome::Damaged);
    if (outcome == Outcome::InUse || outcome == Outcome::Damaged)
        return fail(outcome, db.error(), reported);
    const QString error = db.error();
    if (Result check = checkFile(file, "quick_check", Outcome::Damaged); check.outcome == Outcome::Damaged) {
        check.path = reported;
        return check;
    }
    return fail(outcome, error, reported);
}

} // namespace

QString summariseCheck(const QStringList& rows, const QString& path)
{
    QStringList problems;
    for (const QString& row : rows)
        for (const QString& line : row.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            if (!line.startsWith(QLatin1String("*** ")))
                problems << line.trimmed();
    logDataProblem(QStringLiteral("SQLite's check of %1 found:\n%2").arg(path, problems.join(QLatin1Char('\n'))));
    return problems.size() == 1 ? QStringLiteral("SQLite's check found one problem in it")
                                : QStringLiteral("SQLite's check found %1 problems in it").arg(problems.size());
}

void setStepHookForTesting(StepHook hook)
{
    stepHook() = std::move(hook);
}

void setCopyFailureForTesting(bool fail)
{
    copyFailure() = fail;
}

QString compactTargetPath(const QString& databasePath)
{
    return folderOf(databasePath) + QStringLiteral("/temp.mdb");
}

QString backupFileName(const QString& folder, const QDateTime& when)
{
    return folder + QStringLiteral("/crix") + when.toString(QStringLiteral("yyMMddHHmm")) + QStringLiteral(".mdb");
}

QString restoreKeepPath(const QString& databasePath)
{
    return databasePath + QStringLiteral(".bak");
}

Result checkPlanFile(const QString& path)
{
    return checkFile(path, "quick_check", Outcome::Damaged);
}

Result compactDatabase(const QString& databasePath)
{
    const QFileInfo fi(databasePath);
    if (!fi.exists())
        return fail(Outcome::Missing, {}, databasePath);
    if (!fi.isFile())
        return fail(Outcome::NotAFile, {}, databasePath);
    // The lock by the name every connection uses; the work on the file
    // behind it.
    DatabaseLock lock;
    if (!lock.acquire(databasePath, DatabaseLock::Mode::Exclusive))
        return fail(Outcome::InUse, QStringLiteral("another CRIX window or program has it open"), databasePath);
    step("locked");
    const QString file = fileBehind(databasePath);

    // What an interrupted compact or restore left: an unfinished copy, and
    // the file a restore replaced (the restored one took its place).
    const QString temp = compactTargetPath(file);
    removeDurably(temp);
    if (existsAtAll(temp))
        return fail(Outcome::Failed, QStringLiteral("%1 cannot be removed").arg(temp), databasePath);
    removeDurably(restoreKeepPath(file));
    step("leftover removed");

    // A journal left by a crash is rolled back first (or, when SQLite does
    // not take it for one, removed), so the copy holds only what was
    // committed.
    if (const Result settled = settleJournal(file); !settled.ok()) {
        Result r = settled;
        r.path = databasePath;
        return r;
    }
    const qint64 copiedAt = changeCounter(file);
    {
        Db db(file, SQLITE_OPEN_READWRITE);
        if (!db.ok())
            return fail(outcomeOf(db.rc(), Outcome::Damaged), db.error(), databasePath);
        if (!db.run("VACUUM INTO ?", nullptr, temp)) {
            const Result r = failedCopy(db, file, databasePath);
            removeWithJournal(temp);
            return r;
        }
    }
    step("copied");

    Result checked = checkFile(temp, "integrity_check", Outcome::Damaged);
    if (!checked.ok()) {
        removeWithJournal(temp);
        checked.path = databasePath;
        return checked;
    }
    copyMode(file, temp);
    if (!fsyncPath(temp, false)) {
        const Result r = fail(Outcome::Failed, systemError(errno), databasePath);
        removeWithJournal(temp);
        return r;
    }
    step("checked");

    // No other program may have the file open in a transaction while it is
    // replaced, nor have changed it since the copy was taken: its change
    // would go with the old file.
    std::unique_ptr<Db> held;
    if (const Result settled = settleJournal(file, &held); !settled.ok()) {
        removeWithJournal(temp);
        Result r = settled;
        r.path = databasePath;
        return r;
    }
    if (copiedAt < 0 || changeCounter(file) != copiedAt) {
        removeWithJournal(temp);
        return fail(Outcome::InUse, QStringLiteral("another program changed it while it was being compacted"), databasePath);
    }
    if (::rename(native(temp).constData(), native(file).constData()) != 0) {
        const Result r = fail(Outcome::Failed, systemError(errno), databasePath);
        removeWithJournal(temp);
        return r;
    }
    fsyncPath(folderOf(file), true);
    held.reset();
    step("renamed");
    return {Outcome::Done, {}, databasePath};
}

Result backupDatabase(const QString& databasePath, const QString& folder, const QDateTime& when)
{
    const QFileInfo fi(databasePath);
    if (!fi.isFile())
        return fail(fi.exists() ? Outcome::NotAFile : Outcome::Missing, {}, databasePath);
    if (folder.trimmed().isEmpty())
        return fail(Outcome::FolderMissing, {}, folder);
    const QFileInfo dir(folder);
    if (!dir.isDir())
        return fail(dir.exists() ? Outcome::NotAFile : Outcome::FolderMissing, {}, folder);

    const QString base = QDir::cleanPath(dir.absoluteFilePath());
    const QString target = backupFileName(base, when);
    if (existsAtAll(target))
        return fail(Outcome::TargetExists, {}, target);
    const QString part = base + QStringLiteral("/.") + QFileInfo(target).fileName() + QStringLiteral(".part");
    // Unfinished copies of interrupted backups, each the size of the
    // database, go first.
    bool leftovers = false;
    static const QRegularExpression partName(QStringLiteral("^\\.crix\\d{10}\\.mdb\\.part(-journal)?$"));
    for (const QString& name : QDir(base).entryList({QStringLiteral(".crix*.mdb.part*")}, QDir::Files | QDir::Hidden | QDir::System))
        if (partName.match(name).hasMatch())
            leftovers = ::unlink(native(base + QLatin1Char('/') + name).constData()) == 0 || leftovers;
    if (leftovers)
        fsyncPath(base, true);
    // The snapshot is read without writing, and a connection that may not
    // write cannot roll back a journal that a crashed save left ("attempt to
    // write a readonly database"): one that may write reads the file once,
    // which rolls such a journal back. The journal of a save still going on
    // is not hot and stays; the snapshot waits for nothing of it.
    if (const QString file = fileBehind(databasePath); existsAtAll(file + QStringLiteral("-journal"))) {
        Db settle(file, SQLITE_OPEN_READWRITE);
        if (settle.ok())
            settle.run("SELECT count(*) FROM sqlite_master");
    }
    {
        // A snapshot in one read transaction: what other connections commit
        // meanwhile is either all in it or not at all.
        Db db(databasePath, SQLITE_OPEN_READONLY);
        if (!db.ok())
            return fail(outcomeOf(db.rc(), Outcome::Damaged), db.error(), target);
        if (!db.run("VACUUM INTO ?", nullptr, part)) {
            const Result r = failedCopy(db, databasePath, target);
            removeWithJournal(part);
            return r;
        }
    }
    if (!fsyncPath(part, false)) {
        const Result r = fail(Outcome::Failed, systemError(errno), target);
        removeWithJournal(part);
        return r;
    }
    if (const int e = renameNoReplace(part, target); e != 0) {
        removeWithJournal(part);
        return fail(e == EEXIST ? Outcome::TargetExists : Outcome::Failed, systemError(e), target);
    }
    fsyncPath(base, true);
    return {Outcome::Done, {}, target};
}

Result restoreDatabase(const QString& source, const QString& databasePath)
{
    if (source.trimmed().isEmpty())
        return fail(Outcome::Missing, {}, source);
    const QFileInfo src(source);
    if (!src.exists())
        return fail(Outcome::Missing, {}, source);
    if (!src.isFile())
        return fail(Outcome::NotAFile, {}, source);
    struct stat a {}, b {};
    if (::stat(native(source).constData(), &a) == 0 && ::stat(native(databasePath).constData(), &b) == 0
        && a.st_dev == b.st_dev && a.st_ino == b.st_ino)
        return fail(Outcome::SameFile, {}, source);
    // The restored file takes the place of the file behind the name (a
    // symbolic link stays and points to it), in that file's folder.
    const QString file = fileBehind(databasePath);
    // The copy is what is checked: what counts is the file that takes the
    // database's place, and the source is read once. The database is not
    // touched until the copy has passed.
    const QString temp = file + QStringLiteral(".restore");
    removeDurably(temp);
    if (const QString e = copyBytes(source, temp); !e.isEmpty())
        return fail(Outcome::Failed, e, databasePath);
    step("copied");
    if (Result r = checkPlanFile(temp); !r.ok()) {
        removeWithJournal(temp);
        r.path = source;
        return r;
    }

    DatabaseLock lock;
    if (!lock.acquire(databasePath, DatabaseLock::Mode::Exclusive)) {
        removeWithJournal(temp);
        return fail(Outcome::InUse, QStringLiteral("another CRIX window or program has it open"), databasePath);
    }
    step("locked");
    const bool hadDatabase = QFileInfo(file).isFile();
    std::unique_ptr<Db> held;
    if (hadDatabase)
        if (const Result settled = settleJournal(file, &held); !settled.ok()) {
            removeWithJournal(temp);
            Result r = settled;
            r.path = databasePath;
            return r;
        }
    if (hadDatabase)
        copyMode(file, temp);

    // A file an interrupted restore replaced is no longer needed: the one
    // it was replaced with had passed its check.
    const QString keep = restoreKeepPath(file);
    removeDurably(keep);
    if (hadDatabase) {
        // A second name for the current file: it stays whole under both until
        // the restored one has taken the real name.
        if (::link(native(file).constData(), native(keep).constData()) != 0) {
            if (const QString e = copyBytes(file, keep); !e.isEmpty()) {
                removeWithJournal(temp);
                return fail(Outcome::Failed, e, databasePath);
            }
        }
    }
    step("kept");
    if (::rename(native(temp).constData(), native(file).constData()) != 0) {
        const Result r = fail(Outcome::Failed, systemError(errno), databasePath);
        removeWithJournal(temp);
        removeDurably(keep);
        return r;
    }
    fsyncPath(folderOf(file), true);
    held.reset();
    step("renamed");
    return {Outcome::Done, {}, databasePath};
}

void finishRestore(const QString& databasePath)
{
    removeDurably(restoreKeepPath(fileBehind(databasePath)));
}

Result rollbackRestore(const QString& databasePath)
{
    const QString file = fileBehind(databasePath);
    const QString keep = restoreKeepPath(file);
    if (!QFileInfo(keep).isFile())
        return fail(Outcome::Missing, {}, keep);
    ::unlink(native(file + QStringLiteral("-journal")).constData());
    if (::rename(native(keep).constData(), native(file).constData()) != 0)
        return fail(Outcome::Failed, systemError(errno), databasePath);
    fsyncPath(folderOf(file), true);
    return {Outcome::Done, {}, databasePath};
}

} // namespace dbfiles
} // namespace crix
