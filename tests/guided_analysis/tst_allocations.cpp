// The allocation trees of the record pages on a copy of the delivered plan
// database: what the loaders show for a record, what a Save stores as link
// rows (by key, inside the record's transaction), and what old or damaged
// data does to either.
#include "AllocationLoader.h"
#include "AllocationTrees.h"
#include "CheckTree.h"
#include "CheckTreeActions.h"
#include "CheckTreePair.h"
#include "LinkSaver.h"
#include "PageAllocations.h"
#include "PlanFixture.h"
#include "TestSupport.h"
#include "data/SqlStatement.h"
#include "help/Help.h"
#include "udCRIXData.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace crix;
using namespace uCommon2;

namespace {

// The delivered database with helpers for link rows and key staff.
struct Plan : test::PlanCopy {
    // The items linked to an owner, in key order.
    QList<int> links(const QString& table, const QString& ownerColumn, int owner, const QString& itemColumn) const
    {
        QSqlQuery q = run(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY 1").arg(itemColumn, table, ownerColumn), {owner});
        QList<int> out;
        while (q.next())
            out << q.value(0).toInt();
        return out;
    }
    int staff(const QVariant& last, const QVariant& first, const QVariant& initials = QVariant()) const
    {
        return insert(QStringLiteral("INSERT INTO KeyStaff (LastName, FirstName, Initials) VALUES (?, ?, ?)"), {last, first, initials});
    }
    void markCritical(const QList<int>& functions) const
    {
        for (int f : functions)
            run(QStringLiteral("UPDATE BizFunctions SET Critical = -1 WHERE BizFunctionID = ?"), {f});
    }
};

// A page's panel holding its tree pairs, and the page's allocations on it.
struct Page {
    Page(Plan& plan, int number) : number(number)
    {
        for (const AllocationTreeDef* def : allocationTreesOfPage(number))
            makeAllocationTreePair(*def, &panel);
        plan.dm->openPage(number);
        allocations = std::make_unique<PageAllocations>(number, plan.dm.get(), &panel);
    }
    CheckTree* tree(const char* name) const { return panel.findChild<CheckTree*>(QLatin1String(name)); }
    // Shows the page's pairs one under the other and writes a picture of them.
    void screenshot(const QString& name)
    {
        auto* layout = new QVBoxLayout(&panel);
        for (CheckTreePair* pair : panel.findChildren<CheckTreePair*>())
            layout->addWidget(pair);
        panel.resize(720, 300 * int(panel.findChildren<CheckTreePair*>().size()));
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QDir().mkpath(QStringLiteral(CRIX_BINARY_DIR "/screenshots"));
        QVERIFY(panel.grab().save(QStringLiteral(CRIX_BINARY_DIR "/screenshots/") + name + QStringLiteral(".png")));
    }

