#pragma once
// Every change the program makes to an existing PDF file, behind one small
// interface so that qpdf stays out of every other header: the documents
// attached to a report's records inserted after each record's last page,
// "Page n of m" stamped on the pages of the report's own size, the document
// information and viewer preferences written, and several reports merged
// into one plan.
//
// Each call does all its work in one in-memory pass, writes the result to a
// temporary file in the target's folder and renames it over the target only
// when the whole file is written: a failure leaves the previous file
// byte-identical, and an output may also be one of the inputs.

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
    CannotWrite,     // the result could not be written (folder missing or read-only, in use, disk full)
};

struct PdfResult {
    PdfStatus status = PdfStatus::Ok;
    QString message;                // a plain sentence with the full path; empty when Ok
    // Attachments that were not inserted, each with the reason in plain
    // words ("missing", "damaged", "protected by a password", "not a PDF
    // document", "a folder"): the caller warns about each and goes on.
    struct Skipped {
        QString path;
        QString reason;
    };
    std::vector<Skipped> skipped;
    int pageCount = 0;              // pages of the written file
    bool ok() const { return status == PdfStatus::Ok; }
};

// The post-processing of one generated report, in place: attachments
// inserted in record order (a document attached twice is inserted twice),
// pages at /Rotate 90 turned upright, earlier page-number stamps removed and
// every page whose displayed height equals page 1's (within 0.01 pt) stamped
// "Page n of m" where n and m count every page, the information and the
// viewer preferences (hide the tool bar, fit the window) written.
PdfResult postProcessReport(const QString& reportFile, const std::vector<DocumentPosition>& documents,
                            const PdfInformation& info);

// The reports in the given order into one file, numbered across all its
// pages as postProcessReport numbers one report. A missing or unreadable
// input fails the whole merge (InputUnreadable, naming the file) and writes
// nothing.
PdfResult mergeReports(const QStringList& inputs, const QString& outputFile, const PdfInformation& info);

} // namespace crix::pdf
