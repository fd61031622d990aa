/*
 * Writes exported report files through temporary files. exportReport hands each format to its
 * exporter. SafeFile creates a uniquely named temporary in the target's folder, exclusively. The
 * exporter writes to device(). commit() flushes, checks the size on disk, syncs, renames the
 * temporary over the target and syncs the folder. Any failure unlinks the temporary.
 * writeFileSafely and writeFileInPieces wrap that sequence. Temporary names follow a fixed
 * pattern, so fileShownFor can name the real file in messages and removeTemporaryFiles can find
 * leftovers.
 */
#include "reports/ReportExport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace crix::reports {

QString extensionFor(ExportFormat format)
{
    switch (format) {
    case ExportFormat::Pdf: return QStringLiteral(".pdf");
    case ExportFormat::Rtf: return QStringLiteral(".doc");
    case ExportFormat::Excel: return QStringLiteral(".xls");
    case ExportFormat::Text: return QStringLiteral(".txt");
    case ExportFormat::Html: return QStringLiteral(".htm");
    }
    // A value outside the enumerators gives an empty extension.
    return {};
}

ExportResult exportReport(const PreparedReport& report, ExportFormat format, const ExportSettings& settings)
{
    switch (format) {
    case ExportFormat::Pdf: return exportPdf(report, settings);
    case ExportFormat::Rtf: return exportRtf(report, settings);
    case ExportFormat::Excel: return exportExcel(report, settings);
    case ExportFormat::Text: return exportText(report, settings);
    case ExportFormat::Html: return exportHtml(report, settings);
    }
    // Reached only for a value outside the enumerators.
    return {ExportStatus::CannotCreate, QStringLiteral("Unknown export format.")};
}

QString writeFailureReason(const QIODevice* device, int savedErrno)
{
    // A buffered write cut short by a full disk leaves the device with
    // Qt's "Unknown error": the system's reason for the call is the one to
    // give then.
    const auto* file = qobject_cast<const QFileDevice*>(device);
    if (file && file->error() != QFileDevice::NoError) {
        const QString why = file->errorString();
        if (!why.isEmpty() && why != QLatin1String("Unknown error"))
            return why;
    }
    // For example, a short write that set errno to ENOSPC gives the system's text for it.
    if (savedErrno != 0)
        return QString::fromLocal8Bit(std::strerror(savedErrno));
    // A short write with no device error and no errno is reported as a full disk.
    return QStringLiteral("the disk is full");
}

