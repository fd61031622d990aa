#pragma once
// Every change the program makes to an existing PDF file, behind one small
// interface so that qpdf stays out of every other header: the documents
// attached to a report's records inserted after each record's last page,
// "Page n of m" stamped on the pages of the report's own size, the document
// information and viewer preferences written, and several reports merged
// into one plan.
//
// Each call does all its work in one in-memory pass, writes the result to a
// temporary file in the target's folder, syncs it and renames it over the
// target only when the whole file is written: a failure leaves the previous
// file byte-identical, and an output may also be one of the inputs.

#include <QSizeF>
#include <QString>
#include <QStringList>

#include <vector>

namespace crix::pdf {

// Where a record's attached document goes: after page lastPage (counted
// from 1 in the report as the engine prepared it, before any insertion; 0
// puts it in front, a page beyond the report's last counts as the last).
// An empty path means the record has no document.
struct DocumentPosition {
    int lastPage = 0;
    QString path;
};

// Written into the file's /Info dictionary.
struct PdfInformation {
    QString title;
    QString subject;
    QString author;
    QString keywords;
    QString creator;
};

enum class PdfStatus {
    Ok,
    InputUnreadable, // the report (or a merge input) is missing, damaged or protected
    CannotWrite,     // the result could not be written (folder missing or read-only, disk full)
    InUse,           // the merge's output exists and another program holds it: nothing was done
};

struct PdfResult {
    PdfStatus status = PdfStatus::Ok;
    QString message;                // a plain sentence with the full path; empty when Ok
    // Attachments that were not inserted, each with the reason in plain
    // words ("missing", "damaged", "protected by a password", "not a PDF
    // document", "a folder", "empty", "not readable", "without any pages")
    // and the sentence that tells the user, with the file's full path: the
    // caller warns about each and goes on.
    struct Skipped {
        QString path;
        QString reason;
        QString message;
    };
    std::vector<Skipped> skipped;
    int pageCount = 0;              // pages of the written file
    bool ok() const { return status == PdfStatus::Ok; }
};

// The post-processing of one generated report: the engine's export read
// from exportedFile (a temporary file beside the report, or the report
// itself), the finished report written to reportFile. The report's own
// pages given the exact size of their paper (paper: in points, as QPageSize
// defines it, upright as shown; empty leaves them as exported),
// attachments inserted in record order (a document attached twice is
// inserted twice; one encrypted without a password to open is inserted
// too), pages at /Rotate 90 turned upright, earlier page-number stamps
// removed and every page whose displayed height is page 1's (less than half
// a point apart) stamped "Page n of m" where n and m count every page, the
// information and the viewer preferences (hide the tool bar, fit the
// window) written. The export is left where it is.
PdfResult postProcessReport(const QString& exportedFile, const QString& reportFile,
                            const std::vector<DocumentPosition>& documents, const PdfInformation& info,
                            const QSizeF& paper = {});
// The same in place.
inline PdfResult postProcessReport(const QString& reportFile, const std::vector<DocumentPosition>& documents,
                                   const PdfInformation& info)
{
    return postProcessReport(reportFile, reportFile, documents, info);
}

// The reports in the given order into one file, numbered across all its
// pages as postProcessReport numbers one report. An output that another
// program holds (core/FileInUse.h) is not touched (InUse). A missing or
// unreadable input fails the whole merge (InputUnreadable, naming the file)
// and writes nothing.
PdfResult mergeReports(const QStringList& inputs, const QString& outputFile, const PdfInformation& info);

} // namespace crix::pdf
