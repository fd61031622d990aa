// Saving records as the pages do, on the large plan database: a new
// workstation with 5 business functions and 3 programs ticked, and an edited
// key staff member with 3 business functions, each through Save of the
// record events (the checks, the post, the link savers of the allocation
// trees, the messages) and then through the Save button of the guided
// analysis window itself (offscreen, its controls read by the checks), next
// to SQLite running the writes of that save by itself on a copy of the file:
// the same record and the same linked items, read back from what the save
// stored, so that both sides write the same pages.
//
//   bench_recordsave [saves [rounds]] [--scale N] [--trace] [--window]
//                                          (default 20 saves, 7 rounds)
//
// --trace prints the statements SQLite ran for one save of each kind,
// through the record events and as the bare writes, so the two sides can be
// compared statement by statement. --window runs only the saves through the
// window, to profile them.
//
// Only Save is timed: filling in the record and ticking are not.

#include "AllocationTrees.h"
#include "CheckNode.h"
#include "CheckTree.h"
#include "BareWrites.h"
#include "BenchClock.h"
#include "LargePlan.h"
#include "PageAllocations.h"
#include "RecordEvents.h"
#include "RecordForm.h"
#include "core/MessageDlg.h"
#include "data/Dataset.h"
#include "data/SqliteConnection.h"
#include "Part2RecordPages.h"
#include "RecordToolbar.h"
#include "ShownChange.h"
#include "udCRIXData.h"
#include "uPart2.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QWidget>

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>
#include <string>

using namespace crix;
using namespace crix::bench;
using namespace recordevents;

namespace {

// Ticks the first items of a selection tree (items are the nodes of its item level).
void tickItems(CheckTree* t, const AllocationTreeDef& def, int count)
{
    int done = 0;
    std::function<void(CheckNode*, int)> walk = [&](CheckNode* n, int level) {
        for (int i = 0; i < n->childCount() && done < count; ++i) {
            CheckNode* c = n->childNode(i);
            if (level + 1 == def.itemLevel()) {
                if (!c->isChecked()) {
                    t->hitNode(c, Qt::NoModifier);
                    ++done;
                }
            } else {
                walk(c, level + 1);
            }
        }
    };
    walk(t->root(), 0);
}

// Every control holds something, so every check passes.
class CompleteForm : public recordrules::IRecordForm {
public:
    QString text(const QString& c) const override { return c.contains(QLatin1String("Document")) ? QString() : QStringLiteral("x"); }
    QVariant key(const QString&) const override { return 1; }
    QTime time(const QString&) const override { return QTime(9, 0); }
    int tickedItems(const QString&) const override { return 1; }
};

// A page without widgets of its own but with its real allocation trees.
class BenchPage : public IRecordPage {
public:
    BenchPage(int page, TCRIXDataModule& dm)
    {
        for (const AllocationTreeDef* def : allocationTreesOfPage(page))
            makeAllocationTreePair(*def, &panel);
        allocations = std::make_unique<PageAllocations>(page, &dm, &panel);
    }
    void setToolbarState(int s) override { edit = s == 1 || (edit && s != 2 && s != 3 && s != 4 && s != 6); }
    void setRecordLabel(const QString&) override {}
    bool editMode() const override { return edit; }
    void setEditMode(bool on) override { edit = on; }
    void setCaption(const QString&) override {}
    bool fullCheck() const override { return true; }
    const recordrules::IRecordForm& form() const override { return complete; }
    void showTab(int) override {}
    void focusControl(const QString&) override {}
    void reloadTrees() override { allocations->load(); }
    QList<SaverOutcome> lastLinkSave() const override { return saverOutcomes(*allocations); }

    void tick(const char* tree, int count)
    {
        const AllocationTreeDef* def = allocationTree(QLatin1String(tree));
        tickItems(allocations->selectionTree(*def), *def, count);
    }