namespace {

// fileShownFor strips these pieces by their lengths, and isTemporaryFileName spells them out in
// its pattern, so the three must agree.
const QString kTemporaryMark = QStringLiteral(".crix-");
const QString kTemporaryEnd = QStringLiteral(".tmp");
// Room for the six letters and the marks within a file name's 255 bytes.
constexpr int kLongestShownName = 150;

QByteArray encoded(const QString& path)
{
    return QFile::encodeName(path);
}

QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Creates a new temporary file for target, open for writing; -1 with errno
// set when none can be created.
int createTemporary(const QString& target, QString& path)
{
    // O_EXCL makes open fail with EEXIST instead of reusing an existing file. Only a name clash
    // leads to another try; any other error returns at once with errno set. path holds the last
    // name tried, even on failure.
    for (int attempt = 0; attempt < 16; ++attempt) {
        path = temporaryFileName(target);
        const int fd = ::open(encoded(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

void syncFolderOf(const QString& file)
{
    // Syncing the folder makes a rename or unlink inside it durable. Errors here are ignored.
    const int fd = ::open(encoded(QFileInfo(file).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

QString temporaryFileName(const QString& target)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString tag;
    for (int i = 0; i < 6; ++i)
        tag += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters) - 1)]);
    const QFileInfo file(target);
    // For "/reports/sales.pdf" this gives "/reports/.sales.pdf.crix-Ab3x9Z.tmp". Names longer than
    // 150 characters are cut, and fileShownFor then returns the cut name.
    return file.absolutePath() + QStringLiteral("/.") + file.fileName().left(kLongestShownName) + kTemporaryMark + tag
           + kTemporaryEnd;
}

bool isTemporaryFileName(const QString& path)
{
    // Only the file name is matched, and at least one character must stand between the leading dot
    // and the mark.
    static const QRegularExpression pattern(QStringLiteral("^\\..+\\.crix-[A-Za-z0-9]{6}\\.tmp$"));
    return pattern.match(QFileInfo(path).fileName()).hasMatch();
}

QString fileShownFor(const QString& path)
{
    QString shown = path;
    // A temporary of a temporary (a file written in two steps) stands for
    // the file the first one stands for.
    while (isTemporaryFileName(shown)) {
        const QFileInfo file(shown);
        const QString name = file.fileName();
        // Drops the leading dot and the 16 trailing characters (".crix-", six letters, ".tmp").
        // For ".sales.pdf.crix-Ab3x9Z.tmp" (26 characters) this is mid(1, 9), giving "sales.pdf".
        shown = file.absolutePath() + QLatin1Char('/')
                + name.mid(1, name.size() - 1 - kTemporaryMark.size() - 6 - kTemporaryEnd.size());
    }
    return shown;
}

int removeTemporaryFiles(const QString& folder)
{
    int removed = 0;
    const QDir dir(folder);
    // Hidden is needed because the names start with a dot. Only names matching the pattern are
    // removed.
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (isTemporaryFileName(name) && QFile::remove(dir.filePath(name)))
            ++removed;
    if (removed > 0)
        syncFolderOf(dir.filePath(QStringLiteral(".")));
    return removed;
}

QString folderWriteProblem(const QString& folder)
{
    QString probe;
    // Probes by creating and then unlinking a real temporary. errno is read before any other call
    // can change it.
    const int fd = createTemporary(QDir(folder).filePath(QStringLiteral("folder check")), probe);
    if (fd < 0)
        return systemReason(errno);
    ::close(fd);
    ::unlink(encoded(probe).constData());
    return {};
}

SafeFile::SafeFile(const QString& fileName) : m_fileName(fileName) {}

SafeFile::~SafeFile()
{
    discard();
}

void SafeFile::discard()
{
    // Both the file and the temporary name are cleared, so a second call (as from the destructor)
    // does nothing more.
    if (m_file)
        m_file->close();
    m_file.reset();
    if (!m_temporary.isEmpty())
        ::unlink(encoded(m_temporary).constData());
    m_temporary.clear();
}

ExportResult SafeFile::open()
{
    // Opening again drops a temporary left by an earlier open.
    discard();
    const QString shown = QDir::toNativeSeparators(fileShownFor(m_fileName));
    QFileInfo target(m_fileName);
    // A link is replaced by its target, so the rename replaces that file and leaves the link
    // itself in place.
    if (target.isSymLink())
        target = QFileInfo(target.symLinkTarget());
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        return {ExportStatus::FolderMissing,
                QStringLiteral("The folder \"%1\" does not exist, so \"%2\" cannot be saved there.")
                    .arg(QDir::toNativeSeparators(folder), QFileInfo(shown).fileName())};
    if (target.isDir())
        return {ExportStatus::CannotCreate,
                QStringLiteral("The file \"%1\" cannot be created: a folder of that name is in the way.").arg(shown)};
    // A read-only file stays as it is, also for the superuser (whom the
    // permissions would not stop).
    struct stat st {};
    const bool replacing = ::stat(encoded(target.absoluteFilePath()).constData(), &st) == 0;
    if (replacing && (::access(encoded(target.absoluteFilePath()).constData(), W_OK) != 0 || (st.st_mode & 0222) == 0))
        return {ExportStatus::CannotCreate,
                QStringLiteral("The file \"%1\" cannot be created: the file there is read-only.").arg(shown)};
    m_target = target.absoluteFilePath();
    // The temporary sits in the target's folder because rename cannot move a file across
    // filesystems.
    const int fd = createTemporary(m_target, m_temporary);
    if (fd < 0) {
        const QString why = systemReason(errno);
        m_temporary.clear();
        return {ExportStatus::CannotCreate, QStringLiteral("The file \"%1\" cannot be created: %2.").arg(shown, why)};
    }
    // The new file takes the place of the old one with its permissions.
    if (replacing)
        ::fchmod(fd, st.st_mode & 07777);
    m_file = std::make_unique<QFile>();
    if (!m_file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        // The reason is read before discard resets m_file; discard then unlinks the temporary.
        const QString why = m_file->errorString();
        discard();
        return {ExportStatus::CannotCreate, QStringLiteral("The file \"%1\" cannot be created: %2.").arg(shown, why)};
    }
    return {};
}

QIODevice* SafeFile::device()
{
    return m_file.get();
}

ExportResult SafeFile::fail(const QString& why)
{
    discard();
    return {ExportStatus::WriteFailed,
            QStringLiteral("The file \"%1\" could not be written completely: %2. Nothing was saved under that name.")
                .arg(QDir::toNativeSeparators(fileShownFor(m_fileName)), why)};
}

ExportResult SafeFile::commit()
{
    if (!m_file)
        return fail(QStringLiteral("it was not open"));
    // A buffered write that the disk cuts short is not reported by the
    // write itself: the file's size on disk tells.
    const qint64 written = m_file->pos();
    // Cleared so that a stale errno is not given as the reason.
    errno = 0;
    if (!m_file->flush() || m_file->size() != written)
        return fail(writeFailureReason(m_file.get(), errno));
    // Syncing before the rename makes the contents durable before the name points to them.
    if (::fsync(m_file->handle()) != 0)
        return fail(systemReason(errno));
    m_file->close();
    m_file.reset();
    if (::rename(encoded(m_temporary).constData(), encoded(m_target).constData()) != 0)
        return fail(systemReason(errno));
    // Cleared so the destructor's discard does not unlink the file now under the target's name.
    m_temporary.clear();
    // Without the folder's sync a power cut can bring the old file back.
    syncFolderOf(m_target);
    return {};
}

ExportResult writeFileSafely(const QString& fileName, const QByteArray& data)
{
    // The whole data is handed over as a single piece.
    return writeFileInPieces(fileName, [&](const PutBytes& put) { put(data); });
}

ExportResult writeFileInPieces(const QString& fileName, const std::function<void(const PutBytes& put)>& produce)
{
    SafeFile file(fileName);
    if (ExportResult r = file.open(); !r.ok())
        return r;
    QString failure;
    produce([&](const QByteArray& data) {
        // After the first failed write, later pieces are dropped but produce still runs to its
        // end.
        if (!failure.isEmpty())
            return;
        errno = 0;
        if (file.device()->write(data) != data.size())
            failure = writeFailureReason(file.device(), errno);
    });
    if (!failure.isEmpty())
        return file.fail(failure);
    return file.commit();
}

} // namespace crix::reports
