// Start-up benchmark: from the moment the program is started to its first
// page painted, against a bare Qt window with a tree (startup_anchor: Qt
// Widgets and nothing of ours) started and painted the same way. Each start
// is a fresh process with the same environment and platform plugin; the two
// alternate, and the figures are medians. Both report the end of their first
// paint with the page on it, with the processor time they spent until then
// (which a loaded machine moves less than the wall time). The benchmark keeps itself (and so
// its children) on two processors, as `taskset -c` would. One more start of
// each under the dynamic loader's statistics counts the objects loaded and
// the relocations. Last, in process, the time to load each page text (with
// its figure) into the page view.
// Run: build/bin/bench_startup [runs [program]]   (under Xvfb or
// QT_QPA_PLATFORM=offscreen); program: another build's crix to compare, which
// may not report its painting (then only the times to its end compare).

#include "TestSupport.h"
#include "uPart1.h"
#include "uPart2.h"
#include "uPart3.h"
#include "uPart4.h"
#include "uPart5.h"

#include "app/CrixApplication.h"
#include "resources/ModuleResources.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Two processors of those this process may use, the last two (the first
// ones are where the desktop's own work tends to land).
QString pinToTwoProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0)
        return QStringLiteral("not pinned");
    std::vector<int> cpus;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &set))
            cpus.push_back(c);
    if (cpus.size() > 2) {
        cpu_set_t two;
        CPU_ZERO(&two);
        CPU_SET(cpus[cpus.size() - 2], &two);
        CPU_SET(cpus.back(), &two);
        if (sched_setaffinity(0, sizeof two, &two) != 0)
            return QStringLiteral("not pinned");
        cpus.erase(cpus.begin(), cpus.end() - 2);
    }
    QStringList names;
    for (int c : cpus)
        names << QString::number(c);
    return QStringLiteral("processors ") + names.join(QLatin1Char(','));
}

struct Start {
    double painted = -1; // ms from the start to the first page painted
    double cpu = -1;     // processor ms of the process until then
    double ended = 0;    // ms from the start to the process's end
    QByteArray err;
};

Start startOnce(const QString& program, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    const auto t0 = std::chrono::steady_clock::now();
    p.start(program, {});
    p.waitForFinished(60000);
    const auto t1 = std::chrono::steady_clock::now();
    Start s;
    s.ended = std::chrono::duration<double, std::milli>(t1 - t0).count();
    s.err = p.readAllStandardError();
    const QString out = QString::fromLatin1(p.readAllStandardOutput());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^painted (\\d+)"), QRegularExpression::MultilineOption).match(out);
    if (m.hasMatch()) {
        const std::chrono::steady_clock::time_point painted{std::chrono::steady_clock::duration(m.captured(1).toLongLong())};
        s.painted = std::chrono::duration<double, std::milli>(painted - t0).count();
    }
    const QRegularExpressionMatch c =
        QRegularExpression(QStringLiteral("^painted .* cpu (\\d+)$"), QRegularExpression::MultilineOption)
            .match(out);
    if (c.hasMatch())
        s.cpu = c.captured(1).toLongLong() / 1e6;
    return s;
}

