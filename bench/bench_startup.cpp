// Start-up benchmark: wall time from process start to the first page on
// screen, against a bare Qt window with a tree view started the same way, and
// the time to load each page text (with its figure) into the page view.
// Run: build/bin/bench_startup [runs]   (under Xvfb or QT_QPA_PLATFORM=offscreen)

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
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

double timeProcess(const QString& program, const QStringList& args, const QProcessEnvironment& env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(program, args);
    p.waitForFinished(60000);
    return t.nsecsElapsed() / 1e6;
}

int bareWindow(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTreeWidget tree;
    for (int i = 0; i < 30; ++i)
        tree.addTopLevelItem(new QTreeWidgetItem(QStringList(QStringLiteral("Node %1").arg(i))));
    tree.resize(1100, 760);
    tree.show();
    QTimer::singleShot(0, &app, [&] {
        tree.repaint();
        app.quit();
    });
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--bare")
        return bareWindow(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;

    crix::CrixApplication app(argc, argv);
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "HOME"})
        env.insert(QLatin1String(var), home.path() + QLatin1Char('/') + QLatin1String(var));
    env.insert(QStringLiteral("CRIX_QUIT_ON_FIRST_PAGE"), QStringLiteral("1"));
    const QString crix = QCoreApplication::applicationDirPath() + QStringLiteral("/crix");

    timeProcess(crix, {}, env); // first start: settings, folders, database
    std::vector<double> program, bare;
    for (int i = 0; i < runs; ++i) {
        program.push_back(timeProcess(crix, {}, env));
        bare.push_back(timeProcess(QCoreApplication::applicationFilePath(), {QStringLiteral("--bare")}, env));
    }
    std::printf("start-up to first page: %.1f ms (median of %d); bare Qt window with a tree: %.1f ms; ratio %.2f\n",
                median(program), runs, median(bare), median(program) / std::max(0.001, median(bare)));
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
