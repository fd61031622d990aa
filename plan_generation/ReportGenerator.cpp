#include "ReportGenerator.h"

#include "PrinterSettings.h"
#include "uOperationalImpact.h"
#include "urLayouts.h"

#include "core/Allocator.h"
#include "core/FileInUse.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

using crix::reports::ExportFormat;
using crix::reports::ExportResult;

namespace generation {

namespace {

constexpr int kEmergencyLogId = 4;
constexpr int kMaintenanceLogId = 18;
constexpr int kMaintenanceLogCopies = 10;

ExportFormat exportFormat(OutputCode code)
{
    switch (code) {
    case OutputCode::Rtf: return ExportFormat::Rtf;
    case OutputCode::Excel: return ExportFormat::Excel;
    case OutputCode::Text: return ExportFormat::Text;
    case OutputCode::Html: return ExportFormat::Html;
    default: return ExportFormat::Pdf;
    }
}

// A name from the Reports table becomes a file in the reports folder, and
// nowhere else.
bool usableFileName(const QString& name)
{
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && name != QLatin1String(".") && name != QLatin1String("..") && !name.contains(QChar(0));
}

QString inUseText(const QString& file)
{
    return QStringLiteral("Report ") + file + QStringLiteral(" is in use.\rPlease close this report before generating it again.");
}

std::vector<crix::pdf::DocumentPosition> documentPositions(const TDocumentArray& documents)
{
    std::vector<crix::pdf::DocumentPosition> out;
    out.reserve(documents.size());
    for (const auto& [page, path] : documents) {
        bool ok = false;
        const int last = page.toInt(&ok);
        // A record whose section never printed has no page to follow.
        if (ok && last > 0)
            out.push_back({last, path});
    }
    return out;
}

crix::pdf::PdfInformation pdfInformation(const crix::reports::DocumentInfo& info)
{
    return {info.title, info.subject, info.author, info.keywords, info.creator};
}

// Why no report can be written into the folder ("" when they can), told
// once before the first report instead of once for every report.
QString folderProblem(const QString& folder)
{
    const QString place = QStringLiteral("\rPlease go to Part T - File Locations and ");
    if (folder.trimmed().isEmpty())
        return QStringLiteral("No reports folder is set, so no report was generated.") + place
               + QStringLiteral("set the folder for your reports.");
    const QString shown = QDir::toNativeSeparators(folder);
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("The reports folder %1 does not exist, so no report was generated.").arg(shown) + place
               + QStringLiteral("set the correct reports folder.");
    if (const QString why = crix::reports::folderWriteProblem(folder); !why.isEmpty())
        return QStringLiteral("Reports cannot be saved in the folder %1 (%2), so no report was generated.").arg(shown, why)
               + place + QStringLiteral("choose a folder you may write to.");
    return {};
}

QString stoppedText(const QString& report, const QString& what)
{
    return QStringLiteral("The report \"%1\" %2, so the run stopped there.\rThe reports before it were written. "
                          "The cause has been recorded in the error log.")
        .arg(report, what);
}

// Writes one report in one format into outcome; a failure of the PDF work
// itself (not of the disk) is put in stop, with its cause, and ends the run.
void writeReport(TfrmReportFrame& layout, OutputCode code, ReportOutcome& outcome, GenerationResult& stop)
{
    const ExportFormat format = exportFormat(code);
    // A file that another program holds is left alone: writing over it
    // would pull it from under the program that shows it. (A folder in the
    // file's place is not in use: the export says what it is.)
    const QFileInfo existing(outcome.file);
    if (existing.exists() && !existing.isDir() && crix::FileInUse(outcome.file)) {
        outcome.status = ReportStatus::CannotWrite;
        outcome.fileInUse = true;
        outcome.message = inUseText(outcome.file);
        return;
    }
    // A PDF reaches its name only finished: the engine's export goes to a
    // temporary file beside it, from which the numbered report with its
    // documents and information is written under its name in one step. A
    // run killed in between leaves the old report as it was.
    const bool pdf = format == ExportFormat::Pdf;
    const QString draft = pdf ? crix::reports::temporaryFileName(outcome.file) : outcome.file;
    const auto removeDraft = qScopeGuard([&] {
        if (pdf)
            QFile::remove(draft);
    });
    // The exporters' messages name the report's file, also for its draft.
    const ExportResult exported = layout.exportReport(format, draft);
    if (!exported.ok()) {
        outcome.status = ReportStatus::CannotWrite;
        outcome.message = exported.message;
        return;
    }
    if (!pdf)
        return;
    std::vector<crix::pdf::DocumentPosition> documents;
    if (const TDocumentArray* array = layout.documentArray())
        documents = documentPositions(*array);
    const crix::pdf::PdfResult processed =
        crix::pdf::postProcessReport(draft, outcome.file, documents, pdfInformation(layout.PsQRFilters.info(format)),
                                     crix::reports::pageSizePoints(layout.QuickRep1.pageLayout()));
    outcome.skipped = processed.skipped;
    if (processed.ok())
        return;
    outcome.status = ReportStatus::CannotWrite;
    outcome.message = processed.message;
    if (processed.status == crix::pdf::PdfStatus::InputUnreadable) {
        // The program could not read back or number its own export.
        stop.failure = stoppedText(outcome.report.name, QStringLiteral("could not be numbered"));
        stop.failureReason = processed.message;
        outcome.message.clear();
    }
}

QString printerPhrase(const QString& printer)
{
    return printer.isEmpty() ? QStringLiteral("the default printer") : QStringLiteral("the printer '%1'").arg(printer);
}

// Hands the copies of one report to the printer. False when the print
// command failed: the pass stops there, since every report after it would
// meet the same printer.
bool printReport(const GenerationSettings& settings, PrintSink& printer, bool moreToCome, ReportOutcome& outcome)
{
    const QString& name = outcome.report.name;
    // The PDF pass before could not write it (and there was none before):
    // the other reports can still be printed.
    if (!QFileInfo(outcome.file).isFile()) {
        outcome.status = ReportStatus::NotPrinted;
        outcome.message = QStringLiteral("Report '%1' was not printed: its PDF document %2 is missing.\r"
                                         "Please generate it again, then print it.")
                              .arg(name, outcome.file);
        return true;
    }
    const int copies = printCopies(outcome.report.reportId, settings.printReport, settings.numLogSheets);
    for (int copy = 0; copy < copies; ++copy) {
        const PrintResult printed = printer.print(outcome.file, settings.printerName);
        if (printed.printed) {
            ++outcome.copiesPrinted;
            continue;
        }
        outcome.status = ReportStatus::NotPrinted;
        QString text = QStringLiteral("Report '%1' was not printed on %2.\r%3")
                           .arg(name, printerPhrase(settings.printerName), printed.reason);
        QStringList more;
        if (outcome.copiesPrinted > 0)
            more << QStringLiteral("Only %1 of its %2 copies went to the printer.").arg(outcome.copiesPrinted).arg(copies);
        if (moreToCome)
            more << QStringLiteral("The reports after it were not printed either.");
        if (!more.isEmpty())
            text += QStringLiteral("\r") + more.join(QLatin1Char(' '));
        text += printed.noPrintCommand
                    ? QStringLiteral("\r\rPrinting needs CUPS, the printing system of Linux. Please install it (the "
                                     "package cups-client) and set up a printer, or ask whoever looks after this "
                                     "computer to do so; then print again.")
                    : QStringLiteral("\r\rPlease check that the printer is set up on this computer and switched on, "
                                     "and choose it in Page Setup; then print again.");
        outcome.message = text;
        return false;
    }
    return true;
}

} // namespace

QString progressPrefix(OutputCode code)
{
    switch (code) {
    case OutputCode::Pdf: return QStringLiteral("Generating PDF ");
    case OutputCode::Rtf: return QStringLiteral("Generating Word ");
    case OutputCode::Excel: return QStringLiteral("Generating Excel ");
    case OutputCode::Text: return QStringLiteral("Generating Text ");
    case OutputCode::Html: return QStringLiteral("Generating HTML ");
    case OutputCode::Print: return QStringLiteral("Printing PDF ");
    }
    return {};
}

QString extensionOf(OutputCode code)
{
    return crix::reports::extensionFor(exportFormat(code));
}

int printCopies(int reportId, bool printReport, int numLogSheets)
{
    if (!printReport)
        return 1;
    if (reportId == kEmergencyLogId)
        return 1 + std::max(0, numLogSheets);
    if (reportId == kMaintenanceLogId)
        return kMaintenanceLogCopies;
    return 1;
}

GenerationResult generateReports(const GenerationSettings& settings, GenerationFeedback* feedback, PrintSink* sink)
{
    GenerationResult result;
    const int count = int(settings.reports.size());
    std::vector<int> checked;
    for (const ReportRequest& r : settings.reports)
        checked.push_back(r.reportId);
    const printing::PrinterSettings page = printing::readPrinterSettings();
    PrintSink& printer = sink ? *sink : printSink();
    if (settings.code != OutputCode::Print) {
        result.failure = folderProblem(settings.folder);
        if (result.failed())
            return result;
        // What a run killed half-way left behind goes before anything new
        // is written.
        crix::reports::removeTemporaryFiles(settings.folder);
    }

    for (int index = 0; index < count; ++index) {
        if (feedback && feedback->isCanceled()) {
            result.cancelled = true;
            break;
        }
        const ReportRequest& request = settings.reports[size_t(index)];
        if (feedback)
            feedback->reportStarted(request, index, count);
        ReportOutcome outcome;
        bool stop = false;
        outcome.report = request;
        outcome.file = settings.folder + request.name + extensionOf(settings.code);

        std::unique_ptr<TfrmReportFrame> layout = createReportLayout(request.reportId, settings.connectionName);
        if (!layout) {
            outcome.status = ReportStatus::NoLayout;
        } else if (!usableFileName(request.name)) {
            outcome.status = ReportStatus::BadName;
            outcome.message = QStringLiteral("The report \"%1\" was not written: its name cannot be used as a file name.")
                                  .arg(request.name);
        } else if (settings.code == OutputCode::Print) {
            // The print pass prints the PDF the pass before wrote; preparing
            // the pages again would change nothing on paper.
            stop = !printReport(settings, printer, index + 1 < count, outcome);
        } else {
            printing::SetPageSettings(layout->QuickRep1, page);
            layout->setCheckedReports(checked);
            const ExportResult prepared = layout->prepareReport(settings.organization, settings.date);
            if (!prepared.ok()) {
                result.failure = stoppedText(request.name, QStringLiteral("could not be prepared from the plan database"));
                result.failureReason = prepared.message;
                outcome.status = ReportStatus::CannotWrite;
                result.reports.push_back(outcome);
                break;
            }
            outcome.notices = layout->notices();
            writeReport(*layout, settings.code, outcome, result);
        }
        layout.reset();
        // The date says when the report's file was last written: a report
        // that could not be written keeps the date of the file that is there.
        if (outcome.status == ReportStatus::Written) {
            UpdateReportGenerationDate(settings.connectionName, request.reportId, settings.date);
            outcome.dated = true;
        }
        result.reports.push_back(outcome);
        if (result.failed())
            break;
        if (feedback)
            feedback->reportFinished(result.reports.back(), index, count);
        if (stop)
            break;
    }
    // The heap keeps what the reports freed while they ran (see
    // tuneAllocator); the run is over, so the system gets it back.
    crix::releaseFreeMemory();
    return result;
}

} // namespace generation
