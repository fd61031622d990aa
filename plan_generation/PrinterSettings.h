#pragma once
// The printer and paper the user chose in Page Setup, kept in five settings
// (PrinterName, PrinterIndex, PaperSize, Orientation, PaperSource), and the
// page every generated report is laid out on. Free of widgets.
//
// PaperSize and PaperSource hold the paper codes of the printer drivers the
// stored settings come from (9 = A4, 1 = Letter, 5 = Legal; source 15 = the
// form's own tray); they are turned into Qt's page sizes with QPageSize's own
// table of those codes. Until a printer has once been confirmed (PrinterName
// is not empty) every report is laid out portrait on the stored paper, and
// where none is stored on the paper of the user's locale: Letter where that
// paper is the standard (the US and Canada among others), A4 elsewhere. A
// computer without a printer never gets to confirm one, and its PDFs still
// come out on the paper its user expects.

#include <QPageLayout>
#include <QPageSize>
#include <QString>

#include <vector>

namespace crix::reports {
class Report;
}

namespace printing {

struct PrinterSettings {
    QString printerName;
    int printerIndex = 0;
    int paperSize = 9;   // paper code
    int orientation = 0; // 0 portrait, 1 landscape
    int paperSource = 15;
    bool operator==(const PrinterSettings&) const = default;
};

// The stored settings; a missing or unusable value reads as its default
// (the paper: the locale's).
PrinterSettings readPrinterSettings();
void writePrinterSettings(const PrinterSettings& settings);

// The page size of a paper code; an unknown code gives A4.
QPageSize pageSizeForCode(int paperCode);
// The paper code of a page size; 9 (A4) when the size has none.
int codeForPageSize(const QPageSize& size);
QPageLayout::Orientation orientationOf(int orientation);

// The paper sources a printer can be given, as stored (1 upper tray ... 15
// the form's own source), with their names.
struct PaperSource {
    int code;
    const char* name;
};
const std::vector<PaperSource>& paperSources();

// The paper and orientation the reports are laid out on: the stored ones
// once a printer was confirmed, else the stored paper (the locale's when none
// is stored), portrait.
struct ReportPaper {
    int paperCode = 9;
    int orientation = 0;
};
ReportPaper reportPaper(const PrinterSettings& settings);
// "A4 paper (portrait)".
QString describePaper(const ReportPaper& paper);

// Gives the report the page (size and orientation) of reportPaper().
void SetPageSettings(crix::reports::Report& report, const PrinterSettings& settings);

} // namespace printing
