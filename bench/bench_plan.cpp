// The whole plan for the benchmarks' large database, as the Part 3 window
// makes it: every report of the tree generated as PDF by the generator the
// window runs (operational impact first; export, attached documents inserted,
// "Page n of m", document information), then merged into one numbered plan.
// 200 records (100 workstations, 100 programs) carry a five-page attached
// document. Beside it, in the same run and on the same reports:
//
//   (a) LibreOffice (headless) converting our own RTF exports to PDF
//   (b) the engine's own export of each report (prepare + PDF, no
//       post-processing) plus the qpdf program inserting the same documents
//       at the same pages and merging the results; qpdf numbers no pages, so
//       this anchor does less than we do
//   (c) the merge alone beside qpdf --empty --pages … -- on the same files
//
// Per report: the generator's time and pages, and the engine's own time per
// page beside the Workstation List's.
//
//   bench_plan [--small] [--no-office] [--out FOLDER]
//
//   --small      a tenth of the organisation (500 key staff, 200
//                workstations, 20 programs; 20 attached documents), to try
//                it quickly
//   --no-office  leaves LibreOffice out
//   --out        keeps the files in FOLDER

#include "BenchClock.h"
#include "ExternalTools.h"
#include "LargePlan.h"

#include "PrinterSettings.h"
#include "ReportGenerator.h"
#include "uOperationalImpact.h"
#include "urLayouts.h"

#include "core/Allocator.h"
#include "database/PlanDatabase.h"
#include "pdfkit/PdfToolkit.h"
#include "reports/ReportExport.h"
#include "reports/Typesetter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <map>

using namespace crix;

namespace {

// Connection name under which main opens the plan database; treeReports, the generator settings
// and each engine layout all look the database up by this name.
const QString kConnection = QStringLiteral("bench");
// Report ID whose engine processor time per page is the yardstick that every other report's
// per-page time is divided by in the per-report table.
constexpr int kWorkstationListId = 25;

using bench::peakMb;
using bench::Stopwatch;
using bench::Timing;

// Runs one statement and ends the process with the statement and its error text if it fails, so
// setup never goes on with a half-changed database.
void exec(QSqlQuery& q, const QString& sql)
{
    if (!q.exec(sql))
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
}

// A document as a user attaches one: five pages of text, written by QPdfWriter.
void writeAttachment(const QString& path, int number)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    for (int page = 1; page <= 5; ++page) {
        // A new page only between sheets, so the file has exactly five pages and no trailing blank
        // one.
        if (page > 1)
            writer.newPage();
        painter.drawText(QPointF(72, 60), QStringLiteral("Attached document %1, sheet %2 of 5").arg(number).arg(page));
        for (int line = 0; line < 40; ++line)
            painter.drawText(QPointF(72, 90 + line * 16),
                             QStringLiteral("Line %1: the procedure to restore this machine from its image").arg(line));
    }
}

