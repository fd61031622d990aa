// Printing a text document through Qt's printing library; the program opens
// this library when something is first printed (app/TextPrinting.h).

#include "app/TextPrinting.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextDocument>

#include <memory>

extern "C" __attribute__((visibility("default"))) int crix_print_text_document(const QTextDocument& document,
                                                                               const crix::TextPrintJob& job)
{
    QPrinter printer(QPrinter::HighResolution);
    if (job.setup) {
        job.setup(printer);
    } else {
        const QList<QPrinterInfo> printers = QPrinterInfo::availablePrinters();
        if (printers.isEmpty())
            return static_cast<int>(crix::TextPrintResult::NoPrinter);
        for (const QPrinterInfo& p : printers) {
            if (!job.preferredPrinter.isEmpty() && p.printerName() == job.preferredPrinter)
                printer.setPrinterName(job.preferredPrinter);
        }
    }
    printer.setDocName(job.docName);
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    printer.setPageMargins(QMarginsF(job.marginMm, job.marginMm, job.marginMm, job.marginMm), QPageLayout::Millimeter);
    // The document shown stays as it is: the printer lays out a copy of it.
    const std::unique_ptr<QTextDocument> copy(document.clone());
    copy->print(&printer);
    return static_cast<int>(crix::TextPrintResult::Printed);
}
