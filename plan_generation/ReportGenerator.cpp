#include "ReportGenerator.h"

#include "PrinterSettings.h"
#include "uOperationalImpact.h"
#include "urLayouts.h"

#include "core/Allocator.h"
#include "core/FileInUse.h"

#include <QFileInfo>

using crix::reports::ExportFormat;
using crix::reports::ExportResult;
using crix::reports::ExportStatus;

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

// Writes one report in one format into outcome.
void writeReport(TfrmReportFrame& layout, OutputCode code, ReportOutcome& outcome)
{
    const ExportFormat format = exportFormat(code);
    // A file that another program holds is left alone: writing over it
    // would pull it from under the program that shows it.
    if (QFileInfo::exists(outcome.file) && crix::FileInUse(outcome.file)) {
        outcome.status = ReportStatus::CannotWrite;
        outcome.fileInUse = true;
        outcome.message = inUseText(outcome.file);
        return;
    }
    const ExportResult exported = layout.exportReport(format, outcome.file);
    if (!exported.ok()) {
        outcome.status = ReportStatus::CannotWrite;
        outcome.fileInUse = exported.status == ExportStatus::CannotCreate;
        outcome.message = outcome.fileInUse ? inUseText(outcome.file) : exported.message;
        return;
    }
    if (format != ExportFormat::Pdf)
        return;
    std::vector<crix::pdf::DocumentPosition> documents;
    if (const TDocumentArray* array = layout.documentArray())
        documents = documentPositions(*array);
    const crix::pdf::PdfResult processed =
        crix::pdf::postProcessReport(outcome.file, documents, pdfInformation(layout.PsQRFilters.info(format)));
    outcome.skipped = processed.skipped;
    if (!processed.ok()) {
        outcome.status = ReportStatus::CannotWrite;
        outcome.message = processed.message.isEmpty() ? inUseText(outcome.file) : processed.message;
    }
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

    for (int index = 0; index < count; ++index) {
        if (feedback && feedback->isCanceled()) {
            result.cancelled = true;
            break;
        }
        const ReportRequest& request = settings.reports[size_t(index)];
        if (feedback)
            feedback->reportStarted(request, index, count);
        ReportOutcome outcome;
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
            outcome.copiesPrinted = printCopies(request.reportId, settings.printReport, settings.numLogSheets);
            for (int copy = 0; copy < outcome.copiesPrinted; ++copy)
                printer.print(outcome.file, settings.printerName);
        } else {
            printing::SetPageSettings(layout->QuickRep1, page);
            layout->setCheckedReports(checked);
            const ExportResult prepared = layout->prepareReport(settings.organization, settings.date);
            if (!prepared.ok()) {
                result.failure = prepared.message;
                result.reports.push_back(outcome);
                break;
            }
            outcome.notices = layout->notices();
            writeReport(*layout, settings.code, outcome);
        }
        layout.reset();
        if (outcome.status != ReportStatus::NoLayout && outcome.status != ReportStatus::BadName) {
            UpdateReportGenerationDate(settings.connectionName, request.reportId, settings.date);
            outcome.dated = true;
        }
        result.reports.push_back(outcome);
        if (feedback)
            feedback->reportFinished(result.reports.back(), index, count);
    }
    // The heap keeps what the reports freed while they ran (see
    // tuneAllocator); the run is over, so the system gets it back.
    crix::releaseFreeMemory();
    return result;
}

} // namespace generation
