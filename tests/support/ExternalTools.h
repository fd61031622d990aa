#pragma once
// Running the independent programs tests check their output with (poppler's
// pdfinfo and pdftotext, qpdf, sqlite3, unrtf, Python's xlrd, LibreOffice,
// Chromium). Every program a test runs must be listed in
// scripts/test-tools.tsv with its Debian packages: scripts/install-deps.sh
// --test installs exactly those, and the lookup here refuses a program the
// table does not list, so a test cannot pass on one machine only because a
// package happened to be installed there. A listed program that is missing
// fails its test with the package to install.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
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

// The programs of scripts/test-tools.tsv, each with the packages that bring it.
inline const QHash<QString, QString>& toolPackages()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> t;
        QFile f(QStringLiteral(CRIX_SOURCE_DIR "/scripts/test-tools.tsv"));
        if (!f.open(QIODevice::ReadOnly))
            qFatal("scripts/test-tools.tsv cannot be read");
        for (const QByteArray& raw : f.readAll().split('\n')) {
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.isEmpty() || line.startsWith(u'#'))
                continue;
            const qsizetype tab = line.indexOf(u'\t');
            if (tab > 0)
                t.insert(line.left(tab), line.mid(tab + 1).simplified());
        }
        return t;
    }();
    return table;
}

// The packages that bring a program; a program the table does not list ends
// the test run at once, since the fresh machine CI runs on would not have it.
inline QString toolPackage(const QString& name)
{
    const auto it = toolPackages().constFind(name);
    if (it == toolPackages().constEnd())
        qFatal("The test runs \"%s\", which scripts/test-tools.tsv does not list: add it with its Debian package",
               qPrintable(name));
    return *it;
}

// The full path of a listed program, or "" when it is not installed.
inline QString findTool(const QString& name)
{
    toolPackage(name);
    if (name == QLatin1String("python3") && QFile::exists(QStringLiteral("/usr/bin/python3")))
        return QStringLiteral("/usr/bin/python3"); // Debian's own, the one python3-xlrd belongs to
    return QStandardPaths::findExecutable(name);
}

inline QString debianPython()
{
    return findTool(QStringLiteral("python3"));
}

// Why a listed program cannot be used here ("" when it can).
inline QString missingToolMessage(const QString& name)
{
    if (!findTool(name).isEmpty())
        return {};
    return name + QStringLiteral(" is not installed (Debian package ") + toolPackage(name) +
           QStringLiteral("; run scripts/install-deps.sh --test)");
}

inline ToolRun runTool(const QString& program, const QStringList& args, int timeoutMs = 120000,
                       const QByteArray& input = QByteArray(), const QProcessEnvironment& environment = {})
{
    ToolRun r;
    QProcess p;
    if (!environment.isEmpty())
        p.setProcessEnvironment(environment);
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

// The text of each page of a PDF, in order, by pdftotext (with options such
// as "-layout"); empty when it cannot be read.
inline QStringList pdfPageTexts(const QString& pdf, const QStringList& options = {})
{
    const ToolRun r = runTool(findTool(QStringLiteral("pdftotext")), options + QStringList{pdf, QStringLiteral("-")});
    if (!r.ok())
        return {};
    QStringList pages = QString::fromUtf8(r.out).split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The fonts LibreOffice is shown: those of fonts-dejavu-core, which the
// install script installs, and the OpenSymbol font that LibreOffice's own
// packages bring.
inline const QStringList& officeFonts()
{
    static const QStringList files = {
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf"),
        QStringLiteral("/usr/share/fonts/truetype/libreoffice/opens___.ttf"),
    };
    return files;
}

// LibreOffice, headless, with its profile and its fonts under folder. Where
// it breaks a line, and so where pdftotext finds a word, depends on the fonts
// fontconfig offers it (a metric twin of Arial changes the width of every
// spreadsheet column), so it sees the fonts of officeFonts() and no other:
// what a machine has installed beyond a fresh one must not change what a
// test reads.
inline ToolRun runOffice(const QString& folder, const QStringList& args, int timeoutMs = 240000)
{
    const QString fonts = folder + QStringLiteral("/office-fonts");
    QDir().mkpath(fonts);
    for (const QString& file : officeFonts()) {
        const QString link = fonts + QLatin1Char('/') + QFileInfo(file).fileName();
        if (!QFile::exists(file) || (!QFileInfo::exists(link) && !QFile::link(file, link))) {
            ToolRun missing;
            missing.err = (file + QStringLiteral(" is missing (run scripts/install-deps.sh --test)")).toUtf8();
            return missing;
        }
    }
    const QString config = folder + QStringLiteral("/office-fonts.conf");
    QFile conf(config);
    if (!conf.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    const QString alias = QStringLiteral("  <alias><family>%1</family><prefer><family>%2</family></prefer></alias>\n");
    conf.write((QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
                               "  <dir>%1</dir>\n  <cachedir>%1-cache</cachedir>\n")
                    .arg(fonts)
                + alias.arg(QStringLiteral("sans-serif"), QStringLiteral("DejaVu Sans"))
                + alias.arg(QStringLiteral("serif"), QStringLiteral("DejaVu Serif"))
                + alias.arg(QStringLiteral("monospace"), QStringLiteral("DejaVu Sans Mono"))
                + QStringLiteral("</fontconfig>\n"))
                   .toUtf8());
    conf.close();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FONTCONFIG_FILE"), config);
    environment.remove(QStringLiteral("FONTCONFIG_PATH"));
    return runTool(findTool(QStringLiteral("soffice")),
                   QStringList{QStringLiteral("-env:UserInstallation=file://") + folder + QStringLiteral("/office-profile"),
                               QStringLiteral("--headless")}
                       + args,
                   timeoutMs, {}, environment);
}

// Why a listed Python module cannot be imported ("" when it can).
inline QString missingPythonModuleMessage(const QString& module)
{
    const QString key = QStringLiteral("python3:") + module;
    const QString package = toolPackage(key);
    const QString py = debianPython();
    if (!py.isEmpty() && runTool(py, {QStringLiteral("-c"), QStringLiteral("import ") + module}).ok())
        return {};
    return QStringLiteral("Python's ") + module + QStringLiteral(" is not installed (Debian package ") + package +
           QStringLiteral("; run scripts/install-deps.sh --test)");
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

// Fails the test when a listed program is missing: the install script puts it
// on every machine that runs the tests, so its absence is a fault, not a
// reason to skip.
#define CRIX_REQUIRE_TOOL(name)                                                  \
    do {                                                                         \
        const QString crixMissing = crix::test::missingToolMessage(QStringLiteral(name)); \
        if (!crixMissing.isEmpty())                                              \
            QFAIL(qPrintable(crixMissing));                                      \
    } while (0)

#define CRIX_REQUIRE_PYTHON_MODULE(module)                                       \
    do {                                                                         \
        const QString crixMissing = crix::test::missingPythonModuleMessage(QStringLiteral(module)); \
        if (!crixMissing.isEmpty())                                              \
            QFAIL(qPrintable(crixMissing));                                      \
    } while (0)
