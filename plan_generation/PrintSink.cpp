#include "PrintSink.h"

#include <QFileInfo>
#include <QProcess>

namespace generation {

namespace {
PrintSink* g_testSink = nullptr;

// lp answers as soon as the job is queued; a print command that is still
// busy after this long has hung (a printing system that does not answer).
constexpr int kPrintCommandWaitMs = 60000;
} // namespace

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

PrintResult LpPrintSink::print(const QString& file, const QString& printer)
{
    QProcess lp;
    lp.setProcessChannelMode(QProcess::SeparateChannels);
    lp.setStandardInputFile(QProcess::nullDevice());
    lp.start(QStringLiteral("lp"), lpArguments(file, printer));
    if (!lp.waitForStarted())
        return {false, true, QStringLiteral("This computer has no print command (lp).")};
    if (!lp.waitForFinished(kPrintCommandWaitMs)) {
        lp.kill();
        lp.waitForFinished();
        return {false, false, QStringLiteral("The printing system did not answer within a minute.")};
    }
    if (lp.exitStatus() != QProcess::NormalExit)
        return {false, false, QStringLiteral("The print command stopped unexpectedly.")};
    if (lp.exitCode() == 0)
        return {};
    QString said = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
    if (said.isEmpty())
        said = QString::fromLocal8Bit(lp.readAllStandardOutput()).trimmed();
    if (said.isEmpty())
        return {false, false, QStringLiteral("The print command ended with error %1.").arg(lp.exitCode())};
    return {false, false, QStringLiteral("The printing system said: ") + said};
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