// Shrinks the organisation to a tenth (--small) and attaches a document to
// every 20th workstation and every 2nd program.
int prepareDatabase(const QString& path, const QString& docs, bool small)
{
    // Shared by both tables' passes: it numbers each document file and is returned as the count
    // the caller prints.
    int attached = 0;
    {
        // A connection of its own named "setup", separate from kConnection; db and every query on
        // it die with the inner block, before removeDatabase below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("setup"));
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(path));
        QSqlQuery q(db);
        // One transaction around every deletion and update, so the whole setup commits at once.
        exec(q, QStringLiteral("BEGIN"));
        if (small) {
            // In each pair the link rows are deleted before their parent rows, so no link is left
            // naming a removed staff member, workstation or program.
            exec(q, QStringLiteral("DELETE FROM KeyStaffBizFunction WHERE KeyStaffID > 500"));
            exec(q, QStringLiteral("DELETE FROM KeyStaff WHERE KeyStaffID > 500"));
            exec(q, QStringLiteral("DELETE FROM WorkstationBizFunction WHERE WorkstationID > 200"));
            // Also drops links of kept workstations to programs above 20, since those programs are
            // removed below.
            exec(q, QStringLiteral("DELETE FROM WorkstationSoftware WHERE WorkstationID > 200 OR SoftwareID > 20"));
            exec(q, QStringLiteral("DELETE FROM Workstations WHERE WorkstationID > 200"));
            exec(q, QStringLiteral("DELETE FROM Software WHERE SoftwareID > 20"));
        }
        QSqlQuery ws(db), sw(db);
        ws.prepare(QStringLiteral("UPDATE Workstations SET Document = ? WHERE WorkstationID = ?"));
        sw.prepare(QStringLiteral("UPDATE Software SET Document = ? WHERE SoftwareID = ?"));
        // Selects every key divisible by `every`, in key order, writes a fresh five-page file for
        // each and stores its path in that row's Document column; with every = 20 the keys 20, 40,
        // 60… get documents.
        const auto attach = [&](QSqlQuery& update, const QString& table, const QString& key, int every) {
            QSqlQuery ids(db);
            exec(ids, QStringLiteral("SELECT %1 FROM %2 WHERE %1 % %3 = 0 ORDER BY %1").arg(key, table).arg(every));
            while (ids.next()) {
                // Incremented before formatting, so files are numbered from 1, zero-padded to
                // three digits: the seventh is document007.pdf.
                const QString file = docs + QStringLiteral("/document%1.pdf").arg(++attached, 3, 10, QLatin1Char('0'));
                writeAttachment(file, attached);
                // Document path first, key second, matching the order of the placeholders in the
                // prepared UPDATE.
                update.addBindValue(file);
                update.addBindValue(ids.value(0));
                if (!update.exec())
                    qFatal("%s", qPrintable(update.lastError().text()));
            }
        };
        // Workstations are attached first, so their documents take the lower file numbers.
        attach(ws, QStringLiteral("Workstations"), QStringLiteral("WorkstationID"), 20);
        attach(sw, QStringLiteral("Software"), QStringLiteral("SoftwareID"), 2);
        exec(q, QStringLiteral("COMMIT"));
    }
    // Called after the block has closed, so no handle on the "setup" connection is still alive.
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    return attached;
}

// The reports of the tree in tree order, as the window's Select all ticks them.
std::vector<generation::ReportRequest> treeReports()
{
    // Uses the connection main opens under kConnection, so this must run after
    // openPlanDatabaseFile.
    QSqlQuery q(QSqlDatabase::database(kConnection));
    // Group order first, then report order within a group; Order is quoted because it is an SQL
    // keyword.
    exec(q, QStringLiteral("SELECT Reports.ReportID, Reports.Report FROM ReportGroups JOIN Reports ON "
                           "Reports.ReportGroupID = ReportGroups.ReportGroupID ORDER BY ReportGroups.\"Order\", "
                           "Reports.\"Order\""));
    std::vector<generation::ReportRequest> out;
    while (q.next())
        out.push_back({q.value(0).toInt(), q.value(1).toString()});
    return out;
}

// Takes the text after "Pages:" in pdfinfo's output up to the line end, trimmed and parsed; if no
// such line appears, toInt yields 0.
int pdfPages(const QString& file)
{
    const test::ToolRun r = test::runTool(test::findTool(QStringLiteral("pdfinfo")), {file});
    const QString info = QString::fromUtf8(r.out);
    return info.section(QStringLiteral("Pages:"), 1).section(QLatin1Char('\n'), 0, 0).trimmed().toInt();
}

void runQpdf(const QStringList& args)
{
    // Any exit code other than 0 or 3 ends the benchmark with qpdf's error output.
    const test::ToolRun r = test::runTool(test::findTool(QStringLiteral("qpdf")), args, 3600000);
    // 3 is qpdf's "done, with warnings".
    if (r.exitCode != 0 && r.exitCode != 3)
        qFatal("qpdf failed: %s", r.err.constData());
}

