// The file-in-use test asked before a report file is shown or written: true
// for a missing, read-only or locked file, false for a free one, and the file
// itself never changes under the question.

#include "core/FileInUse.h"

#include "WriteProtect.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace crix;

namespace {

// Uses qFatal rather than QVERIFY, because QVERIFY returns from the function and cannot be used
// where a value must be returned.
QString makeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// A modification time well in the past, so that any write would show.
void backdate(const QString& path)
{
    // The same fixed time in whole seconds is given for access and modification, so any write
    // afterwards moves the modification time away from it.
    const struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    QVERIFY(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0) == 0);
}

// Both the content hash and the nanosecond modification time must match, so even rewriting
// identical bytes counts as a change.
struct FileState {
    QByteArray hash;
    qint64 mtimeNs = 0;
    bool operator==(const FileState& o) const { return hash == o.hash && mtimeNs == o.mtimeNs; }
};

// A file that cannot be opened or stat'ed leaves an empty hash and a zero time.
FileState stateOf(const QString& path)
{
    FileState s;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly))
        s.hash = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        s.mtimeNs = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return s;
}

} // namespace

class TestFileInUse : public QObject {
    Q_OBJECT

private slots:
    // The question is asked twice, so a check that altered the file on the first call would show
    // on the second comparison.
    void freeFileIsNotInUseAndStaysUnchanged()
    {
        QTemporaryDir dir;
        const QString path = makeFile(dir, QStringLiteral("Key Staff.pdf"), "%PDF-1.4\nsome report bytes\n");
        backdate(path);
        const FileState before = stateOf(path);
        QVERIFY(!FileInUse(path));
        QVERIFY(!FileInUse(path));
        QVERIFY(stateOf(path) == before);
        // The file's 27 bytes are the 9 of "%PDF-1.4\n" plus the 18 of "some report bytes\n".
        QCOMPARE(QFileInfo(path).size(), qint64(27));
    }

    void missingFolderAndEmptyNameAreInUse()
    {
        QTemporaryDir dir;
        QVERIFY(FileInUse(dir.filePath(QStringLiteral("never written.pdf"))));
        // The folder itself counts as in use, as does an empty name.
        QVERIFY(FileInUse(dir.path()));
        QVERIFY(FileInUse(QString()));
    }

    void readOnlyFileIsInUse()
    {
        QTemporaryDir dir;
        const QString path = makeFile(dir, QStringLiteral("report.pdf"), "bytes");
        test::WriteProtect protect(path);
        if (!protect.isProtected())
            QSKIP("the file cannot be made read-only here");
        QVERIFY(FileInUse(path));
        protect.release();
        QVERIFY(!FileInUse(path));
    }

    // An exclusive lock on another open file description: another part of
    // this program or another program holding the file.
    void flockOfAnotherDescriptorIsInUse()
    {
        QTemporaryDir dir;
        const QString path = makeFile(dir, QStringLiteral("report.pdf"), "bytes");
        // A separate open() gives a separate open file description, so this flock is not shared
        // with any descriptor the check opens itself.
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        QVERIFY(fd >= 0);
        QVERIFY(::flock(fd, LOCK_EX | LOCK_NB) == 0);
        QVERIFY(FileInUse(path));
        ::flock(fd, LOCK_UN);
        QVERIFY(!FileInUse(path));
        ::close(fd);
    }

    // A second process holding a POSIX write lock, as an office suite does.
    void recordLockOfAnotherProcessIsInUse()
    {
        QTemporaryDir dir;
        const QString path = makeFile(dir, QStringLiteral("report.pdf"), "bytes");
        backdate(path);
        const FileState before = stateOf(path);
        int ready[2];
        int release[2];
        // ready carries the child's '1' or '0' lock result to the parent. release keeps the child,
        // and so its lock, alive until the parent has asked.
        QVERIFY(::pipe(ready) == 0 && ::pipe(release) == 0);
        const QByteArray name = QFile::encodeName(path);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            const int fd = ::open(name.constData(), O_RDWR);
            // Zero l_start and l_len lock from offset 0 to the end of the file, whatever its
            // length.
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            const char ok = (fd >= 0 && ::fcntl(fd, F_SETLK, &lock) == 0) ? '1' : '0';
            (void)!::write(ready[1], &ok, 1);
            char c;
            (void)!::read(release[0], &c, 1);
            ::_exit(0);
        }
        char ok = '0';
        QCOMPARE(::read(ready[0], &ok, 1), ssize_t(1));
        // The answer is stored rather than asserted here. This way the child is always released
        // and reaped, even if the checks below fail.
        const bool heldInUse = FileInUse(path);
        (void)!::write(release[1], "x", 1);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (int fd : {ready[0], ready[1], release[0], release[1]})
            ::close(fd);
        QCOMPARE(ok, '1');
        QVERIFY(heldInUse);
        // The child's record lock ended with its exit, so the file must now be free.
        QVERIFY(!FileInUse(path));
        QVERIFY(stateOf(path) == before);
    }

    void officeLockFileBesideTheDocumentIsInUse()
    {
        QTemporaryDir dir;
        const QString path = makeFile(dir, QStringLiteral("Plan.pdf"), "bytes");
        const QString lock = makeFile(dir, QStringLiteral(".~lock.Plan.pdf#"), ",someone,host,01.01.2026 10:00,file:///;");
        QVERIFY(FileInUse(path));
        QVERIFY(QFile::remove(lock));
        QVERIFY(!FileInUse(path));
    }
};

// The file checks need no widgets, so no GUI application is created.
QTEST_GUILESS_MAIN(TestFileInUse)
#include "tst_fileinuse.moc"
