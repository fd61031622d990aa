#include "reports/ReportExport.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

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

ExportResult exportRtf(const PreparedReport& report, const ExportSettings& settings)
{
    return writeFileSafely(settings.fileName, rtfText(report, settings.info).toLatin1());
}

ExportResult exportExcel(const PreparedReport& report, const ExportSettings& settings)
{
    return writeFileSafely(settings.fileName, excelBytes(report, settings.info));
}

ExportResult exportText(const PreparedReport& report, const ExportSettings& settings)
{
    return writeFileSafely(settings.fileName, plainText(report).toUtf8());
}

ExportResult exportHtml(const PreparedReport& report, const ExportSettings& settings)
{
    return writeFileSafely(settings.fileName, htmlText(report, settings.info).toUtf8());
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
    if (!m_file->flush() || m_file->size() != written)
        return fail(m_file->error() != QFileDevice::NoError ? m_file->errorString() : QStringLiteral("the disk is full"));
    if (!m_file->commit()) {
        const QString why = m_file->errorString();
        m_file.reset();
        return fail(why);
    }
    m_file.reset();
    return {};
}

ExportResult writeFileSafely(const QString& fileName, const QByteArray& data)
{
    SafeFile file(fileName);
    if (ExportResult r = file.open(); !r.ok())
        return r;
    if (file.device()->write(data) != data.size())
        return file.fail(file.device()->errorString());
    return file.commit();
}

} // namespace crix::reports
