#pragma once
// Printing a text document. Qt's printing library is opened when something is
// first printed, not at start: the layer that uses it is a library of its own
// (print/TextPrinter.cpp).

#include <QString>

#include <functional>

class QPrinter;
class QTextDocument;

namespace crix {

struct TextPrintJob {
    QString docName;          // the job's name in the print queue
    QString preferredPrinter; // used while it is installed; else the default printer
    double marginMm = 20;     // on every side
    // Set, it prepares the printer instead of the installed printers (a test
    // prints to a file this way).
    std::function<void(QPrinter&)> setup;
};

enum class TextPrintResult { Printed, NoPrinter };

// Prints one copy of the document. Throws Error, naming what could not be
// loaded, when the printing library cannot be opened.
TextPrintResult printTextDocument(const QTextDocument& document, const TextPrintJob& job);

} // namespace crix