    int number;
    QWidget panel;
    std::unique_ptr<PageAllocations> allocations;
};

CheckNode* nodeWithId(const CheckTree* tree, int level, int id)
{
    for (CheckNode* n : tree->nodes())
        if (n->level() == level && n->rec().ID == id)
            return n;
    return nullptr;
}

QList<int> tickedIds(const CheckTree* tree, int level)
{
    QList<int> out;
    for (const CheckNode* n : tree->checkedNodes(level))
        out << n->rec().ID;
    std::sort(out.begin(), out.end());
    return out;
}

// "Root{Cat{Item*,Item}}": a tree's texts, ticked items starred.
QString shape(const CheckTree* tree)
{
    std::function<QString(const CheckNode*)> one = [&](const CheckNode* n) {
        QString s = n->text() + (n->isChecked() && n->childCount() == 0 && n->level() > 0 ? QStringLiteral("*") : QString());
        if (n->childCount() > 0) {
            QStringList kids;
            for (int i = 0; i < n->childCount(); ++i)
                kids << one(n->childNode(i));
            s += QLatin1Char('{') + kids.join(QLatin1Char(',')) + QLatin1Char('}');
        }
        return s;
    };
    return tree->root() ? one(tree->root()) : QString();
}

} // namespace

class TestAllocations : public QObject {
    Q_OBJECT
private slots:
    // Page 8: a Save stores exactly the ticked functions as the staff
    // member's links, never a category, and makes them critical; an untick
    // removes the link but leaves the function critical.
    void savesExactlyTheTicks()
    {
        Plan plan;
        const int member = plan.staff(QStringLiteral("Byrne"), QStringLiteral("Aoife"), QStringLiteral("M"));
        plan.run(QStringLiteral("INSERT INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) VALUES (?, 1), (?, 2)"), {member, member});
        plan.markCritical({1});
        Page page(plan, 8);
        CheckTree* sel = page.tree("tvBizFunctions8a");
        CheckTree* sum = page.tree("tvBizFunctions8b");
        page.allocations->load();
        QCOMPARE(tickedIds(sel, 2), (QList<int>{1, 2}));
        QCOMPARE(sum->root()->text(), QStringLiteral("Supported Business Functions "));
        QCOMPARE(sum->root()->childNode(0)->text(), QStringLiteral("Administration"));
        QCOMPARE(sum->root()->childNode(0)->childCount(), 2);
        QCOMPARE(sel->root()->childCount(), 10); // page 8 lists every function, critical or not
        QCOMPARE(sel->root()->childNode(0)->checkState(), cbGrayed);

        // Untick 1, tick 6, and the whole of "Facilities" by Shift-click.
        sel->hitNode(nodeWithId(sel, 2, 1), Qt::NoModifier);
        QCOMPARE(plan.dm->tblKeyStaff8->state(), DatasetState::Edit); // the tick put the record into edit
        sel->hitNode(nodeWithId(sel, 2, 6), Qt::NoModifier);
        CheckNode* facilities = sel->root()->childNode(2);
        QCOMPARE(facilities->text(), QStringLiteral("Facilities"));
        sel->hitNode(facilities, Qt::ShiftModifier);
        QVERIFY(plan.dm->tblKeyStaff8->post());
        page.screenshot(QStringLiteral("allocations_page8"));

        QCOMPARE(plan.links(QStringLiteral("KeyStaffBizFunction"), QStringLiteral("KeyStaffID"), member, QStringLiteral("BizFunctionID")),
                 (QList<int>{2, 6, 11, 12, 13, 14}));
        QCOMPARE(plan.scalar(QStringLiteral("SELECT COUNT(*) FROM KeyStaffBizFunction")).toInt(), 6);
        QCOMPARE(plan.scalar(QStringLiteral("SELECT group_concat(BizFunctionID) FROM (SELECT BizFunctionID FROM BizFunctions WHERE Critical = -1 ORDER BY BizFunctionID)")).toString(),
                 QStringLiteral("1,2,6,11,12,13,14"));
        QCOMPARE(page.allocations->lastSave().size(), 1);
        QVERIFY(page.allocations->lastSave().first().saved);
        QCOMPARE(page.allocations->lastSave().first().result.written, 6);
        QVERIFY(page.allocations->lastSaveFailure().isEmpty());

        // Nothing ticked: every link of the record goes.
        page.allocations->load();
        for (CheckNode* n : sel->checkedNodes(2))
            sel->hitNode(n, Qt::NoModifier);
        QVERIFY(plan.dm->tblKeyStaff8->post());
        QVERIFY(plan.links(QStringLiteral("KeyStaffBizFunction"), QStringLiteral("KeyStaffID"), member, QStringLiteral("BizFunctionID")).isEmpty());
        QCOMPARE(plan.scalar(QStringLiteral("SELECT Critical FROM BizFunctions WHERE BizFunctionID = 6")).toInt(), -1);
    }

