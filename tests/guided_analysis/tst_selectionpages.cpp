// The key manager, incident management and criticality pages on a copy of
// the delivered plan database: what they load, the choosing rules, what a
// Save stores (by key, all or nothing) and what Undo brings back.
#include "AnalysisPlan.h"
#include "CriticalityAnalysis.h"
#include "KeyPersonnelPages.h"
#include "data/SqlStatement.h"

#include <QtTest>

using namespace crix;
using analysis_test::Plan;

namespace {

QString ceos(const Plan& plan)
{
    return plan.column(QStringLiteral("SELECT LastName FROM KeyStaff WHERE CEO <> 0 ORDER BY LastName"));
}

QString responsibilities(const Plan& plan)
{
    return plan.column(QStringLiteral("SELECT LastName || '=' || DRResponsibility FROM KeyStaff ORDER BY LastName"));
}

QString responsibilities(const IMPersonnelPage& page)
{
    QStringList out;
    for (const KeyPerson& p : page.people())
        out << p.name.section(QLatin1Char(','), 0, 0) + QLatin1Char('=') + QString::number(p.responsibility);
    return out.join(QLatin1Char(','));
}

} // namespace

class TestSelectionPages : public QObject {
    Q_OBJECT
private slots:
    // Choosing keeps exactly one chief executive, whoever was ticked before;
    // Save stores that by key, Undo brings back what is stored.
    void keyManagerChoosesOne()
    {
        Plan plan;
        plan.staff(QStringLiteral("Carter"), QStringLiteral("Ann"), -1);
        plan.staff(QStringLiteral("Adams"), QStringLiteral("Ben"));
        plan.staff(QStringLiteral("Baker"), QStringLiteral("Cy"), -1); // an old file with two
        plan.dm->openPage(9);
        KeyManagerPage page(plan.dm.get());
        page.load();
        QCOMPARE(page.people().size(), 3);
        QCOMPARE(page.people()[0].name, QStringLiteral("Adams, Ben "));
        QCOMPARE(page.chosen(), 1);
        QVERIFY(!page.editMode());

        QVERIFY(!page.choose(-1)); // the root
        QVERIFY(!page.editMode());
        QVERIFY(page.choose(0));
        QVERIFY(page.choose(0)); // the ticked one again keeps the tick
        QCOMPARE(page.chosen(), 0);
        QCOMPARE(std::count_if(page.people().begin(), page.people().end(), [](const KeyPerson& p) { return p.ceo; }), 1);
        QVERIFY(page.editMode());
        QVERIFY(!page.state().editEnabled && page.state().undoSaveEnabled);

        QVERIFY(page.save());
        QCOMPARE(ceos(plan), QStringLiteral("Adams"));
        QCOMPARE(plan.messages().last(), QStringLiteral("The selection of the organization's top executive has been saved and updated."));
        QVERIFY(!page.editMode() && page.state().editEnabled);

        page.choose(2);
        page.undo();
        QCOMPARE(page.chosen(), 0);
        QCOMPARE(ceos(plan), QStringLiteral("Adams"));
        QVERIFY(!page.editMode());
        QCOMPARE(plan.messages().last(), QStringLiteral("Changes to the selection of the organization's top executive have been cancelled."));
    }

