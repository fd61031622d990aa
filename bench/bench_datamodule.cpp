// The plan data module on a large plan database: 5,000 key staff, 500
// business functions in 40 categories, 2,000 workstations, 200 programs and
// their link rows. Measures creating the module (settings and connection),
// opening each page's datasets, and saving one new workstation with its link
// rows through the dataset layer, next to the sqlite3 command running the same
// write statements in one run.
//
//   bench_datamodule [posts]      (default 20 posts)

#include "LargePlan.h"
#include "data/DataSource.h"
#include "data/Dataset.h"
#include "data/SqlStatement.h"
#include "dialogs/MessageDialog.h"
#include "udCRIXData.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace crix;
using namespace crix::bench;

namespace {

// The statements one save of a new workstation runs: the record, then its
// link rows rewritten (5 business functions, 3 programs), in one transaction.
QStringList postStatements(int id)
{
    QStringList s;
    s << QStringLiteral("BEGIN IMMEDIATE;")
      << QStringLiteral("INSERT INTO Workstations (WorkstationID, Workstation, Vendor, PlatformID, CDROM, Network, Modem, WiFi, TimingID) "
                        "VALUES (%1, 'Bench PC %1', 'Maker', 1, 0, -1, 0, 0, 0);").arg(id)
      << QStringLiteral("DELETE FROM WorkstationBizFunction WHERE WorkstationBizFunction.WorkstationID=%1;").arg(id);
    for (int k = 0; k < 5; ++k)
        s << QStringLiteral("INSERT INTO WorkstationBizFunction (WorkstationID, BizFunctionID) VALUES (%1, %2);").arg(id).arg(k * 2 + 1);
    s << QStringLiteral("DELETE FROM WorkstationSoftware WHERE WorkstationSoftware.WorkstationID=%1;").arg(id);
    for (int k = 0; k < 3; ++k)
        s << QStringLiteral("INSERT INTO WorkstationSoftware (WorkstationID, SoftwareID) VALUES (%1, %2);").arg(id).arg(k + 1);
    s << QStringLiteral("COMMIT;");
    return s;
}

double runSqlite3(const QString& db, const QString& script)
{
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral("sqlite3"), {QStringLiteral("-bail"), db});
    if (!p.waitForStarted())
        qFatal("sqlite3 is not installed");
    p.write(script.toUtf8());
    p.closeWriteChannel();
    p.waitForFinished(-1);
    if (p.exitCode() != 0)
        qFatal("sqlite3: %s", p.readAllStandardError().constData());
    return ms(t);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int posts = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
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

    // One post of a new workstation with its link rows, through the layer.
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
    // Each post writes the record and its link rows in one transaction, then
    // finds the record's place in the page's order.
    QList<double> total;
    for (int i = 0; i < posts; ++i) {
        ws->insert();
        ws->setValue(QStringLiteral("Workstation"), QStringLiteral("Bench PC %1").arg(i));
        ws->setValue(QStringLiteral("Vendor"), QStringLiteral("Maker"));
        ws->setValue(QStringLiteral("PlatformID"), 1);
        QElapsedTimer t;
        t.start();
        if (!ws->post())
            qFatal("post refused");
        total << ms(t);
    }
    QList<double> reread;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer r;
        r.start();
        ws->requery();
        reread << ms(r);
    }
    std::printf("post of one workstation with 8 link rows (%d posts): median %.2f ms "
                "(for comparison, reading all %d rows again: %.2f ms)\n",
                posts, median(total), ws->recordCount(), median(reread));

    // The sqlite3 command running the same write statements in one run.
    QString script;
    for (int i = 0; i < posts; ++i)
        script += postStatements(100000 + i).join(QLatin1Char('\n')) + QLatin1Char('\n');
    QList<double> cliRuns, startRuns;
    for (int i = 0; i < 3; ++i) {
        QFile::remove(cliCopy + QStringLiteral(".run"));
        QFile::copy(cliCopy, cliCopy + QStringLiteral(".run"));
        startRuns << runSqlite3(cliCopy + QStringLiteral(".run"), QStringLiteral("SELECT 1;\n"));
        QFile::remove(cliCopy + QStringLiteral(".run"));
        QFile::copy(cliCopy, cliCopy + QStringLiteral(".run"));
        cliRuns << runSqlite3(cliCopy + QStringLiteral(".run"), script);
    }
    const double cliPer = (median(cliRuns) - median(startRuns)) / posts;
    std::printf("sqlite3 command, the same statements (%d posts in one run): %.2f ms per post "
                "(run %.1f ms less %.1f ms for starting sqlite3)\n",
                posts, cliPer, median(cliRuns), median(startRuns));
    std::printf("post through the layer / sqlite3: %.2fx\n", median(total) / cliPer);
    return 0;
}
