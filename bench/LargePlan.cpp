#include "LargePlan.h"

#include "core/MessageDlg.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cstdio>

namespace crix::bench {

double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}

double ms(const QElapsedTimer& t)
{
    return double(t.nsecsElapsed()) / 1e6;
}

static void exec(QSqlQuery& q)
{
    if (!q.exec())
        qFatal("%s: %s", qPrintable(q.lastQuery()), qPrintable(q.lastError().text()));
}

// Fills a copy of the delivered database with a large organisation.
void generateLargePlan(const QString& path)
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

void copyDeliveredDatabase(const QString& path)
{
    const QString delivered = QStringLiteral(CRIX_SHARE_DIR) + QStringLiteral("/database/crix2.mdb");
    if (!QFile::copy(delivered, path))
        qFatal("%s is missing: build the target crix_database first", qPrintable(delivered));
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

LargePlanInstall::LargePlanInstall()
{
    setMessageHandler([](const MessageRecord& r) {
        std::fprintf(stderr, "dialog: %s\n", qPrintable(r.text));
        return MsgResult::OK;
    });
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.path() + QStringLiteral("/config"));
    QDir().mkpath(m_dir.path() + QStringLiteral("/data"));
    copyDeliveredDatabase(databasePath());
    QElapsedTimer gen;
    gen.start();
    generateLargePlan(databasePath());
    std::printf("generated the large plan database in %.0f ms (%lld bytes)\n", ms(gen), QFileInfo(databasePath()).size());
    QSettings s(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Harbex"), QStringLiteral("CRIX"));
    s.setValue(QStringLiteral("DatabaseLocation"), m_dir.path() + QStringLiteral("/data/"));
    s.setValue(QStringLiteral("DVCountry"), 1);
}

QString LargePlanInstall::databasePath() const
{
    return m_dir.path() + QStringLiteral("/data/crix2.mdb");
}

} // namespace crix::bench
