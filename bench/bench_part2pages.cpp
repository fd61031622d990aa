// Opening a guided analysis data page on the large plan database, as a
// click in the navigation tree does (datasets open, controls filled, page
// painted), for the key personnel, workstation and computer summary pages;
// beside opening the same datasets alone.
//
//   bench_part2pages [runs]      (default 20)

#include "LargePlan.h"
#include "Part2Pages.h"
#include "uPart2.h"
#include "udCRIXData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>

#include <cstdio>

using namespace crix;
using namespace crix::bench;

namespace {

double openShown(TfrmPart2& w, int page)
{
    w.LoadPage(2402); // from a text page, as the tree leaves it
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    w.LoadPage(2400 + page);
    const QImage shot = w.grab().toImage(); // painted
    (void)shot;
    return ms(t);
}

double datasetsAlone(int page)
{
    CRIXDataModule->closeAll();
    QElapsedTimer t;
    t.start();
    for (const char* name : part2DataPage(page)->datasets)
        CRIXDataModule->dataset(QLatin1String(name))->open();
    const double took = ms(t);
    CRIXDataModule->closeAll();
    return took;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    LargePlanInstall install;
    TfrmPart2 w;
    w.resize(1024, 768);
    w.show();
    QCoreApplication::processEvents();

    for (int page : {8, 24, 25}) {
        const double first = openShown(w, page); // the panel is made on this visit
        QList<double> shown, alone;
        for (int i = 0; i < runs; ++i) {
            shown << openShown(w, page);
            alone << datasetsAlone(page);
        }
        std::printf("page %d: first visit %.1f ms; tree click to page shown median %.1f ms; its datasets alone %.1f ms; "
                    "page's own share %.1f ms\n",
                    page, first, median(shown), median(alone), median(shown) - median(alone));
    }
    return 0;
}
