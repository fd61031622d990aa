// The guided analysis window on a copy of the delivered plan database: the
// page table drives what opening and leaving a data page does, the record
// tool bars follow their states, every named control is on its page, and bad
// stored values neither throw nor change the row.
#include "CheckNode.h"
#include "CheckTree.h"
#include "FormatBar.h"
#include "Part2PanelBuilder.h"
#include "Part2Pages.h"
#include "Part2Panels.h"
#include "RecordEvents.h"
#include "RecordStates.h"
#include "RecordToolbar.h"
#include "SideConnection.h"
#include "TestSupport.h"
#include "UpDown.h"
#include "uPart2.h"
#include "udCRIXData.h"

#include "data/Dataset.h"
#include "dbcontrols/DbLookupCombo.h"
#include "dbcontrols/DbRichEdit.h"
#include "richviews/RichView.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>
#include <memory>

using namespace crix;
using R = RecordToolbar;

namespace {

// The window with settings of its own; the delivered database in its data
// folder unless told otherwise.
struct Window : test::SideConnection {
    explicit Window(const QMap<QString, QVariant>& overrides = {}, bool withDatabase = true)
    {
        if (withDatabase)
            dbPath = test::installDeliveredDatabase(iso.folder());
        auto values = test::installedSettings(iso.folder());
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            values[it.key()] = it.value();
        iso.set(values);
        w = std::make_unique<TfrmPart2>();
        w->resize(1024, 768);
    }
    // The window is destroyed first, while the side connection is still open. Then the side
    // connection is closed and the data module's named connection removed, so no connection under
    // that name outlives the test.
    ~Window()
    {
        w.reset();
        close();
        QSqlDatabase::removeDatabase(TCRIXDataModule::connectionName());
    }
    // Page numbers in these tests are offsets from 2400: open(8) loads page 2408, and pageTable
    // expects FPageNo to read 8 afterwards.
    void open(int page) { w->LoadPage(2400 + page); }

    // Holds the isolated folder and the settings the window reads; readRaw gives the written
    // settings back as bytes.
    test::IsolatedSettings iso;
    // Counts and keeps the messages the window asks for. answer() sets the reply a confirmation
    // gets, and clear() starts the count again.
    test::ScriptedDialogs dialogs;
    // Owned here so the destructor can drop the window before the connections are closed.
    std::unique_ptr<TfrmPart2> w;
};

// "1" on and "0" off per role, in the order of RecordToolbar::Role.
uCommon2::ToolbarButtons buttons(const char* bits)
{
    // Reads the first RoleCount characters, one per role, so bits must be at least that long; any
    // character other than '1' means off. For "1100111111", New and Edit are on, Undo and Save
    // off, and the remaining roles on.
    uCommon2::ToolbarButtons b;
    for (int r = 0; r < R::RoleCount; ++r)
        b.on[r] = bits[r] == '1';
    return b;
}

// The inverse of buttons(): bits(buttons(s)) gives s back for any string of RoleCount '0'/'1'
// characters, which lets a result be compared with a table row as text.
QByteArray bits(const uCommon2::ToolbarButtons& b)
{
    QByteArray out;
    for (int r = 0; r < R::RoleCount; ++r)
        out += b.on[r] ? '1' : '0';
    return out;
}

// In the order of part2DataPages(), so data rows and screenshots follow the page table.
QList<int> dataPageNumbers()
{
    QList<int> out;
    for (const Part2DataPage& row : part2DataPages())
        out << row.page;
    return out;
}

} // namespace

// Each private slot is one Qt Test case. A slot named X_data fills the rows that X then runs once
// each, fetching the columns by name.
class TestPart2Frame : public QObject {
    Q_OBJECT

private slots:
    // --- the record tool bar's states, as a table ---------------------------

    void recordStates_data()
    {
        // state is the code given to RecordButtonsFor, n the current record number and rc the
        // record count, as recordLabels shows with "Record 2 of 12". The flag is passed by
        // reference and may be changed.
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QByteArray>("before"); // New Edit Undo Save Delete First Prior Next Last View
        QTest::addColumn<bool>("flagBefore");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("flagAfter");
        // State 1 turns off everything but Undo and Save and sets the flag: "1100111111" becomes
        // "0011000000", and the flag goes from false to true.
        QTest::newRow("1 inserted") << 1 << 0 << 3 << QByteArray("1100111111") << false << QByteArray("0011000000") << true;
        QTest::newRow("2 edit clears the flag") << 2 << 2 << 3 << QByteArray("1100111111") << true
                                                << QByteArray("0011000000") << false;
        // With no records, state 3 leaves only New and View on, whatever was on before.
        QTest::newRow("3 empty table") << 3 << 0 << 0 << QByteArray("0000000000") << true << QByteArray("1000000001")
                                       << false;
        // At record 1 of 5 First and Prior are off; at 5 of 5 (next row) Next and Last are off
        // instead. In both rows Undo and Save go off.
        QTest::newRow("3 record 1 of 5") << 3 << 1 << 5 << QByteArray("0011000000") << true
                                         << QByteArray("1100100111") << false;
        QTest::newRow("3 record 5 of 5") << 3 << 5 << 5 << QByteArray("0011000000") << false
                                         << QByteArray("1100111001") << false;
        QTest::newRow("4 saved 2 of 3") << 4 << 2 << 3 << QByteArray("0011000000") << true << QByteArray("1100111111")
                                        << false;
        // State 5 with nothing left turns on only New and keeps the flag set. With 1 of 2 left the
        // buttons come out as in state 3 at a first record.
        QTest::newRow("5 last record deleted keeps View and flag")
            << 5 << 0 << 0 << QByteArray("0100111110") << true << QByteArray("1000000000") << true;
        QTest::newRow("5 deleted, 1 of 2 left") << 5 << 1 << 2 << QByteArray("0000000001") << false
                                                << QByteArray("1100100111") << false;
        // With records, state 6 turns View off ("...110"); with none it keeps Edit, Delete and
        // View as they were and turns New on.
        QTest::newRow("6 browsing 3 of 4") << 6 << 3 << 4 << QByteArray("0000000000") << true
                                           << QByteArray("1100111110") << false;
        QTest::newRow("6 empty keeps Edit and Delete") << 6 << 0 << 0 << QByteArray("0100100001") << true
                                                       << QByteArray("1100100001") << false;
        // State 7 turns New on and Edit, Undo and Save off, keeping Delete, the moves, View and
        // the flag as they were.
        QTest::newRow("7 table view keeps Delete and the moves")
            << 7 << 2 << 5 << QByteArray("0111111111") << true << QByteArray("1000111111") << true;
        // Codes 0 and 8, outside the range the other rows use, leave both the buttons and the flag
        // untouched.
        QTest::newRow("0 changes nothing") << 0 << 1 << 5 << QByteArray("0110010100") << true
                                           << QByteArray("0110010100") << true;
        QTest::newRow("8 changes nothing") << 8 << 1 << 5 << QByteArray("1001101011") << false
                                           << QByteArray("1001101011") << false;
    }
    void recordStates()
    {
        QFETCH(int, state);
        QFETCH(int, n);
        QFETCH(int, rc);
        QFETCH(QByteArray, before);
        QFETCH(bool, flagBefore);
        // A copy, so RecordButtonsFor can change it through its reference and the change can be
        // compared with flagAfter.
        bool flag = flagBefore;
        // The result goes back through bits() so it compares with the "after" column as text.
        QTEST(bits(uCommon2::RecordButtonsFor(buttons(before.constData()), state, n, rc, flag)), "after");
        QTEST(flag, "flagAfter");
    }

