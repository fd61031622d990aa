// Page Setup: no printer, the dialog over the printers the system lists,
// the five settings it keeps, and the page every generated report is laid
// out on.

#include "Part3Fixture.h"

#include "PrinterSettings.h"
#include "uPrinterSetup.h"
#include "urReportTable.h"

#include "reports/Report.h"
#include "settings/Settings.h"

#include <QComboBox>
#include <QRadioButton>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QtTest>

using namespace crix;
using namespace crix::test;
using namespace printing;

namespace {

// The second value is the printer the dialog offers when none is stored: dialogChoicesAreStored
// rejects unless the combo opens on "Reception Inkjet", while index 0 is "Office Laser".
const PrinterList kTwoPrinters{{QStringLiteral("Office Laser"), QStringLiteral("Reception Inkjet")},
                               QStringLiteral("Reception Inkjet")};

// Each test builds one Printers after IsolatedSettings. Its destructor clears the printer list and
// the dialog runner, so a runner set by one test never answers the dialog in the next.
struct Printers {
    explicit Printers(std::optional<PrinterList> list) { setPrintersForTesting(std::move(list)); }
    ~Printers()
    {
        setPrintersForTesting(std::nullopt);
        setPrinterDialogRunnerForTesting({});
    }
};

// Runs pdfinfo on the file and returns what follows its "Page size:" line, such as "595.276 x
// 841.89 pts (A4)", or an empty string when no such line is printed.
QString pdfPageSize(const QString& file)
{
    // mid(10) skips exactly the ten characters of "Page size:".
    const QString out = QString::fromUtf8(runTool(findTool(QStringLiteral("pdfinfo")), {file}).out);
    for (const QString& line : out.split(QLatin1Char('\n')))
        if (line.startsWith(QStringLiteral("Page size:")))
            return line.mid(10).trimmed();
    return {};
}

} // namespace

class TestPrinterSettings : public QObject {
    Q_OBJECT

private slots:
    // Without a printer there is no dialog; the refusal says on what paper
    // the reports are laid out.
    void noPrinterNoDialog_data()
    {
        QTest::addColumn<QString>("printer"); // stored
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("orientation");
        QTest::addColumn<QString>("told");
        // Orientation 1 is landscape ("chosen before" says so), yet the expected text says
        // portrait: with no stored printer the stored orientation is not applied.
        QTest::newRow("never chosen") << QString() << 9 << 1
                                      << QStringLiteral("Your reports are laid out on A4 paper (portrait). Once a printer "
                                                        "is set up on this computer, Page Setup can change it.");
        QTest::newRow("chosen before") << QStringLiteral("Office Laser") << 5 << 1
                                       << QStringLiteral("Your reports are laid out on Legal paper (landscape), as last "
                                                         "chosen in Page Setup.");
    }
    void noPrinterNoDialog()
    {
        QFETCH(QString, printer);
        QFETCH(int, paper);
        QFETCH(int, orientation);
        QFETCH(QString, told);
        IsolatedSettings iso;
        iso.set({{QStringLiteral("PrinterName"), printer}, {QStringLiteral("PaperSize"), paper},
                 {QStringLiteral("Orientation"), orientation}});
        ScriptedDialogs dialogs;
        // An empty list stands for a computer without printers.
        Printers printers(PrinterList{});
        bool dialogShown = false;
        // The runner only records whether it was called; the dialog must never reach it.
        setPrinterDialogRunnerForTesting([&](TfrmPrinterSetup&) {
            dialogShown = true;
            return int(QDialog::Accepted);
        });
        // The refusal makes PageSetupDialog return false.
        QVERIFY(!PageSetupDialog(nullptr));
        QVERIFY(!dialogShown);
        QCOMPARE(dialogs.count(), 1);
        // The message is a fixed first sentence, a carriage return, then the row's paper text.
        QCOMPARE(dialogs.shown().first().text, QStringLiteral("CRIX cannot find a printer to configure.\r") + told);
        QCOMPARE(dialogs.shown().first().type, MsgType::Error);
        QCOMPARE(dialogs.shown().first().helpContext, 3);
    }

