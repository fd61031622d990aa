#pragma once
// Page Setup: the printer, paper size, paper source and orientation the
// reports are printed with, in a small dialog of our own over the printers
// the system lists. Nothing is written unless the user confirms.

#include "PrinterSettings.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <optional>

class QComboBox;
class QRadioButton;

namespace printing {

// The printers the system lists, and the one it prints to by default.
struct PrinterList {
    QStringList names;
    QString defaultName;
};
PrinterList installedPrinters();
// Test seam: the printers the program sees (none brings the system's back).
void setPrintersForTesting(std::optional<PrinterList> printers);

class TfrmPrinterSetup : public QDialog {
    Q_OBJECT
public:
    TfrmPrinterSetup(QWidget* owner, const PrinterList& printers, const PrinterSettings& current);

    // What the dialog shows now, as it would be stored.
    PrinterSettings settings() const;

    QComboBox* cboPrinter = nullptr;
    QComboBox* cboPaperSize = nullptr;
    QComboBox* cboPaperSource = nullptr;
    QRadioButton* rbPortrait = nullptr;
    QRadioButton* rbLandscape = nullptr;
};

// The paper sizes the dialog offers, by paper code.
const std::vector<int>& offeredPaperCodes();

// The Page Setup command: "CRIX cannot find a printer to configure." when
// there is none; otherwise the dialog, and the settings written on OK.
// Returns whether settings were written.
bool PageSetupDialog(QWidget* owner);

// Test seam: runs instead of exec() with the dialog shown (return Accepted or
// Rejected); none brings exec() back.
void setPrinterDialogRunnerForTesting(std::function<int(TfrmPrinterSetup&)> runner);

} // namespace printing
