#include "core/FileInUse.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crix {

namespace {

// The lock file an office suite keeps beside a document it has open.
bool officeLockFilePresent(const QFileInfo& file)
{
    return QFileInfo::exists(file.absolutePath() + QStringLiteral("/.~lock.") + file.fileName() + QLatin1Char('#'));
}

// Another process's POSIX record lock anywhere in the file (what office
// suites take on Linux). F_GETLK only asks; it takes nothing.
bool recordLocked(int fd)
{
    struct flock query {};
    query.l_type = F_WRLCK;
    query.l_whence = SEEK_SET;
    query.l_start = 0;
    query.l_len = 0;
    if (::fcntl(fd, F_GETLK, &query) != 0)
        return false;
    return query.l_type != F_UNLCK;
}

} // namespace

bool FileInUse(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return true;
    // Read-only by its permissions, also for a user (root) whom they do not
    // stop.
    if ((st.st_mode & 0222) == 0)
        return true;
    if (officeLockFilePresent(QFileInfo(path)))
        return true;
    const int fd = ::open(name.constData(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return true;
    bool inUse = recordLocked(fd);
    if (!inUse) {
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
            inUse = true;
        else
            ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return inUse;
}

} // namespace crix
