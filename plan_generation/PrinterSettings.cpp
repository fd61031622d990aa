/*
 * Reads and writes the five Page Setup values through crix::Settings and lays a report out on the
 * page they choose. reportPaper decides the paper and orientation, pageSizeForCode and
 * orientationOf turn that choice into Qt's types, and SetPageSettings hands the result to the
 * report.
 */
#include "PrinterSettings.h"

#include "reports/Report.h"
#include "settings/Settings.h"

namespace printing {

PrinterSettings readPrinterSettings()
{
    crix::Settings s;
    PrinterSettings p;
    p.printerName = s.value(crix::setting::PrinterName);
    p.printerIndex = s.value(crix::setting::PrinterIndex);
    p.paperSize = s.value(crix::setting::PaperSize);
    // Any nonzero stored orientation reads as 1 (landscape), so later code sees only 0 or 1.
    p.orientation = s.value(crix::setting::Orientation) != 0 ? 1 : 0;
    p.paperSource = s.value(crix::setting::PaperSource);
    return p;
}

void writePrinterSettings(const PrinterSettings& p)
{
    crix::Settings s;
    s.setValue(crix::setting::PrinterName, p.printerName);
    s.setValue(crix::setting::PrinterIndex, p.printerIndex);
    s.setValue(crix::setting::PaperSize, p.paperSize);
    s.setValue(crix::setting::Orientation, p.orientation != 0 ? 1 : 0);
    s.setValue(crix::setting::PaperSource, p.paperSource);
    // All five values are set before a single flush, and a failed flush is told to the user once.
    if (!s.flush())
        crix::Settings::tellWriteFailure(
            QStringLiteral("CRIX could not save your printer and paper to your settings file:\r%1\r\r"
                           "The reports keep the page they had before."));
}

QPageSize pageSizeForCode(int paperCode)
{
    // QPageSize::id maps the driver paper code (9 to A4, 1 to Letter) and gives Custom for a code
    // it does not know, which falls back to A4 here.
    const QPageSize::PageSizeId id = QPageSize::id(paperCode);
    if (id == QPageSize::Custom)
        return QPageSize(QPageSize::A4);
    return QPageSize(id);
}

int codeForPageSize(const QPageSize& size)
{
    const int code = size.windowsId();
    // windowsId() is 0 for a size with no code, so such a size is stored as 9 (A4).
    return code > 0 ? code : 9;
}

QPageLayout::Orientation orientationOf(int orientation)
{
    return orientation != 0 ? QPageLayout::Landscape : QPageLayout::Portrait;
}

const std::vector<PaperSource>& paperSources()
{
    static const std::vector<PaperSource> list = {
        {15, "Automatically Select"}, {1, "Upper Tray"},     {2, "Lower Tray"},     {3, "Middle Tray"},
        {4, "Manual Feed"},           {5, "Envelope"},       {6, "Manual Envelope"}, {7, "Auto"},
        {8, "Tractor"},               {9, "Small Format"},   {10, "Large Format"},  {11, "Large Capacity"},
        {14, "Cassette"},
    };
    return list;
}

ReportPaper reportPaper(const PrinterSettings& p)
{
    // The paper code always passes through. Orientation is kept only once a printer name is
    // stored: an empty name with orientation 1 still gives portrait (0).
    return {p.paperSize, p.printerName.isEmpty() || p.orientation == 0 ? 0 : 1};
}

QString describePaper(const ReportPaper& paper)
{
    // For example, code 9 with orientation 1 gives "A4 paper (landscape)".
    return pageSizeForCode(paper.paperCode).name()
           + (paper.orientation != 0 ? QStringLiteral(" paper (landscape)") : QStringLiteral(" paper (portrait)"));
}

void SetPageSettings(crix::reports::Report& report, const PrinterSettings& p)
{
    const ReportPaper paper = reportPaper(p);
    report.setPageSize(pageSizeForCode(paper.paperCode), orientationOf(paper.orientation));
}

} // namespace printing
