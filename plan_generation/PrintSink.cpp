#include "PrintSink.h"

#include <QFileInfo>
#include <QProcess>

namespace generation {

namespace {
PrintSink* g_testSink = nullptr;
}

QStringList lpArguments(const QString& file, const QString& printer)
{
    QStringList args;
    if (!printer.isEmpty())
        args << QStringLiteral("-d") << printer;
    // An absolute path never starts with "-", so lp cannot take the file
    // for one of its options.
    args << QFileInfo(file).absoluteFilePath();
    return args;
}

void LpPrintSink::print(const QString& file, const QString& printer)
{
    QProcess::startDetached(QStringLiteral("lp"), lpArguments(file, printer));
}

PrintSink& printSink()
{
    static LpPrintSink lp;
    return g_testSink ? *g_testSink : lp;
}

void setPrintSinkForTesting(PrintSink* sink)
{
    g_testSink = sink;
}

} // namespace generation