// Times each report of the generator's run.
class Clock : public generation::GenerationFeedback {
public:
    // Restarted as each report starts, so times holds one report's own span, without the
    // generator's work between reports.
    void reportStarted(const generation::ReportRequest&, int, int) override { m_watch = Stopwatch(); }
    void reportFinished(const generation::ReportOutcome& outcome, int, int) override
    {
        // Keyed by report ID; main reads these for each outcome of the run.
        times[outcome.report.reportId] = m_watch.stop();
        // Read right after each report, so a jump between consecutive entries points at the report
        // that raised it.
        peaks[outcome.report.reportId] = peakMb();
    }
    std::map<int, Timing> times;
    std::map<int, double> peaks; // the process's peak so far, after each report

private:
    // Restarted in reportStarted and read in reportFinished.
    Stopwatch m_watch;
};

// What the engine alone made of one report.
struct EngineReport {
    // Wall and processor time of prepare and PDF export together, the layout's teardown included.
    Timing time;
    // Pages the engine prepared, before any document is inserted; the per-page time divides by
    // this, and it bounds qpdf's page ranges.
    int pages = 0;
    // Where the layout places attached documents, read from its document array.
    std::vector<pdf::DocumentPosition> documents;
};

// The documents of a prepared report where the generator inserts them.
std::vector<pdf::DocumentPosition> documentPositions(TfrmReportFrame& layout)
{
    // Each entry pairs text holding a record's last page with a document path; entries whose page
    // isn't a positive number or whose path is empty are dropped.
    std::vector<pdf::DocumentPosition> out;
    if (const TDocumentArray* array = layout.documentArray())
        for (const auto& [page, path] : *array) {
            bool ok = false;
            const int last = page.toInt(&ok);
            if (ok && last > 0 && !path.isEmpty())
                out.push_back({last, path});
        }
    return out;
}

// qpdf's page list putting each document after its record's last page.
QStringList qpdfInsertArgs(const QString& report, int pages, std::vector<pdf::DocumentPosition> documents,
                           const QString& output)
{
    // Sorts the by-value copy; being stable, two documents after the same page keep their array
    // order.
    std::stable_sort(documents.begin(), documents.end(),
                     [](const auto& a, const auto& b) { return a.lastPage < b.lastPage; });
    // The report is qpdf's primary input as well as the source of its page ranges.
    QStringList args{report, QStringLiteral("--pages")};
    // The first report page not yet put in the list.
    int from = 1;
    for (const pdf::DocumentPosition& d : documents) {
        // Clamped to the report's page count, so a position past the end never asks qpdf for pages
        // that don't exist.
        const int last = std::min(d.lastPage, pages);
        // Example, 10 pages and documents after 3, 3 and 12: report 1-3, first document, the
        // second skips its empty range, report 4-10, third document; from ends at 11, so no tail
        // follows.
        if (last >= from)
            args << report << QStringLiteral("%1-%2").arg(from).arg(last);
        from = std::max(from, last + 1);
        // A path with no range after it, so qpdf takes every page of the document.
        args << d.path;
    }
    // In qpdf's page ranges z stands for the last page, so the tail after the final document is
    // copied without its number.
    if (from <= pages)
        args << report << QStringLiteral("%1-z").arg(from);
    // The separator ends the page list; the output file follows it.
    return args << QStringLiteral("--") << output;
}

// Example: ours 3 s, anchor 2 s gives "1.50x"; an anchor of zero or less gives "-" instead of
// dividing.
QString ratio(double ours, double anchor)
{
    return anchor > 0 ? QStringLiteral("%1x").arg(ours / anchor, 0, 'f', 2) : QStringLiteral("-");
}

const char* met(bool yes)
{
    return yes ? "met" : "NOT met";
}

} // namespace

