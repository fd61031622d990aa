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
    return writeFileSafely(settings.fileName, excelBytes(report));
}

ExportResult exportText(const PreparedReport& report, const ExportSettings& settings)
{
    return writeFileSafely(settings.fileName, plainText(report).toUtf8());
}

ExportResult exportHtml(const PreparedReport& report, const ExportSettings& settings)
{
    return writeFileSafely(settings.fileName, htmlText(report, settings.info).toUtf8());
}

ExportResult writeFileSafely(const QString& fileName, const QByteArray& data)
{
    const QFileInfo target(fileName);
    const QString folder = target.absolutePath();
    if (!QFileInfo(folder).isDir())
        return {ExportStatus::FolderMissing,
                QStringLiteral("The folder \"%1\" does not exist, so \"%2\" cannot be saved there.")
                    .arg(QDir::toNativeSeparators(folder), target.fileName())};
    QSaveFile file(fileName);
    // Unbuffered, so a short write (the disk is full) shows in write()'s
    // count: a buffered write would lose the rest silently at commit.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return {ExportStatus::CannotCreate,
                QStringLiteral("The file \"%1\" cannot be created: %2.")
                    .arg(QDir::toNativeSeparators(fileName), file.errorString())};
    constexpr qsizetype kChunk = 1 << 20;
    for (qsizetype at = 0; at < data.size(); at += kChunk) {
        const qsizetype n = std::min(kChunk, data.size() - at);
        if (file.write(data.constData() + at, n) != n) {
            const QString why = file.errorString();
            file.cancelWriting();
            return {ExportStatus::WriteFailed,
                    QStringLiteral("The file \"%1\" could not be written completely: %2. "
                                   "Nothing was saved under that name.")
                        .arg(QDir::toNativeSeparators(fileName), why)};
        }
    }
    if (!file.commit())
        return {ExportStatus::WriteFailed,
                QStringLiteral("The file \"%1\" could not be written completely: %2. "
                               "Nothing was saved under that name.")
                    .arg(QDir::toNativeSeparators(fileName), file.errorString())};
    return {};
}

} // namespace crix::reports
