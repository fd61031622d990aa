#include "reports/ReportExport.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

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
    if (savedErrno != 0)
        return QString::fromLocal8Bit(std::strerror(savedErrno));
    return QStringLiteral("the disk is full");
}

SafeFile::SafeFile(const QString& fileName) : m_fileName(fileName) {}

SafeFile::~SafeFile()
{
    if (m_file)
        m_file->cancelWriting();
}

ExportResult SafeFile::open()
{
    const QFileInfo target(m_fileName);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        return {ExportStatus::FolderMissing,
                QStringLiteral("The folder \"%1\" does not exist, so \"%2\" cannot be saved there.")
                    .arg(QDir::toNativeSeparators(folder), target.fileName())};
    // A read-only file stays as it is, also for the superuser (whom the
    // permissions would not stop, and whose new file would not keep them).
    if (target.exists() && target.isFile()
        && (!target.isWritable()
            || !(target.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther))))
        return {ExportStatus::CannotCreate,
                QStringLiteral("The file \"%1\" cannot be created: the file there is read-only.")
                    .arg(QDir::toNativeSeparators(m_fileName))};
    m_file = std::make_unique<QSaveFile>(m_fileName);
    if (!m_file->open(QIODevice::WriteOnly)) {
        const QString why = m_file->errorString();
        m_file.reset();
        return {ExportStatus::CannotCreate,
                QStringLiteral("The file \"%1\" cannot be created: %2.").arg(QDir::toNativeSeparators(m_fileName), why)};
    }
    return {};
}

QIODevice* SafeFile::device()
{
    return m_file.get();
}

ExportResult SafeFile::fail(const QString& why)
{
    if (m_file)
        m_file->cancelWriting();
    m_file.reset();
    return {ExportStatus::WriteFailed,
            QStringLiteral("The file \"%1\" could not be written completely: %2. Nothing was saved under that name.")
                .arg(QDir::toNativeSeparators(m_fileName), why)};
}

ExportResult SafeFile::commit()
{
    if (!m_file)
        return fail(QStringLiteral("it was not open"));
    // A buffered write that the disk cuts short is not reported by the
    // write itself: the file's size on disk tells.
    const qint64 written = m_file->pos();
    errno = 0;
    if (!m_file->flush() || m_file->size() != written)
        return fail(writeFailureReason(m_file.get(), errno));
    errno = 0;
    if (!m_file->commit()) {
        const QString why = writeFailureReason(m_file.get(), errno);
        m_file.reset();
        return fail(why);
    }
    m_file.reset();
    return {};
}

ExportResult writeFileSafely(const QString& fileName, const QByteArray& data)
{
    return writeFileInPieces(fileName, [&](const PutBytes& put) { put(data); });
}

ExportResult writeFileInPieces(const QString& fileName, const std::function<void(const PutBytes& put)>& produce)
{
    SafeFile file(fileName);
    if (ExportResult r = file.open(); !r.ok())
        return r;
    QString failure;
    produce([&](const QByteArray& data) {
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
