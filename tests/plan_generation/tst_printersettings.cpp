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
#include <QRegularExpression>
#include <QtTest>

using namespace crix;
using namespace crix::test;
using namespace printing;

namespace {

const PrinterList kTwoPrinters{{QStringLiteral("Office Laser"), QStringLiteral("Reception Inkjet")},
                               QStringLiteral("Reception Inkjet")};

struct Printers {
    explicit Printers(std::optional<PrinterList> list) { setPrintersForTesting(std::move(list)); }
    ~Printers()
    {
        setPrintersForTesting(std::nullopt);
        setPrinterDialogRunnerForTesting({});
    }
};

QString pdfPageSize(const QString& file)
{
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
    void noPrinterNoDialog()
    {
        IsolatedSettings iso;
        ScriptedDialogs dialogs;
        Printers printers(PrinterList{});
        bool dialogShown = false;
        setPrinterDialogRunnerForTesting([&](TfrmPrinterSetup&) {
            dialogShown = true;
            return int(QDialog::Accepted);
        });
        QVERIFY(!PageSetupDialog(nullptr));
        QVERIFY(!dialogShown);
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.shown().first().text, QStringLiteral("CRIX cannot find a printer to configure."));
        QCOMPARE(dialogs.shown().first().type, MsgType::Error);
        QCOMPARE(dialogs.shown().first().helpContext, 3);
    }

    void paperCodesRoundTrip_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("pageSizeId");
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
        writePrinterSettings({QStringLiteral("Office Laser"), 0, code, 1, 4});
        // Confirming the dialog as it opens keeps every value.
        PrinterSettings shown;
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
        setPrinterDialogRunnerForTesting([](TfrmPrinterSetup& d) {
            // A fresh installation: the system's default printer is offered.
            if (d.cboPrinter->currentText() != QLatin1String("Reception Inkjet"))
                return int(QDialog::Rejected);
            d.cboPrinter->setCurrentIndex(0);
            d.cboPaperSize->setCurrentIndex(d.cboPaperSize->findData(5));
            d.cboPaperSource->setCurrentIndex(d.cboPaperSource->findData(4));
            d.rbLandscape->setChecked(true);
            return int(QDialog::Accepted);
        });
        QVERIFY(PageSetupDialog(nullptr));
        QCOMPARE(readPrinterSettings(), (PrinterSettings{QStringLiteral("Office Laser"), 0, 5, 1, 4}));

        // Cancel writes nothing.
        const QByteArray before = iso.readRaw();
        setPrinterDialogRunnerForTesting([](TfrmPrinterSetup& d) {
            d.rbPortrait->setChecked(true);
            return int(QDialog::Rejected);
        });
        QVERIFY(!PageSetupDialog(nullptr));
        QCOMPARE(iso.readRaw(), before);
    }

    void missingValuesReadAsDefaults()
    {
        IsolatedSettings iso;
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
        QTest::addColumn<QSizeF>("points");
        // Never confirmed: the layout's own Letter portrait, whatever is stored.
        QTest::newRow("no printer") << QString() << 9 << 1 << QSizeF(612, 792);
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
        SetPageSettings(report, {printer, 0, paper, orientation, 15});
        QCOMPARE(report.pageLayout().fullRectPoints().size(), points.toSize());
    }

    void generatedReportTakesTheStoredPage()
    {
        Part3Program program({{QStringLiteral("PrinterName"), QStringLiteral("Office Laser")},
                              {QStringLiteral("PaperSize"), 9},
                              {QStringLiteral("Orientation"), 1}});
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        program.tick({12});
        w->Generate(generation::OutputCode::Pdf);
        const QString size = pdfPageSize(program.reportFile(QString::fromUtf8(reportTableEntry(12)->treeName)));
        QVERIFY2(size.contains(QRegularExpression(QStringLiteral("^84[12](\\.\\d+)? x 595"))), qPrintable(size));
    }
};

QTEST_MAIN(TestPrinterSettings)
#include "tst_printersettings.moc"
