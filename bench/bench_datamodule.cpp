// The plan data module on a large plan database: 5,000 key staff, 500
// business functions in 40 categories, 2,000 workstations, 200 programs and
// their link rows. Measures creating the module (settings and connection),
// opening each page's datasets, and saving one new workstation with its link
// rows through the dataset layer, next to SQLite running the same write
// statements.
//
//   bench_datamodule [posts [rounds]]      (default 20 posts, 7 rounds)
//
// The files are in the temporary folder (TMPDIR): on a disk the syncs of
// each commit take most of a post; in memory (TMPDIR=/dev/shm) what is left
// is the work of the layer and of SQLite.

#include "BareWrites.h"
#include "LargePlan.h"
#include "data/DataSource.h"
#include "data/Dataset.h"
#include "data/SqlStatement.h"
#include "data/SqliteConnection.h"
#include "dialogs/MessageDialog.h"
#include "udCRIXData.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>

using namespace crix;
using namespace crix::bench;

namespace {

// The statements one save of a new workstation runs, on SQLite alone: the
// record, then its link rows rewritten (5 business functions, 3 programs),
// in one transaction, each statement prepared once and run with its values
// bound, as the layer keeps its own.
constexpr int kPostStatements = 13;
void postBare(BareWrites& bare, const QByteArray& name)
{
    bare.run("BEGIN IMMEDIATE");
    bare.run("INSERT INTO Workstations (Workstation, Vendor, PlatformID, CDROM, Network, Modem, WiFi, TimingID) "
             "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
             {name, QByteArray("Maker"), 1, 0, -1, 0, 0, 0});
    const qint64 id = bare.lastId();
    bare.run("DELETE FROM WorkstationBizFunction WHERE WorkstationBizFunction.WorkstationID = ?", {id});
    for (int k = 0; k < 5; ++k)
        bare.run("INSERT INTO WorkstationBizFunction (WorkstationID, BizFunctionID) VALUES (?, ?)", {id, k * 2 + 1});
    bare.run("DELETE FROM WorkstationSoftware WHERE WorkstationSoftware.WorkstationID = ?", {id});
    for (int k = 0; k < 3; ++k)
        bare.run("INSERT INTO WorkstationSoftware (WorkstationID, SoftwareID) VALUES (?, ?)", {id, k + 1});
    bare.run("COMMIT");
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int posts = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    const int rounds = argc > 2 ? std::max(1, atoi(argv[2])) : 7;
    LargePlanInstall install;
    const QString big = install.databasePath();
    const QString cliCopy = install.folder() + QStringLiteral("/cli.mdb");
    QFile::copy(big, cliCopy);
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Harbex"), QStringLiteral("CRIX"));
        s.setValue(QStringLiteral("MainTel5"), QStringLiteral("+353 1 555 0100"));
    }

    BenchHost host;
    // Creating the module: settings, connection and the check of the file.
    QList<double> create;
    for (int i = 0; i < 10; ++i) {
        QElapsedTimer t;
        t.start();
        auto* dm = new TCRIXDataModule(nullptr, &host);
        create << ms(t);
        if (!dm->isConnected())
            qFatal("not connected");
        delete dm;
    }
    std::printf("create the data module: median %.2f ms\n", median(create));

    TCRIXDataModule dm(nullptr, &host);
    // Opening each page's datasets (the page load closes the previous page's first).
    int heaviest = 0;
    double heaviestMs = 0;
    std::printf("open the datasets of a page (median of 5):\n");
    for (int page = 3; page <= 29; ++page) {
        if (dm.datasetsOfPage(page).isEmpty())
            continue;
        QList<double> runs;
        int rows = 0;
        for (int i = 0; i < 5; ++i) {
            dm.closeAll();
            QElapsedTimer t;
            t.start();
            dm.openPage(page);
            runs << ms(t);
            rows = 0;
            for (Dataset* d : dm.datasetsOfPage(page))
                rows += d->recordCount();
        }
        const double m = median(runs);
        std::printf("  page %2d: %7.2f ms, %6d rows\n", page, m, rows);
        if (m > heaviestMs) {
            heaviestMs = m;
            heaviest = page;
        }
    }
    std::printf("heaviest page: %d, %.2f ms\n", heaviest, heaviestMs);

