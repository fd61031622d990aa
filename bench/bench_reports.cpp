// The Workstation List on the benchmarks' large plan database: 2,000
// workstations, each on a page of its own with its descriptions, 3 programs
// and 5 business functions. Measures preparing it and exporting it to each
// of the five formats, beside two references on the same pages: a bare
// QPdfWriter painting the prepared pages (the floor of this stack) and
// LibreOffice converting our own RTF export to PDF (when installed).
//
//   bench_reports [--no-office] [--out FOLDER] [--prepare-only]   (FOLDER keeps the exports)

#include "ExternalTools.h"
#include "LargePlan.h"

#include "reports/PagePainter.h"
#include "reports/ReportExport.h"
#include "reports/Typesetter.h"
#include "urWorkstations.h"

#include "database/PlanDatabase.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <sys/resource.h>

using namespace crix;
using namespace crix::reports;

namespace {

double peakMb(int who = RUSAGE_SELF)
{
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// Processor time (user and system) so far, in seconds: the figure that does
// not depend on what else the machine is doing.
double cpu(int who = RUSAGE_SELF)
{
    rusage u{};
    getrusage(who, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Wall-clock and processor time of one step.
struct Timing {
    double wall = 0;
    double cpu = 0;
};

class Stopwatch {
public:
    explicit Stopwatch(int who = RUSAGE_SELF) : m_who(who), m_cpu(cpu(who)) { m_wall.start(); }
    Timing stop() const { return {double(m_wall.nsecsElapsed()) / 1e9, cpu(m_who) - m_cpu}; }

private:
    int m_who;
    double m_cpu;
    QElapsedTimer m_wall;
};

void exec(QSqlQuery& q)
{
    if (!q.exec())
        qFatal("%s: %s", qPrintable(q.lastQuery()), qPrintable(q.lastError().text()));
}

// The large organisation of the benchmarks, with a description and other
// peripherals in RTF on every workstation and an activation time.
void addDescriptions(const QString& path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gen"));
    db.setDatabaseName(path);
    if (!db.open())
        qFatal("cannot open %s", qPrintable(path));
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

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    bench::LargePlanInstall install;
    QTemporaryDir dir;
    const QString path = install.databasePath();
    addDescriptions(path);
    if (openPlanDatabaseFile(QStringLiteral("bench"), path) != PlanDatabaseStatus::Open)
        qFatal("cannot open the generated database");
    ensureReportFonts();
    std::printf("Workstation List of the large plan database\n");

    TfrmWorkstation layout(QStringLiteral("bench"));
    Stopwatch sw;
    const ExportResult prepared = layout.prepareReport(QStringLiteral("Bench Organisation Ltd"), QDate(2025, 3, 5));
    const Timing prepare = sw.stop();
    if (!prepared.ok())
        qFatal("%s", qPrintable(prepared.message));
    const PreparedReport& report = layout.QuickRep1.prepared();
    std::printf("  %-26s %6.2f s wall %6.2f s cpu   %d pages   peak %4.0f MB\n", "prepare", prepare.wall, prepare.cpu,
                report.pageCount(), peakMb());

    const int outAt = app.arguments().indexOf(QStringLiteral("--out"));
    if (app.arguments().contains(QStringLiteral("--prepare-only")))
        return 0;
    const QString out = (outAt > 0 && outAt + 1 < app.arguments().size() ? app.arguments().at(outAt + 1) : dir.path())
        + QLatin1Char('/');
    QDir().mkpath(out);
    warmUp(report);
    Timing pdf;
    for (ExportFormat f : {ExportFormat::Pdf, ExportFormat::Rtf, ExportFormat::Excel, ExportFormat::Text, ExportFormat::Html}) {
        const QString file = out + QStringLiteral("Workstation List") + extensionFor(f);
        sw = Stopwatch();
        const ExportResult r = layout.exportReport(f, file);
        const Timing t = sw.stop();
        if (!r.ok())
            qFatal("%s", qPrintable(r.message));
        if (f == ExportFormat::Pdf)
            pdf = t;
        std::printf("  %-26s %6.2f s wall %6.2f s cpu   %5.1f MB file   peak %4.0f MB\n",
                    qPrintable(QStringLiteral("export ") + extensionFor(f)), t.wall, t.cpu,
                    double(QFileInfo(file).size()) / 1e6, peakMb());
    }
    const Timing floor = paintFloor(report, out + QStringLiteral("floor.pdf"));
    std::printf("  %-26s %6.2f s wall %6.2f s cpu\n", "bare QPdfWriter, same pages", floor.wall, floor.cpu);
    std::printf("  %-26s %6.2f s wall %6.2f s cpu   = %.2fx (cpu %.2fx) the bare writer\n", "prepare + PDF export",
                prepare.wall + pdf.wall, prepare.cpu + pdf.cpu, (prepare.wall + pdf.wall) / floor.wall,
                (prepare.cpu + pdf.cpu) / floor.cpu);

    const QString soffice = app.arguments().contains(QStringLiteral("--no-office"))
                                ? QString()
                                : crix::test::findTool(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        std::printf("  LibreOffice: not installed\n");
        return 0;
    }
    QTemporaryDir profile;
    QProcess lo;
    sw = Stopwatch(RUSAGE_CHILDREN);
    lo.start(soffice, {QStringLiteral("-env:UserInstallation=file://") + profile.path(), QStringLiteral("--headless"),
                       QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), out + QStringLiteral("lo"),
                       out + QStringLiteral("Workstation List.doc")});
    lo.waitForFinished(-1);
    const Timing office = sw.stop();
    QProcess pages;
    pages.start(crix::test::findTool(QStringLiteral("pdfinfo")), {out + QStringLiteral("lo/Workstation List.pdf")});
    pages.waitForFinished();
    const QString info = QString::fromUtf8(pages.readAllStandardOutput());
    const QString pageLine = info.section(QStringLiteral("Pages:"), 1).section(QLatin1Char('\n'), 0, 0).trimmed();
    std::printf("  %-26s %6.2f s wall %6.2f s cpu   %s pages   peak %4.0f MB   (%.1fx our prepare + PDF export)\n",
                "LibreOffice: our RTF -> PDF", office.wall, office.cpu, qPrintable(pageLine), peakMb(RUSAGE_CHILDREN),
                office.wall / (prepare.wall + pdf.wall));
    return 0;
}