    void paperCodesRoundTrip_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("pageSizeId");
        // Codes 1, 5 and 9 map to Letter, Legal and A4 and back; every other test uses them this
        // way.
        QTest::newRow("Letter") << 1 << int(QPageSize::Letter);
        QTest::newRow("Legal") << 5 << int(QPageSize::Legal);
        QTest::newRow("A4") << 9 << int(QPageSize::A4);
    }
    void paperCodesRoundTrip()
    {
        QFETCH(int, code);
        QFETCH(int, pageSizeId);
        QCOMPARE(int(pageSizeForCode(code).id()), pageSizeId);
        QCOMPARE(codeForPageSize(pageSizeForCode(code)), code);

        IsolatedSettings iso;
        Printers printers(kTwoPrinters);
        // The fields, as dialogChoicesAreStored's choices confirm, are printer name, an unnamed 0,
        // paper code, orientation (1 landscape) and paper source.
        writePrinterSettings({QStringLiteral("Office Laser"), 0, code, 1, 4});
        // Confirming the dialog as it opens keeps every value.
        PrinterSettings shown;
        // The runner copies what the dialog shows on opening and accepts it untouched, so every
        // field must survive both the read into the dialog and the write back.
        setPrinterDialogRunnerForTesting([&](TfrmPrinterSetup& d) {
            shown = d.settings();
            return int(QDialog::Accepted);
        });
        QVERIFY(PageSetupDialog(nullptr));
        QCOMPARE(shown, (PrinterSettings{QStringLiteral("Office Laser"), 0, code, 1, 4}));
        QCOMPARE(readPrinterSettings(), shown);
    }

    void dialogChoicesAreStored()
    {
        IsolatedSettings iso;
        Printers printers(kTwoPrinters);
        // Rejecting makes the QVERIFY below fail, so the branch asserts the preselected printer.
        setPrinterDialogRunnerForTesting([](TfrmPrinterSetup& d) {
            // A fresh installation: the system's default printer is offered.
            if (d.cboPrinter->currentText() != QLatin1String("Reception Inkjet"))
                return int(QDialog::Rejected);
            d.cboPrinter->setCurrentIndex(0);
            // findData selects the paper by its code rather than its display text; source 4 is
            // chosen the same way.
            d.cboPaperSize->setCurrentIndex(d.cboPaperSize->findData(5));
            d.cboPaperSource->setCurrentIndex(d.cboPaperSource->findData(4));
            d.rbLandscape->setChecked(true);
            return int(QDialog::Accepted);
        });
        QVERIFY(PageSetupDialog(nullptr));
        // The landscape radio button is stored as orientation 1.
        QCOMPARE(readPrinterSettings(), (PrinterSettings{QStringLiteral("Office Laser"), 0, 5, 1, 4}));

        // Cancel writes nothing.
        const QByteArray before = iso.readRaw();
        // Changing the orientation before cancelling shows that Cancel discards edits; the raw
        // settings bytes must stay identical.
        setPrinterDialogRunnerForTesting([](TfrmPrinterSetup& d) {
            d.rbPortrait->setChecked(true);
            return int(QDialog::Rejected);
        });
        QVERIFY(!PageSetupDialog(nullptr));
        QCOMPARE(iso.readRaw(), before);
    }

    // No paper stored: the paper of the locale, as the C library reads it
    // for paper (LC_ALL, then LC_PAPER, then LANG).
    void paperOfTheLocale_data()
    {
        QTest::addColumn<QByteArray>("lcAll");
        QTest::addColumn<QByteArray>("lcPaper");
        QTest::addColumn<QByteArray>("lang");
        QTest::addColumn<int>("paper");
        // Only the United States and Canada rows expect Letter (1); the rest, including a locale
        // with no country, expect A4 (9).
        QTest::newRow("United States") << QByteArray() << QByteArray() << QByteArray("en_US.UTF-8") << 1;
        QTest::newRow("Canada, in French") << QByteArray() << QByteArray() << QByteArray("fr_CA.UTF-8") << 1;
        QTest::newRow("United Kingdom") << QByteArray() << QByteArray() << QByteArray("en_GB.UTF-8") << 9;
        QTest::newRow("Germany") << QByteArray() << QByteArray() << QByteArray("de_DE.UTF-8@euro") << 9;
        QTest::newRow("no country") << QByteArray() << QByteArray() << QByteArray("C.UTF-8") << 9;
        // LC_PAPER outranks LANG, so German paper wins over an American language.
        QTest::newRow("German paper, American language") << QByteArray() << QByteArray("de_DE.UTF-8")
                                                         << QByteArray("en_US.UTF-8") << 9;
        // LC_ALL outranks both, which this row shows by pointing the other two at Germany.
        QTest::newRow("LC_ALL first") << QByteArray("en_US.UTF-8") << QByteArray("de_DE.UTF-8") << QByteArray("de_DE.UTF-8") << 1;
    }
    void paperOfTheLocale()
    {
        QFETCH(QByteArray, lcAll);
        QFETCH(QByteArray, lcPaper);
        QFETCH(QByteArray, lang);
        QFETCH(int, paper);
        // The guard puts the three variables back even when a QCOMPARE returns early; a variable
        // that was unset beforehand (null) is unset again rather than set empty.
        const QByteArray names[] = {"LC_ALL", "LC_PAPER", "LANG"};
        QByteArray saved[3];
        for (int i = 0; i < 3; ++i)
            saved[i] = qgetenv(names[i].constData());
        const auto restore = qScopeGuard([&] {
            for (int i = 0; i < 3; ++i)
                saved[i].isNull() ? qunsetenv(names[i].constData()) : qputenv(names[i].constData(), saved[i]);
        });
        const QByteArray values[] = {lcAll, lcPaper, lang};
        for (int i = 0; i < 3; ++i)
            values[i].isEmpty() ? qunsetenv(names[i].constData()) : qputenv(names[i].constData(), values[i]);
        IsolatedSettings iso;
        // No PaperSize is stored, which forces the locale's paper. Orientation 1 still reads as
        // portrait (0) because there is no printer.
        iso.set({{QStringLiteral("PrinterName"), QString()}, {QStringLiteral("Orientation"), 1}});
        const ReportPaper page = reportPaper(readPrinterSettings());
        QCOMPARE(page.paperCode, paper);
        QCOMPARE(page.orientation, 0);
        // Page Setup opens on it.
        Printers printers(kTwoPrinters);
        int offered = 0;
        bool portrait = false;
        setPrinterDialogRunnerForTesting([&](TfrmPrinterSetup& d) {
            offered = d.cboPaperSize->currentData().toInt();
            portrait = d.rbPortrait->isChecked();
            return int(QDialog::Rejected);
        });
        // The runner rejects, so the result is ignored; only what the dialog opened on matters.
        PageSetupDialog(nullptr);
        QCOMPARE(offered, paper);
        QVERIFY(portrait);
    }

    void missingValuesReadAsDefaults()
    {
        IsolatedSettings iso;
        // Only a printer name is stored: orientation defaults to 0 and paper source to 15, and
        // paper size falls back to the setting's packaged default.
        iso.set({{QStringLiteral("PrinterName"), QStringLiteral("Office Laser")}});
        const PrinterSettings p = readPrinterSettings();
        QCOMPARE(p.orientation, 0);
        QCOMPARE(p.paperSource, 15);
        QCOMPARE(p.paperSize, Settings::packagedDefault(*findSetting(QStringLiteral("PaperSize"))).toInt());
    }

    void reportPage_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("orientation");
        // Expected page sizes in points: A4 595 x 842, Letter 612 x 792, Legal 612 x 1008.
        QTest::addColumn<QSizeF>("points");
        // Never confirmed: the stored paper, portrait.
        QTest::newRow("no printer, A4") << QString() << 9 << 1 << QSizeF(595, 842);
        QTest::newRow("no printer, Letter") << QString() << 1 << 1 << QSizeF(612, 792);
        // Here a printer is stored, so orientation 1 turns A4 on its side to 842 x 595.
        QTest::newRow("A4 landscape") << QStringLiteral("Office Laser") << 9 << 1 << QSizeF(842, 595);
        QTest::newRow("Legal portrait") << QStringLiteral("Office Laser") << 5 << 0 << QSizeF(612, 1008);
    }
    void reportPage()
    {
        QFETCH(QString, printer);
        QFETCH(int, paper);
        QFETCH(int, orientation);
        QFETCH(QSizeF, points);
        reports::Report report;
        // Paper source 15 matches the default that missingValuesReadAsDefaults reads back.
        SetPageSettings(report, {printer, 0, paper, orientation, 15});
        // toSize rounds the exact A4 size of 595.28 x 841.89 points to the integers 595 x 842.
        QCOMPARE(report.pageLayout().fullRectPoints().size(), points.toSize());
    }

    // A generated report is laid out on the paper Page Setup chose, and
    // without a printer on the stored paper, portrait.
    void generatedReportTakesTheStoredPage_data()
    {
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QString>("size");
        // pdfinfo prints fractional points, so each side allows either neighbouring integer and an
        // optional decimal part; landscape puts the long side first.
        QTest::newRow("A4 landscape chosen") << QStringLiteral("Office Laser") << QStringLiteral("^84[12](\\.\\d+)? x 59[45]");
        QTest::newRow("no printer, A4") << QString() << QStringLiteral("^59[45](\\.\\d+)? x 84[12]");
    }
    void generatedReportTakesTheStoredPage()
    {
        QFETCH(QString, printer);
        QFETCH(QString, size);
        // Every row stores A4 landscape; only the printer name decides whether landscape is
        // applied.
        Part3Program program({{QStringLiteral("PrinterName"), printer},
                              {QStringLiteral("PaperSize"), 9},
                              {QStringLiteral("Orientation"), 1}});
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        // Ticking entry 12 before Generate makes that report's PDF the one whose page size is
        // read.
        program.tick({12});
        w->Generate(generation::OutputCode::Pdf);
        // The output file is named after entry 12's tree name in the report table.
        const QString shown = pdfPageSize(program.reportFile(QString::fromUtf8(reportTableEntry(12)->treeName)));
        // On failure the message shows the size pdfinfo actually reported.
        QVERIFY2(shown.contains(QRegularExpression(size)), qPrintable(shown));
    }
};

QTEST_MAIN(TestPrinterSettings)
#include "tst_printersettings.moc"