    // One post of a new workstation with its link rows, through the layer,
    // next to SQLite running the same statements on a copy of the file with
    // the same connection settings. The two are measured in turns, round by
    // round, so a machine that gets busier slows both alike.
    dm.closeAll();
    dm.openPage(24);
    Dataset* ws = dm.tblWorkstations24;
    SqlStatement* save = dm.qrySave24;
    ws->setLinkWriter([save](Dataset&, const QVariant&) {
        save->setSql(QStringLiteral("Delete FROM WorkstationBizFunction WHERE WorkstationBizFunction.WorkstationID=:WorkstationID"));
        save->exec();
        save->setSql(QStringLiteral("INSERT INTO WorkstationBizFunction (WorkstationID, BizFunctionID) VALUES (:WorkstationID, :BizFunctionID)"));
        for (int k = 0; k < 5; ++k)
            save->exec({{QStringLiteral("BizFunctionID"), k * 2 + 1}});
        save->setSql(QStringLiteral("Delete FROM WorkstationSoftware WHERE WorkstationSoftware.WorkstationID=:WorkstationID"));
        save->exec();
        save->setSql(QStringLiteral("INSERT INTO WorkstationSoftware (WorkstationID, SoftwareID) VALUES (:WorkstationID, :SoftwareID)"));
        for (int k = 0; k < 3; ++k)
            save->exec({{QStringLiteral("SoftwareID"), k + 1}});
    });
    sqlite3* layerHandle = sqliteHandle(QSqlDatabase::database(TCRIXDataModule::connectionName()));
    int statements = 0;
    sqlite3_trace_v2(layerHandle, SQLITE_TRACE_STMT, [](unsigned, void* n, void*, void*) { ++*static_cast<int*>(n); return 0; }, &statements);

    BareWrites bare(cliCopy);

    QList<double> layerRounds, bareRounds, ratios;
    int layerStatements = 0;
    for (int round = 0; round < rounds; ++round) {
        QList<double> layer, plain;
        for (int i = 0; i < posts; ++i) {
            ws->insert();
            ws->setValue(QStringLiteral("Workstation"), QStringLiteral("Bench PC %1-%2").arg(round).arg(i));
            ws->setValue(QStringLiteral("Vendor"), QStringLiteral("Maker"));
            ws->setValue(QStringLiteral("PlatformID"), 1);
            statements = 0;
            QElapsedTimer t;
            t.start();
            if (!ws->post())
                qFatal("post refused");
            layer << ms(t);
            layerStatements = statements;

            const QByteArray name = QStringLiteral("Bench PC %1-%2").arg(round).arg(i).toUtf8();
            QElapsedTimer b;
            b.start();
            postBare(bare, name);
            plain << ms(b);
        }
        layerRounds << median(layer);
        bareRounds << median(plain);
        ratios << median(layer) / median(plain);
    }
    QList<double> reread;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer r;
        r.start();
        ws->requery();
        reread << ms(r);
    }
    auto range = [](const QList<double>& v) {
        return QStringLiteral("median %1, %2-%3").arg(median(v), 0, 'f', 2).arg(*std::min_element(v.begin(), v.end()), 0, 'f', 2)
            .arg(*std::max_element(v.begin(), v.end()), 0, 'f', 2);
    };
    std::printf("post of one workstation with 8 link rows, %d rounds of %d posts (the medians of the rounds):\n", rounds, posts);
    std::printf("  through the layer:             %s ms (%d statements a post)\n", qPrintable(range(layerRounds)), layerStatements);
    std::printf("  SQLite, the same statements:   %s ms (%d statements a post)\n", qPrintable(range(bareRounds)),
                kPostStatements);
    std::printf("  layer / SQLite:                %s\n", qPrintable(range(ratios)));
    std::printf("  for comparison, reading all %d workstations again: %.2f ms\n", ws->recordCount(), median(reread));
    return 0;
}