// Runs ours, then anchor (b), then (c), then (a), since (a) can take longest; ours is timed first
// while nothing else has run in the process.
int main(int argc, char** argv)
{
    // As the program does at its start: the report work and the bare writer
    // beside it run under the same allocator limits.
    crix::tuneAllocator();
    // Offscreen unless the environment already names a platform, so the run needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Each line as it comes, also into a file: the office run takes minutes.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Flags count by presence alone; --out takes the next argument, and without it every file
    // lands in a temporary folder removed when main returns.
    const QStringList args = app.arguments();
    const bool small = args.contains(QStringLiteral("--small"));
    QTemporaryDir temp;
    QString out = temp.path();
    if (const qsizetype at = args.indexOf(QStringLiteral("--out")); at >= 0 && at + 1 < args.size())
        out = QDir(args.at(at + 1)).absolutePath();
    // These three end in a slash because file names are appended directly; docs doesn't, as attach
    // adds its own.
    const QString plan = out + QStringLiteral("/plan/");
    const QString engine = out + QStringLiteral("/engine/");
    const QString office = out + QStringLiteral("/office/");
    const QString docs = out + QStringLiteral("/documents");
    for (const QString& d : {plan, engine, office, docs})
        QDir().mkpath(d);

    // The installed database is changed by prepareDatabase before the benchmark connection opens
    // it.
    bench::LargePlanInstall install;
    const int attached = prepareDatabase(install.databasePath(), docs, small);
    if (openPlanDatabaseFile(kConnection, install.databasePath()) != PlanDatabaseStatus::Open)
        qFatal("cannot open the generated database");
    reports::ensureReportFonts();
    const std::vector<generation::ReportRequest> reports = treeReports();
    std::printf("The whole plan of the %s database: %zu reports, %d attached five-page documents; allocator: %s\n",
                small ? "small (--small)" : "large", reports.size(), attached, qPrintable(allocatorSettings()));

    // The RTF run later copies these settings and changes only the folder and the output code, so
    // both runs cover the same reports, organisation and date.
    generation::GenerationSettings settings;
    settings.connectionName = kConnection;
    settings.folder = plan;
    settings.code = generation::OutputCode::Pdf;
    settings.organization = QStringLiteral("Bench Organisation Ltd");
    // A fixed date, so each run typesets the same text.
    settings.date = QDate(2025, 3, 5);
    settings.reports = reports;
    // Document information handed only to mergeReports.
    const pdf::PdfInformation information{QStringLiteral("Incident Management Plan"),
                                          QStringLiteral("Incident Management Recovery"), QStringLiteral("Bench"),
                                          QStringLiteral("Plan Recovery"), QStringLiteral("CRIX 2")};

    // --- ours: what the window runs for Generate All > PDF, then the merge ---
    const double peakBefore = peakMb();
    Stopwatch sw;
    // Operational impact is saved before the reports, and its time counts in ours.
    SaveOperationalImpact(kConnection);
    const Timing impact = sw.stop();
    Clock clock;
    sw = Stopwatch();
    // The clock gets a callback at each report's start and finish, filling its per-report times
    // and peaks.
    const generation::GenerationResult run = generation::generateReports(settings, &clock);
    const Timing generate = sw.stop();
    // Memory taken right after generation, before the merge, so the two steps' figures stay apart.
    const double peakGenerated = peakMb();
    const double heldGenerated = bench::residentMb();
    if (run.failed())
        qFatal("the run stopped: %s", qPrintable(run.failure));
    QStringList inputs;
    // Every report must come out Written; skipped documents are printed but don't stop the run.
    // inputs keeps the order of run.reports.
    for (const generation::ReportOutcome& o : run.reports) {
        if (o.status != generation::ReportStatus::Written)
            qFatal("%s was not written (%d): %s", qPrintable(o.report.name), int(o.status), qPrintable(o.message));
        for (const auto& s : o.skipped)
            std::printf("  skipped %s: %s\n", qPrintable(s.path), qPrintable(s.reason));
        inputs << o.file;
    }
    sw = Stopwatch();
    const pdf::PdfResult merged = pdf::mergeReports(inputs, plan + QStringLiteral("Plan.pdf"), information);
    // Inside the timed span, so the release's cost counts in the merge time.
    releaseFreeMemory(); // as the window does after the merge
    const Timing merge = sw.stop();
    if (!merged.ok())
        qFatal("%s", qPrintable(merged.message));
    // The sum tested against anchor (b) and LibreOffice.
    const Timing ours = impact + generate + merge;
    // Peak after the merge, the figure the 400 MB target is tested on.
    const double peak = peakMb();
    const double heldMerged = bench::residentMb();

    // --- (b) the engine's own export of the same reports, qpdf inserting and merging ---
    const printing::PrinterSettings page = printing::readPrinterSettings();
    // Every report ID is passed to each layout as checked.
    std::vector<int> checked;
    for (const auto& r : reports)
        checked.push_back(r.reportId);
    std::map<int, EngineReport> engineReports;
    Timing engineExport;
    Timing qpdfInserts;
    QStringList engineFiles;
    for (const generation::ReportRequest& r : reports) {
        // operator[] creates the report's entry on first use.
        EngineReport& e = engineReports[r.reportId];
        const QString file = engine + r.name + QStringLiteral(".pdf");
        sw = Stopwatch();
        {
            std::unique_ptr<TfrmReportFrame> layout = createReportLayout(r.reportId, kConnection);
            printing::SetPageSettings(layout->QuickRep1, page);
            layout->setCheckedReports(checked);
            const reports::ExportResult prepared = layout->prepareReport(settings.organization, settings.date);
            if (!prepared.ok())
                qFatal("%s: %s", qPrintable(r.name), qPrintable(prepared.message));
            const reports::ExportResult exported = layout->exportReport(reports::ExportFormat::Pdf, file);
            if (!exported.ok())
                qFatal("%s: %s", qPrintable(r.name), qPrintable(exported.message));
            // Read while the layout still exists.
            e.pages = layout->QuickRep1.prepared().pageCount();
            e.documents = documentPositions(*layout);
        }
        e.time = sw.stop();
        engineExport += e.time;
        // Reports without documents go to the merge exactly as exported; qpdf never touches them.
        if (e.documents.empty()) {
            engineFiles << file;
            continue;
        }
        const QString inserted = engine + r.name + QStringLiteral(" (inserted).pdf");
        sw = Stopwatch();
        // qpdf's insertion time is kept apart from the engine's export time.
        runQpdf(qpdfInsertArgs(file, e.pages, e.documents, inserted));
        qpdfInserts += sw.stop();
        engineFiles << inserted;
    }
    sw = Stopwatch();
    // With --empty there is no primary file: the output starts blank and takes every page of each
    // listed file, in list order.
    runQpdf(QStringList{QStringLiteral("--empty"), QStringLiteral("--pages")} + engineFiles
            << QStringLiteral("--") << engine + QStringLiteral("Plan.pdf"));
    const Timing qpdfMerge = sw.stop();
    const Timing anchorB = engineExport + qpdfInserts + qpdfMerge;

    // --- (c) qpdf merging our own numbered reports ---
    sw = Stopwatch();
    // The same command on our own numbered files, so (c) compares the two merges on identical
    // inputs.
    runQpdf(QStringList{QStringLiteral("--empty"), QStringLiteral("--pages")} + inputs
            << QStringLiteral("--") << plan + QStringLiteral("Plan-qpdf.pdf"));
    const Timing qpdfSameMerge = sw.stop();

    // --- per report ---
    const EngineReport& wsl = engineReports[kWorkstationListId];
    // Seconds of processor time per engine page; the table shows it times 1000 as ms.
    const double wslPerPage = wsl.pages > 0 ? wsl.time.cpu / wsl.pages : 0;
    std::printf("\nPer report (ours: the generator's export, inserts, numbering and date; engine: prepare + PDF "
                "export alone; per page: engine processor time per engine page, beside the Workstation List's)\n");
    std::printf("  %-44s %8s %8s %6s %6s %9s %8s %8s\n", "report", "ours s", "cpu s", "pages", "engine", "ms/page",
                "vs WSL", "peak MB");
    int totalPages = 0;
    // Strict comparisons below, so on a tie the earlier report keeps the title.
    double slowest = 0;
    QString slowestName;
    double slowestBig = 0;
    QString slowestBigName;
    for (const generation::ReportOutcome& o : run.reports) {
        const Timing t = clock.times[o.report.reportId];
        const EngineReport& e = engineReports[o.report.reportId];
        // Counts the written file, inserted documents included, unlike the engine's page count
        // beside it.
        const int pages = pdfPages(o.file);
        totalPages += pages;
        const double perPage = e.pages > 0 ? e.time.cpu / e.pages : 0;
        // Example: 4 ms per page against the Workstation List's 2 gives 2.00x.
        const double vs = wslPerPage > 0 ? perPage / wslPerPage : 0;
        if (vs > slowest) {
            slowest = vs;
            slowestName = o.report.name;
        }
        // The same ranking restricted to reports the engine laid out on ten pages or more.
        if (e.pages >= 10 && vs > slowestBig) {
            slowestBig = vs;
            slowestBigName = o.report.name;
        }
        std::printf("  %2d %-41s %8.2f %8.2f %6d %6d %9.2f %7.2fx %8.0f\n", o.report.reportId,
                    qPrintable(o.report.name), t.wall, t.cpu, pages, e.pages, perPage * 1000, vs,
                    clock.peaks[o.report.reportId]);
    }
    // The two match when the merge keeps every page of every file.
    std::printf("  the files add up to %d pages; the merged plan has %d\n", totalPages, merged.pageCount);

    std::printf("\nThe whole plan (wall / processor time, processor time of the programs run included)\n");
    std::printf("  %-52s %7.2f s %7.2f s\n", "operational impact", impact.wall, impact.cpu);
    std::printf("  %-52s %7.2f s %7.2f s   peak %.0f MB, %.0f MB held after\n",
                "generator: 28 PDFs with inserts, numbers, information", generate.wall, generate.cpu, peakGenerated,
                heldGenerated);
    std::printf("  %-52s %7.2f s %7.2f s   peak %.0f MB, %.0f MB held after\n", "mergeReports: the plan, numbered again",
                merge.wall, merge.cpu, peak, heldMerged);
    std::printf("  %-52s %7.2f s %7.2f s   peak %.0f MB (%.0f MB before)\n", "ours in all", ours.wall, ours.cpu, peak,
                peakBefore);
    std::printf("  %-52s %7.2f s %7.2f s\n", "(b) engine's own PDF export of the same reports", engineExport.wall,
                engineExport.cpu);
    std::printf("  %-52s %7.2f s %7.2f s\n", "(b) qpdf --pages: the same inserts", qpdfInserts.wall, qpdfInserts.cpu);
    std::printf("  %-52s %7.2f s %7.2f s\n", "(b) qpdf --empty --pages: merge", qpdfMerge.wall, qpdfMerge.cpu);
    std::printf("  %-52s %7.2f s %7.2f s   ours = %s (cpu %s)\n", "(b) in all", anchorB.wall, anchorB.cpu,
                qPrintable(ratio(ours.wall, anchorB.wall)), qPrintable(ratio(ours.cpu, anchorB.cpu)));
    std::printf("  %-52s %7.2f s %7.2f s   mergeReports = %s (cpu %s)\n", "(c) qpdf --empty --pages on our files",
                qpdfSameMerge.wall, qpdfSameMerge.cpu, qPrintable(ratio(merge.wall, qpdfSameMerge.wall)),
                qPrintable(ratio(merge.cpu, qpdfSameMerge.cpu)));

    // --- (a) LibreOffice converting our RTF exports ---
    double officeRatio = 0;
    double officeCpuRatio = 0;
    // Empty with --no-office; otherwise whatever findTool returns, and an empty result also leaves
    // LibreOffice out.
    const QString soffice =
        args.contains(QStringLiteral("--no-office")) ? QString() : test::findTool(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        std::printf("  (a) LibreOffice: left out\n");
    } else {
        // A copy in which only the folder and output code change.
        generation::GenerationSettings rtf = settings;
        rtf.folder = office;
        rtf.code = generation::OutputCode::Rtf;
        sw = Stopwatch();
        // No feedback object, so the clock's per-report figures stay those of the PDF run.
        const generation::GenerationResult rtfRun = generation::generateReports(rtf);
        const Timing rtfTime = sw.stop();
        if (rtfRun.failed())
            qFatal("the RTF run stopped: %s", qPrintable(rtfRun.failure));
        QStringList files;
        for (const generation::ReportOutcome& o : rtfRun.reports)
            files << o.file;
        // A fresh profile folder for this run, removed when the block ends, so no existing
        // LibreOffice profile is read or changed.
        QTemporaryDir profile;
        sw = Stopwatch();
        // Every RTF file goes to one headless LibreOffice process, writing its PDFs into the
        // office folder's pdf subfolder.
        const test::ToolRun lo = test::runTool(
            soffice,
            QStringList{QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                        QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"),
                        office + QStringLiteral("pdf")}
                + files,
            4 * 3600 * 1000);
        const Timing loTime = sw.stop();
        // A failing exit is printed but the run continues; pages are then counted from whichever
        // PDFs exist.
        if (!lo.ok())
            std::printf("  LibreOffice ended with %d: %s\n", lo.exitCode, lo.err.constData());
        int loPages = 0;
        for (const generation::ReportOutcome& o : rtfRun.reports)
            loPages += pdfPages(office + QStringLiteral("pdf/") + o.report.name + QStringLiteral(".pdf"));
        // Above 1 means LibreOffice took longer than ours; the RTF export's own time stays out of
        // the ratio.
        officeRatio = loTime.wall / ours.wall;
        officeCpuRatio = loTime.cpu / ours.cpu;
        std::printf("  %-52s %7.2f s %7.2f s\n", "our RTF export of the same reports (not in the ratio)", rtfTime.wall,
                    rtfTime.cpu);
        // No peak memory here: a child's maximum resident size starts from
        // this process's own at the fork, so RUSAGE_CHILDREN would show ours.
        std::printf("  %-52s %7.2f s %7.2f s   %d pages   = %.1fx ours (cpu %.1fx)\n",
                    "(a) LibreOffice: our .doc files -> PDF", loTime.wall, loTime.cpu, loPages, officeRatio,
                    loTime.cpu / ours.cpu);
    }

    std::printf("\nTargets\n");
    // officeRatio stays 0 when LibreOffice was left out, which prints "not measured".
    if (officeRatio > 0)
        std::printf("  at least 8x faster than LibreOffice:        %.1fx (cpu %.1fx)   %s\n", officeRatio, officeCpuRatio,
                    met(officeRatio >= 8));
    else
        std::printf("  at least 8x faster than LibreOffice:        not measured\n");
    // Met or not is judged on wall time; processor time is shown beside it.
    std::printf("  within 1.5x of engine export + qpdf:        %.2fx (cpu %.2fx)   %s\n", ours.wall / anchorB.wall,
                ours.cpu / anchorB.cpu, met(ours.wall / anchorB.wall <= 1.5));
    std::printf("  peak memory under 400 MB:                   %.0f MB   %s\n", peak, met(peak < 400));
    std::printf("  merge within 2x of qpdf:                    %.2fx (cpu %.2fx)   %s\n", merge.wall / qpdfSameMerge.wall,
                merge.cpu / qpdfSameMerge.cpu, met(merge.wall / qpdfSameMerge.wall <= 2));
    std::printf("  slowest layout within 3x of the Workstation List per page: %.2fx (%s)   %s\n", slowest,
                qPrintable(slowestName), met(slowest <= 3));
    std::printf("    among reports of 10 pages or more:       %.2fx (%s)   %s\n", slowestBig,
                qPrintable(slowestBigName), met(slowestBig <= 3));
    // Returns 0 whether targets are met or not; the verdict is only in the printed lines.
    return 0;
}
