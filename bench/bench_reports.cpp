// The Workstation List on the benchmarks' large plan database: workstations
// each on a page of its own with its descriptions, 3 programs and 5 business
// functions, at 200, 2,000 and 20,000 pages (each size in a process of its
// own, so that each has its own peak memory). Measures preparing it and
// exporting it to each of the five formats, time and peak memory per page,
// beside two references on the same pages: a bare QPdfWriter painting the
// prepared pages (the floor of this stack) and LibreOffice converting our
// own RTF export to PDF (when installed, at 2,000 pages). Up to 2,000 pages
// the PDF export and the bare writer then run four times more, turn about,
// and the medians give the ratio. Both run under the allocator limits the
// program sets at its start (printed with the pages).
//
//   bench_reports [--no-office] [--sizes 200,2000,20000]
//   bench_reports --pages N [--office] [--out FOLDER] [--prepare-only]   (one size; FOLDER keeps the exports)
//   --per-record-details (with either): the detail lists read again for every
//   workstation, as before they were read once a report

#include "BenchClock.h"
#include "ExternalTools.h"
#include "LargePlan.h"

#include "reports/PagePainter.h"
#include "reports/ReportExport.h"
#include "reports/Typesetter.h"
#include "urWorkstations.h"

#include "core/Allocator.h"
#include "database/PlanDatabase.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>
#include <sys/resource.h>

using namespace crix;
using namespace crix::reports;

namespace {

using crix::bench::peakMb;

// The process's resident memory now and its peak since the last reset, in
// MB (Linux keeps the peak in /proc and lets a process reset it).
double statusMb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}
void resetPeak()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}
// The peak of the whole run, over the resets.
double g_runPeak = 0;
double stepPeakMb()
{
    const double peak = statusMb("VmHWM:");
    g_runPeak = std::max(g_runPeak, peak);
    return peak;
}

using crix::bench::Stopwatch;
using crix::bench::Timing;

void exec(QSqlQuery& q)
{
    if (!q.exec())
        qFatal("%s: %s", qPrintable(q.lastQuery()), qPrintable(q.lastError().text()));
}

// The large organisation of the benchmarks with as many workstations as
// asked (the generated 2,000 cut down, or copied with their programs and
// functions), a description and other peripherals in RTF on every
// workstation and an activation time.
void addDescriptions(const QString& path, int workstations)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gen"));
    db.setDatabaseName(path);
    if (!db.open())
        qFatal("cannot open %s", qPrintable(path));
    {
        QSqlQuery q(db);
        q.exec(QStringLiteral("BEGIN"));
        for (const char* table : {"WorkstationBizFunction", "WorkstationSoftware", "Workstations"}) {
            const QString t = QString::fromLatin1(table);
            q.exec(QStringLiteral("DELETE FROM %1 WHERE WorkstationID > %2").arg(t).arg(workstations));
            QStringList columns;
            q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(t));
            while (q.next())
                columns << q.value(1).toString();
            for (int from = 2000; from < workstations; from += 2000) {
                QStringList select = columns;
                select.replaceInStrings(QRegularExpression(QStringLiteral("^WorkstationID$")),
                                        QStringLiteral("WorkstationID + %1").arg(from));
                QSqlQuery copy(db);
                if (!copy.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %1 WHERE WorkstationID <= %4")
                                   .arg(t, columns.join(QLatin1Char(',')), select.join(QLatin1Char(',')))
                                   .arg(std::min(2000, workstations - from))))
                    qFatal("%s", qPrintable(copy.lastError().text()));
            }
        }
        q.exec(QStringLiteral("COMMIT"));
    }
    {
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "UPDATE Workstations SET TimingID = WorkstationID % 7 + 1, OrderNo = 'DL-' || (50000 + WorkstationID), "
            "Other = ?, Description = ? || WorkstationID || ?, "
            "Document = CASE WHEN WorkstationID % 10 = 0 THEN '/srv/plan/documents/pc-' || WorkstationID || '.pdf' END"));
        q.addBindValue(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 Docking station, two monitors and a "
                                      "{\\b label printer} on USB.\\par}"));
        q.addBindValue(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Verdana;}}\\f0\\fs22 Desk "));
        q.addBindValue(QStringLiteral(" of the second floor. It runs the accounts and the order book of its team and keeps a "
                                      "local copy of the day's invoices until the evening backup.\\par Replace it from the "
                                      "spare stock in the store room; the image is on the backup server.\\par}"));
        exec(q);
    }
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("gen"));
}

