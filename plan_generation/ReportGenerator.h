#pragma once
// One generation run over the reports ticked in the report tree, without a
// widget: the caller hands in what to make (a settings value) and a feedback
// object for progress and cancel, and gets a result per report.
//
// For each report, in the order given:
// - cancel is looked at first: a cancel request stops the run before the
//   next report, never inside one, so every report it started is finished
//   (file and date);
// - its layout is created (createReportLayout); an ID without a layout
//   counts for the progress and gives NoLayout: no file, no date;
// - the stored page settings, the ticked reports (for the table of
//   contents), the queries, the organisation and the date; the pages are
//   prepared; what the layout says its content lacks (no chief executive
//   for the mission statement) goes into the outcome's notices;
// - the file is exported through a temporary file; a PDF is exported to a
//   temporary file beside it and post-processed from there: the records'
//   attached documents inserted, "Page n of m" stamped, the document
//   information written, and only then put under its name, in one step;
// - the print pass prints the PDF written before instead (the emergency log
//   NumLogSheets + 1 times and the maintenance log 10 times for the whole
//   plan on paper), waiting for the print command each time; a report whose
//   PDF is missing is passed over, and a print command that fails (or is not
//   installed) ends the pass: what was not printed is told, never counted;
// - the generation date is stored when the file was written (or printed); a
//   report that could not be written or printed keeps its old file and its
//   old date.
//
// Before the first report the reports folder is looked at: a folder that is
// missing or cannot be written ends the run at once with one message, and
// what an earlier run killed half-way left there is removed. A report that
// cannot be prepared (its data cannot be read), or whose PDF the program
// cannot number, ends the run with a plain message and the cause for the
// error log; the reports before it keep their files and dates. Database
// errors of the date update leave as exceptions.

#include "PrintSink.h"

#include "pdfkit/PdfToolkit.h"

#include <QDate>
#include <QPageLayout>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace generation {

// The format codes of the generation commands; Print is the second pass of
// Print and Print Report.
enum class OutputCode { Pdf = 1, Rtf = 2, Excel = 3, Text = 4, Html = 5, Print = 6 };

// "Generating PDF ", ..., "Printing PDF ".
QString progressPrefix(OutputCode code);
// The extension of the file a code writes (".pdf" for Print, which prints it).
QString extensionOf(OutputCode code);

// A ticked report: its ReportID and its name in the tree, which is the base
// name of its files.
struct ReportRequest {
    int reportId = 0;
    QString name;
};

struct GenerationSettings {
    QString connectionName;
    QString folder; // the reports folder, ending with "/"
    OutputCode code = OutputCode::Pdf;
    QString organization;
    QDate date;
    std::vector<ReportRequest> reports; // in tree order
    // Print pass only: the whole plan on paper (more copies of the two logs).
    bool printReport = false;
    int numLogSheets = 1;
    QString printerName;
};

enum class ReportStatus {
    Written,     // the file is complete under its name (or handed to the printer)
    NoLayout,    // the ID has no layout: nothing written, no date
    CannotWrite, // the file could not be written; an older file stays as it was, and its date
    BadName,     // the report's name cannot be a file name in the reports folder
    NotPrinted,  // print pass: its PDF is missing or the printing system refused it
};

struct ReportOutcome {
    ReportRequest report;
    QString file;      // full path with extension
    ReportStatus status = ReportStatus::Written;
    bool fileInUse = false; // CannotWrite because the file exists and is held open
    QString message;   // why it was not written, a plain sentence
    std::vector<crix::pdf::PdfResult::Skipped> skipped; // attachments left out
    QStringList notices; // what the report's content lacks, plain sentences to show with the run's messages
    int copiesPrinted = 0; // copies the printing system took
    bool dated = false; // the generation date was stored
};

struct GenerationResult {
    std::vector<ReportOutcome> reports; // one per report started
    bool cancelled = false;
    // The run stopped (the folder, a report that could not be prepared or
    // numbered): what the user is told, in plain words, and its cause for
    // the error log ("" when the message says it all).
    QString failure;
    QString failureReason;
    bool failed() const { return !failure.isEmpty(); }
    // Every report started was written, or has no layout to write.
    bool allWritten() const
    {
        return !failed() && std::all_of(reports.begin(), reports.end(), [](const ReportOutcome& o) {
                   return o.status == ReportStatus::Written || o.status == ReportStatus::NoLayout;
               });
    }
    // The files this run wrote, in order.
    QStringList writtenFiles() const
    {
        QStringList files;
        for (const ReportOutcome& o : reports)
            if (o.status == ReportStatus::Written)
                files << o.file;
        return files;
    }
};

class GenerationFeedback {
public:
    virtual ~GenerationFeedback() = default;
    virtual bool isCanceled() const { return false; }
    // Before each report (index from 0 of count).
    virtual void reportStarted(const ReportRequest& report, int index, int count)
    {
        (void)report, (void)index, (void)count;
    }
    // After each report, with what became of it; events may be processed here.
    virtual void reportFinished(const ReportOutcome& outcome, int index, int count)
    {
        (void)outcome, (void)index, (void)count;
    }
};

// How many copies of a report the print pass hands over.
int printCopies(int reportId, bool printReport, int numLogSheets);

GenerationResult generateReports(const GenerationSettings& settings, GenerationFeedback* feedback = nullptr,
                                 PrintSink* sink = nullptr);

} // namespace generation
