// Generation runs through the plan generation window, on the report fixture
// with real files: nothing ticked, one report and several, the combined plan
// document, cancel, a report file that cannot be written, the print passes
// with a counting print sink, and the document information of each format.

#include "FakeProgram.h"
#include "Part3Fixture.h"

#include "ReportGenerator.h"
#include "uDocSettings.h"
#include "uProgressBar.h"
#include "urLayouts.h"
#include "urMissionStatement.h"
#include "urReportTable.h"

#include "dialogs/FileDialogs.h"
#include "pdf/PdfViewer.h"

#include <memory>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QtTest>

using namespace crix;
using namespace crix::test;
using generation::OutputCode;

namespace {

// ReportIDs of the report table used across the tests. reportTableEntry(id)->treeName is each
// report's tree name, which is also the base name of its file in the reports folder.
constexpr int kBizFunctions = 8;
constexpr int kKeyCustomers = 12;
constexpr int kWorkstations = 25;

// Runs pdfinfo on the file and returns the trimmed text after the first line that starts with the
// field and a colon. For example, the line "Pages:     3" with field Pages gives "3". It returns
// an empty string when the field is absent or the tool printed nothing.
QString pdfInfo(const QString& file, const QString& field)
{
    const QString out = QString::fromUtf8(runTool(findTool(QStringLiteral("pdfinfo")), {file}).out);
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.startsWith(field + QLatin1Char(':')))
            return line.mid(field.size() + 1).trimmed();
    return {};
}

