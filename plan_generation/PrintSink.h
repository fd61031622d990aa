#pragma once
// Where a generated PDF goes to be printed: the system's print command, "lp"
// with the file (and "-d" with the chosen printer when one was chosen in Page
// Setup) as separate arguments, started without a shell, so no file or
// printer name can ever be read as a command. Nothing waits for the printer:
// the file is handed over and the run goes on.
//
// Tests replace the sink to count what would have been printed.

#include <QString>
#include <QStringList>

namespace generation {

class PrintSink {
public:
    virtual ~PrintSink() = default;
    // Hands one copy of the file to the printer (printer "" = the system's
    // default printer).
    virtual void print(const QString& file, const QString& printer) = 0;
};

// The arguments of the print command for one file.
QStringList lpArguments(const QString& file, const QString& printer);

// The sink of the program: lp through QProcess::startDetached.
class LpPrintSink : public PrintSink {
public:
    void print(const QString& file, const QString& printer) override;
};

// The sink print passes use; the lp sink unless a test set another.
PrintSink& printSink();
// Test seam: null brings the lp sink back.
void setPrintSinkForTesting(PrintSink* sink);

} // namespace generation
