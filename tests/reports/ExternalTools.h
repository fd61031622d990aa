#pragma once
// Running the independent readers the report tests check their output with
// (poppler's pdfinfo and pdftotext, qpdf, unrtf, Python's xlrd, LibreOffice,
// Chromium). A missing tool skips its test with a message saying what to
// install; CI installs them all (scripts/install-deps.sh --test).

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QtTest>

namespace crix::test {

struct ToolRun {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    bool ok() const { return exitCode == 0; }
};

inline QString findTool(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

// Debian's own interpreter: the one its python3-xlrd package belongs to.
inline QString debianPython()
{
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3") : findTool(QStringLiteral("python3"));
}

inline ToolRun runTool(const QString& program, const QStringList& args, int timeoutMs = 120000,
                       const QByteArray& input = QByteArray())
{
    ToolRun r;
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return r;
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

inline bool hasPythonModule(const QString& module)
{
    const QString py = debianPython();
    return !py.isEmpty() && runTool(py, {QStringLiteral("-c"), QStringLiteral("import ") + module}).ok();
}

// The first part of parts that does not follow the ones before it in text
// (empty when all stand in that order).
inline QString notInOrder(const QString& text, const QStringList& parts)
{
    qsizetype at = 0;
    for (const QString& s : parts) {
        const qsizetype next = text.indexOf(s, at);
        if (next < 0)
            return s;
        at = next + s.size();
    }
    return {};
}

} // namespace crix::test

#define CRIX_REQUIRE_TOOL(name, package)                                                                  \
    do {                                                                                                  \
        if (crix::test::findTool(QStringLiteral(name)).isEmpty())                                         \
            QSKIP(name " is not installed (Debian package " package "; scripts/install-deps.sh --test)"); \
    } while (0)