    // The short tool bar acts on Edit, Undo and Save by role: on page 7 Save
    // stands before Undo, New is never enabled, and 7 is no state of it.
    void shortStates_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QByteArray>("before"); // Edit Undo Save
        QTest::addColumn<bool>("flagBefore");
        QTest::addColumn<QByteArray>("after");
        QTest::addColumn<bool>("flagAfter");
        // Bits are Edit, Undo, Save: state 1 turns Edit off, turns Undo and Save on, and sets the
        // flag.
        QTest::newRow("1") << 1 << 1 << QByteArray("100") << false << QByteArray("011") << true;
        QTest::newRow("2") << 2 << 1 << QByteArray("100") << true << QByteArray("011") << false;
        QTest::newRow("3 with data") << 3 << 1 << QByteArray("011") << true << QByteArray("100") << false;
        // With no records state 3 switches all three off; with data it leaves only Edit on.
        QTest::newRow("3 empty") << 3 << 0 << QByteArray("111") << true << QByteArray("000") << false;
        QTest::newRow("4") << 4 << 0 << QByteArray("011") << true << QByteArray("100") << false;
        QTest::newRow("5 keeps the flag") << 5 << 0 << QByteArray("111") << true << QByteArray("000") << true;
        QTest::newRow("6 empty keeps Edit") << 6 << 0 << QByteArray("111") << true << QByteArray("100") << false;
        // Unlike on the full bar, 7 here leaves the buttons and the flag alone.
        QTest::newRow("7 is no state") << 7 << 1 << QByteArray("011") << true << QByteArray("011") << true;
        QTest::newRow("0 is no state") << 0 << 1 << QByteArray("101") << false << QByteArray("101") << false;
    }
    void shortStates()
    {
        QFETCH(int, state);
        QFETCH(int, rc);
        QFETCH(QByteArray, before);
        QFETCH(bool, flagBefore);
        // Built as page 7's short bar in its Save-before-Undo layout; the test works on this bar
        // alone, with no window.
        RecordToolbar bar({R::Layout::ShortSaveFirst, QStringLiteral("7"), QStringLiteral("Employee Numbers")});
        const QList<QAction*> order = bar.actions();
        // actions() is in laid-out order, so Save's index must be lower than Undo's.
        QVERIFY(order.indexOf(bar.action(R::Save)) < order.indexOf(bar.action(R::Undo)));
        const R::Role roles[] = {R::Edit, R::Undo, R::Save};
        // The starting pattern is put on the actions themselves, so ButtonsOf has to read it back
        // from the bar.
        for (int i = 0; i < 3; ++i)
            bar.action(roles[i])->setEnabled(before[i] == '1');
        bool flag = flagBefore;
        // The same round trip the window makes: read the bar, work out the new buttons, write them
        // back. The result is then read from the actions again, not from b.
        uCommon2::ToolbarButtons b = uCommon2::ShortButtonsFor(uCommon2::ButtonsOf(bar), state, rc, flag);
        uCommon2::SetButtons(bar, b);
        QByteArray after;
        for (R::Role r : roles)
            after += bar.action(r)->isEnabled() ? '1' : '0';
        QTEST(after, "after");
        QTEST(flag, "flagAfter");
        // New is checked after every state, including those that turn other buttons on.
        QVERIFY(!bar.action(R::New)->isEnabled());
    }

    // The buttons follow their actions when the states turn them on and off,
    // and take a new picture and hint of an action as well.
    void buttonsFollowTheirActions()
    {
        // A full record bar as on page 8, with hints naming its kind of record.
        RecordToolbar bar({R::Layout::Record, QStringLiteral("8"), QStringLiteral("Key Personnel"), true, false,
                           RecordToolbar::recordHints(QStringLiteral("Key Staff Record"))});
        // Gives one '0'/'1' per role, read from either the actions or the tool buttons, so the two
        // can be compared as strings.
        auto buttons = [&bar](bool fromActions) {
            QByteArray out;
            for (int r = 0; r < R::RoleCount; ++r)
                out += (fromActions ? bar.action(R::Role(r))->isEnabled() : bar.button(R::Role(r))->isEnabled()) ? '1' : '0';
            return out;
        };
        bool flag = false;
        // Each state starts from the previous one's buttons and flag, at record 2 of 3. This
        // checks the buttons after several kinds of change, not only from one starting point.
        for (int state : {1, 4, 2, 3, 7, 6}) {
            uCommon2::SetButtons(bar, uCommon2::RecordButtonsFor(uCommon2::ButtonsOf(bar), state, 2, 3, flag));
            QCOMPARE(buttons(false), buttons(true));
        }
        QToolButton* view = bar.button(R::View);
        // cacheKey identifies the icon's data, so a different key shows a new picture was set.
        const qint64 picture = view->icon().cacheKey();
        // The text before '|' becomes the tool tip on both the action and its button, as the next
        // two checks show.
        bar.setViewLook(10, QStringLiteral("List View|View records in a table."));
        QCOMPARE(view->toolTip(), bar.action(R::View)->toolTip());
        QCOMPARE(view->toolTip(), QStringLiteral("List View"));
        QVERIFY(view->icon().cacheKey() != picture);
        // Disabling the action alone must carry through to its button.
        bar.action(R::View)->setEnabled(false);
        QVERIFY(!view->isEnabled());
    }

    void recordLabels_data()
    {
        // When text is empty the label is worked out from n and rc; an empty table or a negative
        // count gives no label.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<int>("rc");
        QTest::addColumn<QString>("label");
        QTest::newRow("given text wins") << "Editing Record 3" << 3 << 5 << "Editing Record 3";
        QTest::newRow("empty table") << "" << 0 << 0 << "";
        QTest::newRow("negative count") << "" << 1 << -1 << "";
        QTest::newRow("count") << "" << 2 << 12 << "Record 2 of 12";
    }
    void recordLabels()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(int, rc);
        QTEST(uCommon2::RecordSetLabelText(text, n, rc), "label");
    }

    // The label of a tree whose records are its level-2 nodes counts the
    // items of the categories before the selected one's.
    void treeLabel()
    {
        // A root, category A with four items and category B with two: six level-2 records, four of
        // them before B's.
        CheckTree tree(nullptr, QStringLiteral("tvTest"));
        auto* root = new CheckNode(QStringLiteral("Root"));
        tree.addTopLevelItem(root);
        CheckNode* cats[2] = {new CheckNode(QStringLiteral("A")), new CheckNode(QStringLiteral("B"))};
        for (int c = 0; c < 2; ++c) {
            root->addChild(cats[c]);
            for (int i = 0; i < (c == 0 ? 4 : 2); ++i)
                cats[c]->addChild(new CheckNode(QStringLiteral("item %1").arg(i)));
        }
        QLabel label;
        // B's first item is record 4 + 1 = 5 of the given 6; its second item is 6 of 6.
        tree.setCurrentItem(cats[1]->child(0));
        // The total comes from the text argument, not from counting the tree.
        uCommon2::UpdateRecordSetLabel16(&label, &tree, QStringLiteral("6"));
        QCOMPARE(label.text(), QStringLiteral("Record 5 of 6"));
        tree.setCurrentItem(cats[1]->child(1));
        uCommon2::UpdateRecordSetLabel16(&label, &tree, QStringLiteral("6"));
        QCOMPARE(label.text(), QStringLiteral("Record 6 of 6"));
        // A category node is not a record, so the label is cleared.
        tree.setCurrentItem(cats[1]);
        uCommon2::UpdateRecordSetLabel16(&label, &tree, QStringLiteral("6"));
        QCOMPARE(label.text(), QString());
    }

    // Every button of every record bar has its caption, picture and a hint
    // naming the page's kind of record.
    void toolbarLooks()
    {
        // One window serves all pages; the bars are checked without opening any page.
        Window win;
        for (const Part2DataPage& row : part2DataPages()) {
            RecordToolbar* bar = win.w->toolbar(row.page);
            // The page table says which pages have no bar, and toolbar() must then give null.
            if (row.toolbar == Part2Toolbar::None) {
                QVERIFY(!bar);
                continue;
            }
            QVERIFY2(bar, row.caption);
            QCOMPARE(bar->objectName(), QStringLiteral("ToolBar%1").arg(row.page));
            QCOMPARE(bar->windowTitle(), QString::fromUtf8(row.toolbarTitle));
            for (int r = 0; r < R::RoleCount; ++r) {
                QAction* a = bar->action(R::Role(r));
                // Roles a bar's layout leaves out have no action and are skipped.
                if (!a)
                    continue;
                QCOMPARE(a->text(), R::caption(R::Role(r)));
                if (row.toolbar == Part2Toolbar::Short && r == R::New)
                    continue; // the short bar's New has no picture and no action
                QVERIFY2(!a->icon().isNull(), qPrintable(a->objectName()));
                // A hint of more than three characters, with a status tip beside it.
                QVERIFY2(a->toolTip().size() > 3 && !a->statusTip().isEmpty(), qPrintable(a->objectName()));
                // On pages whose row gives a record title, every role's hint except View's and
                // Undo's must name that title.
                if (row.recordTitle && r != R::View && r != R::Undo)
                    QVERIFY2(a->toolTip().contains(QString::fromUtf8(row.recordTitle)), qPrintable(a->toolTip()));
            }
        }
        // Pages 23 and 24 have a New menu, which must drop down at once on a press rather than
        // after a press and hold.
        for (int page : {23, 24}) {
            QToolButton* drop = win.w->toolbar(page)->button(R::New);
            QVERIFY(drop && drop->menu());
            QCOMPARE(drop->popupMode(), QToolButton::InstantPopup);
        }
    }

    // --- the page table drives the pages -------------------------------------

    void pageTable_data()
    {
        // One row per data page, named by its number.
        QTest::addColumn<int>("page");
        for (int page : dataPageNumbers())
            QTest::newRow(qPrintable(QString::number(page))) << page;
    }
    void pageTable()
    {
        QFETCH(int, page);
        // A fresh window per row, so no page's state carries over into the next.
        Window win;
        const Part2DataPage* row = part2DataPage(page);
        // Page 2 is a text page. The next page is a data page other than the one tested (11 when
        // the one tested is 8). So the page under test is entered by leaving a data page that was
        // itself entered from a text page.
        win.open(2); // a text page first: the page being left is a text page
        win.open(page == 8 ? 11 : 8);
        win.open(page);
        // Neither the loads nor the leaves may raise any message.
        QCOMPARE(win.dialogs.count(), 0);
        QCOMPARE(win.w->FPageNo, page);
        // The caption names the record shown, on a page whose table has one.
        const recordevents::RecordEventTable* records = recordevents::recordEventTable(page);
        // The caption names the current record only when all of these hold: the page's record
        // events name a dataset, the record table is not the organisation's, and the dataset is
        // open with rows. In every other case the page table's caption is expected.
        Dataset* table = records ? CRIXDataModule->dataset(QLatin1String(records->dataset)) : nullptr;
        if (table && !records->organisation && table->isActive() && !table->isEmpty())
            QCOMPARE(win.w->windowTitle(), recordevents::captionText(*records, *table));
        else
            QCOMPARE(win.w->windowTitle(), QString::fromUtf8(row->caption));

        // Exactly the page's datasets are open (page 25 closes its two again).
        QStringList open;
        // Compared by object name after sorting, so the order of the module's datasets does not
        // matter. The PCSummary25 loader is expected to leave none open.
        for (Dataset* ds : CRIXDataModule->datasets())
            if (ds->isActive())
                open << ds->objectName();
        QStringList expected;
        if (row->loader != Part2Loader::PCSummary25)
            for (const char* name : row->datasets)
                expected << QLatin1String(name);
        open.sort();
        expected.sort();
        QCOMPARE(open, expected);

        Part2Panel* p = win.w->panel(page);
        // The page opens enabled and on its first tab.
        QVERIFY(p->panel->isEnabled());
        if (p->pageControl)
            QCOMPARE(p->pageControl->currentIndex(), 0);
        // A name that is a sheet stands for all the editors on that sheet; any other name is one
        // control. A name that finds nothing yields a null entry, and the check fails with that
        // name.
        for (const char* name : row->enabledOnOpen) {
            const QString n = QLatin1String(name);
            const QList<QWidget*> editors = p->sheets.contains(n) ? p->editors.value(n) : QList<QWidget*>{p->control(n)};
            QVERIFY2(!editors.isEmpty(), name);
            for (QWidget* e : editors)
                QVERIFY2(e && e->isEnabled(), qPrintable(e ? e->objectName() : n));
        }

        // The spelling check follows the editor of the tab shown.
        for (const Part2SpellTarget& t : row->spellTargets) {
            if (p->pageControl)
                p->pageControl->setCurrentIndex(t.tab >= 0 ? t.tab : 0);
            QWidget* target = win.w->currentSpellTarget();
            QVERIFY(target);
            QCOMPARE(target->objectName(), part2SpellTarget(page, t.tab >= 0 ? t.tab : 0));
        }

        // Leaving the page switches its editors off.
        win.open(30);
        // Page 30 has been opened, so the page under test has been left. Its listed editors must
        // be off now, found by the same name lookup as on open.
        for (const char* name : row->disabledOnLeave) {
            const QString n = QLatin1String(name);
            const QList<QWidget*> editors = p->sheets.contains(n) ? p->editors.value(n) : QList<QWidget*>{p->control(n)};
            for (QWidget* e : editors)
                QVERIFY2(e && !e->isEnabled(), qPrintable(e ? e->objectName() : n));
        }
    }

    // Browsing a record page: the moves and the record label.
    void browsing()
    {
        Window win;
        // The rows go in before the page opens, so its dataset loads them. The exact count of 3
        // below also needs KeyStaff to hold no other row.
        for (const char* name : {"Adams", "Baker", "Clark"})
            win.run(QStringLiteral("INSERT INTO KeyStaff (FirstName, LastName) VALUES ('Pat', '%1')").arg(QLatin1String(name)));
        win.open(8);
        Dataset* ds = CRIXDataModule->tblKeyStaff8;
        const int rc = ds->recordCount();
        QCOMPARE(rc, 3);
        RecordToolbar* bar = win.w->toolbar(8);
        // At the first record First is off; Next moves to record 2 and turns Prior on.
        QCOMPARE(bar->label()->text(), QStringLiteral("Record 1 of %1").arg(rc));
        QVERIFY(!bar->action(R::First)->isEnabled());
        bar->action(R::Next)->trigger();
        QCOMPARE(bar->label()->text(), QStringLiteral("Record 2 of %1").arg(rc));
        QVERIFY(bar->action(R::Prior)->isEnabled());
        // Last puts recNo on the count, 3, and turns Next and Last off.
        bar->action(R::Last)->trigger();
        QCOMPARE(ds->recNo(), rc);
        QVERIFY(!bar->action(R::Next)->isEnabled() && !bar->action(R::Last)->isEnabled());
        bar->action(R::First)->trigger();
        QCOMPARE(ds->recNo(), 1);
        // Moving between records must not enter edit mode.
        QVERIFY(!win.w->FEditMode);
    }

    // The up-downs of the sites follow the record, and stand at 0 on an empty table.
    void siteSpinners()
    {
        Window win;
        // Every site row gets the same values, so whichever record is shown, the up-downs must
        // read 7 and 3.
        win.run(QStringLiteral("UPDATE ReserveSites SET NumWorkstations = 7, NumServers = 3"));
        win.open(13);
        auto* ws = qobject_cast<UpDown*>(win.w->control(13, QStringLiteral("udWorkstations13")));
        auto* sv = qobject_cast<UpDown*>(win.w->control(13, QStringLiteral("udServers13")));
        QVERIFY(ws && sv);
        QCOMPARE(ws->position(), 7);
        QCOMPARE(sv->position(), 3);
        // Moves off page 13 before its table is emptied beneath it.
        win.open(12);
        // The two sites the plan keeps are guarded by the file itself.
        QSqlQuery triggers = win.run(
            QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND tbl_name = 'ReserveSites'"));
        QStringList names;
        while (triggers.next())
            names << triggers.value(0).toString();
        // The SELECT is finished first, so none of its statement is still pending while the
        // triggers are dropped.
        triggers.finish();
        for (const QString& name : names)
            win.run(QStringLiteral("DROP TRIGGER \"%1\"").arg(name));
        // Only once the triggers are gone does this delete every row, leaving the table empty.
        win.run(QStringLiteral("DELETE FROM ReserveSites"));
        win.open(13);
        // The up-downs found on the first visit are checked again, so the page must reuse the same
        // controls when entered a second time.
        QCOMPARE(ws->position(), 0);
        QCOMPARE(sv->position(), 0);
        QCOMPARE(win.w->toolbar(13)->label()->text(), QString());
    }

    void autoEditShowsEditDown()
    {
        // AutoEdit set to 1 in the settings must turn FAutoEdit on. Then every data page that has
        // a bar must show its Edit button down once opened.
        Window win({{QStringLiteral("AutoEdit"), 1}});
        QVERIFY(win.w->FAutoEdit);
        for (const Part2DataPage& row : part2DataPages()) {
            win.open(row.page);
            if (RecordToolbar* bar = win.w->toolbar(row.page))
                QVERIFY2(bar->editShownDown(), row.caption);
        }
    }

    void dictionaryWrittenBack_data()
    {
        // stored is put in the settings before the window is made; dictionary and language are
        // what FSpell must then hold.
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("dictionary");
        QTest::addColumn<QString>("language");
        // A value that is not a number falls back to dictionary 1 with en_GB; 3 selects fr_FR.
        QTest::newRow("not a number") << QVariant(QStringLiteral("abc")) << 1 << "en_GB";
        QTest::newRow("French") << QVariant(3) << 3 << "fr_FR";
    }
    void dictionaryWrittenBack()
    {
        QFETCH(QVariant, stored);
        Window win({{QStringLiteral("Dictionary"), stored}});
        QTEST(win.w->FSpell.dictionary, "dictionary");
        QTEST(win.w->FSpell.mainDictionary, "language");
        // The number in use is written back to the settings file, so "abc" is replaced by
        // Dictionary=1.
        QVERIFY(win.iso.readRaw().contains("Dictionary=" + QByteArray::number(win.w->FSpell.dictionary)));
        QCOMPARE(win.dialogs.count(), 0);
    }

    // Without the database: one message however many data pages are
    // visited, the pages empty and disabled, the text pages as ever; once
    // the file is there the next data page connects.
    void missingDatabase()
    {
        // No database file at all; the window is made anyway.
        Window win({}, false);
        // Five of these are data pages and 2 is a text page; only one message may result across
        // all of them.
        for (int page : {8, 3, 2, 11, 25, 29})
            win.open(page);
        QCOMPARE(win.dialogs.count(), 1);
        // The one message carries help context 112.
        QCOMPARE(win.dialogs.shown().first().helpContext, 112);
        QVERIFY(!win.w->databaseUsable());
        QVERIFY(!win.w->panel(29)->panel->isEnabled());
        QVERIFY(!win.w->toolbar(29)->action(R::New)->isEnabled());
        // The page is still entered, disabled and with New off, though nothing can be loaded into
        // it.
        QCOMPARE(win.w->FPageNo, 29);

        win.open(2);
        // Text pages do not need the database and still show their text.
        QVERIFY(!win.w->rvPage->toPlainText().trimmed().isEmpty());

        test::installDeliveredDatabase(win.iso.folder());
        win.open(8);
        // The count stays at 1, so connecting later raises no message of its own. The panel, its
        // dataset and its New button all come back.
        QCOMPARE(win.dialogs.count(), 1);
        QVERIFY(win.w->databaseUsable());
        QVERIFY(win.w->panel(8)->panel->isEnabled());
        QVERIFY(CRIXDataModule->tblKeyStaff8->isActive());
        QVERIFY(win.w->toolbar(8)->action(R::New)->isEnabled());
    }

    // --- every named control on its page ------------------------------------

    void namedControls()
    {
        Window win;
        // The analysis pages' views come with the data module: open a page
        // first, so every panel made below holds its view.
        win.open(3);
        // The trees the window owns by name, which the descriptions must hold.
        const QStringList trees = {
            QStringLiteral("tvPCSummary"),       QStringLiteral("tvBizFunctions8a"),  QStringLiteral("tvBizFunctions8b"),
            QStringLiteral("tvCEO9"),            QStringLiteral("tvIMPersonnel10a"),  QStringLiteral("tvIMPersonnel10b"),
            QStringLiteral("tvKeyStaff12a"),     QStringLiteral("tvKeyStaff12b"),     QStringLiteral("tvBizFunctions15a"),
            QStringLiteral("tvBizFunctions15b"), QStringLiteral("tvBizFunctions16"),  QStringLiteral("tvKeyStaff17a"),
            QStringLiteral("tvKeyStaff17b"),     QStringLiteral("tvBizFunctions23a"), QStringLiteral("tvBizFunctions23b"),
            QStringLiteral("tvSoftware23a"),     QStringLiteral("tvSoftware23b"),     QStringLiteral("tvSoftware24a"),
            QStringLiteral("tvSoftware24b"),     QStringLiteral("tvBizfunctions24a"), QStringLiteral("tvBizFunctions24b"),
            QStringLiteral("tvBizFunctions26a"), QStringLiteral("tvBizFunctions26b"), QStringLiteral("tvBizFunctions27a"),
            QStringLiteral("tvBizFunctions27b"), QStringLiteral("tvKeyStaff20a"),     QStringLiteral("tvKeyStaff20b"),
            QStringLiteral("tvBizFunctions20a"), QStringLiteral("tvBizFunctions20b"), QStringLiteral("tvBizFunctions28a"),
            QStringLiteral("tvBizFunctions28b"), QStringLiteral("tvComputers29a"),    QStringLiteral("tvComputers29b")};
        // The first controls the focus is routed to.
        const QStringList firsts = {QStringLiteral("cboIndustry3"),  QStringLiteral("PageControl4"),
                                    QStringLiteral("PageControl5"),  QStringLiteral("cboNumEmployees7"),
                                    QStringLiteral("PageControl8"),  QStringLiteral("PageControl13"),
                                    QStringLiteral("PageControl29"), QStringLiteral("cboTimings16")};
        // Gathers the names from every page, for the check against trees and firsts at the end.
        QStringList found;
        for (const part2panels::PanelDesc& desc : part2panels::panels()) {
            Part2Panel* p = win.w->panel(desc.page);
            QVERIFY(p);
            // Each panel is named pnl followed by its page number, for example pnl8.
            QCOMPARE(p->panel->objectName(), QStringLiteral("pnl%1").arg(desc.page));
            // The names the panel description declares; more are added below.
            QStringList names = part2panels::componentNames(desc);
            // The trees, lists and buttons an analysis page's view makes.
            if (QWidget* view = win.w->analysisView(desc.page))
                for (const QWidget* c : view->findChildren<QWidget*>())
                    if (!c->objectName().isEmpty() && !c->objectName().startsWith(QLatin1String("qt_")))
                        names << c->objectName();
            // The bar and its label are looked up like the panel's other controls. Each action's
            // name must end in the page number, for example in 24 on page 24.
            if (RecordToolbar* bar = p->toolbar) {
                names << bar->objectName() << bar->label()->objectName();
                for (int r = 0; r < R::RoleCount; ++r)
                    if (QAction* a = bar->action(R::Role(r)))
                        QVERIFY2(!a->objectName().isEmpty() && a->objectName().endsWith(QString::number(desc.page)),
                                 qPrintable(a->objectName()));
            }
            for (const QString& name : names) {
                // Each name must be unique under its panel, except that names beginning lbl may
                // repeat; control() must return the first match.
                const QList<QWidget*> all = p->panel->findChildren<QWidget*>(name);
                QVERIFY2(all.size() == 1 || (all.size() > 1 && name.startsWith(QLatin1String("lbl"))),
                         qPrintable(QStringLiteral("page %1: %2 found %3 times").arg(desc.page).arg(name).arg(all.size())));
                QCOMPARE(p->control(name), all.first());
            }
            // Every notes editor under its own format bar.
            QList<crix::RichEdit*> formatted;
            for (FormatBar* bar : p->panel->findChildren<FormatBar*>()) {
                // A format bar's name is derived from its suffix; its editor is collected to match
                // against the notes editors.
                QCOMPARE(bar->objectName(), formatBarName(bar->suffix()));
                formatted << bar->editor();
            }
            // Each notes editor must be the editor of exactly one format bar on its panel.
            for (crix::DbRichEdit* notes : p->notesEditors)
                QVERIFY2(formatted.count(notes) == 1, qPrintable(notes->objectName()));
            found += names;
        }
        // Names are looked for across all pages, since a tree or first control may sit on any of
        // them.
        for (const QString& name : trees + firsts)
            QVERIFY2(found.contains(name), qPrintable(name));
    }

    // --- bad stored values ---------------------------------------------------

    // Values no control can hold as stored: a text longer than its column, a
    // time that is no time, a country that is not in the list, a note that is
    // not RTF, and NULL in every column. The page shows what it can, says
    // nothing, and leaves the row as it was.
    void badStoredValues_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("update");
        const QString longText = QString(400, QLatin1Char('W'));
        // Each update has no WHERE clause when applied, so every row of its table takes these
        // values.
        QTest::newRow("key staff, odd values")
            << 8 << "KeyStaff"
            << QStringLiteral("FirstName = '%1', CountryID = 99999, Notes = 'plain, not rtf {', CEO = 'maybe'").arg(longText);
        QTest::newRow("key staff, all NULL")
            << 8 << "KeyStaff"
            << "FirstName = NULL, LastName = NULL, CountryID = NULL, Notes = NULL, CEO = NULL, TimingID = NULL";
        QTest::newRow("provider, times that are no times")
            << 11 << "KeyTechSupport" << "StartHours = '25:99', CloseHours = 'soon', Vendor = NULL, CountryID = -7";
        QTest::newRow("backups, lookups with no row")
            << 29 << "Backups" << "FrequencyID = 777, SoftwareID = 888, BackupTypeID = NULL, Description = 'x'";
        QTest::newRow("network equipment, checks and memos")
            << 23 << "LANServers" << "WiFi = 'yes', Other = '{\\rtf1 broken', ServerTypeID = 4242, OS = NULL";
        QTest::newRow("organisation") << 3 << "Organization"
                                      << "IndustryID = 31337, IndustryOther = NULL, CountryID = 5555, Notes = '{\\rtf1{'";
    }
    void badStoredValues()
    {
        QFETCH(int, page);
        QFETCH(QString, table);
        QFETCH(QString, update);
        Window win;
        // Page 2 first, so the data page below is entered from a text page.
        win.open(2);
        {
            // Connect through the module, then spoil every row of the table.
            win.open(page);
            // Back on a text page, so the table is changed while no data page shows it.
            win.open(2);
        }
        win.run(QStringLiteral("UPDATE %1 SET %2").arg(table, update));
        // Every row and column is kept as read before the page opens, in the order SELECT returns
        // them, for the comparison at the end.
        QSqlQuery before = win.run(QStringLiteral("SELECT * FROM %1").arg(table));
        QList<QVariantList> rows;
        while (before.next()) {
            QVariantList r;
            for (int i = 0; i < before.record().count(); ++i)
                r << before.value(i);
            rows << r;
        }
        // The page loads the spoiled rows. On a page with moves, Last then First shows the last
        // record and then the first again.
        win.open(page);
        if (RecordToolbar* bar = win.w->toolbar(page); bar && bar->action(R::Last)) {
            bar->action(R::Last)->trigger();
            bar->action(R::First)->trigger();
        }
        // No message, and not left in edit mode, whatever the values.
        QCOMPARE(win.dialogs.count(), 0);
        QVERIFY(!win.w->FEditMode);
        // A visible lookup that matched no row must show empty text.
        for (auto* combo : win.w->panel(page)->panel->findChildren<DbLookupCombo*>())
            if (combo->isVisibleTo(win.w->panel(page)->panel) && combo->currentIndex() < 0)
                QVERIFY(combo->currentText().isEmpty());
        // The rows are read only after the page is left, so anything written on leaving would show
        // in the comparison.
        win.open(30);
        QSqlQuery after = win.run(QStringLiteral("SELECT * FROM %1").arg(table));
        // Each earlier row must be matched by the next row read, column by column.
        for (const QVariantList& r : rows) {
            QVERIFY(after.next());
            for (int i = 0; i < r.size(); ++i)
                QCOMPARE(after.value(i), r[i]);
        }
    }

    // --- the record commands, worked as a user works them ------------------

    // Page 8 end to end: New, typing on several tabs, two functions ticked,
    // Save; the row and its link rows are in the file.
    void newKeyStaffIsStoredWithItsFunctions()
    {
        Window win({{QStringLiteral("FullCheck"), 0}});
        // Shown, so that focus and key clicks act as they do for a user.
        win.w->show();
        win.open(8);
        Dataset* ds = CRIXDataModule->tblKeyStaff8;
        RecordToolbar* bar = win.w->toolbar(8);
        QTabWidget* pc = win.w->pageControl(8);
        // A later tab is chosen first, so New can be seen to return to tab 0.
        pc->setCurrentIndex(2);
        bar->action(R::New)->trigger();
        QCOMPARE(ds->state(), DatasetState::Insert);
        QCOMPARE(pc->currentIndex(), 0);
        // The label shows the new-record text in place of a record count.
        QCOMPARE(bar->label()->text(), QStringLiteral("New Key Staff Record"));
        QVERIFY(win.w->FEditMode);
        QCOMPARE(win.w->focusWidget(), win.w->control(8, QStringLiteral("eFirstName8")));

        QTest::keyClicks(win.w->control(8, QStringLiteral("eFirstName8")), QStringLiteral("Maeve"));
        QTest::keyClicks(win.w->control(8, QStringLiteral("eLastName8")), QStringLiteral("Byrne"));
        // Another tab's editors are switched on when it is shown.
        pc->setCurrentIndex(2);
        auto* country = qobject_cast<DbLookupCombo*>(win.w->control(8, QStringLiteral("cboCountries8")));
        QVERIFY(country && country->isEnabled());
        QVERIFY(country->count() > 1);
        // The last item of the country list is picked.
        const int pick = country->count() - 1;
        country->setCurrentIndex(pick);
        // setCurrentIndex does not emit activated, so it is emitted here as a user's pick would
        // emit it.
        emit country->activated(pick);
        // The CountryID to expect is looked up by the item's text, with single quotes doubled for
        // the SQL literal.
        QSqlQuery cq = win.run(QStringLiteral("SELECT CountryID FROM Countries WHERE Country = '%1'")
                                   .arg(country->itemText(pick).replace(QLatin1Char('\''), QStringLiteral("''"))));
        QVERIFY(cq.next());
        const int expectedCountry = cq.value(0).toInt();
        cq.finish();

        pc->setCurrentIndex(3);
        auto* tree = qobject_cast<CheckTree*>(win.w->control(8, QStringLiteral("tvBizFunctions8a")));
        QVERIFY(tree);
        QList<int> ticked;
        // The first two level-2 nodes are ticked through hitNode, as a click would tick them.
        // Their IDs are sorted to compare with the ORDER BY below.
        for (CheckNode* n : tree->nodes())
            if (n->level() == 2 && ticked.size() < 2) {
                tree->hitNode(n, Qt::NoModifier);
                ticked << n->rec().ID;
            }
        QCOMPARE(ticked.size(), 2);
        std::sort(ticked.begin(), ticked.end());
        // Cleared so that only the Save's own messages are counted.
        win.dialogs.clear();
        bar->action(R::Save)->trigger();

        QCOMPARE(ds->state(), DatasetState::Browse);
        QVERIFY(!win.w->FEditMode);
        // Save tells the user once, with an information message.
        QCOMPARE(win.dialogs.count(), 1);
        QCOMPARE(win.dialogs.shown().first().type, MsgType::Information);
        // Exactly one row has the typed last name, holding the typed first name and the picked
        // country.
        QSqlQuery q = win.run(QStringLiteral("SELECT KeyStaffID, FirstName, CountryID FROM KeyStaff WHERE LastName = 'Byrne'"));
        QVERIFY(q.next());
        const int id = q.value(0).toInt();
        QCOMPARE(q.value(1).toString(), QStringLiteral("Maeve"));
        QCOMPARE(q.value(2).toInt(), expectedCountry);
        QVERIFY(!q.next());
        q.finish();
        QSqlQuery links = win.run(
            QStringLiteral("SELECT BizFunctionID FROM KeyStaffBizFunction WHERE KeyStaffID = %1 ORDER BY BizFunctionID").arg(id));
        QList<int> stored;
        while (links.next())
            stored << links.value(0).toInt();
        // The link table holds the two ticked functions under the new key.
        QCOMPARE(stored, ticked);
        links.finish();

        // Delete asks first; Yes removes the member.
        win.dialogs.answer(MsgResult::Yes);
        bar->action(R::Delete)->trigger();
        QVERIFY(win.dialogs.count() >= 2);
        QCOMPARE(win.dialogs.shown().at(1).type, MsgType::Confirmation);
        QVERIFY(win.row(QStringLiteral("KeyStaff"), QStringLiteral("KeyStaffID = %1").arg(id)).isEmpty());
    }

    // A refused record keeps what was typed and shows where to correct it;
    // Undo of an edit puts the stored values back.
    void refusedSaveAndUndo()
    {
        Window win({{QStringLiteral("FullCheck"), 0}});
        // One stored record, so Edit later has something to change.
        win.run(QStringLiteral("INSERT INTO KeyStaff (FirstName, LastName) VALUES ('Pat', 'Adams')"));
        win.w->show();
        win.open(8);
        Dataset* ds = CRIXDataModule->tblKeyStaff8;
        RecordToolbar* bar = win.w->toolbar(8);
        QTabWidget* pc = win.w->pageControl(8);
        auto* first = qobject_cast<QLineEdit*>(win.w->control(8, QStringLiteral("eFirstName8")));
        auto* last = qobject_cast<QLineEdit*>(win.w->control(8, QStringLiteral("eLastName8")));
        QVERIFY(first && last);

        // A new record with only a first name typed. Moving to tab 4 before Save lets the test see
        // the window return to the first tab.
        bar->action(R::New)->trigger();
        QTest::keyClicks(first, QStringLiteral("Sean"));
        pc->setCurrentIndex(4);
        win.dialogs.clear();
        // The check refuses the missing last name with one message. The insert stays open with the
        // typed text, and the window goes to tab 0 with focus in the last-name box.
        bar->action(R::Save)->trigger();
        QCOMPARE(win.dialogs.count(), 1);
        QCOMPARE(win.dialogs.shown().first().text, QStringLiteral("Please enter the last name of this key staff member."));
        QCOMPARE(ds->state(), DatasetState::Insert);
        QCOMPARE(first->text(), QStringLiteral("Sean"));
        QCOMPARE(pc->currentIndex(), 0);
        QCOMPARE(win.w->focusWidget(), last);
        QVERIFY(last->isEnabled());
        // Corrected, it saves.
        QTest::keyClicks(last, QStringLiteral("Doyle"));
        bar->action(R::Save)->trigger();
        QCOMPARE(ds->state(), DatasetState::Browse);
        QCOMPARE(win.row(QStringLiteral("KeyStaff"), QStringLiteral("LastName = 'Doyle'")).isEmpty(), false);

        // Undo of an edit.
        bar->action(R::First)->trigger();
        // Taken from the box, which shows record 1's stored last name after First.
        const QString stored = last->text();
        bar->action(R::Edit)->trigger();
        QCOMPARE(ds->state(), DatasetState::Edit);
        QCOMPARE(bar->label()->text(), QStringLiteral("Editing Record 1"));
        // Selecting all makes the typed text replace the name rather than add to it.
        last->selectAll();
        QTest::keyClicks(last, QStringLiteral("Changed"));
        QCOMPARE(last->text(), QStringLiteral("Changed"));
        win.dialogs.clear();
        // Undo ends the edit and brings back the stored value in both the box and the dataset
        // field. It tells of the cancel with one message, and no row takes the changed name.
        bar->action(R::Undo)->trigger();
        QCOMPARE(ds->state(), DatasetState::Browse);
        QCOMPARE(last->text(), stored);
        QCOMPARE(ds->fieldByName(QStringLiteral("LastName")).asString(), stored);
        QCOMPARE(win.dialogs.count(), 1); // the cancel is told
        QVERIFY(win.row(QStringLiteral("KeyStaff"), QStringLiteral("LastName = 'Changed'")).isEmpty());
    }

    // The duplicate of the New menu copies the shown workstation with its
    // function links.
    void duplicateFromTheNewMenu()
    {
        Window win({{QStringLiteral("FullCheck"), 0}});
        // One workstation named Finance 1. The link insert selects from all workstation rows,
        // giving each links to functions 1 and 3.
        win.run(QStringLiteral("INSERT INTO Workstations (Workstation, Vendor, PlatformID) VALUES ('Finance 1', 'Dell', 2)"));
        win.run(QStringLiteral("INSERT INTO WorkstationBizFunction (WorkstationID, BizFunctionID) "
                               "SELECT WorkstationID, 1 FROM Workstations UNION ALL SELECT WorkstationID, 3 FROM Workstations"));
        win.open(24);
        QMenu* menu = win.w->toolbar(24)->newMenu();
        QVERIFY(menu);
        QAction* duplicate = menu->findChild<QAction*>(QStringLiteral("DuplicateWorkstationRecord24"));
        QVERIFY(duplicate);
        // The copy is stored at once: the dataset ends in browse, not left in insert.
        duplicate->trigger();
        QCOMPARE(CRIXDataModule->tblWorkstations24->state(), DatasetState::Browse);
        // One row per Finance 1 workstation, with its function IDs joined in ascending order. The
        // source and its copy must both read "1,3", and there must be exactly two rows.
        QSqlQuery q = win.run(QStringLiteral(
            "SELECT w.WorkstationID, (SELECT group_concat(BizFunctionID) FROM (SELECT BizFunctionID FROM WorkstationBizFunction l "
            "WHERE l.WorkstationID = w.WorkstationID ORDER BY 1)) FROM Workstations w WHERE Workstation = 'Finance 1'"));
        int copies = 0;
        while (q.next()) {
            ++copies;
            QCOMPARE(q.value(1).toString(), QStringLiteral("1,3"));
        }
        QCOMPARE(copies, 2);
    }

    // Duplicate is offered only while a stored record is shown: not on an
    // empty page, not while a new record is being typed, again once it is
    // stored; on both pages with a New menu.
    void duplicateOnlyWithARecord_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("name");
        QTest::newRow("network equipment") << 23 << QStringLiteral("DuplicateNetworkRecord23") << QStringLiteral("eLANServer23");
        QTest::newRow("workstation") << 24 << QStringLiteral("DuplicateWorkstationRecord24") << QStringLiteral("eWorkstation24");
    }
    void duplicateOnlyWithARecord()
    {
        QFETCH(int, page);
        QFETCH(QString, item);
        QFETCH(QString, name);
        Window win({{QStringLiteral("FullCheck"), 0}});
        // The page opens with no stored record, so Duplicate starts disabled.
        win.open(page);
        QMenu* menu = win.w->toolbar(page)->newMenu();
        QVERIFY(menu);
        QAction* duplicate = menu->findChild<QAction*>(item);
        QVERIFY(duplicate);
        QVERIFY(!duplicate->isEnabled());
        // Triggered all the same (a shortcut), it stores nothing.
        win.dialogs.clear();
        // Triggering the disabled action, as a shortcut may, must show nothing; only the message
        // count is checked.
        duplicate->trigger();
        QCOMPARE(win.dialogs.count(), 0);

        // The menu's plain new-record item is taken to be the last action that is neither a
        // Duplicate item nor a separator.
        QAction* newRecord = nullptr;
        for (QAction* a : menu->actions())
            if (!a->objectName().startsWith(QLatin1String("Duplicate")) && !a->isSeparator())
                newRecord = a;
        QVERIFY(newRecord);
        // While the new record is typed, its name box is writable and Duplicate stays off. Undo
        // abandons the record, still leaving nothing stored to copy.
        newRecord->trigger();
        QVERIFY(!duplicate->isEnabled());
        auto* edit = qobject_cast<QLineEdit*>(win.w->control(page, name));
        QVERIFY(edit);
        QVERIFY(!edit->isReadOnly());
        win.w->toolbar(page)->action(R::Undo)->trigger();
        QVERIFY(!duplicate->isEnabled());

        const QString table = page == 23 ? QStringLiteral("LANServers") : QStringLiteral("Workstations");
        const QString column = page == 23 ? QStringLiteral("LANServer") : QStringLiteral("Workstation");
        // A record is stored directly in the file. The page is then left and entered again so it
        // loads that row.
        win.run(QStringLiteral("INSERT INTO %1 (%2, Vendor, PlatformID) VALUES ('Reception PC 1', 'Dell', 2)").arg(table, column));
        win.open(2);
        win.open(page);
        QVERIFY(duplicate->isEnabled());
    }

    // A copy refused by its checks stays to be corrected; the ticks changed
    // before it is saved are the ones stored with it, not the source's.
    void refusedDuplicateKeepsChangedTicks()
    {
        Window win({{QStringLiteral("FullCheck"), 0}});
        // The functions tab lists the critical functions.
        win.run(QStringLiteral("UPDATE BizFunctions SET Critical = -1 WHERE BizFunctionID IN (1, 2, 3, 4)"));
        // One workstation stored without an operating system, linked to functions 1 and 3.
        win.run(QStringLiteral("INSERT INTO Workstations (Workstation, Vendor, PlatformID) VALUES ('Finance 1', 'Dell', 2)"));
        win.run(QStringLiteral("INSERT INTO WorkstationBizFunction (WorkstationID, BizFunctionID) "
                               "SELECT WorkstationID, 1 FROM Workstations UNION ALL SELECT WorkstationID, 3 FROM Workstations"));
        win.open(24);
        crix::Dataset* ds = CRIXDataModule->tblWorkstations24;
        // The source's key, to tell the copy apart after the save.
        const int source = ds->keyValue().toInt();
        // Stored without an operating system, so the full check refuses the copy.
        win.w->FFullCheck = true;
        win.dialogs.clear();
        // The copy is refused: the dataset stays in insert and at least one message is shown.
        win.w->toolbar(24)->newMenu()->findChild<QAction*>(QStringLiteral("DuplicateWorkstationRecord24"))->trigger();
        QCOMPARE(ds->state(), DatasetState::Insert);
        QVERIFY(win.dialogs.count() >= 1);

        auto* tree = qobject_cast<CheckTree*>(win.w->control(24, QStringLiteral("tvBizfunctions24a")));
        QVERIFY(tree);
        QList<int> wanted;
        // If the nodes come in order 1, 2, 3, 4 and the copy starts with 1 and 3 ticked: 1 stays
        // ticked, 2 is ticked as the one more, 3 is unticked, and 4 is passed over because two are
        // already wanted. That gives [1, 2].
        for (CheckNode* n : tree->nodes()) {
            if (n->level() != 2)
                continue;
            const int id = n->rec().ID;
            if (id == 3 || (id != 1 && wanted.size() < 2 && !n->isChecked()))
                tree->hitNode(n, Qt::NoModifier); // untick 3, tick one more
            if (n->isChecked())
                wanted << id;
        }
        std::sort(wanted.begin(), wanted.end());
        QCOMPARE(wanted.size(), 2);
        QVERIFY(wanted.contains(1) && !wanted.contains(3));

        // The operating system is set on both the editor and the dataset field, and the full check
        // is switched off, so this Save goes through.
        qobject_cast<QLineEdit*>(win.w->control(24, QStringLiteral("eOs24")))->setText(QStringLiteral("Windows 11"));
        ds->setValue(QStringLiteral("OS"), QStringLiteral("Windows 11"));
        ds->setValue(QStringLiteral("Description"), QStringLiteral("The copy"));
        win.w->FFullCheck = false;
        win.w->toolbar(24)->action(R::Save)->trigger();
        QCOMPARE(ds->state(), DatasetState::Browse);
        // The copy must get a key of its own, different from the source's.
        const int copy = ds->keyValue().toInt();
        QVERIFY(copy != source);
        QSqlQuery q = win.run(
            QStringLiteral("SELECT BizFunctionID FROM WorkstationBizFunction WHERE WorkstationID = %1 ORDER BY 1").arg(copy));
        QList<int> stored;
        while (q.next())
            stored << q.value(0).toInt();
        q.finish();
        // The copy's links are the ticks as changed, not the source's 1 and 3.
        QCOMPARE(stored, wanted);
        QSqlQuery s = win.run(
            QStringLiteral("SELECT group_concat(BizFunctionID) FROM (SELECT BizFunctionID FROM WorkstationBizFunction WHERE WorkstationID = %1 ORDER BY 1)")
                .arg(source));
        QVERIFY(s.next());
        QCOMPARE(s.value(0).toString(), QStringLiteral("1,3")); // the source keeps its own
    }

    // Page 8 in edit, on its Address tab, into the build tree to look at.
    void editScreenshot()
    {
        Window win({{QStringLiteral("FullCheck"), 0}});
        win.run(QStringLiteral("INSERT INTO KeyStaff (FirstName, LastName) VALUES ('Pat', 'Adams')"));
        win.w->show();
        win.open(8);
        // Edit first, then tab 2, which holds eAddress81.
        win.w->toolbar(8)->action(R::Edit)->trigger();
        win.w->pageControl(8)->setCurrentIndex(2);
        // Events are processed so the tab change is painted before the grab.
        QCoreApplication::processEvents();
        // Saved under the build folder given by CRIX_BINARY_DIR; mkpath makes the folder if it is
        // not there.
        const QString folder = QStringLiteral(CRIX_BINARY_DIR) + QStringLiteral("/screenshots/part2");
        QDir().mkpath(folder);
        QVERIFY(win.w->grab().save(folder + QStringLiteral("/page08_edit_address.png")));
        // In edit mode the Address tab's editor is switched on.
        QVERIFY(win.w->control(8, QStringLiteral("eAddress81"))->isEnabled());
    }

    // --- screenshots -----------------------------------------------------------

    // Every data page on the delivered database, as a user sees it, into
    // the build tree (looked at by eye; the test checks only that each page
    // painted at both sizes).
    void screenshots()
    {
        Window win;
        const QString folder = QStringLiteral(CRIX_BINARY_DIR) + QStringLiteral("/screenshots/part2");
        QDir().mkpath(folder);
        win.w->show();
        // Every data page at both window sizes, 1024 × 768 and then 1920 × 1080.
        for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
            win.w->resize(size);
            for (int page : dataPageNumbers()) {
                win.open(page);
                QCoreApplication::processEvents();
                const QImage shot = win.w->grab().toImage();
                // The grab must be exactly the window's size.
                QCOMPARE(shot.size(), size);
                // Every page is saved at 1024 wide, but only pages 8 and 24 at 1920. The page
                // number is padded to two digits, so page 8 at 1024 becomes page08_1024.png.
                if (size.width() == 1024 || page == 8 || page == 24)
                    QVERIFY(shot.save(folder + QStringLiteral("/page%1_%2.png").arg(page, 2, 10, QLatin1Char('0')).arg(size.width())));
            }
        }
        // A notes tab with its format bar.
        win.w->resize(1024, 768);
        win.open(8);
        // Tab 4 of page 8 is the notes tab, grabbed at the smaller size.
        win.w->pageControl(8)->setCurrentIndex(4);
        QCoreApplication::processEvents();
        QVERIFY(win.w->grab().save(folder + QStringLiteral("/page08_notes_1024.png")));
        // No page of either pass, nor the notes tab, may have raised a message.
        QCOMPARE(win.dialogs.count(), 0);
    }
};

// Makes the test program's main; the moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestPart2Frame)
#include "tst_part2frame.moc"