    // A new record: nothing is ticked, the summary holds its root alone, and
    // the links of the first Save carry the record's fresh key.
    void newRecordGetsItsKey()
    {
        Plan plan;
        const int a = plan.staff(QStringLiteral("Walsh"), QStringLiteral("Tom"));
        const int b = plan.staff(QStringLiteral("Ahern"), QStringLiteral("Niamh"));
        const int older = plan.insert(QStringLiteral("INSERT INTO EServices (EService) VALUES ('Fire brigade')"));
        plan.run(QStringLiteral("INSERT INTO EServiceKeyStaff (EServiceID, KeyStaffID) VALUES (?, ?)"), {older, a});
        Page page(plan, 12);
        CheckTree* sel = page.tree("tvKeyStaff12a");
        page.allocations->load();
        QCOMPARE(shape(sel), QStringLiteral("Key Staff{Ahern, Niamh ,Walsh, Tom *}"));

        Dataset* services = plan.dm->tblEServices12;
        QVERIFY(services->insert());
        services->setValue(QStringLiteral("EService"), QStringLiteral("Ambulance"));
        page.allocations->load();
        QVERIFY(sel->checkedNodes(1).isEmpty());
        QCOMPARE(shape(page.tree("tvKeyStaff12b")), QStringLiteral("Selected Key Staff"));
        sel->hitNode(nodeWithId(sel, 1, a), Qt::NoModifier);
        sel->hitNode(nodeWithId(sel, 1, b), Qt::NoModifier);
        QCOMPARE(shape(page.tree("tvKeyStaff12b")), QStringLiteral("Selected Key Staff{Key Staff{Ahern, Niamh *,Walsh, Tom *}}"));
        QVERIFY(services->post());
        const int fresh = services->keyValue().toInt();
        QVERIFY(fresh != older);
        QCOMPARE(plan.links(QStringLiteral("EServiceKeyStaff"), QStringLiteral("EServiceID"), fresh, QStringLiteral("KeyStaffID")),
                 (QList<int>{a, b}));
        QCOMPARE(plan.links(QStringLiteral("EServiceKeyStaff"), QStringLiteral("EServiceID"), older, QStringLiteral("KeyStaffID")), (QList<int>{a}));
    }

    // Page 29: ticked computers go to the link table of their group; the
    // record's earlier rows in both tables are gone.
    void backupSplitsServersAndWorkstations()
    {
        Plan plan;
        const int platform = plan.scalar(QStringLiteral("SELECT MIN(PlarformID) FROM Platforms")).toInt();
        const int type = plan.scalar(QStringLiteral("SELECT MIN(ServerTypeID) FROM ServerTypes")).toInt();
        QList<int> servers, stations;
        for (const char* name : {"File server", "Mail server", "Web server"})
            servers << plan.insert(QStringLiteral("INSERT INTO LANServers (LanServer, ServerTypeID, PlatformID) VALUES (?, ?, ?)"),
                                   {QString::fromLatin1(name), type, platform});
        for (const char* name : {"Accounts PC", "Reception PC"})
            stations << plan.insert(QStringLiteral("INSERT INTO Workstations (Workstation, PlatformID) VALUES (?, ?)"),
                                    {QString::fromLatin1(name), platform});
        const int backup = plan.insert(QStringLiteral("INSERT INTO Backups (Backup) VALUES ('Nightly')"));
        plan.run(QStringLiteral("INSERT INTO BackupLANServer (BackupID, LANServerID) VALUES (?, ?)"), {backup, servers[2]});
        plan.run(QStringLiteral("INSERT INTO BackupWorkstation (BackupID, WorkstationID) VALUES (?, ?), (?, ?)"),
                 {backup, stations[0], backup, stations[1]});

        Page page(plan, 29);
        CheckTree* sel = page.tree("tvComputers29a");
        page.allocations->load();
        QCOMPARE(shape(sel), QStringLiteral("Servers & Workstations{Servers{File server,Mail server,Web server*},"
                                            "Workstations{Accounts PC*,Reception PC*}}"));
        QCOMPARE(sel->root()->childNode(0)->checkState(), cbGrayed);
        QCOMPARE(sel->root()->childNode(1)->checkState(), cbChecked);

        // Servers and workstations have keys of their own: find each in its group.
        auto computer = [&](int group, int id) {
            CheckNode* g = sel->root()->childNode(group);
            for (int i = 0; i < g->childCount(); ++i)
                if (g->childNode(i)->rec().ID == id)
                    return g->childNode(i);
            return static_cast<CheckNode*>(nullptr);
        };
        sel->hitNode(computer(0, servers[0]), Qt::NoModifier);
        sel->hitNode(computer(0, servers[1]), Qt::NoModifier);
        sel->hitNode(computer(0, servers[2]), Qt::NoModifier);
        sel->hitNode(computer(1, stations[0]), Qt::NoModifier);
        // Ticking single computers leaves the group boxes as loaded.
        QCOMPARE(sel->root()->childNode(0)->checkState(), cbGrayed);
        QVERIFY(plan.dm->tblBackups29->post());
        page.screenshot(QStringLiteral("allocations_page29"));
        QCOMPARE(plan.links(QStringLiteral("BackupLANServer"), QStringLiteral("BackupID"), backup, QStringLiteral("LANServerID")),
                 (QList<int>{servers[0], servers[1]}));
        QCOMPARE(plan.links(QStringLiteral("BackupWorkstation"), QStringLiteral("BackupID"), backup, QStringLiteral("WorkstationID")),
                 (QList<int>{stations[1]}));
    }