    // The responsibility rules: one primary person at most, any number of
    // supporters, neither role taken from a person who holds the other.
    void responsibilitiesFollowTheRules()
    {
        Plan plan;
        plan.staff(QStringLiteral("Adams"), QStringLiteral("Ben"), 0, 1);
        plan.staff(QStringLiteral("Baker"), QStringLiteral("Cy"), 0, 2);
        plan.staff(QStringLiteral("Clark"), QStringLiteral("Di"), 0, 7); // no such role: none
        plan.dm->openPage(10);
        IMPersonnelPage page(plan.dm.get());
        QList<int> tabs;
        page.setTabListener([&](int tab) { tabs << tab; });
        page.load();
        QCOMPARE(responsibilities(page), QStringLiteral("Adams=1,Baker=2,Clark=0"));

        QVERIFY(!page.togglePrimary(1)); // a supporter
        QVERIFY(!page.toggleSupport(0)); // the primary person
        QVERIFY(!page.togglePrimary(3));
        QVERIFY(!page.editMode());

        QVERIFY(page.togglePrimary(2)); // a second primary person replaces the first
        QCOMPARE(responsibilities(page), QStringLiteral("Adams=0,Baker=2,Clark=1"));
        QCOMPARE(page.state().label, QStringLiteral("Primary Responsibility Set"));
        QVERIFY(page.editMode());
        QVERIFY(page.toggleSupport(0));
        QCOMPARE(page.state().label, QStringLiteral("Support Responsibility Set"));
        QVERIFY(page.togglePrimary(2));
        QCOMPARE(page.state().label, QString());
        QCOMPARE(responsibilities(page), QStringLiteral("Adams=2,Baker=2,Clark=0"));

        // No primary person: refused, the Primary tab shown, nothing stored.
        QVERIFY(!page.save());
        QCOMPARE(plan.dialogs.shown().last().helpContext, 109);
        QCOMPARE(plan.dialogs.shown().last().type, MsgType::Warning);
        QCOMPARE(tabs, (QList<int>{IMPersonnelPage::PrimaryTab}));
        QCOMPARE(responsibilities(plan), QStringLiteral("Adams=1,Baker=2,Clark=7"));
        QVERIFY(page.editMode());

        // No supporter: No shows the Secondary tab and stores nothing, Yes saves.
        page.toggleSupport(0);
        page.toggleSupport(1);
        page.togglePrimary(1);
        QCOMPARE(responsibilities(page), QStringLiteral("Adams=0,Baker=1,Clark=0"));
        plan.dialogs.answer(MsgResult::No);
        QVERIFY(!page.save());
        QCOMPARE(plan.messages().last(), QStringLiteral("Are you sure that you do not want to assign any support people?"));
        QCOMPARE(tabs.last(), int(IMPersonnelPage::SecondaryTab));
        QCOMPARE(responsibilities(plan), QStringLiteral("Adams=1,Baker=2,Clark=7"));
        plan.dialogs.answer(MsgResult::Yes);
        QVERIFY(page.save());
        QCOMPARE(responsibilities(plan), QStringLiteral("Adams=0,Baker=1,Clark=0"));
        QCOMPARE(plan.messages().last(), QStringLiteral("The selection of incident management responsibilities has been saved and updated."));
        QVERIFY(!page.editMode());

        // Reloaded, the page shows what is stored; Undo brings it back.
        page.toggleSupport(2);
        page.undo();
        QCOMPARE(responsibilities(page), QStringLiteral("Adams=0,Baker=1,Clark=0"));
        QCOMPARE(plan.messages().last(), QStringLiteral("Changes to the incident management responsibilities have been cancelled."));
    }

    // A save that fails part-way stores nothing, says so, and keeps the
    // page in edit with the user's choices; saving again then works.
    void failedSavesTakeEverythingBack()
    {
        Plan plan;
        plan.staff(QStringLiteral("Adams"), QStringLiteral("Ben"), -1, 1);
        const int baker = plan.staff(QStringLiteral("Baker"), QStringLiteral("Cy"), 0, 2);
        plan.dm->openPage(9);
        plan.dm->openPage(10);
        KeyManagerPage manager(plan.dm.get());
        IMPersonnelPage people(plan.dm.get());
        manager.load();
        people.load();
        manager.choose(1);
        people.toggleSupport(1);
        people.togglePrimary(1);
        people.toggleSupport(0);
        QCOMPARE(responsibilities(people), QStringLiteral("Adams=2,Baker=1"));

        // Adams is written first, then Baker fails.
        plan.failOn(QStringLiteral("UPDATE"), QStringLiteral("KeyStaff"), QStringLiteral("NEW.KeyStaffID = %1").arg(baker));
        QVERIFY(!manager.save());
        QVERIFY(plan.messages().last().startsWith(QStringLiteral("Saving KeyStaff: disk full")));
        QCOMPARE(plan.dialogs.shown().last().type, MsgType::Error);
        QVERIFY(!people.save());
        QCOMPARE(ceos(plan), QStringLiteral("Adams"));
        QCOMPARE(responsibilities(plan), QStringLiteral("Adams=1,Baker=2"));
        QVERIFY(manager.editMode() && people.editMode());
        QCOMPARE(manager.chosen(), 1);
        QCOMPARE(responsibilities(people), QStringLiteral("Adams=2,Baker=1"));
        QVERIFY(!Transaction::active(TCRIXDataModule::connectionName()));

        plan.healed();
        QVERIFY(manager.save());
        QVERIFY(people.save());
        QCOMPARE(ceos(plan), QStringLiteral("Baker"));
        QCOMPARE(responsibilities(plan), QStringLiteral("Adams=2,Baker=1"));
    }

