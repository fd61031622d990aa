// The PDF work after export on a large case, beside the qpdf program doing
// the same page work from the command line:
//
//   post-processing  a 2,000-page report with 200 attached five-page
//                    documents: inserted, numbered, information written
//                    (anchor: qpdf --pages inserting the same documents at the
//                    same places, without numbering)
//   merge            28 numbered reports of 20 to 155 pages into one plan,
//                    numbered again (anchor: qpdf --empty --pages … --)
//
// and prints each against the targets of the whole plan that apply to it:
// the merge within 2x of qpdf, the post-processing within 1.5x of qpdf doing
// its inserts, the process under 400 MB. Times are wall (processor, qpdf's
// included).
//
//   bench_pdftoolkit [--out FOLDER]   (FOLDER keeps the files)

#include "BenchClock.h"
#include "ExternalTools.h"

#include "pdfkit/PdfToolkit.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

using namespace crix;
using namespace crix::pdf;

namespace {

using bench::peakMb;
using bench::Stopwatch;
using bench::Timing;

// Pages with a few lines of text each, as the report engine writes them.
void writePdf(const QString& path, const QString& label, int pages)
{
    QPdfWriter writer(path);
    writer.setResolution(72);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
    for (int k = 1; k <= pages; ++k) {
        if (k > 1)
            writer.newPage();
        for (int line = 0; line < 40; ++line)
            painter.drawText(QPointF(72, 72 + line * 16),
                             QStringLiteral("%1 sheet %2, line %3: the quick brown fox jumps over the lazy dog")
                                 .arg(label).arg(k).arg(line));
    }
}

Timing runQpdf(const QStringList& args)
{
    const Stopwatch sw;
    const test::ToolRun r = test::runTool(test::findTool(QStringLiteral("qpdf")), args, 600000);
    if (r.exitCode != 0 && r.exitCode != 3)
        qFatal("qpdf failed: %s", r.err.constData());
    return sw.stop();
}

const char* met(bool yes)
{
    return yes ? "met" : "NOT met";
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir temp;
    QString folder = temp.path();
    const QStringList args = app.arguments();
    if (const qsizetype at = args.indexOf(QStringLiteral("--out")); at >= 0 && at + 1 < args.size()) {
        folder = args.at(at + 1);
        QDir().mkpath(folder);
    }
    const auto file = [&](const QString& name) { return folder + QLatin1Char('/') + name; };
    const PdfInformation info{QStringLiteral("Key Vendors"), QStringLiteral("Incident Management Recovery"),
                              QStringLiteral("CRIX 2"), QStringLiteral("Key Vendors Suppliers"),
                              QStringLiteral("CRIX 2 from Harbex Corporation")};

    // --- post-processing ---
    std::printf("Making the fixtures...\n");
    writePdf(file(QStringLiteral("report-source.pdf")), QStringLiteral("Report"), 2000);
    std::vector<DocumentPosition> docs;
    QStringList anchorPages{file(QStringLiteral("report-source.pdf")), QStringLiteral("--pages")};
    int from = 1;
    for (int i = 1; i <= 200; ++i) {
        const QString attachment = file(QStringLiteral("attachment%1.pdf").arg(i));
        writePdf(attachment, QStringLiteral("Attachment %1").arg(i), 5);
        docs.push_back({i * 10, attachment});
        anchorPages << file(QStringLiteral("report-source.pdf")) << QStringLiteral("%1-%2").arg(from).arg(i * 10)
                    << attachment;
        from = i * 10 + 1;
    }
    anchorPages << QStringLiteral("--") << file(QStringLiteral("report-qpdf.pdf"));

    QFile::remove(file(QStringLiteral("report.pdf")));
    QFile::copy(file(QStringLiteral("report-source.pdf")), file(QStringLiteral("report.pdf")));
    const double peakBefore = peakMb();
    Stopwatch sw;
    const PdfResult processed = postProcessReport(file(QStringLiteral("report.pdf")), docs, info);
    const Timing ours = sw.stop();
    if (!processed.ok())
        qFatal("%s", qPrintable(processed.message));
    const double peakProcessed = peakMb();
    const Timing anchor = runQpdf(anchorPages);
    std::printf("Post-processing: 2,000 pages + 200 x 5 inserted = %d pages\n", processed.pageCount);
    std::printf("  %-44s %6.2f s (%5.2f s)   peak %4.0f MB (before %4.0f MB)\n", "postProcessReport (insert, number, info)",
                ours.wall, ours.cpu, peakProcessed, peakBefore);
    std::printf("  %-44s %6.2f s (%5.2f s)   ours = %.2fx (cpu %.2fx)\n", "qpdf --pages (inserts only)", anchor.wall,
                anchor.cpu, ours.wall / anchor.wall, ours.cpu / anchor.cpu);

    // --- merge ---
    QStringList inputs;
    for (int i = 1; i <= 28; ++i) {
        const QString report = file(QStringLiteral("plan%1.pdf").arg(i, 2, 10, QLatin1Char('0')));
        writePdf(report, QStringLiteral("Report %1").arg(i), 15 + 5 * i);
        const PdfResult r = postProcessReport(report, {}, info);
        if (!r.ok())
            qFatal("%s", qPrintable(r.message));
        inputs << report;
    }
    sw = Stopwatch();
    const PdfResult merged = mergeReports(inputs, file(QStringLiteral("Plan.pdf")), info);
    const Timing mergeOurs = sw.stop();
    if (!merged.ok())
        qFatal("%s", qPrintable(merged.message));
    const Timing mergeAnchor =
        runQpdf(QStringList{QStringLiteral("--empty"), QStringLiteral("--pages")} + inputs
                << QStringLiteral("--") << file(QStringLiteral("Plan-qpdf.pdf")));
    const double peak = peakMb();
    std::printf("Merge: 28 reports = %d pages\n", merged.pageCount);
    std::printf("  %-44s %6.2f s (%5.2f s)   peak %4.0f MB\n", "mergeReports (merge, number again, info)",
                mergeOurs.wall, mergeOurs.cpu, peak);
    std::printf("  %-44s %6.2f s (%5.2f s)   ours = %.2fx (cpu %.2fx)\n", "qpdf --empty --pages (merge only)",
                mergeAnchor.wall, mergeAnchor.cpu, mergeOurs.wall / mergeAnchor.wall, mergeOurs.cpu / mergeAnchor.cpu);

    std::printf("\nTargets\n");
    std::printf("  merge within 2x of qpdf:                    %.2fx (cpu %.2fx)   %s\n", mergeOurs.wall / mergeAnchor.wall,
                mergeOurs.cpu / mergeAnchor.cpu, met(mergeOurs.wall / mergeAnchor.wall <= 2));
    std::printf("  post-processing within 1.5x of qpdf:        %.2fx (cpu %.2fx)   %s\n", ours.wall / anchor.wall,
                ours.cpu / anchor.cpu, met(ours.wall / anchor.wall <= 1.5));
    std::printf("  peak memory under 400 MB:                   %.0f MB   %s\n", peak, met(peak < 400));
    return 0;
}
