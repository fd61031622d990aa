#pragma once
// Makes a file or folder impossible to write for as long as the object
// lives: by its permissions, or, for a test running as root (whom
// permissions do not stop), by the file system's immutable flag. When
// neither works here, protected() is false and the test skips.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crix::test {

class WriteProtect {
public:
    explicit WriteProtect(const QString& path) : m_path(QFile::encodeName(path))
    {
        struct stat st {};
        if (::stat(m_path.constData(), &st) != 0)
            return;
        m_mode = st.st_mode & 07777;
        ::chmod(m_path.constData(), m_mode & ~mode_t(0222));
        m_chmodded = true;
        if (::access(m_path.constData(), W_OK) == 0)
            setImmutable(true);
        m_protected = ::access(m_path.constData(), W_OK) != 0;
    }
    ~WriteProtect() { release(); }
    WriteProtect(const WriteProtect&) = delete;
    WriteProtect& operator=(const WriteProtect&) = delete;

    bool isProtected() const { return m_protected; }
    void release()
    {
        if (m_immutable)
            setImmutable(false);
        if (m_chmodded)
            ::chmod(m_path.constData(), m_mode);
        m_chmodded = false;
        m_protected = false;
    }

private:
    void setImmutable(bool on)
    {
        const int fd = ::open(m_path.constData(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return;
        int flags = 0;
        if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0) {
            flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            if (::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0)
                m_immutable = on;
        }
        ::close(fd);
    }

    QByteArray m_path;
    mode_t m_mode = 0;
    bool m_chmodded = false;
    bool m_immutable = false;
    bool m_protected = false;
};

} // namespace crix::test