    // The ranking a function shows for its stored survival time and impact.
    void rankingOfStoredValues_data()
    {
        QTest::addColumn<int>("timing");
        QTest::addColumn<int>("impact");
        QTest::addColumn<QString>("ranking");
        QTest::addColumn<int>("timingPosition");
        QTest::newRow("1 Day, impact 5") << 3 << 5 << "120" << 2;
        QTest::newRow("More than 7 Days, impact 9") << 7 << 9 << "1728" << 6;
        QTest::newRow("Less than 1 hour, impact 1") << 1 << 1 << "1" << 0;
        QTest::newRow("not critical") << 10000 << 10000 << "Not Yet Assigned" << -1;
        QTest::newRow("impact not chosen") << 3 << 0 << "Not Yet Assigned" << 2;
        QTest::newRow("survival time not chosen") << 0 << 5 << "Not Yet Assigned" << -1;
        QTest::newRow("negative keys") << -3 << -5 << "Not Yet Assigned" << -1;
    }
    void rankingOfStoredValues()
    {
        QFETCH(int, timing);
        QFETCH(int, impact);
        Plan plan;
        plan.function(plan.category(QStringLiteral("Accounts")), QStringLiteral("Payroll"), true, timing, impact);
        plan.dm->openPage(16);
        CriticalityPage page(plan.dm.get());
        page.load();
        QCOMPARE(page.functions().size(), 1);
        page.select(0);
        QTEST(page.rankingLabel(), "ranking");
        QTEST(page.timingPosition(), "timingPosition");
        QVERIFY(!page.editMode()); // selecting is not editing
    }

