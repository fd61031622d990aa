// Appendix documents benchmark: for each of the nine appendix PDF pages, the
// time from LoadPage to the document's first page painted in the viewer,
// against pdftoppm rendering the same first page at the same width in one
// run; and the reload after the window was docked back (EndDock), without
// and with the fixed pause of the "Reloading Document" window.
// Run: build/bin/bench_appendices [runs]   (QT_QPA_PLATFORM=offscreen)

#include "ExternalTools.h"
#include "TestSupport.h"
#include "uPart4.h"
#include "uProgressBar3.h"

#include "app/CrixApplication.h"
#include "docking/DockPanel.h"
#include "pdf/PdfViewer.h"
#include "resources/ModuleResources.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPdfView>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Dark pixels in the upper half of the view: the page's text is painted.
bool painted(QWidget* viewport)
{
    const QImage img = viewport->grab().toImage();
    for (int y = img.height() / 10; y < img.height() / 2; y += 3) {
        for (int x = img.width() / 10; x < img.width() * 9 / 10; x += 3) {
            if (qGray(img.pixel(x, y)) < 160)
                return true;
        }
    }
    return false;
}

// Runs the event loop until the viewer shows text; the time in ms.
double untilPainted(TfrmPart4& w, const QElapsedTimer& since)
{
    QWidget* viewport = w.WebBrowser->view()->viewport();
    while (!painted(viewport)) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (since.elapsed() > 10000)
            return -1;
    }
    return since.nsecsElapsed() / 1e6;
}

double pdftoppm(const QString& pdf, int width, const QString& outDir)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(crix::test::findTool(QStringLiteral("pdftoppm")), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                          QStringLiteral("-png"), QStringLiteral("-scale-to-x"), QString::number(width),
                                          QStringLiteral("-scale-to-y"), QStringLiteral("-1"), pdf, outDir + QStringLiteral("/page")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return -1;
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    crix::CrixApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    crix::test::IsolatedSettings iso;
    iso.set(crix::test::installedSettings(iso.folder()));
    crix::test::ScriptedDialogs dialogs;
    QTemporaryDir out;

    crix::DockPanel panel;
    panel.resize(900, 700);
    panel.show();
    auto* w = new TfrmPart4;
    frmPart4 = w;
    w->FPdfAvailable = true;
    panel.dock(w);
    QCoreApplication::processEvents();
    w->LoadPage(4405); // warm up the PDF library and the fonts
    untilPainted(*w, QElapsedTimer());

    std::printf("%-34s %10s %10s %7s\n", "document (first page painted)", "viewer ms", "pdftoppm", "ratio");
    std::vector<double> ratios;
    for (int page = 5; page <= 13; ++page) {
        const QString name = crix::ModuleResources::string(QStringLiteral("crix_part4"), 4400 + page);
        const QString pdf = crix::test::shareDir() + QStringLiteral("/appendices/") + name;
        std::vector<double> viewer, poppler;
        for (int i = 0; i < runs; ++i) {
            w->LoadPage(4400 + 15); // away and back: every run opens the file again
            QElapsedTimer t;
            t.start();
            w->LoadPage(4400 + page);
            viewer.push_back(untilPainted(*w, t));
            poppler.push_back(pdftoppm(pdf, w->WebBrowser->view()->viewport()->width(), out.path()));
        }
        const double v = median(viewer), p = median(poppler);
        ratios.push_back(v / p);
        std::printf("%-34s %10.1f %10.1f %7.2f\n", qPrintable(name), v, p, v / p);
    }
    std::printf("%-34s %10s %10s %7.2f\n", "median ratio", "", "", median(ratios));

    // Docked back on a document page: the reload itself, then EndDock with
    // the Reloading Document window's fixed pause.
    w->LoadPage(4409);
    untilPainted(*w, QElapsedTimer());
    std::vector<double> reload, endDock;
    for (int i = 0; i < runs; ++i) {
        crix::DockPanel::undock(w);
        QCoreApplication::processEvents();
        panel.dock(w);
        QElapsedTimer t;
        t.start();
        w->LoadPDFResource(4409);
        reload.push_back(untilPainted(*w, t));
        QElapsedTimer e;
        e.start();
        w->EndDock();
        endDock.push_back(e.nsecsElapsed() / 1e6);
    }
    std::printf("reload after docking (document painted): %.1f ms\n", median(reload));
    std::printf("EndDock with the Reloading Document window: %.1f ms (the window closes on its 4th tick of %d ms)\n",
                median(endDock), TfrmProgressBar3::kInterval);
    if (dialogs.count() > 0)
        std::printf("warning: %d dialogs were shown\n", dialogs.count());
    delete w;
    return 0;
}
