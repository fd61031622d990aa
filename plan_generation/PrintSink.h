#pragma once
// Where a generated PDF goes to be printed: the system's print command, "lp"
// with the file (and "-d" with the chosen printer when one was chosen in Page
// Setup) as separate arguments, started without a shell, so no file or
// printer name can ever be read as a command.
//
// lp only queues the file and returns at once; its exit tells whether the
// printing system took the file. The sink waits for it, so that a missing
// print command, a printer the system does not know or a printing system
// that is not running is told to the user instead of counted as printed.
//
// Tests replace the sink to count what would have been printed, or put a
// fake lp on the PATH.

#include <QString>
#include <QStringList>

namespace generation {

struct PrintResult {
    bool printed = true;
    bool noPrintCommand = false; // lp is not installed (or cannot be started)
    QString reason;              // why not, a sentence; the printing system's own words where it gave any
};

class PrintSink {
public:
    virtual ~PrintSink() = default;
    // Hands one copy of the file to the printer (printer "" = the system's
    // default printer).
    virtual PrintResult print(const QString& file, const QString& printer) = 0;
};

// The arguments of the print command for one file.
QStringList lpArguments(const QString& file, const QString& printer);

// The sink of the program: lp, waited for.
class LpPrintSink : public PrintSink {
public:
    PrintResult print(const QString& file, const QString& printer) override;
};

// The sink print passes use; the lp sink unless a test set another.
PrintSink& printSink();
// Test seam: null brings the lp sink back.
void setPrintSinkForTesting(PrintSink* sink);

} // namespace generation