QString readText(const QString& path)
{
    // An unreadable or missing file gives an empty string, so the checks on its content fail
    // instead of crashing.
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Runs fn once, as soon as the event loop turns (inside a run: between two
// reports).
void soon(std::function<void()> fn)
{
    // The timer is parented to qApp, so it outlives the test's locals. If no event loop turns
    // before the test returns, fn runs later, and anything it captures must stay valid until then.
    QTimer::singleShot(0, qApp, std::move(fn));
}

// Every ID of the report table that has a layout, or none of them when
// noLayout is set.
QList<int> idsWithLayout(bool withLayout)
{
    // A report is kept when its presence among the layout IDs equals withLayout, so true and false
    // split the table into two disjoint lists that cover every entry.
    QList<int> ids;
    const QList<int> layouts = reportLayoutIds();
    for (const TReportTableEntry& e : reportTable())
        if (layouts.contains(e.id) == withLayout)
            ids << e.id;
    return ids;
}

// A print pass of the window's reports on 2 January 2030, run straight on the
// generator.
generation::GenerationResult printPass(const Part3Program& program, const std::vector<generation::ReportRequest>& reports,
                                       const QString& printer = QString(), bool wholePlan = false,
                                       generation::PrintSink* sink = nullptr)
{
    // Settings are built by hand rather than through the window so the caller gets the per-report
    // GenerationResult. The fixed future date lets a query on that year find exactly the rows this
    // pass dated. Passing no sink leaves the print to whatever sink is installed, here the
    // program's counting sink.
    generation::GenerationSettings settings;
    settings.connectionName = TfrmPart3::connectionName();
    settings.folder = program.reports;
    settings.code = OutputCode::Print;
    settings.date = QDate(2030, 1, 2);
    settings.reports = reports;
    settings.printerName = printer;
    settings.printReport = wholePlan;
    settings.numLogSheets = 3;
    return generation::generateReports(settings, nullptr, sink);
}

} // namespace

// Each slot builds its own Part3Program, so settings, database and reports folder start fresh. The
// scripted dialogs record every message and give the answers queued with dialogs.answer.
class TestGeneration : public QObject {
    Q_OBJECT

private slots:
    void nothingTickedRecalculatesImpactAndWarns()
    {
        // A stale value on the critical functions, checked afterwards to prove the recalculation
        // ran.
        Part3Program program;
        // A stale ranking factor on a critical function, which the run brings
        // up to date before it finds nothing to do.
        program.exec(QStringLiteral("UPDATE BizFunctions SET OperationalImpact = 777 WHERE Critical <> 0"));
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        // Shared with the callback: with nothing to do no event loop turns,
        // so it runs only after this test has returned.
        auto progressShown = std::make_shared<bool>(false);
        soon([progressShown] { *progressShown = *progressShown || frmProgressBar != nullptr; });
        w->Generate(OutputCode::Pdf);
        // Exactly one message is shown, with help context 0, and no progress window is left
        // behind.
        QCOMPARE(program.dialogs.count(), 1);
        QCOMPARE(program.dialogs.shown().first().text, QStringLiteral("Please select at least one report to generate."));
        QCOMPARE(program.dialogs.shown().first().helpContext, 0);
        QVERIFY(!*progressShown);
        QVERIFY(frmProgressBar == nullptr);
        // No row is left at the stale value, so the impact recalculation ran even though nothing
        // was generated.
        QCOMPARE(program.scalar(QStringLiteral("SELECT COUNT(*) FROM BizFunctions WHERE OperationalImpact = 777")).toInt(), 0);
        QVERIFY(QDir(program.reports).entryList(QDir::Files).isEmpty());

        // Print says the same in its own words and prints nothing.
        program.dialogs.clear();
        w->btnPrintClick();
        QCOMPARE(program.dialogs.shown().value(0).text, QStringLiteral("Please select at least one report to print."));
        QVERIFY(program.sink.printed.isEmpty());
    }

    // One report gets a singular caption and no combined-document question. Several reports get
    // the plural caption and the question.
    void oneReportAndSeveral_data()
    {
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("question");
        QTest::newRow("one") << QList<int>{kKeyCustomers} << QStringLiteral("Generating PDF Report") << false;
        QTest::newRow("several") << QList<int>{kBizFunctions, kKeyCustomers, kWorkstations}
                                 << QStringLiteral("Generating PDF Reports") << true;
    }
    void oneReportAndSeveral()
    {
        QFETCH(QList<int>, ids);
        QFETCH(QString, caption);
        QFETCH(bool, question);
        Part3Program program;
        // The combined-document question, when it is asked, is declined, so Generate returns
        // without opening the document settings dialog.
        program.dialogs.answer(MsgResult::No);
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        program.tick(ids);
        QString shownCaption;
        QString firstLabel;
        // The callback fires while Generate turns the event loop with the progress window up,
        // which keeps the captured locals valid. If no window exists at that moment, both strings
        // stay empty and the checks below fail.
        soon([&] {
            if (frmProgressBar) {
                shownCaption = frmProgressBar->windowTitle();
                firstLabel = frmProgressBar->lblReport->text();
            }
        });
        w->Generate(OutputCode::Pdf);
        QCOMPARE(shownCaption, caption);
        QVERIFY2(firstLabel.startsWith(QStringLiteral("Generating PDF ")) && firstLabel.endsWith(QStringLiteral(" . . .")),
                 qPrintable(firstLabel));
        // After the run the progress window is gone and the window is no longer busy.
        QVERIFY(frmProgressBar == nullptr);
        QVERIFY(!w->isBusy());
        for (int id : ids) {
            const QString name = QString::fromUtf8(reportTableEntry(id)->treeName);
            QVERIFY2(QFile::exists(program.reportFile(name)), qPrintable(name));
            // Each generated report gets today's date stored as ISO text in its Reports row.
            QCOMPARE(program.scalar(QStringLiteral("SELECT GenerationDate FROM Reports WHERE ReportID = %1").arg(id)).toString(),
                     QDate::currentDate().toString(Qt::ISODate));
        }
        // Looks for the confirmation by type and exact text among every recorded message.
        const bool asked = std::any_of(program.dialogs.shown().begin(), program.dialogs.shown().end(), [](const MessageRecord& m) {
            return m.type == MsgType::Confirmation
                   && m.text == QStringLiteral("Would you like to create a combined report of all created PDF documents?");
        });
        QCOMPARE(asked, question);
        // The tree shows the new date once page 2 is loaded again.
        w->LoadPage(3402);
        // The tree's Detail column shows the date in the dd-MMM-yyyy form with English month
        // names, whatever the machine's locale.
        const QString today = QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dd-MMM-yyyy"));
        QCOMPARE(program.node(ids.first())->rec().Detail, today);
    }

    // A mission statement without a chief executive still prints, and the
    // run says why it has no name under its signature line, once, among its
    // other messages; with a chief executive it says nothing.
    void missionStatementWithoutChiefExecutiveIsTold()
    {
        Part3Program program;
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        // Report 1 is the mission statement, as the request list further down names it.
        program.tick({1});
        w->Generate(OutputCode::Pdf);
        QCOMPARE(program.dialogs.count(), 1);
        const MessageRecord told = program.dialogs.shown().first();
        QCOMPARE(told.type, MsgType::Information);
        QCOMPARE(told.text, TfrmMissionStatement::noChiefExecutiveNotice());
        QVERIFY(QFile::exists(program.reportFile(QStringLiteral("Mission Statement"))));

        // A key staff row with a nonzero CEO flag gives the statement a chief executive, so the
        // second run shows nothing.
        program.exec(QStringLiteral("INSERT INTO KeyStaff (KeyStaffID, FirstName, LastName, Title, CEO) "
                                    "VALUES (900, 'Helen', 'Carter', 'Managing Director', -1)"));
        program.dialogs.clear();
        w->LoadPage(3402);
        program.tick({1});
        w->Generate(OutputCode::Pdf);
        QCOMPARE(program.dialogs.count(), 0);

        // The generator hands the notice over in the report's outcome.
        program.exec(QStringLiteral("UPDATE KeyStaff SET CEO = 0"));
        // The generator is called directly to read the notices it returns for each report. The
        // results follow request order, so index 0 is the mission statement.
        generation::GenerationSettings settings;
        settings.connectionName = w->connectionName();
        settings.folder = program.reports;
        settings.reports = {{1, QStringLiteral("Mission Statement")}, {kKeyCustomers, QStringLiteral("Key Customers")}};
        settings.date = QDate(2025, 3, 5);
        const generation::GenerationResult result = generation::generateReports(settings);
        QCOMPARE(result.reports.size(), size_t(2));
        QCOMPARE(result.reports[0].notices, QStringList{TfrmMissionStatement::noChiefExecutiveNotice()});
        QVERIFY(result.reports[1].notices.isEmpty());
    }

    // With "Open After Creation" the plan goes to the desktop's PDF viewer;
    // a desktop without one tells where the plan was written.
    void combinedDocumentHoldsEveryTickedReport_data()
    {
        // The rows cover three cases: a viewer that succeeds, an opener that fails with exit 3,
        // and no opener at all. Only the first one leaves the user without a message saying where
        // the file went.
        QTest::addColumn<QByteArray>("opener"); // a fake xdg-open's body; null: none
        QTest::addColumn<bool>("told");
        QTest::newRow("viewer") << QByteArray("exit 0") << false;
        QTest::newRow("no viewer") << QByteArray("echo 'xdg-open: no method available' >&2; exit 3") << true;
        QTest::newRow("no xdg-open") << QByteArray() << true;
    }
    void combinedDocumentHoldsEveryTickedReport()
    {
        QFETCH(QByteArray, opener);
        QFETCH(bool, told);
        Part3Program program;
        program.dialogs.answer(MsgResult::Yes);
        // The combined file goes outside the reports folder, which also shows the chosen path is
        // used as given.
        const QString merged = program.iso.folder() + QStringLiteral("/Our Plan.pdf");
        QList<SaveFileRequest> asked;
        // The chooser is stubbed to record each request and return merged. The scope guard
        // restores the default even when a check returns early.
        setSaveFileChooserForTesting([&](QWidget*, const SaveFileRequest& r) {
            asked << r;
            return merged;
        });
        const auto restore = qScopeGuard([] { setSaveFileChooserForTesting({}); });
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        program.tick({kBizFunctions, kKeyCustomers});
        bool okBeforeSaveAsWarned = false;
        // The dialog: OK before Save As warns and stays; then a file, a
        // title, OK.
        QTimer poll;
        // The document settings dialog is modal and blocks inside Generate, so a 10 ms timer looks
        // for it and fills it in from that inner event loop.
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, [&] {
            auto* d = qobject_cast<TfrmDocSettings*>(QApplication::activeModalWidget());
            if (!d)
                return;
            poll.stop();
            QCOMPARE(d->eAuthor->text(), QStringLiteral("CRIX 2"));
            QVERIFY(!d->eCreator->isEnabled());
            QVERIFY(d->eOutput->isReadOnly());
            d->btnOK->click();
            // The first OK comes before any output file is chosen. It must leave the dialog
            // visible, with the last message carrying help context 111.
            okBeforeSaveAsWarned = d->isVisible() && program.dialogs.shown().last().helpContext == 111;
            d->eTitle->setText(QStringLiteral("Greenway Incident Management Plan"));
            d->eKeywords->setText(QStringLiteral("plan"));
            // The output button goes through the stubbed chooser, which is why exactly one request
            // is recorded.
            d->eOutputBtnClick();
            d->cbxOpen->setChecked(true);
            d->btnOK->click();
        });
        // The fake opener is installed only for the run and reset before the final checks.
        auto desktop = std::make_unique<FakeProgram>(QStringLiteral("xdg-open"), opener);
        poll.start();
        w->Generate(OutputCode::Pdf);
        // "Open After Creation" hands the written file to the desktop.
        if (!opener.isNull())
            QTRY_COMPARE(desktop->calls(), QList<QStringList>{{merged}});
        // Messages separate their lines with \r. startsWith allows text after the path.
        const QString where = QStringLiteral("The combined plan was written to:\r") + merged;
        QTRY_COMPARE(int(std::count_if(program.dialogs.shown().begin(), program.dialogs.shown().end(),
                                       [&](const MessageRecord& m) { return m.text.startsWith(where); })),
                     told ? 1 : 0);
        desktop.reset();
        QVERIFY(okBeforeSaveAsWarned);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().start, program.reports);
        QCOMPARE(asked.first().defaultSuffix, QStringLiteral("pdf"));
        QVERIFY(QFile::exists(merged));
        QCOMPARE(pdfInfo(merged, QStringLiteral("Title")), QStringLiteral("Greenway Incident Management Plan"));
        QCOMPARE(pdfInfo(merged, QStringLiteral("Author")), QStringLiteral("CRIX 2"));
        QCOMPARE(pdfInfo(merged, QStringLiteral("Creator")), QStringLiteral("CRIX 2 from Harbex Corporation"));
        // The merged PDF must hold exactly the pages of the two reports. For example, 2 and 3
        // pages give 5.
        const int pages = pdfInfo(program.reportFile(QString::fromUtf8(reportTableEntry(kBizFunctions)->treeName)),
                                  QStringLiteral("Pages")).toInt()
                          + pdfInfo(program.reportFile(QString::fromUtf8(reportTableEntry(kKeyCustomers)->treeName)),
                                    QStringLiteral("Pages")).toInt();
        QCOMPARE(pdfInfo(merged, QStringLiteral("Pages")).toInt(), pages);
    }

    void attachedDocumentsFollowTheirRecords()
    {
        Part3Program program;
        const QString name = QString::fromUtf8(reportTableEntry(kWorkstations)->treeName);
        const QString file = program.reportFile(name);
        TfrmPart3* w = program.open();
        // The report alone first, without documents.
        program.exec(QStringLiteral("UPDATE Workstations SET Document = NULL"));
        w->LoadPage(3402);
        program.tick({kWorkstations});
        w->Generate(OutputCode::Pdf);
        QVERIFY(program.dialogs.shown().isEmpty());
        const int alone = pdfInfo(file, QStringLiteral("Pages")).toInt();
        QVERIFY(alone > 0);

        // A two-page warranty on RECEPTION-01, a document that has gone on
        // STUDIO-MAC.
        const QString warranty = program.iso.folder() + QStringLiteral("/warranty.pdf");
        {
            // The writer and painter live in this block, so the file is complete on disk before
            // its path goes into the database. The pages are Letter, matching the fixture's
            // PaperSize setting.
            QPdfWriter writer(warranty);
            writer.setPageSize(QPageSize(QPageSize::Letter));
            QPainter p(&writer);
            p.drawText(QRect(0, 0, writer.width(), writer.height() / 2), Qt::AlignCenter, QStringLiteral("Warranty sheet one"));
            writer.newPage();
            p.drawText(QRect(0, 0, writer.width(), writer.height() / 2), Qt::AlignCenter, QStringLiteral("Warranty sheet two"));
        }
        // This path is never created, so this record's document counts as missing.
        const QString gone = program.iso.folder() + QStringLiteral("/moved/studio-lease.pdf");
        program.exec(QStringLiteral("UPDATE Workstations SET Document = '%1' WHERE WorkstationID = 1").arg(warranty));
        program.exec(QStringLiteral("UPDATE Workstations SET Document = '%1' WHERE WorkstationID = 2").arg(gone));
        w->LoadPage(3402);
        program.tick({kWorkstations});
        w->Generate(OutputCode::Pdf);
        // Only the missing document is reported, as one message with help context 101. The
        // warranty inserts silently.
        QCOMPARE(program.dialogs.count(), 1);
        QCOMPARE(program.dialogs.shown().first().text,
                 QStringLiteral("Document: ") + gone + QStringLiteral(" which is to be inserted in to this report is missing."));
        QCOMPARE(program.dialogs.shown().first().helpContext, 101);

        // The warranty adds its 2 pages and the missing document adds none. For example, a 3-page
        // report becomes 5, and the footers must count to that total: Page 1 of 5 through Page 5
        // of 5.
        const int total = alone + 2;
        QCOMPARE(pdfInfo(file, QStringLiteral("Pages")).toInt(), total);
        const QString text = QString::fromUtf8(runTool(findTool(QStringLiteral("pdftotext")), {file, QStringLiteral("-")}).out);
        const qsizetype reception = text.indexOf(QStringLiteral("RECEPTION-01"));
        const qsizetype sheet = text.indexOf(QStringLiteral("Warranty sheet one"));
        const qsizetype studio = text.indexOf(QStringLiteral("STUDIO-MAC"));
        // Right after RECEPTION-01's pages, before whatever workstation
        // follows it in activation order.
        QVERIFY(reception >= 0 && reception < sheet);
        // STUDIO-MAC must never fall between RECEPTION-01 and the warranty text, so the inserted
        // pages sit directly after their own workstation.
        QVERIFY(studio >= 0 && (studio < reception || studio > sheet));
        QVERIFY(text.contains(QStringLiteral("Page 1 of %1").arg(total)));
        QVERIFY(text.contains(QStringLiteral("Page %1 of %1").arg(total)));
    }

    void combinedDocumentWithAMissingReport()
    {
        Part3Program program;
        program.dialogs.answer(MsgResult::No);
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        program.tick({kBizFunctions, kKeyCustomers});
        // Both reports are written first, and the combined question is declined. Then one file is
        // deleted so the merge below finds it missing.
        w->Generate(OutputCode::Pdf);
        const QString gone = program.reportFile(QString::fromUtf8(reportTableEntry(kKeyCustomers)->treeName));
        QVERIFY(QFile::remove(gone));
        program.dialogs.clear();

        const QString merged = program.reports + QStringLiteral("Plan.pdf");
        setSaveFileChooserForTesting([&](QWidget*, const SaveFileRequest&) { return merged; });
        const auto restore = qScopeGuard([] { setSaveFileChooserForTesting({}); });
        // The settings dialog is built without being shown and handed straight to CreateMergedPDF,
        // which skips the question and the modal dialog.
        TfrmDocSettings settings(w);
        settings.eOutputBtnClick();
        QCOMPARE(settings.fileName(), merged);
        w->CreateMergedPDF(settings);
        // Nothing is written, the user is told which file is missing, and
        // the window is itself again.
        QVERIFY(!QFile::exists(merged));
        QCOMPARE(program.dialogs.count(), 1);
        QVERIFY2(program.dialogs.shown().first().text.contains(gone), qPrintable(program.dialogs.shown().first().text));
        // A failed merge must also restore the cursor and clear the busy state.
        QVERIFY(QGuiApplication::overrideCursor() == nullptr);
        QVERIFY(!w->isBusy());
    }

    void cancelFinishesTheCurrentReport()
    {
        Part3Program program;
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        const QList<int> ids = {kBizFunctions, kKeyCustomers, kWorkstations};
        program.tick(ids);
        // The run goes in tree order; cancel as soon as its first report is
        // written.
        const std::vector<generation::ReportRequest> order = w->checkedReports();
        QCOMPARE(int(order.size()), 3);
        const QString first = program.reportFile(order[0].name);
        QTimer poll;
        // A 1 ms poll catches the first file before the second report starts.
        poll.setInterval(1);
        connect(&poll, &QTimer::timeout, [&] {
            if (frmProgressBar && QFile::exists(first)) {
                poll.stop();
                // Two clicks in a row: the run still ends with only the first report finished.
                frmProgressBar->btnCancel->click();
                frmProgressBar->btnCancel->click();
            }
        });
        poll.start();
        w->Generate(OutputCode::Pdf);
        poll.stop();
        // The cancellation is recorded on the window.
        QVERIFY(w->FCancelled);
        // The first report was finished, file and date; the others not
        // started; no combined document offered.
        QVERIFY(QFile::exists(first));
        QVERIFY(!program.scalar(QStringLiteral("SELECT GenerationDate FROM Reports WHERE ReportID = %1").arg(order[0].reportId)).isNull());
        for (size_t i = 1; i < order.size(); ++i) {
            QVERIFY(!QFile::exists(program.reportFile(order[i].name)));
            QVERIFY(program.scalar(QStringLiteral("SELECT GenerationDate FROM Reports WHERE ReportID = %1").arg(order[i].reportId)).isNull());
        }
        // No messages at all, so a cancelled run does not offer the combined document.
        QVERIFY(program.dialogs.shown().isEmpty());

        // Print Report cancelled in its PDF pass prints nothing; Print
        // prints what its cancelled PDF pass wrote all the same.
        soon([] {
            if (frmProgressBar)
                frmProgressBar->btnCancel->click();
        });
        w->btnReportClick();
        QVERIFY(program.sink.printed.isEmpty());
        // The tree is reloaded and only Key Customers is ticked for Print, whose cancelled PDF
        // pass still leaves that file to print.
        w->LoadPage(3402);
        program.tick({kKeyCustomers});
        soon([] {
            if (frmProgressBar)
                frmProgressBar->btnCancel->click();
        });
        w->btnPrintClick();
        // counts() groups by base name, so this is the one copy of the Key Customers file.
        QCOMPARE(program.sink.counts().value(QString::fromUtf8(reportTableEntry(kKeyCustomers)->treeName)), 1);
    }

    void unwritableReportIsNamedAndTheOthersWritten()
    {
        Part3Program program;
        // The answers are queued as OK for the warning, then No in case a combined question comes.
        program.dialogs.answer(MsgResult::OK);
        program.dialogs.answer(MsgResult::No);
        // A folder stands where the first report's file goes.
        const QString blocked = program.reportFile(QString::fromUtf8(reportTableEntry(kBizFunctions)->treeName), QStringLiteral(".doc"));
        // A directory with the report's .doc name makes that file impossible to create.
        QVERIFY(QDir().mkpath(blocked));
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        program.tick({kBizFunctions, kKeyCustomers});
        // Word output writes files with the .doc extension.
        w->Generate(OutputCode::Rtf);
        QVERIFY(program.dialogs.count() >= 1);
        const MessageRecord warning = program.dialogs.shown().first();
        QCOMPARE(warning.text, QStringLiteral("The file \"%1\" cannot be created: a folder of that name is in the way.").arg(blocked));
        QCOMPARE(warning.type, MsgType::Warning);
        QCOMPARE(warning.helpContext, 3);
        QVERIFY(QFile::exists(program.reportFile(QString::fromUtf8(reportTableEntry(kKeyCustomers)->treeName), QStringLiteral(".doc"))));
        // The report that was not written keeps its date (none), the other
        // one has today's; Word output offers no combined document.
        QVERIFY(program.scalar(QStringLiteral("SELECT GenerationDate FROM Reports WHERE ReportID = %1").arg(kBizFunctions)).isNull());
        QCOMPARE(program.scalar(QStringLiteral("SELECT GenerationDate FROM Reports WHERE ReportID = %1").arg(kKeyCustomers)).toString(),
                 QDate::currentDate().toString(Qt::ISODate));
        // Exactly one message, the warning, confirms that Word output asks no combined question.
        QCOMPARE(program.dialogs.count(), 1);
    }

    void printReportCopies()
    {
        // Three log sheets and a named printer come in as settings overrides. Print Report is then
        // used with nothing ticked.
        Part3Program program({{QStringLiteral("NumLogSheets"), 3}, {QStringLiteral("PrinterName"), QStringLiteral("Office Laser")}});
        program.dialogs.answer(MsgResult::No);
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        w->btnReportClick();
        QVERIFY(!w->FCancelled);
        // Every report that has a layout is printed: the emergency log 4
        // times, the maintenance log 10 times, every other report once.
        QMap<QString, int> expected;
        // The expected counts come from printCopies with printReport true and 3 sheets. Per the
        // table test, that is 4 for the log, 10 for the maintenance log and 1 for other reports.
        for (int id : idsWithLayout(true))
            expected[QString::fromUtf8(reportTableEntry(id)->treeName)] = generation::printCopies(id, true, 3);
        QCOMPARE(program.sink.counts(), expected);
        // Each printed path is absolute and refers to a file that exists.
        for (const QString& file : program.sink.printed)
            QVERIFY2(QFileInfo(file).isAbsolute() && QFile::exists(file), qPrintable(file));
        // To the printer chosen in Page Setup.
        QVERIFY(std::all_of(program.sink.printers.begin(), program.sink.printers.end(),
                            [](const QString& p) { return p == QLatin1String("Office Laser"); }));
        // A report without a layout writes nothing and keeps its date.
        for (int id : idsWithLayout(false)) {
            QVERIFY(!QFile::exists(program.reportFile(QString::fromUtf8(reportTableEntry(id)->treeName))));
            QVERIFY(program.scalar(QStringLiteral("SELECT GenerationDate FROM Reports WHERE ReportID = %1").arg(id)).isNull());
        }
    }

    void printCopiesTable_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("printReport");
        QTest::addColumn<int>("sheets");
        QTest::addColumn<int>("copies");
        // The rows show that only a whole-plan print multiplies copies. Print of the same logs
        // gives 1 copy each.
        QTest::newRow("log, whole plan") << 4 << true << 3 << 4;
        QTest::newRow("maintenance log, whole plan") << 18 << true << 3 << 10;
        QTest::newRow("other report, whole plan") << 12 << true << 3 << 1;
        QTest::newRow("log, Print") << 4 << false << 3 << 1;
        QTest::newRow("maintenance log, Print") << 18 << false << 3 << 1;
    }
    void printCopiesTable()
    {
        QFETCH(int, id);
        QFETCH(bool, printReport);
        QFETCH(int, sheets);
        QFETCH(int, copies);
        QCOMPARE(generation::printCopies(id, printReport, sheets), copies);
    }

    // The print command is waited for: what it says when it refuses, and
    // that it is not there at all, come back to the run.
    void printCommandIsWaitedFor_data()
    {
        QTest::addColumn<QByteArray>("lp"); // the fake's body; null: no lp
        QTest::addColumn<bool>("printed");
        QTest::addColumn<bool>("noCommand");
        QTest::addColumn<QString>("reason");
        QTest::newRow("queued") << QByteArray("echo 'request id is Office_Laser-7 (1 file(s))'; exit 0") << true << false
                                << QString();
        QTest::newRow("refused") << QByteArray("echo 'lp: The printer or class does not exist.' >&2; exit 1") << false
                                 << false << QStringLiteral("The printing system said: lp: The printer or class does not exist.");
        QTest::newRow("refused without a word") << QByteArray("exit 3") << false << false
                                                << QStringLiteral("The print command ended with error 3.");
        QTest::newRow("absent") << QByteArray() << false << true << QStringLiteral("This computer has no print command (lp).");
    }
    void printCommandIsWaitedFor()
    {
        QFETCH(QByteArray, lp);
        QFETCH(bool, printed);
        QFETCH(bool, noCommand);
        QFETCH(QString, reason);
        // The file need not exist, because the fake lp never reads it.
        const QString file = QStringLiteral("/reports/Key Vendors.pdf");
        FakeProgram fake(QStringLiteral("lp"), lp);
        generation::LpPrintSink sink;
        const generation::PrintResult r = sink.print(file, QStringLiteral("Office Laser"));
        QCOMPARE(r.printed, printed);
        QCOMPARE(r.noPrintCommand, noCommand);
        QCOMPARE(r.reason, reason);
        // A present lp is called once with -d, the printer and the file. An absent one records no
        // calls.
        const QList<QStringList> expected = lp.isNull() ? QList<QStringList>{}
                                                        : QList<QStringList>{{QStringLiteral("-d"), QStringLiteral("Office Laser"), file}};
        QCOMPARE(fake.calls(), expected);
    }

    // Print with a print command that refuses or is missing: the user reads
    // which report, which printer, why and what to do; the pass stops there,
    // and nothing is counted as printed.
    void printFailuresAreToldAndNotCounted_data()
    {
        QTest::addColumn<QByteArray>("lp");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("advice");
        QTest::newRow("no such printer") << QByteArray("echo 'lp: The printer or class does not exist.' >&2; exit 1")
                                         << QStringLiteral("The printing system said: lp: The printer or class does not exist.")
                                         << QStringLiteral("Please check that the printer is set up on this computer");
        QTest::newRow("no lp") << QByteArray() << QStringLiteral("This computer has no print command (lp).")
                               << QStringLiteral("Printing needs CUPS");
    }
    void printFailuresAreToldAndNotCounted()
    {
        QFETCH(QByteArray, lp);
        QFETCH(QString, reason);
        QFETCH(QString, advice);
        Part3Program program({{QStringLiteral("PrinterName"), QStringLiteral("Office Laser")}});
        program.dialogs.answer(MsgResult::No); // no combined document
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        program.tick({kBizFunctions, kKeyCustomers});
        const std::vector<generation::ReportRequest> ticked = w->checkedReports();
        QCOMPARE(int(ticked.size()), 2);
        // Clearing the counting sink makes the generator use the real lp-based sink against the
        // fake program. The counting sink's destructor later sets null again.
        generation::setPrintSinkForTesting(nullptr); // the real print command
        FakeProgram fake(QStringLiteral("lp"), lp);
        w->btnPrintClick();
        QStringList notPrinted;
        for (const MessageRecord& m : program.dialogs.shown())
            if (m.text.contains(QLatin1String("was not printed")))
                notPrinted << m.text;
        // Only the first report gets a not-printed message, because the pass stops at it.
        QCOMPARE(notPrinted.size(), 1);
        const QString& text = notPrinted.first();
        QVERIFY2(text.startsWith(QStringLiteral("Report '") + ticked[0].name + QStringLiteral("' was not printed on the printer 'Office Laser'.\r")
                                 + reason + QStringLiteral("\rThe reports after it were not printed either.\r\r") + advice),
                 qPrintable(text));
        // A present lp is called once for the first report and never again. An absent lp is never
        // called.
        QCOMPARE(fake.calls().size(), lp.isNull() ? 0 : 1);

        // What the run keeps of it: nothing printed, no date, and the pass
        // stopped at the first report.
        const generation::GenerationResult result = printPass(program, ticked, QStringLiteral("Office Laser"));
        QCOMPARE(int(result.reports.size()), 1);
        QCOMPARE(result.reports[0].status, generation::ReportStatus::NotPrinted);
        QCOMPARE(result.reports[0].copiesPrinted, 0);
        QVERIFY(!result.reports[0].dated);
        // No Reports row carries the pass's future year, so the refused print dated nothing.
        QVERIFY(program.scalar(QStringLiteral("SELECT COUNT(*) FROM Reports WHERE GenerationDate LIKE '2030%'")).toInt() == 0);
    }

    // A report whose PDF is missing is passed over with its own message; the
    // others are printed and dated.
    void printPassesOverAMissingPdf()
    {
        Part3Program program;
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        program.tick({kBizFunctions, kKeyCustomers});
        w->Generate(OutputCode::Pdf);
        const std::vector<generation::ReportRequest> ticked = w->checkedReports();
        // Deleting the first report's PDF makes the print pass skip that report.
        QVERIFY(QFile::remove(program.reportFile(ticked[0].name)));
        const generation::GenerationResult result = printPass(program, ticked);
        QCOMPARE(int(result.reports.size()), 2);
        QCOMPARE(result.reports[0].status, generation::ReportStatus::NotPrinted);
        QCOMPARE(result.reports[0].message,
                 QStringLiteral("Report '") + ticked[0].name + QStringLiteral("' was not printed: its PDF document ")
                     + program.reportFile(ticked[0].name) + QStringLiteral(" is missing.\rPlease generate it again, then print it."));
        QVERIFY(!result.reports[0].dated);
        // The second report is still printed once and dated after the first is passed over.
        QCOMPARE(result.reports[1].status, generation::ReportStatus::Written);
        QCOMPARE(result.reports[1].copiesPrinted, 1);
        QVERIFY(result.reports[1].dated);
        QCOMPARE(program.sink.printed, QStringList{program.reportFile(ticked[1].name)});
    }

    // The printing system refusing a later copy: the copies it took are
    // counted, and the message says how many of them went.
    void printStopsAtTheRefusedCopy()
    {
        // ReportID 4 is the log that a whole-plan print with 3 sheets copies 4 times.
        constexpr int kEmergencyLog = 4;
        Part3Program program;
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        program.tick({kEmergencyLog, kKeyCustomers});
        w->Generate(OutputCode::Pdf);
        struct RefusesThird : generation::PrintSink {
            int calls = 0;
            generation::PrintResult print(const QString&, const QString&) override
            {
                // Calls 1 and 2 succeed and call 3 fails with a reason. That is the third copy of
                // the first report.
                return ++calls < 3 ? generation::PrintResult{} : generation::PrintResult{false, false, QStringLiteral("The printing system said: lp: out of paper")};
            }
        } sink;
        const generation::GenerationResult result = printPass(program, w->checkedReports(), QString(), true, &sink);
        // Only the first report appears, so the pass stopped at the refused copy.
        QCOMPARE(int(result.reports.size()), 1);
        QCOMPARE(result.reports[0].copiesPrinted, 2);
        QVERIFY2(result.reports[0].message.contains(
                     QStringLiteral("\rOnly 2 of its 4 copies went to the printer. The reports after it were not printed either.\r")),
                 qPrintable(result.reports[0].message));
        // Exactly 3 calls: the failed copy is not retried, and no later copy or report is sent.
        QCOMPARE(sink.calls, 3);
    }

    void printerArguments()
    {
        // Argument lists, never a command line: a printer or file name is
        // data whatever it holds.
        QCOMPARE(generation::lpArguments(QStringLiteral("/r/a; rm -rf x.pdf"), QString()),
                 QStringList{QStringLiteral("/r/a; rm -rf x.pdf")});
        QCOMPARE(generation::lpArguments(QStringLiteral("/r/Key Vendors.pdf"), QStringLiteral("Office $(id)")),
                 (QStringList{QStringLiteral("-d"), QStringLiteral("Office $(id)"), QStringLiteral("/r/Key Vendors.pdf")}));
    }

    void documentInformationPerFormat()
    {
        Part3Program program;
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        program.tick({kKeyCustomers});
        const TReportTableEntry* entry = reportTableEntry(kKeyCustomers);
        const QString name = QString::fromUtf8(entry->treeName);
        // The same ticked report is generated as PDF, then RTF, then HTML, and none of these runs
        // may show a message.
        for (OutputCode code : {OutputCode::Pdf, OutputCode::Rtf, OutputCode::Html})
            w->Generate(code);
        QVERIFY(program.dialogs.shown().isEmpty());

        const QString pdf = program.reportFile(name);
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Title")), QString::fromUtf8(entry->title));
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Subject")), QStringLiteral("Incident Management Recovery"));
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Author")), QStringLiteral("CRIX 2"));
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Keywords")), QString::fromUtf8(entry->keywords));
        QCOMPARE(pdfInfo(pdf, QStringLiteral("Creator")), QStringLiteral("CRIX 2 from Harbex Corporation"));

        const QString rtf = readText(program.reportFile(name, QStringLiteral(".doc")));
        // The RTF must start with its header and carry title, subject and keywords in an info
        // group.
        QVERIFY(rtf.startsWith(QStringLiteral("{\\rtf1")));
        QVERIFY2(rtf.contains(QStringLiteral("{\\info")), qPrintable(rtf.left(400)));
        QVERIFY(rtf.contains(QStringLiteral("{\\title ") + QString::fromUtf8(entry->title) + QLatin1Char('}')));
        QVERIFY(rtf.contains(QStringLiteral("{\\subject Incident Management Recovery}")));
        QVERIFY(rtf.contains(QStringLiteral("{\\keywords ") + QString::fromUtf8(entry->keywords) + QLatin1Char('}')));

        // The report as the user reads it in its page (the viewer draws its
        // pages a moment after loading).
        w->LoadPage(3422);
        QVERIFY(w->WebBrowser->hasDocument());
        // The pages are drawn shortly after loading, so the wait lets the screenshot show them.
        // The saved image goes under the build folder.
        QTest::qWait(400);
        const QString shots = QStringLiteral(CRIX_BINARY_DIR) + QStringLiteral("/screenshots/");
        QDir().mkpath(shots);
        w->grab().save(shots + QStringLiteral("part3-report-page.png"));

        const QString html = readText(program.reportFile(name, QStringLiteral(".htm")));
        // The HTML title is compared HTML-escaped, so a title with & or < still matches.
        QVERIFY(html.contains(QStringLiteral("<title>") + QString::fromUtf8(entry->title).toHtmlEscaped() + QStringLiteral("</title>")));
        QVERIFY2(html.contains(QString::fromUtf8(entry->htmlKeywords)), qPrintable(html.left(600)));
        QVERIFY(html.contains(QStringLiteral("Incident Management Recovery")));
    }
};

// QTEST_MAIN creates the application object and runs every private slot of TestGeneration, with
// the _data slots supplying their rows.
QTEST_MAIN(TestGeneration)
#include "tst_generation.moc"