    // A choice stores the chosen row's key, even where the keys are not
    // 1, 2, 3 ...; keys no row has show as no choice.
    void choicesStoreTheRowsKeys()
    {
        Plan plan;
        plan.run(QStringLiteral("DELETE FROM Impact"));
        plan.run(QStringLiteral("INSERT INTO Impact (ImpactID, Impact) VALUES (2, 'Minor'), (3, 'Low'), (5, 'Significant'), (8, 'Severe')"));
        plan.run(QStringLiteral("DELETE FROM Timings WHERE TimingID = 4")); // "2 Days" gone
        const int accounts = plan.category(QStringLiteral("Accounts"));
        const int payroll = plan.function(accounts, QStringLiteral("Payroll"), true, 10000, 10000);
        const int ledger = plan.function(accounts, QStringLiteral("Ledger"), true, 4, 4);
        plan.function(accounts, QStringLiteral("Archive"), false, 3, 5); // not critical: not listed
        plan.dm->openPage(16);
        CriticalityPage page(plan.dm.get());
        page.load();
        QCOMPARE(page.impacts().size(), 4);
        QCOMPARE(page.functions().size(), 2);
        QCOMPARE(page.functions()[0].name, QStringLiteral("Ledger"));

        page.select(0); // keys without a row
        QCOMPARE(page.timingPosition(), -1);
        QCOMPARE(page.impactPosition(), -1);
        QCOMPARE(page.rankingLabel(), QStringLiteral("Not Yet Assigned"));

        QVERIFY(!page.chooseTiming(-1)); // no choice keeps the stored key
        QCOMPARE(page.functions()[0].timingID, 4);
        QVERIFY(!page.editMode());

        page.select(1);
        QVERIFY(page.chooseTiming(2)); // "1 Day", key 3
        QCOMPARE(page.rankingLabel(), QStringLiteral("Not Yet Assigned"));
        QVERIFY(page.editMode());
        QVERIFY(page.chooseImpact(2)); // key 5, not 3
        QCOMPARE(page.impactPosition(), 2);
        QCOMPARE(page.rankingLabel(), QStringLiteral("120"));
        page.select(-1);
        QCOMPARE(page.timingPosition(), -1);
        QCOMPARE(page.rankingLabel(), QString());
        QVERIFY(!page.chooseImpact(1)); // no function selected
        page.select(1);

        QVERIFY(page.save());
        QCOMPARE(plan.column(QStringLiteral("SELECT TimingID || '/' || ImpactID FROM BizFunctions WHERE BizFunctionID IN (?, ?) ORDER BY BizFunctionID"),
                             {payroll, ledger}),
                 QStringLiteral("3/5,4/4"));
        QCOMPARE(plan.messages().last(), QStringLiteral("The Business Function Impact Analysis has been saved and updated."));
        QVERIFY(!page.editMode());
        QCOMPARE(page.selected(), 1); // read back, still on Payroll
        QCOMPARE(page.rankingLabel(), QStringLiteral("120"));

        page.chooseImpact(3);
        page.undo();
        QCOMPARE(page.functions()[1].impactID, 5);
        QCOMPARE(plan.messages().last(), QStringLiteral("Changes to the Business Function Impact Analysis have been cancelled."));

        // A failing save keeps the choices and the edit state.
        page.select(0);
        page.chooseTiming(0);
        page.select(1);
        page.chooseTiming(6);
        plan.failOn(QStringLiteral("UPDATE"), QStringLiteral("BizFunctions"), QStringLiteral("NEW.BizFunctionID = %1").arg(payroll));
        QVERIFY(!page.save());
        QVERIFY(page.editMode());
        QCOMPARE(page.functions()[0].timingID, 1);
        QCOMPARE(plan.column(QStringLiteral("SELECT TimingID FROM BizFunctions WHERE BizFunctionID IN (?, ?) ORDER BY BizFunctionID"), {payroll, ledger}),
                 QStringLiteral("3,4"));
    }

    // The record label counts the functions of the categories before.
    void recordLabelCountsAcrossCategories()
    {
        Plan plan;
        const int a = plan.category(QStringLiteral("Accounts"));
        const int b = plan.category(QStringLiteral("Buildings"));
        for (const char* name : {"Ledger", "Payroll", "Invoices", "Budget"})
            plan.function(a, QLatin1String(name));
        plan.function(b, QStringLiteral("Alarms"));
        plan.function(b, QStringLiteral("Keys"));
        plan.dm->openPage(16);
        CriticalityPage page(plan.dm.get());
        page.load();
        QCOMPARE(page.state().label, QString());
        page.select(4);
        QCOMPARE(page.functions()[4].name, QStringLiteral("Alarms"));
        QCOMPARE(page.state().label, QStringLiteral("Record 5 of 6"));
        page.select(-1);
        QCOMPARE(page.state().label, QString());
    }

    // Without a critical function there is nothing to choose.
    void noCriticalFunction()
    {
        Plan plan;
        plan.dm->openPage(16);
        CriticalityPage page(plan.dm.get());
        page.load();
        QVERIFY(page.functions().isEmpty());
        QCOMPARE(page.timings().size(), 7);
        page.select(0);
        QCOMPARE(page.selected(), -1);
        QVERIFY(!page.chooseTiming(0));
        QCOMPARE(page.recordLabel(), QString());
        QVERIFY(!page.state().editEnabled);
    }
};

QTEST_MAIN(TestSelectionPages)
#include "tst_selectionpages.moc"