    QWidget panel;
    std::unique_ptr<PageAllocations> allocations;
    CompleteForm complete;
    bool edit = false;
};

struct Figures {
    QList<double> events, bare, ratios;
    QList<double> eventsCpu, bareCpu; // processor time, ms
    // With the second anchor: Qt's own widgets making the save's change on
    // the screen, and the save against the bare writes plus that.
    QList<double> widgets, widgetsCpu, ratiosWithWidgets;
    static double wall(const QList<Timing>& t)
    {
        QList<double> v;
        for (const Timing& x : t)
            v << x.wall * 1000.0;
        return median(v);
    }
    static double cpu(const QList<Timing>& t)
    {
        QList<double> v;
        for (const Timing& x : t)
            v << x.cpu * 1000.0;
        return median(v);
    }
    void round(const QList<Timing>& e, const QList<Timing>& b, const QList<Timing>& q)
    {
        events << wall(e);
        bare << wall(b);
        ratios << wall(e) / wall(b);
        eventsCpu << cpu(e);
        bareCpu << cpu(b);
        if (!q.isEmpty()) {
            widgets << wall(q);
            widgetsCpu << cpu(q);
            ratiosWithWidgets << wall(e) / (wall(b) + wall(q));
        }
    }
    static QString range(const QList<double>& v)
    {
        return QStringLiteral("median %1, %2-%3")
            .arg(median(v), 0, 'f', 2)
            .arg(*std::min_element(v.begin(), v.end()), 0, 'f', 2)
            .arg(*std::max_element(v.begin(), v.end()), 0, 'f', 2);
    }
    void print(const char* what, const char* through = "the record events") const
    {
        std::printf("%s:\n", what);
        std::printf("  Save through %-20s %s ms\n", qPrintable(QString::fromLatin1(through) + QLatin1Char(':')), qPrintable(range(events)));
        std::printf("  SQLite, the same writes:          %s ms\n", qPrintable(range(bare)));
        std::printf("  Save / SQLite:                    %s\n", qPrintable(range(ratios)));
        std::printf("  processor time, save / SQLite:    median %.2f / %.2f ms\n", median(eventsCpu), median(bareCpu));
        if (!widgets.isEmpty()) {
            std::printf("  Qt's widgets, the same change:    %s ms (processor %.2f ms)\n", qPrintable(range(widgets)), median(widgetsCpu));
            std::printf("  Save / (SQLite + Qt's widgets):   %s\n", qPrintable(range(ratiosWithWidgets)));
        }
    }
};

// Prints each statement SQLite runs on the connection while f runs, with
// its values.
void traced(sqlite3* db, const char* who, const std::function<void()>& f)
{
    std::printf("  statements of %s:\n", who);
    sqlite3_trace_v2(
        db, SQLITE_TRACE_STMT,
        [](unsigned, void*, void* p, void* x) {
            auto* st = static_cast<sqlite3_stmt*>(p);
            const char* text = static_cast<const char*>(x);
            if (text && text[0] == '-' && text[1] == '-')
                return 0; // a trigger's own statements show as comments
            char* sql = sqlite3_expanded_sql(st);
            std::printf("    %s\n", sql ? sql : sqlite3_sql(st));
            sqlite3_free(sql);
            return 0;
        },
        nullptr);
    f();
    sqlite3_trace_v2(db, 0, nullptr, nullptr);
}

// Each side starts from caches the other did not warm: run straight after
// the save, the bare writes found SQLite's code and the file's pages in the
// processor's caches, and came out a third faster than when they ran first.
void evictCaches()
{
    static std::vector<char> junk(64 << 20);
    static char sum = 0;
    for (size_t i = 0; i < junk.size(); i += 64)
        sum = char(sum + ++junk[i]);
}

Timing timed(const std::function<void()>& f)
{
    const Stopwatch t;
    f();
    return t.stop();
}

// Rounds of saves, each save prepared untimed, then timed through the
// record events and as the bare writes, in turns. With a trace, one save
// first shows its statements beside the bare ones.
struct Trace {
    sqlite3* program = nullptr;
    sqlite3* bare = nullptr;
};
// After each save, untimed, saved() learns what it wrote (the record's key,
// the items linked), so that the bare writes store the same rows and touch
// the same pages of the file: items of other keys sit in other pages of the
// link tables' indexes, and a bare side writing fewer pages syncs less.
// With an anchor of Qt's own widgets, each save is also set against its
// change made by those widgets (reset untimed first), timed on its own with
// the caches flushed too.
struct WidgetSide {
    std::function<void()> reset, change;
};
Figures measure(int rounds, int saves, const std::function<void(int, int)>& prepare, const std::function<bool()>& save,
                const std::function<void()>& saved, const std::function<void()>& bareWrites, const Trace& trace = {},
                const WidgetSide& widgets = {})
{
    if (trace.program) {
        prepare(rounds, 0);
        traced(trace.program, "the save", [&] {
            if (!save())
                qFatal("the record was not saved");
        });
        saved();
        traced(trace.bare, "the bare writes", bareWrites);
    }
    Figures f;
    for (int r = 0; r < rounds; ++r) {
        QList<Timing> e, b, q;
        for (int i = 0; i < saves; ++i) {
            prepare(r, i);
            evictCaches();
            e << timed([&] {
                if (!save())
                    qFatal("the record was not saved");
            });
            saved();
            evictCaches();
            b << timed(bareWrites);
            if (widgets.change) {
                widgets.reset();
                evictCaches();
                q << timed(widgets.change);
            }
        }
        f.round(e, b, q);
    }
    return f;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    QApplication app(argc, argv);
    // [saves [rounds]] [--scale N]: the 10x plan (50,000 staff) shows whether
    // a save's own cost grows with the tables.
    LargePlanShape shape;
    QList<int> numbers;
    bool windowOnly = false;
    bool trace = false;
    for (int i = 1; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--trace")
            trace = true;
        else if (QByteArray(argv[i]) == "--scale" && i + 1 < argc)
            shape.scale = std::max(1, atoi(argv[++i]));
        else if (QByteArray(argv[i]) == "--window")
            windowOnly = true;
        else
            numbers << atoi(argv[i]);
    }
    const int saves = numbers.size() > 0 ? std::max(1, numbers[0]) : 20;
    const int rounds = numbers.size() > 1 ? std::max(1, numbers[1]) : 7;
    LargePlanInstall install(shape);
    const QString copy = install.folder() + QStringLiteral("/bare.mdb");
    QFile::copy(install.databasePath(), copy);
    setMessageHandler([](const MessageRecord&) { return MsgResult::OK; });
    BareWrites bare(copy);

    qint64 staffId = 0; // the key staff member being edited
    // What the last save wrote, read back untimed from the program's file:
    // the bare writes store the same name and link the same items.
    struct Written {
        qint64 key = 0;
        QByteArray name;
        QList<qint64> first, second; // the items of the two link tables
    } written;
    auto values = [](const char* sql, qint64 key) {
        QSqlQuery q(QSqlDatabase::database(TCRIXDataModule::connectionName()));
        q.prepare(QLatin1String(sql));
        q.addBindValue(key);
        if (!q.exec())
            qFatal("%s: %s", sql, qPrintable(q.lastError().text()));
        QList<QVariant> v;
        while (q.next())
            v << q.value(0);
        return v;
    };
    auto keys = [&](const char* sql, qint64 key) {
        QList<qint64> k;
        for (const QVariant& v : values(sql, key))
            k << v.toLongLong();
        return k;
    };
    auto readWorkstation = [&](qint64 id) {
        const QList<QVariant> name = values("SELECT Workstation FROM Workstations WHERE WorkstationID = ?", id);
        if (name.isEmpty())
            qFatal("the saved workstation %lld is not in the file", id);
        written = {id, name.first().toString().toUtf8(),
                   keys("SELECT SoftwareID FROM WorkstationSoftware WHERE WorkstationID = ?", id),
                   keys("SELECT BizFunctionID FROM WorkstationBizFunction WHERE WorkstationID = ?", id)};
    };
    auto readKeyStaff = [&](qint64 id) {
        const QList<QVariant> name = values("SELECT LastName FROM KeyStaff WHERE KeyStaffID = ?", id);
        if (name.isEmpty())
            qFatal("the saved key staff member %lld is not in the file", id);
        written = {id, name.first().toString().toUtf8(), keys("SELECT BizFunctionID FROM KeyStaffBizFunction WHERE KeyStaffID = ?", id), {}};
    };

    // The writes of a new workstation, as the save runs them: the record
    // with the columns the page fills in (its defaults among them), its
    // business functions and programs, each link written only while its
    // item exists. (The save's reading of the data version is the program's
    // own work and stays out.)
    auto bareWorkstation = [&] {
        bare.run("BEGIN IMMEDIATE");
        bare.run("INSERT INTO \"Workstations\" (\"Workstation\",\"CDROM\",\"Network\",\"Modem\",\"WiFi\",\"PlatformID\",\"TimingID\") "
                 "VALUES (?,?,?,?,?,?,?)",
                 {written.name, 0, 0, 0, 0, 1, 0});
        const qint64 id = bare.lastId();
        bare.run("DELETE FROM WorkstationSoftware WHERE WorkstationID = ?", {id});
        for (qint64 k : written.first)
            bare.run("INSERT INTO WorkstationSoftware (WorkstationID, SoftwareID) SELECT ?, ? "
                     "WHERE EXISTS (SELECT 1 FROM Software WHERE SoftwareID = ?)",
                     {id, k, k});
        bare.run("DELETE FROM WorkstationBizFunction WHERE WorkstationID = ?", {id});
        for (qint64 k : written.second)
            bare.run("INSERT INTO WorkstationBizFunction (WorkstationID, BizFunctionID) SELECT ?, ? "
                     "WHERE EXISTS (SELECT 1 FROM BizFunctions WHERE BizFunctionID = ?)",
                     {id, k, k});
        bare.run("COMMIT");
    };
    // The writes of an edited key staff member: the new last name, the
    // business functions linked and marked critical.
    auto bareKeyStaff = [&] {
        bare.run("BEGIN IMMEDIATE");
        bare.run("UPDATE \"KeyStaff\" SET \"LastName\"=? WHERE \"KeyStaffID\"=?", {written.name, written.key});
        bare.run("DELETE FROM KeyStaffBizFunction WHERE KeyStaffID = ?", {written.key});
        for (qint64 k : written.first)
            bare.run("INSERT INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) SELECT ?, ? "
                     "WHERE EXISTS (SELECT 1 FROM BizFunctions WHERE BizFunctionID = ?)",
                     {written.key, k, k});
        for (qint64 k : written.first)
            bare.run("UPDATE BizFunctions SET Critical = -1 WHERE BizFunctionID = ? AND Critical = 0", {k});
        bare.run("COMMIT");
    };
    auto checkLinks = [&](const char* like, int saved) {
        QSqlQuery q(QSqlDatabase::database(TCRIXDataModule::connectionName()));
        q.prepare(QStringLiteral("SELECT (SELECT COUNT(*) FROM WorkstationBizFunction l JOIN Workstations w USING (WorkstationID) WHERE w.Workstation LIKE ?), "
                                 "(SELECT COUNT(*) FROM WorkstationSoftware l JOIN Workstations w USING (WorkstationID) WHERE w.Workstation LIKE ?)"));
        q.addBindValue(QLatin1String(like));
        q.addBindValue(QLatin1String(like));
        if (!q.exec() || !q.next() || q.value(0).toInt() != 5 * saved || q.value(1).toInt() != 3 * saved)
            qFatal("the saves did not store their link rows (%d and %d of %d saves)", q.value(0).toInt(), q.value(1).toInt(), saved);
    };
    const QString workstations = QStringLiteral("new workstation with 8 link rows, %1 rounds of %2 saves").arg(rounds).arg(saves);
    const QString keyStaff = QStringLiteral("edited key staff member with 3 link rows, %1 rounds of %2 saves").arg(rounds).arg(saves);

    // Through the record events, on a data module of their own.
    if (!windowOnly) {
        BenchHost host;
        TCRIXDataModule dm(nullptr, &host);
        const Trace tracing{trace ? sqliteHandle(QSqlDatabase::database(TCRIXDataModule::connectionName())) : nullptr, bare.handle()};
        {
            dm.openPage(24);
            BenchPage page(24, dm);
            RecordEvents events(*recordEventTable(24), *dm.tblWorkstations24, dm, page);
            const Figures f = measure(
                rounds, saves,
                [&](int r, int i) {
                    events.newRecord();
                    dm.tblWorkstations24->setValue(QStringLiteral("Workstation"), QStringLiteral("Bench PC %1-%2").arg(r).arg(i));
                    dm.tblWorkstations24->setValue(QStringLiteral("PlatformID"), 1);
                    page.tick("tvBizFunctions24b", 5);
                    page.tick("tvSoftware24b", 3);
                },
                [&] { return events.save(); }, [&] { readWorkstation(dm.tblWorkstations24->keyValue().toLongLong()); }, bareWorkstation, tracing);
            f.print(qPrintable(workstations));
            checkLinks("Bench PC %", saves * rounds + (trace ? 1 : 0));
        }
        {
            dm.closeAll();
            dm.openPage(8);
            BenchPage page(8, dm);
            RecordEvents events(*recordEventTable(8), *dm.tblKeyStaff8, dm, page);
            const Figures f = measure(
                rounds, saves,
                [&](int r, int i) {
                    dm.tblKeyStaff8->setRecNo(1 + (r * saves + i) % 1000); // its trees load with the move
                    dm.tblKeyStaff8->edit();
                    dm.tblKeyStaff8->setValue(QStringLiteral("LastName"), QStringLiteral("Edited %1").arg(i));
                    staffId = dm.tblKeyStaff8->keyValue().toLongLong();
                },
                [&] { return events.save(); }, [&] { readKeyStaff(staffId); }, bareKeyStaff, tracing);
            f.print(qPrintable(keyStaff));
        }
    }

    // Through the window: New or Edit and Save by the tool bar's buttons,
    // the record typed into its controls and its trees ticked, untimed; the
    // short checks, as a window with FullCheck off runs them.
    {
        TfrmPart2 w;
        w.resize(1024, 768);
        w.show();
        w.FFullCheck = false;
        QCoreApplication::processEvents();
        auto saveButton = [&](int page) {
            return [&w, page] {
                w.toolbar(page)->action(RecordToolbar::Save)->trigger();
                return !w.FEditMode;
            };
        };
        auto tickIn = [&](int page, const char* tree, int count) {
            const AllocationTreeDef* def = allocationTree(QLatin1String(tree));
            tickItems(w.recordPage(page)->allocations()->selectionTree(*def), *def, count);
        };
        auto type = [&](int page, const char* editor, const QString& text) {
            auto* e = qobject_cast<QLineEdit*>(w.control(page, QLatin1String(editor)));
            e->selectAll();
            QTest::keyClicks(e, text);
        };
        // The page's record list: rows and columns for the anchor's table.
        auto gridShape = [&](int page) {
            QSize shape;
            for (const QTableView* v : w.pageControl(page)->findChildren<QTableView*>())
                if (v->model() && v->model()->rowCount() > shape.height())
                    shape = QSize(v->model()->columnCount(), v->model()->rowCount());
            if (shape.isEmpty())
                qFatal("page %d has no record list", page);
            return shape;
        };
        // One save untimed, to learn what it changes on the screen.
        auto learn = [&](const std::function<void()>& prepare, const std::function<bool()>& save) {
            prepare();
            const ShownSnapshot before = ShownSnapshot::of(w);
            if (!save())
                qFatal("the record was not saved");
            return ShownChange::between(before, ShownSnapshot::of(w));
        };
        {
            w.LoadPage(2424);
            QAction* newRecord = w.toolbar(24)->newMenu()->actions().first();
            auto* platform = qobject_cast<QComboBox*>(w.control(24, QStringLiteral("cboPlatform24")));
            if (!platform)
                qFatal("page 24 has no platform list");
            auto prepare = [&](int r, int i) {
                newRecord->trigger();
                type(24, "eWorkstation24", QStringLiteral("Window PC %1-%2").arg(r).arg(i));
                w.pageControl(24)->setCurrentIndex(1);
                platform->setCurrentIndex(1);
                emit platform->activated(1);
                tickIn(24, "tvBizFunctions24b", 5);
                tickIn(24, "tvSoftware24b", 3);
            };
            const ShownChange change = learn([&] { prepare(-1, 0); }, saveButton(24));
            change.print("a new workstation's save");
            const QSize grid = gridShape(24);
            QtChangeAnchor anchor(change, grid.height(), grid.width(), QtChangeAnchor::Row::Added, w.size());
            const Figures f = measure(
                rounds, saves, prepare,
                saveButton(24), [&] { readWorkstation(CRIXDataModule->tblWorkstations24->keyValue().toLongLong()); }, bareWorkstation, {},
                {[&] { anchor.reset(); }, [&] { anchor.change(); }});
            f.print(qPrintable(workstations), "the window");
            checkLinks("Window PC %", saves * rounds + 1);
        }
        {
            w.LoadPage(2408);
            crix::Dataset* staff = CRIXDataModule->tblKeyStaff8;
            auto prepare = [&](int r, int i) {
                staff->setRecNo(1 + (r * saves + i) % 1000);
                w.toolbar(8)->action(RecordToolbar::Edit)->trigger();
                w.pageControl(8)->setCurrentIndex(0);
                type(8, "eLastName8", QStringLiteral("Window %1").arg(i));
                staffId = staff->keyValue().toLongLong();
            };
            const ShownChange change = learn([&] { prepare(0, 999); }, saveButton(8));
            change.print("an edited key staff member's save");
            const QSize grid = gridShape(8);
            // The benchmark's new names move each record in the list.
            QtChangeAnchor anchor(change, grid.height(), grid.width(), QtChangeAnchor::Row::Moved, w.size());
            const Figures f = measure(
                rounds, saves, prepare,
                saveButton(8), [&] { readKeyStaff(staffId); }, bareKeyStaff, {},
                {[&] { anchor.reset(); }, [&] { anchor.change(); }});
            f.print(qPrintable(keyStaff), "the window");
        }
    }
    return 0;
}