    // Servers and workstations are numbered each in their own table, so the
    // last server and the first workstation may share a key: both are shown,
    // and the one ticked is the one linked.
    void computersThatShareKeys_data()
    {
        QTest::addColumn<QStringList>("servers");
        QTest::addColumn<QStringList>("stations");
        QTest::addColumn<QString>("shape");
        QTest::newRow("one server, workstation 1 after it")
            << QStringList{"Server"} << QStringList{"Reception PC 1", "Reception PC 2", "Surgery PC"}
            << "Servers & Workstations{Servers{Server},Workstations{Reception PC 1*,Reception PC 2,Surgery PC}}";
        QTest::newRow("two servers, workstation 2 sorted first")
            << QStringList{"Alpha", "Beta"} << QStringList{"Zulu PC", "Bravo PC"}
            << "Servers & Workstations{Servers{Alpha,Beta},Workstations{Bravo PC,Zulu PC*}}";
        QTest::newRow("same names in both sets") << QStringList{"Front desk"} << QStringList{"Front desk"}
                                                 << "Servers & Workstations{Servers{Front desk},Workstations{Front desk*}}";
    }
    void computersThatShareKeys()
    {
        QFETCH(QStringList, servers);
        QFETCH(QStringList, stations);
        Plan plan;
        const int platform = plan.scalar(QStringLiteral("SELECT MIN(PlarformID) FROM Platforms")).toInt();
        const int type = plan.scalar(QStringLiteral("SELECT MIN(ServerTypeID) FROM ServerTypes")).toInt();
        for (const QString& name : servers)
            plan.insert(QStringLiteral("INSERT INTO LANServers (LanServer, ServerTypeID, PlatformID) VALUES (?, ?, ?)"), {name, type, platform});
        QList<int> ids;
        for (const QString& name : stations)
            ids << plan.insert(QStringLiteral("INSERT INTO Workstations (Workstation, PlatformID) VALUES (?, ?)"), {name, platform});
        const int backup = plan.insert(QStringLiteral("INSERT INTO Backups (Backup) VALUES ('Nightly')"));
        plan.run(QStringLiteral("INSERT INTO BackupWorkstation (BackupID, WorkstationID) VALUES (?, ?)"), {backup, ids.first()});
        Page page(plan, 29);
        page.allocations->load();
        QTEST(shape(page.tree("tvComputers29a")), "shape");
        QCOMPARE(page.tree("tvComputers29b")->root()->childNode(0)->childCount(), 1);
    }

