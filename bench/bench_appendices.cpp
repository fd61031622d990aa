// Appendix documents benchmark: for each of the nine appendix PDF pages, the
// time from LoadPage to the document's first page painted in the viewer,
// against Qt's own PDF view showing the same file in a window of the
// viewer's size, fitted to its width, until its first page is painted (both
// warmed up first, in the same process: the same rendering work); and the
// reload after the window was docked back (EndDock), without and with the
// fixed pause of the "Reloading Document" window.
// Run: build/bin/bench_appendices [runs]   (QT_QPA_PLATFORM=offscreen)

#include "TestSupport.h"
#include "uPart4.h"
#include "uProgressBar3.h"

#include "app/CrixApplication.h"
#include "docking/DockPanel.h"
#include "pdf/PdfViewer.h"
#include "resources/ModuleResources.h"

#include <QElapsedTimer>
#include <QImage>
#include <QPdfDocument>
#include <QPdfView>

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

// Qt's own view: the file loaded, fitted to the width, until its first page
// is painted.
class BareView {
public:
    explicit BareView(QSize viewportSize)
    {
        m_view.setDocument(&m_document);
        m_view.setPageMode(QPdfView::PageMode::MultiPage);
        m_view.setZoomMode(QPdfView::ZoomMode::FitToWidth);
        m_view.resize(viewportSize + (m_view.size() - m_view.viewport()->size()));
        m_view.show();
        QCoreApplication::processEvents();
    }
    double show(const QString& pdf)
    {
        m_document.close();
        QCoreApplication::processEvents();
        QElapsedTimer t;
        t.start();
        if (m_document.load(pdf) != QPdfDocument::Error::None)
            return -1;
        QWidget* viewport = m_view.viewport();
        while (!painted(viewport)) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            if (t.elapsed() > 10000)
                return -1;
        }
        return t.nsecsElapsed() / 1e6;
    }

private:
    QPdfDocument m_document;
    QPdfView m_view;
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    crix::CrixApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;
    crix::test::IsolatedSettings iso;
    iso.set(crix::test::installedSettings(iso.folder()));
    crix::test::ScriptedDialogs dialogs;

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
    BareView bare(w->WebBrowser->view()->viewport()->size());
    bare.show(crix::test::shareDir() + QStringLiteral("/appendices/")
              + crix::ModuleResources::string(QStringLiteral("crix_part4"), 4405)); // warm up the same way

    std::printf("%-34s %10s %10s %7s\n", "document (first page painted)", "viewer ms", "Qt view", "ratio");
    std::vector<double> ratios;
    for (int page = 5; page <= 13; ++page) {
        const QString name = crix::ModuleResources::string(QStringLiteral("crix_part4"), 4400 + page);
        const QString pdf = crix::test::shareDir() + QStringLiteral("/appendices/") + name;
        std::vector<double> viewer, qtView;
        for (int i = 0; i < runs; ++i) {
            w->LoadPage(4400 + 15); // away and back: every run opens the file again
            QElapsedTimer t;
            t.start();
            w->LoadPage(4400 + page);
            viewer.push_back(untilPainted(*w, t));
            qtView.push_back(bare.show(pdf));
        }
        const double v = median(viewer), p = median(qtView);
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
