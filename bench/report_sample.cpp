// Prepares report layouts from a plan database and writes each in all five
// formats, so the output can be looked at. For development, not for users.
//
//   report_sample DATABASE [--out FOLDER] [--report ID]... [--organization NAME]
//                 [--date YYYY-MM-DD] [--page Letter|A4|Legal] [--landscape]

#include "urLayouts.h"

#include "database/PlanDatabase.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>

#include <cstdio>

// Prepares each chosen report layout and exports it in every format, counting failures for the
// exit code.
int main(int argc, char** argv)
{
    // With neither an X nor a Wayland display and no platform chosen, it falls back to offscreen
    // so it can run headless; a platform set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Writes report layouts in PDF, RTF, Excel, text and HTML."));
    cli.addHelpOption();
    cli.addPositionalArgument(QStringLiteral("database"), QStringLiteral("The plan database (crix2.mdb)."));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("Output folder."), QStringLiteral("folder"),
                                 QStringLiteral("report-samples"));
    const QCommandLineOption report(QStringLiteral("report"), QStringLiteral("A ReportID (repeatable)."), QStringLiteral("id"));
    const QCommandLineOption org(QStringLiteral("organization"), QStringLiteral("The organisation's name."), QStringLiteral("name"));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("The date in the header."), QStringLiteral("yyyy-mm-dd"));
    const QCommandLineOption page(QStringLiteral("page"), QStringLiteral("Letter, A4 or Legal."), QStringLiteral("size"),
                                  QStringLiteral("Letter"));
    const QCommandLineOption landscape(QStringLiteral("landscape"), QStringLiteral("Landscape pages."));
    cli.addOptions({out, report, org, date, page, landscape});
    cli.process(app);
    // Exactly one database path is required; otherwise help is printed and the process exits with
    // code 2.
    if (cli.positionalArguments().size() != 1)
        cli.showHelp(2);

    // createReportLayout below reaches the opened database through this connection name.
    const QString connection = QStringLiteral("report_sample");
    if (crix::openPlanDatabaseFile(connection, cli.positionalArguments().front()) != crix::PlanDatabaseStatus::Open) {
        std::fprintf(stderr, "Cannot open %s as a plan database.\n", qPrintable(cli.positionalArguments().front()));
        return 1;
    }
    QString folder = cli.value(out);
    QDir().mkpath(folder);
    // The folder is created first (mkpath succeeds if it exists), then made absolute with a
    // trailing slash so reportFileName can put file names after it.
    folder = QDir(folder).absolutePath() + QLatin1Char('/');
    const QString organization = cli.isSet(org) ? cli.value(org) : crix::Settings().readString(QStringLiteral("Organization"));
    // A date that does not parse as ISO gives an invalid QDate, which is passed on as it is.
    const QDate day = cli.isSet(date) ? QDate::fromString(cli.value(date), Qt::ISODate) : QDate::currentDate();
    // Any page value other than exactly "A4" or "Legal", a misspelling included, gives Letter.
    const QPageSize size(cli.value(page) == QLatin1String("A4")      ? QPageSize::A4
                         : cli.value(page) == QLatin1String("Legal") ? QPageSize::Legal
                                                                       : QPageSize::Letter);
    QList<int> ids;
    // A non-numeric id turns into 0 through toInt.
    for (const QString& id : cli.values(report))
        ids << id.toInt();
    if (ids.isEmpty())
        ids = reportLayoutIds();

    // Counts each missing layout, each failed preparation and each failed export; a layout that
    // fails before export skips all its formats.
    int failures = 0;
    for (int id : ids) {
        auto layout = createReportLayout(id, connection);
        if (!layout) {
            std::fprintf(stderr, "Report %d has no layout.\n", id);
            ++failures;
            continue;
        }
        // The page size is set before preparation, which yields the page count printed below.
        layout->QuickRep1.setPageSize(size, cli.isSet(landscape) ? QPageLayout::Landscape : QPageLayout::Portrait);
        crix::reports::ExportResult r = layout->prepareReport(organization, day);
        if (!r.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(r.message));
            ++failures;
            continue;
        }
        std::printf("%s: %d pages\n", layout->entry().treeName, layout->QuickRep1.prepared().pageCount());
        for (crix::reports::ExportFormat f : kAllFormats) {
            const QString file = reportFileName(folder, layout->entry(), f);
            r = layout->exportReport(f, file);
            // A successful export prints only the file name; a failed one adds its message.
            std::printf("  %s %s\n", qPrintable(file), r.ok() ? "" : qPrintable(r.message));
            failures += r.ok() ? 0 : 1;
        }
    }
    return failures ? 1 : 0;
}