    // A failure in the middle of the savers takes everything back: the
    // record's changes and its links stay as stored, and the record stays in
    // edit with the user's changes, ready to be saved again.
    void failureTakesEverythingBack()
    {
        Plan plan;
        plan.markCritical({1, 2, 3, 4});
        const int platform = plan.scalar(QStringLiteral("SELECT MIN(PlarformID) FROM Platforms")).toInt();
        const int pc = plan.insert(QStringLiteral("INSERT INTO Workstations (Workstation, PlatformID) VALUES ('Accounts PC', ?)"), {platform});
        const int program = plan.insert(QStringLiteral("INSERT INTO Software (Software, Vendor, Version) VALUES ('Ledger', 'Books Ltd', '7')"));
        plan.run(QStringLiteral("INSERT INTO WorkstationBizFunction (WorkstationID, BizFunctionID) VALUES (?, 1)"), {pc});
        Page page(plan, 24);
        page.allocations->load();
        CheckTree* functions = page.tree("tvBizfunctions24a");
        CheckTree* software = page.tree("tvSoftware24a");
        software->hitNode(nodeWithId(software, 1, program), Qt::NoModifier);
        functions->hitNode(nodeWithId(functions, 2, 2), Qt::NoModifier);
        functions->hitNode(nodeWithId(functions, 2, 3), Qt::NoModifier);
        plan.dm->tblWorkstations24->setValue(QStringLiteral("Workstation"), QStringLiteral("Accounts laptop"));
        // The second saver fails on its second row.
        plan.run(QStringLiteral("CREATE TEMP TRIGGER injected BEFORE INSERT ON WorkstationBizFunction WHEN NEW.BizFunctionID = 3 "
                                "BEGIN SELECT RAISE(ABORT, 'disk full'); END"));
        QVERIFY_THROWS_EXCEPTION(DatasetError, plan.dm->tblWorkstations24->post());
        QCOMPARE(plan.scalar(QStringLiteral("SELECT Workstation FROM Workstations WHERE WorkstationID = ?"), {pc}).toString(),
                 QStringLiteral("Accounts PC"));
        QCOMPARE(plan.links(QStringLiteral("WorkstationBizFunction"), QStringLiteral("WorkstationID"), pc, QStringLiteral("BizFunctionID")),
                 (QList<int>{1}));
        QVERIFY(plan.links(QStringLiteral("WorkstationSoftware"), QStringLiteral("WorkstationID"), pc, QStringLiteral("SoftwareID")).isEmpty());
        QCOMPARE(plan.dm->tblWorkstations24->state(), DatasetState::Edit);
        QVERIFY(page.allocations->lastSave().isEmpty());
        QVERIFY(!Transaction::active(TCRIXDataModule::connectionName()));

        plan.run(QStringLiteral("DROP TRIGGER injected"));
        QVERIFY(plan.dm->tblWorkstations24->post());
        QCOMPARE(plan.links(QStringLiteral("WorkstationBizFunction"), QStringLiteral("WorkstationID"), pc, QStringLiteral("BizFunctionID")),
                 (QList<int>{1, 2, 3}));
        QCOMPARE(plan.links(QStringLiteral("WorkstationSoftware"), QStringLiteral("WorkstationID"), pc, QStringLiteral("SoftwareID")),
                 (QList<int>{program}));
        QCOMPARE(plan.scalar(QStringLiteral("SELECT Workstation FROM Workstations WHERE WorkstationID = ?"), {pc}).toString(),
                 QStringLiteral("Accounts laptop"));
        page.screenshot(QStringLiteral("allocations_page24"));
    }

    // A saver runs only inside a transaction and only for a stored record:
    // it never writes orphan rows, nor deletes anything first.
    void saverRefuses_data()
    {
        QTest::addColumn<QVariant>("key");
        QTest::addColumn<bool>("inTransaction");
        QTest::newRow("record not stored yet") << QVariant() << true;
        QTest::newRow("key 0") << QVariant(0) << true;
        QTest::newRow("not a key") << QVariant(QStringLiteral("new")) << true;
        QTest::newRow("no transaction") << QVariant(1) << false;
    }
    void saverRefuses()
    {
        QFETCH(QVariant, key);
        QFETCH(bool, inTransaction);
        Plan plan;
        const int member = plan.staff(QStringLiteral("Byrne"), QStringLiteral("Aoife"));
        plan.run(QStringLiteral("INSERT INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) VALUES (?, 4)"), {member});
        Page page(plan, 8);
        page.allocations->load();
        const AllocationTreeDef& def = *allocationTree(QStringLiteral("tvBizFunctions8a"));
        std::unique_ptr<Transaction> t;
        if (inTransaction)
            t = std::make_unique<Transaction>(TCRIXDataModule::connectionName());
        Transaction* given = t.get();
        Transaction closed(TCRIXDataModule::connectionName());
        closed.rollback();
        QVERIFY_THROWS_EXCEPTION(LinkSaveError,
                                 SaveLinks(def, *plan.dm->qryBizFunctionSave, given ? *given : closed, key, *page.tree("tvBizFunctions8a")));
        t.reset();
        QCOMPARE(plan.scalar(QStringLiteral("SELECT COUNT(*) FROM KeyStaffBizFunction")).toInt(), 1);
    }

