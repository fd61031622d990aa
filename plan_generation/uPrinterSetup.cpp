/*
 * Runs the page setup: PageSetupDialog reads the stored printer settings, sets their paper and
 * orientation from reportPaper, opens TfrmPrinterSetup on the installed printers and writes its
 * choices back only on OK. With no printer installed it shows an error naming the paper the
 * reports use and returns false without opening the dialog. installedPrinters and the dialog run
 * can be replaced through the two testing hooks, whose values live in file-level state until reset
 * with an empty optional or empty function.
 */
#include "uPrinterSetup.h"

#include "core/MessageDlg.h"
#include "help/Help.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>

namespace printing {

namespace {
// Help context shared by the dialog and the no-printer message.
constexpr int kHelpContext = 3;
// While set, installedPrinters returns this list instead of asking the system.
std::optional<PrinterList> g_testPrinters;
// While set, PageSetupDialog calls this with the dialog in place of exec and takes its return as
// the answer.
std::function<int(TfrmPrinterSetup&)> g_runner;

// An entry of a combo box with a number behind it; a stored value the list
// does not hold is added, so that confirming keeps it.
void selectCode(QComboBox* box, int code, const QString& unknownText)
{
    // Example: a stored code 99 that the list lacks is appended with its text and selected, so
    // settings() returns 99 again.
    int index = box->findData(code);
    if (index < 0) {
        box->addItem(unknownText, code);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}
} // namespace

PrinterList installedPrinters()
{
    if (g_testPrinters)
        return *g_testPrinters;
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

void setPrintersForTesting(std::optional<PrinterList> printers)
{
    g_testPrinters = std::move(printers);
}

void setPrinterDialogRunnerForTesting(std::function<int(TfrmPrinterSetup&)> runner)
{
    g_runner = std::move(runner);
}

// Built once; its order is the order of the size combo box.
const std::vector<int>& offeredPaperCodes()
{
    // Letter, Legal, Executive, Tabloid, A3, A4, A5, B4 (JIS), B5 (JIS),
    // envelopes #10, DL, C5.
    static const std::vector<int> codes = {1, 5, 7, 3, 8, 9, 11, 12, 13, 20, 27, 28};
    return codes;
}

TfrmPrinterSetup::TfrmPrinterSetup(QWidget* owner, const PrinterList& printers, const PrinterSettings& current)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("PrinterSetupDialog"));
    setWindowTitle(QStringLiteral(" Page Setup"));
    setModal(true);
    crix::setHelpContext(this, kHelpContext);

    cboPrinter = new QComboBox(this);
    cboPrinter->setObjectName(QStringLiteral("cboPrinter"));
    cboPrinter->addItems(printers.names);
    // The stored printer when it is still installed, else the system's
    // default, else the first one.
    int printer = printers.names.indexOf(current.printerName);
    if (printer < 0)
        printer = printers.names.indexOf(printers.defaultName);
    cboPrinter->setCurrentIndex(std::max(0, printer));

    cboPaperSize = new QComboBox(this);
    cboPaperSize->setObjectName(QStringLiteral("cboPaperSize"));
    for (int code : offeredPaperCodes())
        cboPaperSize->addItem(pageSizeForCode(code).name(), code);
    // A size the list does not offer still shows under the name pageSizeForCode gives it.
    selectCode(cboPaperSize, current.paperSize, pageSizeForCode(current.paperSize).name());

    cboPaperSource = new QComboBox(this);
    cboPaperSource->setObjectName(QStringLiteral("cboPaperSource"));
    for (const PaperSource& s : paperSources())
        cboPaperSource->addItem(QString::fromLatin1(s.name), s.code);
    // An unknown source shows as "Tray N" with its stored number.
    selectCode(cboPaperSource, current.paperSource, QStringLiteral("Tray %1").arg(current.paperSource));

    auto* paper = new QGroupBox(QStringLiteral("Paper"), this);
    auto* pf = new QFormLayout(paper);
    pf->addRow(QStringLiteral("Size:"), cboPaperSize);
    pf->addRow(QStringLiteral("Source:"), cboPaperSource);

    auto* orientation = new QGroupBox(QStringLiteral("Orientation"), this);
    rbPortrait = new QRadioButton(QStringLiteral("Portrait"), orientation);
    rbPortrait->setObjectName(QStringLiteral("rbPortrait"));
    rbLandscape = new QRadioButton(QStringLiteral("Landscape"), orientation);
    rbLandscape->setObjectName(QStringLiteral("rbLandscape"));
    (current.orientation != 0 ? rbLandscape : rbPortrait)->setChecked(true);
    auto* ol = new QVBoxLayout(orientation);
    ol->addWidget(rbPortrait);
    ol->addWidget(rbLandscape);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* top = new QFormLayout;
    top->addRow(QStringLiteral("Printer:"), cboPrinter);
    auto* middle = new QHBoxLayout;
    middle->addWidget(paper, 1);
    middle->addWidget(orientation);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addWidget(buttons);
}

PrinterSettings TfrmPrinterSetup::settings() const
{
    PrinterSettings s;
    s.printerName = cboPrinter->currentText();
    // The position in installedPrinters' order, as the combo box holds them.
    s.printerIndex = cboPrinter->currentIndex();
    s.paperSize = cboPaperSize->currentData().toInt();
    s.paperSource = cboPaperSource->currentData().toInt();
    s.orientation = rbLandscape->isChecked() ? 1 : 0;
    return s;
}

bool PageSetupDialog(QWidget* owner)
{
    const PrinterList printers = installedPrinters();
    PrinterSettings current = readPrinterSettings();
    const ReportPaper paper = reportPaper(current);
    // Tested before the dialog is built, so the dialog never starts with an empty printer list.
    if (printers.names.isEmpty()) {
        // The PDFs are laid out all the same: the user learns on what.
        const QString uses = current.printerName.isEmpty()
                                 ? QStringLiteral("Your reports are laid out on %1. Once a printer is set up on this "
                                                  "computer, Page Setup can change it.")
                                 : QStringLiteral("Your reports are laid out on %1, as last chosen in Page Setup.");
        crix::messageDlg(QStringLiteral("CRIX cannot find a printer to configure.\r") + uses.arg(describePaper(paper)),
                         crix::MsgType::Error, crix::mbOK | crix::mbHelp, kHelpContext, owner);
        return false;
    }
    // The dialog opens on the page the reports have now.
    current.paperSize = paper.paperCode;
    current.orientation = paper.orientation;
    TfrmPrinterSetup dialog(owner, printers, current);
    const int answer = g_runner ? g_runner(dialog) : dialog.exec();
    // Cancel or closing the window leaves the stored settings as they were.
    if (answer != QDialog::Accepted)
        return false;
    writePrinterSettings(dialog.settings());
    return true;
}

} // namespace printing
