// The allocation trees on the large plan database: loading page 8's pair for
// a key staff member (500 business functions in 40 categories) and page 24's
// two pairs for a workstation, beside running the same queries and reading
// their rows; toggling a function with the summary kept up; saving a staff
// member with 50 ticked functions, beside the bare statements of that save.
//
//   bench_allocations [runs]      (default 20)

#include "AllocationLoader.h"
#include "AllocationTrees.h"
#include "BareWrites.h"
#include "CheckTree.h"
#include "LargePlan.h"
#include "PageAllocations.h"
#include "data/SqlStatement.h"
#include "udCRIXData.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>

using namespace crix;
using namespace crix::bench;

namespace {

// Runs a pair's queries as they are, binding the key, and reads every value.
double bareQueries(const AllocationTreeDef& def, qint64 key)
{
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < def.itemSetCount(); ++i) {
        QSqlQuery q(QSqlDatabase::database(TCRIXDataModule::connectionName()));
        q.setForwardOnly(true);
        const ParsedSql parsed = parseNamedParameters(allocationStatement(def, def.items[i]));
        q.prepare(parsed.sql);
        for (int p = 0; p < parsed.names.size(); ++p)
            q.addBindValue(key);
        q.exec();
        const int n = q.record().count();
        QVariant sink;
        while (q.next())
            for (int c = 0; c < n; ++c)
                sink = q.value(c);
    }
    return ms(t);
}

void comparePage(TCRIXDataModule& dm, int page, Dataset* records, int runs)
{
    QWidget panel;
    for (const AllocationTreeDef* def : allocationTreesOfPage(page))
        makeAllocationTreePair(*def, &panel);
    PageAllocations allocations(page, &dm, &panel);
    const qint64 key = allocationKeyOf(records);
    QList<double> load, bare;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        allocations.load();
        load << ms(t);
        double b = 0;
        for (const AllocationTreeDef* def : allocations.trees())
            b += bareQueries(*def, key);
        bare << b;
    }
    int nodes = 0, ticked = 0;
    for (const AllocationTreeDef* def : allocations.trees()) {
        nodes += allocations.selectionTree(*def)->nodes().size();
        ticked += allocations.selectionTree(*def)->checkedNodes(def->itemLevel()).size();
    }
    std::printf("page %d, %d tree pair(s), %d nodes, %d ticked: load %.2f ms, bare queries %.2f ms, ratio %.2f\n", page,
                int(allocations.trees().size()), nodes, ticked, median(load), median(bare), median(load) / median(bare));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    LargePlanInstall install;
    BenchHost host;
    TCRIXDataModule dm(nullptr, &host);
    if (!dm.isConnected())
        qFatal("not connected");

    dm.openPage(8);
    dm.tblKeyStaff8->locate(QVariant(1));
    comparePage(dm, 8, dm.tblKeyStaff8, runs);
    dm.openPage(24);
    dm.tblWorkstations24->locate(QVariant(1));
    comparePage(dm, 24, dm.tblWorkstations24, runs);

    // Toggling a function of the 500, the summary following.
    QWidget panel;
    const AllocationTreeDef& def8 = *allocationTree(QStringLiteral("tvBizFunctions8a"));
    makeAllocationTreePair(def8, &panel);
    PageAllocations page8(8, &dm, &panel);
    page8.load();
    CheckTree* tree = page8.selectionTree(def8);
    QList<CheckNode*> functions;
    for (CheckNode* n : tree->nodes())
        if (n->level() == 2)
            functions << n;
    tree->hitNode(functions[0], Qt::NoModifier); // puts the record into edit
    QList<double> toggle;
    for (int i = 1; i <= 200; ++i) {
        QElapsedTimer t;
        t.start();
        tree->hitNode(functions[(i * 37) % functions.size()], Qt::NoModifier);
        toggle << ms(t);
    }
    std::printf("toggle one function of %d with the summary update: median %.3f ms\n", int(functions.size()), median(toggle));

    // Saving a staff member with 50 ticked functions.
    dm.tblKeyStaff8->cancel();
    page8.load();
    functions.clear();
    for (CheckNode* n : tree->nodes())
        if (n->level() == 2)
            functions << n;
    for (CheckNode* n : tree->checkedNodes(2))
        tree->hitNode(n, Qt::NoModifier);
    for (int i = 0; i < 50; ++i)
        tree->hitNode(functions[i * 9], Qt::NoModifier);
    QList<double> post;
    for (int i = 0; i < runs; ++i) {
        dm.tblKeyStaff8->edit();
        dm.tblKeyStaff8->setValue(QStringLiteral("Title"), QStringLiteral("Manager %1").arg(i));
        QElapsedTimer t;
        t.start();
        if (!dm.tblKeyStaff8->post())
            qFatal("post refused");
        post << ms(t);
    }
    std::printf("save a staff member with %d ticked functions: median %.2f ms\n", page8.lastSave().first().result.written, median(post));

    // The same writes by SQLite alone on its own connection to the file, in
    // one transaction, each statement prepared once and run with its values
    // bound, as the program keeps its own.
    QList<double> bare;
    const qint64 staff = dm.tblKeyStaff8->keyValue().toLongLong();
    QList<qint64> ticked;
    for (int k = 0; k < 50; ++k)
        ticked << functions[k * 9]->rec().ID;
    BareWrites sqlite(install.databasePath());
    for (int i = 0; i < runs; ++i) {
        const QByteArray title = QStringLiteral("Manager %1").arg(i).toUtf8();
        QElapsedTimer t;
        t.start();
        sqlite.run("BEGIN IMMEDIATE");
        sqlite.run("UPDATE KeyStaff SET Title = ? WHERE KeyStaffID = ?", {title, staff});
        sqlite.run("DELETE FROM KeyStaffBizFunction WHERE KeyStaffID = ?", {staff});
        for (qint64 id : ticked)
            sqlite.run("INSERT INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) SELECT ?, ? WHERE EXISTS (SELECT 1 FROM BizFunctions WHERE BizFunctionID = ?)",
                       {staff, id, id});
        for (qint64 id : ticked)
            sqlite.run("UPDATE BizFunctions SET Critical = -1 WHERE BizFunctionID = ? AND Critical = 0", {id});
        sqlite.run("COMMIT");
        bare << ms(t);
    }
    std::printf("the same writes as bare statements: median %.2f ms (ratio %.2f)\n", median(bare), median(post) / median(bare));
    return 0;
}
