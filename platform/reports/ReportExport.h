#pragma once
// Exporting a prepared report to a file: PDF, RTF (".doc"), Excel 97
// workbook (".xls"), plain text (".txt") or HTML (".htm").
//
// Every exporter writes to a temporary file in the target folder, syncs it
// and renames it over the target only when the whole file is written (then
// syncs the folder), so a failed or killed export never leaves a half-written
// file under the report's name, and leaves an older file of that name as it
// was.
//
// The flow formats (RTF, HTML, text, spreadsheet) are documents to read and
// edit, not copies of the pages: they keep the page header of the first page
// and the page footer of the last one, and rebuild the reading order from the
// band structure.

#include "reports/CompoundFile.h"
#include "reports/PreparedReport.h"

#include <QString>

#include <functional>
#include <memory>

class QFile;
class QIODevice;

namespace crix::reports {

enum class ExportFormat { Pdf = 1, Rtf = 2, Excel = 3, Text = 4, Html = 5 };

// ".pdf", ".doc", ".xls", ".txt", ".htm".
QString extensionFor(ExportFormat format);

struct DocumentInfo {
    QString title;
    QString subject;
    QString author;
    QString creator;
    QString keywords;
};

struct ExportSettings {
    QString fileName;
    // Written into PDF, RTF, HTML and spreadsheet files; plain text carries
    // none.
    DocumentInfo info;
};

enum class ExportStatus {
    Ok,
    FolderMissing,   // the target folder does not exist
    CannotCreate,    // the file cannot be created there (no permission, in use)
    WriteFailed,     // writing stopped part-way (disk full, device error)
    PrepareFailed,   // the report could not be prepared (its data could not be read)
};

struct ExportResult {
    ExportStatus status = ExportStatus::Ok;
    QString message;            // a plain sentence for the user; empty when Ok
    bool ok() const { return status == ExportStatus::Ok; }
};

ExportResult exportReport(const PreparedReport& report, ExportFormat format, const ExportSettings& settings);

ExportResult exportPdf(const PreparedReport& report, const ExportSettings& settings);
ExportResult exportRtf(const PreparedReport& report, const ExportSettings& settings);
ExportResult exportExcel(const PreparedReport& report, const ExportSettings& settings);
ExportResult exportText(const PreparedReport& report, const ExportSettings& settings);
ExportResult exportHtml(const PreparedReport& report, const ExportSettings& settings);

// The file contents the flow exporters write (for tests and tools).
QString rtfText(const PreparedReport& report, const DocumentInfo& info);
QString htmlText(const PreparedReport& report, const DocumentInfo& info);
QString plainText(const PreparedReport& report);

// Why a write to device failed, in the system's words (savedErrno: errno
// right after the call), for the messages of the exporters.
QString writeFailureReason(const QIODevice* device, int savedErrno);

// Writes data to fileName through a temporary file in the same folder.
ExportResult writeFileSafely(const QString& fileName, const QByteArray& data);
// The same for a file written a piece at a time: produce hands every piece
// to put (see CompoundFile.h), in order (after a failed write the rest is
// not written).
ExportResult writeFileInPieces(const QString& fileName, const std::function<void(const PutBytes& put)>& produce);

// Temporary files: "." + the name of the file they stand for + ".crix-" +
// six letters + ".tmp", in that file's folder. They stay out of sight in a
// file manager, a message about one names the file it stands for (the user
// never sees a temporary name), and a program killed while writing leaves
// only files that removeTemporaryFiles() knows.
//
// A fresh temporary name for target (nothing is created).
QString temporaryFileName(const QString& target);
bool isTemporaryFileName(const QString& path);
// The file a temporary stands for (path itself when it is none).
QString fileShownFor(const QString& path);
// Removes the temporary files a killed run left in folder; the number removed.
int removeTemporaryFiles(const QString& folder);

// Why nothing can be saved in folder, in the system's words ("" when a file
// can be created there). The folder must exist.
QString folderWriteProblem(const QString& folder);

// A file written through a temporary file in its folder: open(), write to
// device(), commit(). Only a commit that finds every byte on the disk puts
// the file under its name; anything else leaves no trace. A symbolic link
// is followed (the file it points to is replaced, the link stays), and a
// file that is replaced keeps its permissions.
class SafeFile {
public:
    explicit SafeFile(const QString& fileName);
    ~SafeFile();
    SafeFile(const SafeFile&) = delete;
    SafeFile& operator=(const SafeFile&) = delete;

    ExportResult open();
    QIODevice* device();
    ExportResult commit();
    ExportResult fail(const QString& why);

private:
    void discard();

    QString m_fileName; // as the caller named it (and the messages show it)
    QString m_target;   // the file replaced (a link's target)
    QString m_temporary;
    std::unique_ptr<QFile> m_file;
};

} // namespace crix::reports