// The median of each of wall and processor time.
Timing median(std::vector<Timing> runs)
{
    const auto mid = [&runs](double Timing::*field) {
        std::vector<double> v;
        for (const Timing& t : runs)
            v.push_back(t.*field);
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {mid(&Timing::wall), mid(&Timing::cpu)};
}

// What a bare QPdfWriter costs for the same pages: the painting alone, into
// a file as QPdfWriter writes one, no document information and no checks.
Timing paintFloor(const PreparedReport& report, const QString& fileName)
{
    const Stopwatch t;
    QPdfWriter writer(fileName);
    writer.setResolution(96);
    writer.setPageLayout(QPageLayout(report.pages.front().layout.pageSize(), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    for (size_t i = 0; i < report.pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        paintPage(painter, report.pages[i]);
    }
    painter.end();
    return t.stop();
}

// Paints the first page into memory once, so that neither the export nor the
// floor measured after it pays for the PDF engine's first use of the fonts.
void warmUp(const PreparedReport& report)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(96);
    QPainter painter(&writer);
    paintPage(painter, report.pages.front());
}

// One size in this process: the figures of each step, per page.
int runSize(QApplication& app, int pages)
{
    bench::LargePlanInstall install;
    QTemporaryDir dir;
    const QString path = install.databasePath();
    addDescriptions(path, pages);
    if (openPlanDatabaseFile(QStringLiteral("bench"), path) != PlanDatabaseStatus::Open)
        qFatal("cannot open the generated database");
    ensureReportFonts();

    const double before = statusMb("VmRSS:");
    auto perPage = [](double seconds, int n) { return seconds * 1000.0 / std::max(1, n); };
    TfrmWorkstation layout(QStringLiteral("bench"));
    layout.QuickRep1.groupDetailReads = !app.arguments().contains(QStringLiteral("--per-record-details"));
    resetPeak();
    Stopwatch sw;
    const ExportResult prepared = layout.prepareReport(QStringLiteral("Bench Organisation Ltd"), QDate(2025, 3, 5));
    const Timing prepare = sw.stop();
    if (!prepared.ok())
        qFatal("%s", qPrintable(prepared.message));
    const PreparedReport& report = layout.QuickRep1.prepared();
    const int n = report.pageCount();
    std::printf("Workstation List, %d workstations: %d pages (%.0f MB before preparing); allocator: %s\n", pages, n,
                before, qPrintable(allocatorSettings()));
    const double preparedPeak = stepPeakMb();
    std::printf("  %-28s %8.2f s wall %6.3f ms/page (cpu %6.3f)   peak %5.0f MB (%5.1f KB/page)  %5.1f KB/page held\n",
                "prepare", prepare.wall, perPage(prepare.wall, n), perPage(prepare.cpu, n), preparedPeak,
                preparedPeak * 1024.0 / n, (statusMb("VmRSS:") - before) * 1024.0 / n);

    const int outAt = app.arguments().indexOf(QStringLiteral("--out"));
    const bool keep = outAt > 0;
    if (app.arguments().contains(QStringLiteral("--prepare-only")))
        return 0;
    const QString out = (outAt > 0 && outAt + 1 < app.arguments().size() ? app.arguments().at(outAt + 1) : dir.path())
        + QLatin1Char('/');
    QDir().mkpath(out);
    warmUp(report);
    // The floor once before the exports too: whichever paints first pays for
    // growing the heap.
    const Timing firstFloor = paintFloor(report, out + QStringLiteral("floor.pdf"));
    std::printf("  %-28s %8.2f s wall %6.3f ms/page (cpu %6.3f)\n", "bare QPdfWriter, first", firstFloor.wall,
                perPage(firstFloor.wall, n), perPage(firstFloor.cpu, n));
    Timing pdf;
    for (ExportFormat f : {ExportFormat::Pdf, ExportFormat::Rtf, ExportFormat::Excel, ExportFormat::Text, ExportFormat::Html}) {
        const QString file = out + QStringLiteral("Workstation List") + extensionFor(f);
        resetPeak();
        const double at = statusMb("VmRSS:");
        sw = Stopwatch();
        const ExportResult r = layout.exportReport(f, file);
        const Timing t = sw.stop();
        if (!r.ok())
            qFatal("%s", qPrintable(r.message));
        if (f == ExportFormat::Pdf)
            pdf = t;
        const double peak = stepPeakMb();
        std::printf("  %-28s %8.2f s wall %6.3f ms/page (cpu %6.3f)   peak %5.0f MB (%5.1f KB/page, +%4.0f MB)   %6.1f MB file\n",
                    qPrintable(QStringLiteral("export ") + extensionFor(f)), t.wall, perPage(t.wall, n), perPage(t.cpu, n), peak,
                    peak * 1024.0 / n, peak - at, double(QFileInfo(file).size()) / 1e6);
        if (!keep)
            QFile::remove(file);
    }
    resetPeak();
    const double at = statusMb("VmRSS:");
    const Timing floor = paintFloor(report, out + QStringLiteral("floor.pdf"));
    const double floorPeak = stepPeakMb();
    std::printf("  %-28s %8.2f s wall %6.3f ms/page (cpu %6.3f)   peak %5.0f MB (%5.1f KB/page, +%4.0f MB)\n",
                "bare QPdfWriter, same pages", floor.wall, perPage(floor.wall, n), perPage(floor.cpu, n), floorPeak,
                floorPeak * 1024.0 / n, floorPeak - at);
    std::printf("  %-28s %8.2f s wall %6.3f ms/page   = %.2fx the bare writer (cpu %.2fx; PDF export alone %.2fx, cpu %.2fx)\n",
                "prepare + PDF export", prepare.wall + pdf.wall, perPage(prepare.wall + pdf.wall, n),
                (prepare.wall + pdf.wall) / floor.wall, (prepare.cpu + pdf.cpu) / floor.cpu, pdf.wall / floor.wall,
                pdf.cpu / floor.cpu);
    // The export and the bare writer again, turn about, so that what the
    // machine is doing meanwhile falls on both alike: the medians of the
    // rounds decide the ratio.
    const int rounds = n <= 2000 ? 5 : 1;
    std::vector<Timing> pdfRounds{pdf};
    std::vector<Timing> floorRounds{floor};
    for (int round = 1; round < rounds; ++round) {
        sw = Stopwatch();
        if (!layout.exportReport(ExportFormat::Pdf, out + QStringLiteral("round.pdf")).ok())
            qFatal("the PDF export failed");
        pdfRounds.push_back(sw.stop());
        floorRounds.push_back(paintFloor(report, out + QStringLiteral("floor.pdf")));
    }
    QFile::remove(out + QStringLiteral("round.pdf"));
    const Timing pdfMedian = median(pdfRounds);
    const Timing floorMedian = median(floorRounds);
    std::printf("  %-28s %6.3f ms/page PDF, %6.3f bare (cpu %6.3f, %6.3f): prepare + PDF = %.2fx the bare writer "
                "(cpu %.2fx; PDF export alone %.2fx, cpu %.2fx)\n",
                qPrintable(QStringLiteral("medians of %1 rounds").arg(rounds)), perPage(pdfMedian.wall, n),
                perPage(floorMedian.wall, n), perPage(pdfMedian.cpu, n), perPage(floorMedian.cpu, n),
                (prepare.wall + pdfMedian.wall) / floorMedian.wall, (prepare.cpu + pdfMedian.cpu) / floorMedian.cpu,
                pdfMedian.wall / floorMedian.wall, pdfMedian.cpu / floorMedian.cpu);
    const double processPeak = std::max(g_runPeak, stepPeakMb());
    std::printf("  %-28s %5.0f MB (%5.1f KB/page)\n", "process peak", processPeak, processPeak * 1024.0 / n);

    const QString soffice = !app.arguments().contains(QStringLiteral("--office"))
                                ? QString()
                                : crix::test::findTool(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        return 0;
    const QString doc = out + QStringLiteral("Workstation List.doc");
    if (!layout.exportReport(ExportFormat::Rtf, doc).ok())
        return 1;
    QTemporaryDir profile;
    QProcess lo;
    sw = Stopwatch(); // counts the office program's processor time too
    lo.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                       QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), out + QStringLiteral("lo"),
                       doc});
    lo.waitForFinished(-1);
    const Timing office = sw.stop();
    QProcess pagesRun;
    pagesRun.start(crix::test::findTool(QStringLiteral("pdfinfo")), {out + QStringLiteral("lo/Workstation List.pdf")});
    pagesRun.waitForFinished();
    const QString info = QString::fromUtf8(pagesRun.readAllStandardOutput());
    const QString pageLine = info.section(QStringLiteral("Pages:"), 1).section(QLatin1Char('\n'), 0, 0).trimmed();
    std::printf("  %-28s %8.2f s wall %6.3f ms/page   %s pages   peak %4.0f MB   (%.1fx our prepare + PDF export)\n",
                "LibreOffice: our RTF -> PDF", office.wall, perPage(office.wall, n), qPrintable(pageLine),
                peakMb(RUSAGE_CHILDREN), office.wall / (prepare.wall + pdf.wall));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // As the program does at its start: the report work and the bare writer
    // beside it run under the same allocator limits.
    crix::tuneAllocator();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (const int at = args.indexOf(QStringLiteral("--pages")); at > 0 && at + 1 < args.size())
        return runSize(app, args.at(at + 1).toInt());
    // Every size in a process of its own.
    QStringList sizes = {QStringLiteral("200"), QStringLiteral("2000"), QStringLiteral("20000")};
    if (const int at = args.indexOf(QStringLiteral("--sizes")); at > 0 && at + 1 < args.size())
        sizes = args.at(at + 1).split(QLatin1Char(','));
    for (const QString& size : sizes) {
        QStringList childArgs = {QStringLiteral("--pages"), size};
        if (size == QLatin1String("2000") && !args.contains(QStringLiteral("--no-office")))
            childArgs << QStringLiteral("--office");
        if (args.contains(QStringLiteral("--per-record-details")))
            childArgs << QStringLiteral("--per-record-details");
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(QCoreApplication::applicationFilePath(), childArgs);
        child.waitForFinished(-1);
        if (child.exitCode() != 0)
            return child.exitCode();
    }
    return 0;
}
