// The plan data module on a large plan database: 5,000 key staff, 500
// business functions in 40 categories, 2,000 workstations, 200 programs and
// their link rows. Measures creating the module (settings and connection),
// opening each page's datasets, and saving one new workstation with its link
// rows through the dataset layer, next to the sqlite3 command running the same
// write statements in one run.
//
//   bench_datamodule [posts]      (default 20 posts)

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

namespace {

class Host : public ICRIXDataModuleHost {
public:
    bool autoEdit() const override { return true; }
    void setOtherIndustryVisible(bool) override {}
};

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

void exec(QSqlQuery& q)
{
    if (!q.exec())
        qFatal("%s: %s", qPrintable(q.lastQuery()), qPrintable(q.lastError().text()));
}

// Fills a copy of the delivered database with a large organisation.
void generate(const QString& path)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("gen"));
        db.setDatabaseName(path);
        if (!db.open())
            qFatal("cannot open %s", qPrintable(path));
        QSqlQuery q(db);
        q.exec(QStringLiteral("BEGIN"));
        q.exec(QStringLiteral("DELETE FROM BizFunctions"));
        q.exec(QStringLiteral("DELETE FROM FunctionCats"));
        QSqlQuery cat(db), fn(db), staff(db), link(db), sw(db), ws(db), wsl(db), wss(db);
        cat.prepare(QStringLiteral("INSERT INTO FunctionCats (FunctionCatID, FunctionCat) VALUES (?, ?)"));
        fn.prepare(QStringLiteral("INSERT INTO BizFunctions (BizFunctionID, FunctionCatID, BizFunction, Critical, TimingID, ImpactID) VALUES (?, ?, ?, ?, ?, ?)"));
        for (int c = 1; c <= 40; ++c) {
            cat.addBindValue(c);
            cat.addBindValue(QStringLiteral("Category %1").arg(c, 2, 10, QLatin1Char('0')));
            exec(cat);
        }
        for (int f = 1; f <= 500; ++f) {
            fn.addBindValue(f);
            fn.addBindValue((f - 1) % 40 + 1);
            fn.addBindValue(QStringLiteral("Business function %1").arg(f, 3, 10, QLatin1Char('0')));
            fn.addBindValue(f % 2 ? -1 : 0);
            fn.addBindValue(f % 7 + 1);
            fn.addBindValue(f % 5 + 1);
            exec(fn);
        }
        staff.prepare(QStringLiteral("INSERT INTO KeyStaff (KeyStaffID, LastName, FirstName, Initials, Title, Email1, BizTel1, City, CountryID, Notes) "
                                     "VALUES (?, ?, ?, ?, 'Office manager', ?, '+353 1 555 0100', 'Dublin', 1, ?)"));
        link.prepare(QStringLiteral("INSERT INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) VALUES (?, ?)"));
        for (int s = 1; s <= 5000; ++s) {
            staff.addBindValue(s);
            staff.addBindValue(QStringLiteral("Surname%1").arg(s * 7919 % 5000, 4, 10, QLatin1Char('0')));
            staff.addBindValue(QStringLiteral("First%1").arg(s % 300));
            staff.addBindValue(s % 3 ? QVariant(QStringLiteral("J")) : QVariant());
            staff.addBindValue(QStringLiteral("staff%1@example.org").arg(s));
            staff.addBindValue(QStringLiteral("{\\rtf1\\ansi\\deff0 Responsible for the morning shift.\\par}"));
            exec(staff);
            for (int k = 0; k < 3; ++k) {
                link.addBindValue(s);
                link.addBindValue((s * 13 + k * 101) % 500 + 1);
                exec(link);
            }
        }
        sw.prepare(QStringLiteral("INSERT INTO Software (SoftwareID, Software, Vendor, Version) VALUES (?, ?, ?, ?)"));
        for (int s = 1; s <= 200; ++s) {
            sw.addBindValue(s);
            sw.addBindValue(QStringLiteral("Program %1").arg(s));
            sw.addBindValue(QStringLiteral("Vendor %1").arg(s % 30));
            sw.addBindValue(QStringLiteral("%1.0").arg(s % 9));
            exec(sw);
        }
        q.exec(QStringLiteral("SELECT MIN(PlarformID), COUNT(*) FROM Platforms"));
        q.next();
        const int firstPlatform = q.value(0).toInt();
        const int platforms = std::max(1, q.value(1).toInt());
        ws.prepare(QStringLiteral("INSERT INTO Workstations (WorkstationID, Workstation, Vendor, CPU, RAM, HD, OS, PlatformID, Network) "
                                  "VALUES (?, ?, 'Maker', '4 cores', '16 GB', '512 GB', 'Linux', ?, -1)"));
        wsl.prepare(QStringLiteral("INSERT INTO WorkstationBizFunction (WorkstationID, BizFunctionID) VALUES (?, ?)"));
        wss.prepare(QStringLiteral("INSERT INTO WorkstationSoftware (WorkstationID, SoftwareID) VALUES (?, ?)"));
        for (int w = 1; w <= 2000; ++w) {
            ws.addBindValue(w);
            ws.addBindValue(QStringLiteral("PC-%1").arg(w, 4, 10, QLatin1Char('0')));
            ws.addBindValue(firstPlatform + w % platforms);
            exec(ws);
            for (int k = 0; k < 5; ++k) {
                wsl.addBindValue(w);
                wsl.addBindValue((w * 2 + k * 2) % 500 + 1); // odd keys are the critical functions
                exec(wsl);
            }
            for (int k = 0; k < 3; ++k) {
                wss.addBindValue(w);
                wss.addBindValue((w + k * 50) % 200 + 1);
                exec(wss);
            }
        }
        if (!q.exec(QStringLiteral("COMMIT")))
            qFatal("commit: %s", qPrintable(q.lastError().text()));
        q.exec(QStringLiteral("ANALYZE"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("gen"));
}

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
    setMessageHandler([](const MessageRecord& r) {
        std::fprintf(stderr, "dialog: %s\n", qPrintable(r.text));
        return MsgResult::OK;
    });

    QTemporaryDir dir;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir.path() + QStringLiteral("/config"));
    const QString data = dir.path() + QStringLiteral("/data/");
    QDir().mkpath(data);
    const QString delivered = QStringLiteral(CRIX_SHARE_DIR) + QStringLiteral("/database/crix2.mdb");
    const QString big = data + QStringLiteral("crix2.mdb");
    if (!QFile::copy(delivered, big))
        qFatal("%s is missing: build the target crix_database first", qPrintable(delivered));
    QFile::setPermissions(big, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QElapsedTimer gen;
    gen.start();
    generate(big);
    std::printf("generated the large plan database in %.0f ms (%lld bytes)\n", ms(gen), QFileInfo(big).size());
    const QString cliCopy = dir.path() + QStringLiteral("/cli.mdb");
    QFile::copy(big, cliCopy);
    {
        QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Harbex"), QStringLiteral("CRIX"));
        s.setValue(QStringLiteral("DatabaseLocation"), data);
        s.setValue(QStringLiteral("DVCountry"), 1);
        s.setValue(QStringLiteral("MainTel5"), QStringLiteral("+353 1 555 0100"));
    }

    Host host;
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
