// The criticality and computer pages on the large plan database (250
// critical functions of 500, 2,000 workstations): opening page 16 and page
// 25 as the window does, and saving page 16 after changing every function's
// survival time, beside the same writes as bare statements in one run.
//
//   bench_analysis [runs]      (default 10)

#include "AnalysisPageViews.h"
#include "BareWrites.h"
#include "CheckTree.h"
#include "LargePlan.h"
#include "udCRIXData.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace crix::bench;

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
    LargePlanInstall install;
    BenchHost host;
    TCRIXDataModule dm(nullptr, &host);
    if (!dm.isConnected())
        qFatal("not connected");

    dm.openPage(16);
    CriticalityView page16(&dm, nullptr);
    QList<double> open16;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        page16.load();
        open16 << ms(t);
    }
    std::printf("open page 16 (%d functions, %d tree lines): median %.2f ms\n", int(page16.page16().functions().size()),
                int(page16.tvBizFunctions16->nodes().size()), median(open16));

    dm.openPage(25);
    ComputerSummaryView page25(&dm);
    QList<double> open25;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        page25.LoadPCSummary();
        open25 << ms(t);
    }
    std::printf("open page 25 (%d tree lines): median %.2f ms\n", int(page25.tvPCSummary->nodes().size()), median(open25));

    CriticalityPage& logic = page16.page16();
    const int n = int(logic.functions().size());
    QList<double> save, bare;
    for (int i = 0; i < runs; ++i) {
        logic.load();
        for (int f = 0; f < n; ++f) {
            logic.select(f);
            logic.chooseTiming((f + i) % int(logic.timings().size()));
        }
        QElapsedTimer t;
        t.start();
        if (!logic.save())
            qFatal("save failed");
        save << ms(t);
    }
    // The writes alone, as the page's save makes them.
    QList<double> writes;
    for (int i = 0; i < runs; ++i) {
        QList<KeyedValues> rows;
        for (const CriticalFunction& f : logic.functions())
            rows << KeyedValues{f.id, {1 + (f.id + i + 3) % 7, f.impactID}};
        QElapsedTimer t;
        t.start();
        SaveByKey(QStringLiteral("BizFunctions"), {QStringLiteral("TimingID"), QStringLiteral("ImpactID")}, QStringLiteral("BizFunctionID"), rows);
        writes << ms(t);
    }
    // The same updates by SQLite alone on its own connection to the file, in
    // one transaction, the statement prepared once and run with its values
    // bound.
    BareWrites sqlite(install.databasePath());
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        sqlite.run("BEGIN IMMEDIATE");
        for (const CriticalFunction& f : logic.functions())
            sqlite.run("UPDATE BizFunctions SET TimingID = ?, ImpactID = ? WHERE BizFunctionID = ?",
                       {qint64(1 + (f.id + i) % 7), qint64(f.impactID), qint64(f.id)});
        sqlite.run("COMMIT");
        bare << ms(t);
    }
    std::printf("save page 16 with %d changed functions: median %.2f ms with the read back, %.2f ms the writes alone; "
                "bare statements %.2f ms (ratio of the writes %.2f)\n",
                n, median(save), median(writes), median(bare), median(writes) / median(bare));
    return 0;
}