// Objects the dynamic loader mapped (the program's libraries and whatever
// it opened later: plugins, parts) and its final relocation count.
void loaderFigures(const char* label, const QString& program, QProcessEnvironment env)
{
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("statistics,files"));
    const Start s = startOnce(program, env);
    const QString text = QString::fromLocal8Bit(s.err);
    const int objects = text.count(QStringLiteral("generating link map"));
    const QRegularExpressionMatch relocs =
        QRegularExpression(QStringLiteral("final number of relocations: (\\d+)")).match(text);
    const QRegularExpressionMatch cached =
        QRegularExpression(QStringLiteral("final number of relocations from cache: (\\d+)")).match(text);
    std::printf("%s: %d objects loaded, %s relocations (%s from cache)\n", label, objects,
                qPrintable(relocs.captured(1)), qPrintable(cached.captured(1)));
}

} // namespace

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const QString pinned = pinToTwoProcessors();

    crix::CrixApplication app(argc, argv);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"})
        env.insert(QLatin1String(var), home.path() + QLatin1Char('/') + QLatin1String(var));
    env.insert(QStringLiteral("CRIX_QUIT_ON_FIRST_PAGE"), QStringLiteral("1"));
    const QString crix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QCoreApplication::applicationDirPath() + QStringLiteral("/crix");
    const QString bare = QCoreApplication::applicationDirPath() + QStringLiteral("/startup_anchor");

    // First start: settings, folders, database; then one more of each so
    // both find their files in the page cache.
    startOnce(crix, env);
    const bool reports = startOnce(crix, env).painted >= 0;
    if (startOnce(bare, env).painted < 0) {
        std::fprintf(stderr, "%s did not report its window painted\n", qPrintable(bare));
        return 1;
    }
    std::vector<double> program, anchor, programEnd, anchorEnd, programCpu, anchorCpu;
    for (int i = 0; i < runs; ++i) {
        const Start p = startOnce(crix, env);
        const Start b = startOnce(bare, env);
        program.push_back(p.painted);
        programEnd.push_back(p.ended);
        anchor.push_back(b.painted);
        anchorEnd.push_back(b.ended);
        programCpu.push_back(p.cpu);
        anchorCpu.push_back(b.cpu);
    }
    std::printf("platform %s, %s, medians of %d interleaved starts\n",
                qPrintable(QGuiApplication::platformName()), qPrintable(pinned), runs);
    if (reports)
        std::printf("start to first page painted: %.1f ms; bare Qt window with a tree: %.1f ms; ratio %.2f\n",
                    median(program), median(anchor), median(program) / std::max(0.001, median(anchor)));
    if (median(programCpu) > 0 && median(anchorCpu) > 0)
        std::printf("processor time to first page painted: %.1f ms; bare: %.1f ms; ratio %.2f\n", median(programCpu),
                    median(anchorCpu), median(programCpu) / median(anchorCpu));
    std::printf("start to the process's end: %.1f ms; bare: %.1f ms; ratio %.2f\n", median(programEnd),
                median(anchorEnd), median(programEnd) / std::max(0.001, median(anchorEnd)));
    std::fflush(stdout);
    loaderFigures("program", crix, env);
    loaderFigures("bare window", bare, env);
    std::fflush(stdout);

    // Page loading, in process, with prepared settings.
    crix::test::IsolatedSettings iso;
    iso.set(crix::test::installedSettings(iso.folder()));
    // A page that cannot show its document says so in a message; it is
    // answered at once, and such pages are counted rather than timed (the
    // appendix documents have a benchmark of their own).
    crix::test::ScriptedDialogs dialogs;
    struct PartPages {
        TfrmPart* window;
        int base, last;
    };
    TfrmPart1 p1;
    TfrmPart2 p2;
    TfrmPart3 p3;
    TfrmPart4 p4;
    TfrmPart5 p5;
    const PartPages parts[] = {{&p1, 1400, 57}, {&p2, 2400, 30}, {&p3, 3400, 35}, {&p4, 4400, 19}, {&p5, 5400, 19}};
    double worst = 0;
    int worstPage = 0, warned = 0;
    for (const PartPages& pp : parts) {
        pp.window->resize(800, 600);
        for (int page = pp.base; page <= pp.base + pp.last; ++page) {
            std::vector<double> t;
            const int warnedBefore = dialogs.count();
            for (int i = 0; i < runs; ++i) {
                QElapsedTimer timer;
                timer.start();
                try {
                    pp.window->LoadPage(page);
                } catch (const std::exception&) {
                }
                t.push_back(timer.nsecsElapsed() / 1e6);
            }
            if (dialogs.count() != warnedBefore) {
                ++warned;
                continue;
            }
            if (median(t) > worst) {
                worst = median(t);
                worstPage = page;
            }
        }
    }
    std::printf("slowest page load: %.2f ms (page %d); pages that showed a message, not timed: %d\n", worst,
                worstPage, warned);
    return 0;
}
