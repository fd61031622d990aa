// The summary of computers on a copy of the delivered plan database: the
// platform breakdown per critical function, the device totals, functions of
// the same name in two categories, link rows whose computer is gone, and the
// step buttons.
#include "AnalysisPlan.h"
#include "ComputerSummary.h"

#include <QtTest>

using analysis_test::Plan;

namespace {

// "Category(Devices: n)[function=detail|...]" per category.
QString shape(const SummaryGroup& group)
{
    QStringList out;
    for (const SummaryCategory& c : group.categories) {
        QStringList fs;
        for (const SummaryFunction& f : c.functions)
            fs << f.name + QLatin1Char('=') + f.detail;
        out << c.name + QLatin1Char('(') + c.detail() + QStringLiteral(")[") + fs.join(QLatin1Char('|')) + QLatin1Char(']');
    }
    return out.join(QLatin1Char(' '));
}

} // namespace

class TestComputerSummary : public QObject {
    Q_OBJECT
private slots:
    void groupsByFunction()
    {
        Plan plan;
        const int alpha = plan.insert(QStringLiteral("INSERT INTO Platforms (Platform) VALUES ('Alpha')"));
        const int beta = plan.insert(QStringLiteral("INSERT INTO Platforms (Platform) VALUES ('Beta')"));
        // Two functions named alike, the last of one category and the first of the next.
        const int payrollA = plan.function(plan.category(QStringLiteral("Aaa Accounts")), QStringLiteral("Payroll"));
        const int bbb = plan.category(QStringLiteral("Bbb Branch"));
        const int payrollB = plan.function(bbb, QStringLiteral("Payroll"));
        const int tills = plan.function(bbb, QStringLiteral("Tills"));
        plan.function(bbb, QStringLiteral("Archive"), false); // not critical: not listed
        auto station = [&](const QVariant& platform, const QList<int>& functions) {
            const int id = plan.insert(QStringLiteral("INSERT INTO Workstations (Workstation, PlatformID) VALUES ('pc', ?)"), {platform});
            for (int f : functions)
                plan.run(QStringLiteral("INSERT INTO WorkstationBizFunction (WorkstationID, BizFunctionID) VALUES (?, ?)"), {id, f});
        };
        station(beta, {payrollA});
        station(alpha, {payrollA});
        station(beta, {payrollA});
        station(alpha, {payrollB, tills}); // one machine, two functions of one category: counted twice
        station(QVariant(), {tills});
        // A link row whose workstation is gone (written while the file had no key checks).
        plan.run(QStringLiteral("PRAGMA foreign_keys = OFF"));
        plan.run(QStringLiteral("INSERT INTO WorkstationBizFunction (WorkstationID, BizFunctionID) VALUES (99999, ?)"), {payrollB});
        plan.run(QStringLiteral("PRAGMA foreign_keys = ON"));
        const int server = plan.insert(QStringLiteral("INSERT INTO LANServers (LanServer, PlatformID) VALUES ('srv', ?)"), {alpha});
        plan.run(QStringLiteral("INSERT INTO LANServerBizFunction (LANServerID, BizFunctionID) VALUES (?, ?)"), {server, tills});

        const QList<SummaryGroup> groups = LoadPCSummary(*plan.dm);
        QCOMPARE(groups.size(), 2);
        QCOMPARE(groups[0].name, QStringLiteral("Workstation Summary"));
        QCOMPARE(shape(groups[0]), QStringLiteral("Aaa Accounts(Devices: 3)[Payroll=Alpha: 1    Beta: 2    ] "
                                                  "Bbb Branch(Devices: 3)[Payroll=Alpha: 1    |Tills=(no platform): 1    Alpha: 1    ]"));
        QCOMPARE(groups[1].name, QStringLiteral("LAN Server Summary"));
        QCOMPARE(shape(groups[1]), QStringLiteral("Aaa Accounts(Devices: 0)[Payroll=Not assigned to a server   ] "
                                                  "Bbb Branch(Devices: 1)[Payroll=Not assigned to a server   |Tills=Alpha: 1    ]"));
        QVERIFY(!plan.dm->qryPCSummary1->isActive() && !plan.dm->qryPCSummary2->isActive());
    }

    void noCriticalFunction()
    {
        Plan plan;
        const QList<SummaryGroup> groups = LoadPCSummary(*plan.dm);
        QVERIFY(groups[0].categories.isEmpty() && groups[1].categories.isEmpty());
        QCOMPARE(BuildSummaryGroup({}, QStringLiteral("none")).size(), 0);
    }

    void stepButtons_data()
    {
        QTest::addColumn<int>("pos");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("enabled"); // first, back, next, last
        QTest::addColumn<QString>("moves");   // where First, Back, Next, Last go
        QTest::newRow("first") << 0 << 5 << "0011" << "0,0,1,4";
        QTest::newRow("middle") << 2 << 5 << "1111" << "0,1,3,4";
        QTest::newRow("last") << 4 << 5 << "1100" << "0,3,4,4";
        QTest::newRow("single line") << 0 << 1 << "0000" << "0,0,0,0";
        QTest::newRow("nothing selected") << -1 << 5 << "0000" << "0,-1,0,4";
    }
    void stepButtons()
    {
        QFETCH(int, pos);
        QFETCH(int, count);
        const StepButtons b = UpdateButtons25(pos, count);
        QString enabled;
        for (bool on : {b.first, b.back, b.next, b.last})
            enabled += on ? QLatin1Char('1') : QLatin1Char('0');
        QTEST(enabled, "enabled");
        QStringList moves;
        for (Step s : {Step::First, Step::Back, Step::Next, Step::Last})
            moves << QString::number(StepTo(s, pos, count));
        QTEST(moves.join(QLatin1Char(',')), "moves");
    }
};

QTEST_MAIN(TestComputerSummary)
#include "tst_computersummary.moc"