    // What the trees show for the current record, page by page.
    void loading()
    {
        Plan plan;
        const int a = plan.staff(QStringLiteral("Walsh"), QStringLiteral("Tom"));
        const int b = plan.staff(QStringLiteral("ahern"), QStringLiteral("Niamh"), QStringLiteral("C"));
        plan.staff(QString::fromUtf8("Ó Sé"), QString::fromUtf8("Áine"));
        const int first = plan.insert(QStringLiteral("INSERT INTO CriticalRecords (Record) VALUES ('Payroll ledger')"));
        const int second = plan.insert(QStringLiteral("INSERT INTO CriticalRecords (Record) VALUES ('Staff files')"));
        plan.run(QStringLiteral("INSERT INTO CriticalRecordKeyStaff (RecordID, KeyStaffID) VALUES (?, ?), (?, ?)"), {first, a, second, b});
        Page page(plan, 20);
        // No function is critical yet: the function pair shows its two roots only.
        page.allocations->load();
        QCOMPARE(shape(page.tree("tvBizFunctions20a")), QStringLiteral("Business Functions"));
        QCOMPARE(shape(page.tree("tvBizFunctions20b")), QStringLiteral("Supported Business Functions "));
        // Text order of the user's language, without regard to case or
        // accents; the first record's staff ticked.
        Dataset* records = plan.dm->tblCriticalRecords20;
        QCOMPARE(records->keyValue().toInt(), first);
        QCOMPARE(shape(page.tree("tvKeyStaff20a")), QString::fromUtf8("Key Staff{ahern, Niamh C,Ó Sé, Áine ,Walsh, Tom *}"));
        QCOMPARE(page.tree("tvKeyStaff20a")->currentNode(), page.tree("tvKeyStaff20a")->root());
        // Another record shows its own ticks.
        records->next();
        page.allocations->load();
        QCOMPARE(shape(page.tree("tvKeyStaff20a")), QString::fromUtf8("Key Staff{ahern, Niamh C*,Ó Sé, Áine ,Walsh, Tom }"));
        // Critical functions now appear, under their categories in order.
        plan.markCritical({16, 2, 1});
        page.allocations->load();
        QCOMPARE(shape(page.tree("tvBizFunctions20a")),
                 QStringLiteral("Business Functions{Administration{Post and Deliveries,Reception and Switchboard},Finance and Accounting{%1}}")
                     .arg(plan.scalar(QStringLiteral("SELECT BizFunction FROM BizFunctions WHERE BizFunctionID = 16")).toString()));
        // A record being inserted has nothing ticked.
        QVERIFY(records->insert());
        page.allocations->load();
        QVERIFY(page.tree("tvKeyStaff20a")->checkedNodes(1).isEmpty());
        QCOMPARE(shape(page.tree("tvKeyStaff20b")), QStringLiteral("Selected Key Staff"));
        records->cancel();
    }

    // A run of rows with one key is one node, with the values of the first.
    void consecutiveRowsOfOneKey()
    {
        const AllocationTreeDef& def = *allocationTree(QStringLiteral("tvBizFunctions23a"));
        CheckTree sel, sum;
        const QList<AllocationRow> rows = {
            {5, QStringLiteral("Finance"), QStringLiteral("Payroll"), true},
            {5, QStringLiteral("Finance"), QStringLiteral("Payroll again"), false},
            {6, QStringLiteral("Finance"), QStringLiteral("Invoicing"), false},
            {6, QStringLiteral("Sales"), QStringLiteral("Invoicing"), false},
            {7, QStringLiteral("Sales"), QStringLiteral("Orders"), false},
        };
        BuildAllocationTree(def, rows, &sel, &sum);
        QCOMPARE(shape(&sel), QStringLiteral("Business Functions{Finance{Payroll*,Invoicing},Sales{Orders}}"));
        QCOMPARE(sel.root()->childNode(0)->checkState(), cbGrayed);
        QCOMPARE(shape(&sum), QStringLiteral("Supported Business Functions {Finance{Payroll*}}"));
    }

    // Old or damaged data: links to items that are gone, a category without
    // functions, a function without a category, empty and missing names, and
    // many items. The trees show what exists; a save writes links only to
    // items that exist, and says so when a ticked one has gone.
    void badInput()
    {
        Plan plan;
        plan.run(QStringLiteral("INSERT INTO FunctionCats (FunctionCatID, FunctionCat) VALUES (50, 'Empty category'), (51, NULL)"));
        plan.run(QStringLiteral("INSERT INTO BizFunctions (BizFunctionID, FunctionCatID, BizFunction, Critical) VALUES "
                                "(900, 999, 'Orphan function', -1), (901, NULL, 'No category', -1), (902, 51, NULL, -1), (903, 51, '', -1)"));
        const int nameless = plan.staff(QVariant(), QVariant());
        const int emptyNamed = plan.staff(QString(), QString(), QString());
        plan.run(QStringLiteral("BEGIN"));
        for (int i = 0; i < 3000; ++i)
            plan.staff(QStringLiteral("Staff%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("Member"));
        plan.run(QStringLiteral("COMMIT"));
        const int issue = plan.insert(QStringLiteral("INSERT INTO IndIssues (Issue) VALUES ('Data protection')"));
        // Links from an older database, to a staff member and a function that are gone.
        plan.run(QStringLiteral("PRAGMA foreign_keys = OFF"));
        plan.run(QStringLiteral("INSERT INTO IndIssueKeyStaff (IndIssuesID, KeyStaffID) VALUES (?, 99999), (?, ?)"), {issue, issue, nameless});
        const int member = plan.staff(QStringLiteral("Byrne"), QStringLiteral("Aoife"));
        plan.run(QStringLiteral("INSERT INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) VALUES (?, 8888), (?, 902)"), {member, member});
        plan.run(QStringLiteral("PRAGMA foreign_keys = ON"));

        Page issues(plan, 17);
        issues.allocations->load();
        CheckTree* staff = issues.tree("tvKeyStaff17a");
        QCOMPARE(staff->root()->childCount(), 3003);
        QCOMPARE(nodeWithId(staff, 1, nameless)->text(), QStringLiteral(",  "));
        QVERIFY(nodeWithId(staff, 1, nameless)->isChecked());
        QCOMPARE(nodeWithId(staff, 1, emptyNamed)->text(), QStringLiteral(",  "));
        QCOMPARE(tickedIds(staff, 1), (QList<int>{nameless}));
        // Two entries of one text stay two in the summary.
        staff->hitNode(nodeWithId(staff, 1, emptyNamed), Qt::NoModifier);
        QCOMPARE(issues.tree("tvKeyStaff17b")->root()->childNode(0)->childCount(), 2);
        // A ticked member deleted meanwhile: not linked, and the page is told.
        const int leaving = nodeWithId(staff, 1, member)->rec().ID;
        staff->hitNode(nodeWithId(staff, 1, leaving), Qt::NoModifier);
        plan.run(QStringLiteral("DELETE FROM KeyStaff WHERE KeyStaffID = ?"), {leaving});
        QVERIFY(plan.dm->tblIndIssues17->post());
        QCOMPARE(plan.links(QStringLiteral("IndIssueKeyStaff"), QStringLiteral("IndIssuesID"), issue, QStringLiteral("KeyStaffID")),
                 (QList<int>{nameless, emptyNamed}));
        QCOMPARE(issues.allocations->lastSave().first().result.missing, QStringList{QStringLiteral("Byrne, Aoife ")});
        QCOMPARE(issues.allocations->lastSaveFailure(),
                 QStringLiteral("There was a problem updating the staff members that are responsible for this industry issue."));

        // Functions: the orphan and the uncategorised one are not shown, nor
        // the empty category; unnamed ones are, under their unnamed category.
        plan.markCritical({1});
        Page resources(plan, 26);
        plan.insert(QStringLiteral("INSERT INTO OutsourcedResources (OutsourcedResource) VALUES ('Payroll bureau')"));
        plan.dm->tblOutsourcedResources26->requery();
        resources.allocations->load();
        QCOMPARE(shape(resources.tree("tvBizFunctions26a")),
                 QStringLiteral("Business Functions{{,},Administration{Post and Deliveries}}"));
    }

    // The first tick on a page whose table is empty starts the new record,
    // whose insert reloads the trees; the tick is kept and saved with it.
    void firstTickOnAnEmptyTable()
    {
        Plan plan;
        const int member = plan.staff(QStringLiteral("Walsh"), QStringLiteral("Tom"));
        Page page(plan, 17);
        Dataset* issues = plan.dm->tblIndIssues17;
        QVERIFY(issues->isEmpty());
        issues->setHandler(DatasetEvent::AfterInsert, [&](Dataset&) { page.allocations->load(); });
        page.allocations->load();
        CheckTree* sel = page.tree("tvKeyStaff17a");
        sel->hitNode(nodeWithId(sel, 1, member), Qt::NoModifier);
        QCOMPARE(issues->state(), DatasetState::Insert);
        QVERIFY(nodeWithId(sel, 1, member)->isChecked());
        issues->setValue(QStringLiteral("Issue"), QStringLiteral("Flooding"));
        QVERIFY(issues->post());
        QCOMPARE(plan.links(QStringLiteral("IndIssueKeyStaff"), QStringLiteral("IndIssuesID"), issues->keyValue().toInt(), QStringLiteral("KeyStaffID")),
                 (QList<int>{member}));
    }

    // A tree that does not show the record being saved (never loaded, or
    // loaded for another record) leaves that record's links as stored.
    void treeOfAnotherRecordLeavesLinks()
    {
        Plan plan;
        const int a = plan.staff(QStringLiteral("Walsh"), QStringLiteral("Tom"));
        const int first = plan.insert(QStringLiteral("INSERT INTO EServices (EService) VALUES ('Ambulance')"));
        const int second = plan.insert(QStringLiteral("INSERT INTO EServices (EService) VALUES ('Police')"));
        plan.run(QStringLiteral("INSERT INTO EServiceKeyStaff (EServiceID, KeyStaffID) VALUES (?, ?)"), {second, a});
        Page page(plan, 12);
        Dataset* services = plan.dm->tblEServices12;
        QVERIFY(services->locate(first));
        QVERIFY(services->edit());
        services->setValue(QStringLiteral("Provider"), QStringLiteral("County council"));
        QVERIFY(services->post()); // the tree was never loaded
        page.allocations->load();
        QVERIFY(services->locate(second));
        QVERIFY(services->edit());
        QVERIFY(services->post()); // the tree shows the first record
        QCOMPARE(plan.links(QStringLiteral("EServiceKeyStaff"), QStringLiteral("EServiceID"), second, QStringLiteral("KeyStaffID")), (QList<int>{a}));
        QVERIFY(!page.allocations->lastSave().first().saved);
    }

    // Every row of the table names things that exist: its datasets,
    // statements and the tables and columns its statements use.
    void everyRowRunsOnTheSchema()
    {
        Plan plan;
        QSet<QString> names;
        int pages = 0;
        for (int p = 1; p <= 30; ++p) {
            if (allocationTreesOfPage(p).isEmpty())
                continue;
            ++pages;
            Page page(plan, p);
            for (const AllocationTreeDef* def : page.allocations->trees()) {
                QVERIFY2(page.allocations->selectionTree(*def) && page.allocations->summaryTree(*def), def->loader);
                QVERIFY(!names.contains(QLatin1String(def->selectionTree)));
                names << QLatin1String(def->selectionTree);
                page.allocations->load(*def);
                QVERIFY2(page.allocations->selectionTree(*def)->root(), def->loader);
                QCOMPARE(crix::helpContext(page.allocations->selectionTree(*def)), def->helpContext);
                Transaction t(TCRIXDataModule::connectionName());
                QCOMPARE(SaveLinks(*def, *(plan.dm.get()->*def->saveStatement), t, 1, *page.allocations->selectionTree(*def)).written, 0);
            }
        }
        QCOMPARE(pages, 10);
        QCOMPARE(names.size(), 13);
    }
};

QTEST_MAIN(TestAllocations)
#include "tst_allocations.moc"
