// The main window's side of the part messages: page moves within a part and
// across parts, their ordering against the click and close handlers, the
// status text, re-docking a floating window, the tree focus, the focus routing
// into the dock panel, and the part windows' page-button guard and the
// bookkeeping they write when destroyed.

#include "ShellDriver.h"
#include "RecordToolbar.h"
#include "TestSupport.h"
#include "crixSpeedButton.h"
#include "uMain.h"
#include "uMenuNode.h"
#include "uPart1.h"
#include "uPart2.h"
#include "uPart3.h"
#include "uPart4.h"
#include "uPart5.h"
#include "uPartTable.h"
#include "database/PlanDatabase.h"

#include "docking/DockPanel.h"
#include "hints/Hints.h"
#include "messages/PartMessages.h"
#include "richviews/RichView.h"
#include "settings/Settings.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>
#include <memory>

using namespace crix;

namespace {

// Drives TfrmMainCRIX and the part windows through button clicks, key presses and posted or sent
// part messages. It then checks the pages reported through the pageShown signal, the settings
// written, where the focus lands and which messages were shown. The Shell fixture isolates
// settings, the installed databases, dialogs and time before it builds the main window, because
// the window reads those start-up values while it is constructed. Most moves are queued rather
// than done inside the click, so each test lets the queued work run through Shell::nextPage,
// Shell::pagesShown or test::settle before checking, and a part window left behind is released
// only during such a settle. kEditModeWarning is the exact text, with its \r break, that a guarded
// page button must show.
const QString kEditModeWarning =
    QStringLiteral("You are currently in 'Edit Mode'.\rPlease save or undo your changes before leaving this page.");

// The messages shown, without those of the plan generation part's report
// pages, which tell that a report has not been generated yet.
int messagesBesideMissingReports(const test::ScriptedDialogs& dialogs)
{
    // Counts every shown message except those whose text both starts with "Report '" and contains
    // the missing-report phrase; tests require 0, so any other message fails them.
    return int(std::count_if(dialogs.shown().begin(), dialogs.shown().end(), [](const MessageRecord& m) {
        return !(m.text.startsWith(QStringLiteral("Report '")) && m.text.contains(QStringLiteral("' appears to be missing.")));
    }));
}

// Members are constructed in declaration order, so time, settings and dialogs exist before the
// constructor body creates the window.
struct Shell {
    // Forces SaveMenuLocation to 1 so the saved part and page are restored, then applies the
    // overrides, which win because they are written last.
    explicit Shell(const QMap<QString, QVariant>& overrides = {})
    {
        test::installDeliveredDatabase(iso.folder());
        auto values = test::installedSettings(iso.folder());
        values[QStringLiteral("SaveMenuLocation")] = 1;
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            values[it.key()] = it.value();
        iso.set(values);
        // The tools part opens the plan database on its pick-list pages.
        crix::installDeliveredDatabase(iso.folder() + QStringLiteral("/data/"),
                                       test::shareDir() + QStringLiteral("/database/crix2.mdb"));
        // Created only after all settings and both databases are in place, since the window reads
        // them during construction.
        w = std::make_unique<TfrmMainCRIX>();
        // Attached before any queued start-up work runs, so the first page shown is recorded too.
        spy = std::make_unique<QSignalSpy>(w.get(), &TfrmMainCRIX::pageShown);
    }
    // Starts on a part at a page (SaveMenuLocation on) and waits for that page.
    static std::unique_ptr<Shell> at(int part, int pageId, const QMap<QString, QVariant>& more = {})
    {
        // Copies the caller's values so PartNo and Menu<part> set here override the same keys;
        // e.g. at(2, 2408) stores PartNo 2 and Menu2 2408.
        QMap<QString, QVariant> values = more;
        values[QStringLiteral("PartNo")] = part;
        values[QStringLiteral("Menu%1").arg(part)] = pageId;
        auto shell = std::make_unique<Shell>(values);
        // Start-up shows its page through queued work, so waiting here hands callers a settled
        // window.
        const int shown = shell->nextPage();
        // A different start page only warns; each test's own checks report the resulting mismatch.
        if (shown != pageId)
            qWarning("start-up showed %d instead of %d", shown, pageId);
        return shell;
    }
    // The spy goes first, then the window, both before dialogs, settings isolation and time are
    // destroyed, so a part window destroyed along with the main window still writes into the
    // isolated store and shows messages through the scripted dialogs.
    ~Shell()
    {
        spy.reset();
        w.reset();
    }
    // The page id shown once the queued work has run; -1 when none is.
    int nextPage()
    {
        // Only signals emitted during this settle count; the page id is the signal's second
        // argument, and when several pages were shown only the last is returned.
        const int before = spy->count();
        test::settle();
        return spy->count() > before ? spy->last().at(1).toInt() : -1;
    }
    // Every page shown once the queued work has run.
    QList<int> pagesShown()
    {
        // Keeps every pageShown from this settle in order, so a test can prove a page was shown
        // exactly once or not at all.
        const int before = spy->count();
        test::settle();
        QList<int> pages;
        for (int i = before; i < spy->count(); ++i)
            pages << spy->at(i).at(1).toInt();
        return pages;
    }
    // A fresh Settings object sees whatever the windows have written to the isolated store by now.
    int readSetting(const QString& name)
    {
        Settings s;
        return s.readInteger(name);
    }
    // Tests expect exactly the current part's button held down after a move, or none when nothing
    // moved.
    QList<int> downButtons()
    {
        QList<int> down;
        for (int p = 1; p <= 5; ++p)
            if (w->partButton(p)->isDown())
                down << p;
        return down;
    }
    // Null once the part's window was closed or the part was left.
    TfrmPart* window(int part) { return w->partWindow(part); }
    // Lets tests derive an expected page from the tree instead of hard-coding it.
    int nodePage(int part, int index) { return w->nodeAt(part, index)->rec.pageId(); }

    test::ManualTime time;
    test::IsolatedSettings iso;
    // Collects the messages shown during the test; read through shown(), count() and clear().
    test::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmMainCRIX> w;
    std::unique_ptr<QSignalSpy> spy;
};

// Any name other than first, prior or next clicks the last-page button.
void clickPageButton(TfrmPart* w, const QString& button)
{
    if (button == QLatin1String("first"))
        w->btnFirstPage->click();
    else if (button == QLatin1String("prior"))
        w->btnPriorPage->click();
    else if (button == QLatin1String("next"))
        w->btnNextPage->click();
    else
        w->btnLastPage->click();
}

// A part window that counts the main window's EndDock calls.
template <class Base>
class EndDockSpy : public Base {
public:
    // Number of EndDock calls this window received.
    int endDocks = 0;
    // Counts, then runs the base EndDock, so the window otherwise behaves as the plain part
    // window.
    void EndDock() override
    {
        ++endDocks;
        Base::EndDock();
    }
};

} // namespace

// Each private slot is a test; a slot with the _data suffix supplies the rows its namesake runs
// once per row.
class TestPartMessages : public QObject {
    Q_OBJECT
private slots:
    // Crossing from one part to the next or the previous.
    void crossings_data()
    {
        // For "2: prior at node 0" the start is 2401, part 1 opens at 1457 and the old window
        // records 2400, while every next-button row records its starting page; prior on part 1 and
        // next on part T expect nothing.
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("startPage");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("toPart");  // 0: nothing happens
        QTest::addColumn<int>("shown");   // the page the next part opens at
        QTest::addColumn<int>("leftPage"); // the page setting the old window writes

        QTest::newRow("1: next past 57 -> part 2 front") << 1 << 1457 << "next" << 2 << 2400 << 1457;
        QTest::newRow("1: prior at node 0 -> nothing") << 1 << 1401 << "prior" << 0 << 0 << 0;
        QTest::newRow("2: next past 30 -> part 3 front") << 2 << 2430 << "next" << 3 << 3400 << 2430;
        QTest::newRow("2: prior at node 0 -> part 1 last") << 2 << 2401 << "prior" << 1 << 1457 << 2400;
        QTest::newRow("2: prior on the front page -> part 1 last") << 2 << 2400 << "prior" << 1 << 1457 << 2400;
        QTest::newRow("3: next past 35 -> part A front") << 3 << 3435 << "next" << 4 << 4400 << 3435;
        QTest::newRow("3: prior at node 0 -> part 2 last") << 3 << 3401 << "prior" << 2 << 2430 << 3400;
        QTest::newRow("A: next past 19 -> part T front") << 4 << 4419 << "next" << 5 << 5400 << 4419;
        QTest::newRow("A: prior at node 0 -> part 3 last") << 4 << 4401 << "prior" << 3 << 3435 << 4400;
        QTest::newRow("T: next past 19 -> nothing") << 5 << 5419 << "next" << 0 << 0 << 0;
        QTest::newRow("T: prior at node 0 -> part A last") << 5 << 5401 << "prior" << 4 << 4419 << 5400;
    }
    // Checks both sides of a crossing: the new part is current and shown, and the old part's
    // window, tree and settings are wound down.
    void crossings()
    {
        QFETCH(int, part);
        QFETCH(int, startPage);
        QFETCH(QString, button);
        QFETCH(int, toPart);
        QFETCH(int, shown);
        QFETCH(int, leftPage);
        auto shell = Shell::at(part, startPage);
        // A QPointer so the later deletion of the old window can be observed.
        QPointer<TfrmPart> old = shell->window(part);
        QVERIFY(old);
        // Saved so the no-crossing rows can prove the selection did not move.
        const int selectedBefore = shell->w->selectedIndex(part);
        clickPageButton(old, button);

        // toPart 0: no page may be shown, part, window, selection and buttons stay as they were,
        // and FPendingPage must be back at the part's idle value.
        if (toPart == 0) {
            QCOMPARE(shell->pagesShown(), QList<int>());
            QCOMPARE(shell->w->FCurrentPart, part);
            QCOMPARE(shell->window(part), old.data());
            QCOMPARE(shell->w->selectedIndex(part), selectedBefore);
            QCOMPARE(shell->w->FPendingPage, TfrmMainCRIX::idlePage(part));
            QCOMPARE(shell->downButtons(), QList<int>());
            return;
        }
        QCOMPARE(shell->nextPage(), shown);
        QCOMPARE(shell->w->FCurrentPart, toPart);
        QCOMPARE(shell->downButtons(), QList<int>{toPart});
        QVERIFY(shell->window(toPart));
        QVERIFY(!shell->window(part));
        // The old part's tree is emptied and disabled while the new one is enabled.
        QCOMPARE(shell->w->tree(part)->topLevelItemCount(), 0);
        QVERIFY(!shell->w->tree(part)->isEnabled());
        QVERIFY(shell->w->tree(toPart)->isEnabled());
        // The crossing itself stores the new part's page, e.g. Menu2 becomes 2400 when moving on
        // from part 1.
        QCOMPARE(shell->readSetting(QStringLiteral("Menu%1").arg(toPart)), shown);
        // The old window is released later and records where it was.
        test::settle();
        // The deferred release has run; its destructor wrote PartNo as the part that was left, not
        // the new one, with the page it was on.
        QVERIFY(old.isNull());
        QCOMPARE(shell->readSetting(QStringLiteral("PartNo")), part);
        QCOMPARE(shell->readSetting(QStringLiteral("Menu%1").arg(part)), leftPage);
        QCOMPARE(messagesBesideMissingReports(shell->dialogs), 0);
    }

    // Page moves inside a part; the expected page is taken from the nodes.
    void movesWithinAPart_data()
    {
        // node -2 means one less than the starting selection; shown 0 means the expected page is
        // that node's own page, read from the tree at run time.
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("startPage");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("node");  // the node selected afterwards
        QTest::addColumn<int>("shown"); // 0: the node's page
        QTest::newRow("2: next from a middle node") << 2 << 2408 << "next" << 8 << 0;
        QTest::newRow("2: next onto the last page") << 2 << 2429 << "next" << 29 << 0;
        QTest::newRow("2: prior from a middle node") << 2 << 2408 << "prior" << 6 << 0;
        QTest::newRow("2: first") << 2 << 2408 << "first" << 0 << 0;
        QTest::newRow("2: last") << 2 << 2408 << "last" << 29 << 0;
        // Part 1 shows the page stepped to, not the previous node's first page
        // (its previous button posts only where the node changes: 25 -> 24).
        QTest::newRow("1: prior shows the page stepped to") << 1 << 1425 << "prior" << -2 << 1424;
        QTest::newRow("T: next from a middle node") << 5 << 5409 << "next" << 8 << 0;
    }
    void movesWithinAPart()
    {
        QFETCH(int, part);
        QFETCH(int, startPage);
        QFETCH(QString, button);
        QFETCH(int, node);
        QFETCH(int, shown);
        auto shell = Shell::at(part, startPage);
        const int before = shell->w->selectedIndex(part);
        // Resolves -2 against the actual start, e.g. a start at node 25 expects node 24.
        if (node == -2)
            node = before - 1;
        clickPageButton(shell->window(part), button);
        const int expected = shown ? shown : shell->nodePage(part, node);
        QCOMPARE(shell->nextPage(), expected);
        QCOMPARE(shell->w->selectedIndex(part), node);
        QCOMPARE(shell->w->FCurrentPart, part);
        // FPageNo counts from the part's front page: page 2401 on part 2 gives 2401 - 2400 = 1.
        QCOMPARE(shell->window(part)->FPageNo, expected - TfrmMainCRIX::frontPageId(part));
        // After a move within a part nothing is left pending.
        QCOMPARE(shell->w->FPendingPage, TfrmMainCRIX::idlePage(part));
    }

    // Messages that must change nothing at all.
    void strayMessagesDoNothing_data()
    {
        // Each row is a message id, a part number and a value the main window must ignore: lParam
        // values outside what part 4 accepts, part numbers 0, 6 and -1, and an unknown id.
        QTest::addColumn<int>("msg");
        QTest::addColumn<int>("wParam");
        QTest::addColumn<int>("lParam");
        // Rows are built from L so they stay relative to it: L + 2 and 1000 lie above, 0 and -1
        // below, and L + 1 appears only with an invalid wParam.
        const int L = 19; // part A
        QTest::newRow("A next 0") << WM_PART_NEXTPAGE << 4 << 0;
        QTest::newRow("A next L+2") << WM_PART_NEXTPAGE << 4 << L + 2;
        QTest::newRow("A next -1") << WM_PART_NEXTPAGE << 4 << -1;
        QTest::newRow("A next 1000") << WM_PART_NEXTPAGE << 4 << 1000;
        QTest::newRow("wParam 0 next") << WM_PART_NEXTPAGE << 0 << L + 1;
        QTest::newRow("wParam 6 next") << WM_PART_NEXTPAGE << 6 << 1;
        QTest::newRow("wParam -1 prior") << WM_PART_PRIORPAGE << -1 << 0;
        QTest::newRow("wParam 6 first") << WM_PART_FIRSTPAGE << 6 << 0;
        QTest::newRow("wParam 0 last") << WM_PART_LASTPAGE << 0 << 0;
        QTest::newRow("wParam 6 redock") << WM_PART_REDOCK << 6 << 0;
        QTest::newRow("wParam 6 tree focus") << WM_PART_TREEFOCUS << 6 << 0;
        QTest::newRow("unknown message") << WM_USER + 200 << 4 << 0;
    }
    // Menu5 is preset to 5407, so a mistaken move into part 5 would show a page, create its
    // window, change the current part or rewrite Menu5.
    void strayMessagesDoNothing()
    {
        QFETCH(int, msg);
        QFETCH(int, wParam);
        QFETCH(int, lParam);
        auto shell = Shell::at(4, 4419, {{QStringLiteral("Menu5"), 5407}});
        const int selected = shell->w->selectedIndex(4);
        // Posted, so it is handled only during the settle inside pagesShown.
        postPartMessage(msg, wParam, lParam);
        QCOMPARE(shell->pagesShown(), QList<int>());
        QCOMPARE(shell->w->FCurrentPart, 4);
        QCOMPARE(shell->w->selectedIndex(4), selected);
        QVERIFY(shell->window(4));
        QVERIFY(!shell->window(5));
        QCOMPARE(shell->readSetting(QStringLiteral("Menu5")), 5407);
        QCOMPARE(shell->downButtons(), QList<int>());
    }

    // Two quick clicks at the edge of a part: the second move arrives after
    // the first one closed the window, and must not cross again.
    void secondMoveAfterACrossingDoesNothing_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("startPage");
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("toPart");
        QTest::addColumn<int>("shown");
        QTest::newRow("2 prior twice") << 2 << 2401 << "prior" << 1 << 1457;
        QTest::newRow("T prior twice") << 5 << 5401 << "prior" << 4 << 4419;
        QTest::newRow("A next twice") << 4 << 4419 << "next" << 5 << 5400;
    }
    // Both clicks reach the same window before any queued move runs, so two moves are queued; only
    // one page may be shown, and the new part's stored page must still be the one shown.
    void secondMoveAfterACrossingDoesNothing()
    {
        QFETCH(int, part);
        QFETCH(int, startPage);
        QFETCH(QString, button);
        QFETCH(int, toPart);
        auto shell = Shell::at(part, startPage);
        // A raw pointer is enough: the window is released only during the settle, after both
        // clicks.
        TfrmPart* w = shell->window(part);
        clickPageButton(w, button);
        clickPageButton(w, button);
        QFETCH(int, shown);
        QCOMPARE(shell->pagesShown(), QList<int>{shown});
        QCOMPARE(shell->w->FCurrentPart, toPart);
        QCOMPARE(shell->downButtons(), QList<int>{toPart});
        QCOMPARE(shell->readSetting(QStringLiteral("Menu%1").arg(toPart)), shown);
    }

    // Part 6 matches no part window: only FCurrentPart is reset to 0, while part 2's window and
    // its 30 nodes stay.
    void closedWithAStrayPartOnlyForgetsTheCurrentPart()
    {
        auto shell = Shell::at(2, 2408);
        shell->w->partMessage(WM_PART_CLOSED, 6, 0);
        QCOMPARE(shell->w->FCurrentPart, 0);
        QVERIFY(frmPart2);
        QCOMPARE(shell->w->nodeCount(2), 30);
    }

    // Prior at node 0 of part 1 shows nothing and leaves FPendingPage at 1399; a tree click
    // afterwards must still show the clicked node's page.
    void part1PriorAtNodeZeroThenANodeClick()
    {
        auto shell = Shell::at(1, 1401);
        shell->window(1)->btnPriorPage->click();
        QCOMPARE(shell->pagesShown(), QList<int>());
        QCOMPARE(shell->w->FPendingPage, 1399);
        shell->w->tree(1)->setCurrentItem(shell->w->nodeAt(1, 3));
        QCOMPARE(shell->nextPage(), shell->nodePage(1, 3));
    }

    // From the front page 2400, Next shows 2401 exactly once; the selection is node 0 both before
    // and after, and FPageNo becomes 1.
    void frontPageNextLoadsPageOneOnce()
    {
        auto shell = Shell::at(2, 2400);
        QCOMPARE(shell->w->selectedIndex(2), 0);
        shell->window(2)->btnNextPage->click();
        QCOMPARE(shell->pagesShown(), QList<int>{2401});
        QCOMPARE(shell->w->selectedIndex(2), 0);
        QCOMPARE(frmPart2->FPageNo, 1);
    }

    // Ordering --------------------------------------------------------------

    void pageMoveWaitsForTheClickHandler()
    {
        // Starts on part 2's last page so Next crosses into part 3; Menu3 is preset to 3412 so an
        // early write of 3400 would be visible.
        auto shell = Shell::at(2, 2430);
        TfrmPart* w = shell->window(2);
        // Still inside the click: the crossing has not started.
        bool checkedInside = false;
        // Connected after the window's own connections, so Qt runs it after any handler the window
        // attached to clicked; part 2 must still be current and its window still in frmPart2.
        connect(w->btnNextPage, &QAbstractButton::clicked, w, [&] {
            checkedInside = true;
            QCOMPARE(shell->w->FCurrentPart, 2);
            QCOMPARE(frmPart2, w);
            QCOMPARE(shell->readSetting(QStringLiteral("Menu3")), 3412);
        });
        shell->iso.set({{QStringLiteral("Menu3"), 3412}});
        w->btnNextPage->click();
        // Proves the extra handler ran; after click() returns the crossing is still queued, and
        // only the settle shows 3400.
        QVERIFY(checkedInside);
        QCOMPARE(shell->w->FCurrentPart, 2);
        QCOMPARE(shell->readSetting(QStringLiteral("Menu3")), 3412);
        QCOMPARE(shell->nextPage(), 3400);
    }

    // FMayClose lets close() succeed; the main window's bookkeeping must be finished before
    // close() returns, while the object is deleted only later.
    void closedCompletesInsideClose()
    {
        auto shell = Shell::at(2, 2408);
        QPointer<TfrmPart> w = frmPart2;
        w->FMayClose = true;
        QVERIFY(w->close());
        // The global is already cleared while the QPointer still sees a live object.
        QVERIFY(!frmPart2);
        QCOMPARE(shell->w->tree(2)->topLevelItemCount(), 0);
        QCOMPARE(shell->w->nodeCount(2), 0);
        QCOMPARE(shell->w->FCurrentPart, 0);
        QVERIFY(w); // released later, not inside its own close handling
        test::settle();
        QVERIFY(w.isNull());
    }

    void destructorBookkeepingFollowsTheCrossing()
    {
        // Menu3 is preset to 3420 so the crossing's write of 3400 can be told apart.
        auto shell = Shell::at(2, 2430, {{QStringLiteral("Menu3"), 3420}});
        QPointer<TfrmPart> old = frmPart2;
        struct Seen {
            int currentPart = -1, menu3 = -1;
        } seen;
        // The destructor of the old window runs after the crossing wrote the
        // next part's page and switched the part.
        connect(old, &QObject::destroyed, shell->w.get(), [&] {
            seen.currentPart = shell->w->FCurrentPart;
            seen.menu3 = shell->readSetting(QStringLiteral("Menu3"));
        });
        old->btnNextPage->click();
        QCOMPARE(shell->nextPage(), 3400);
        test::settle();
        QVERIFY(old.isNull());
        // Part 3 was current and Menu3 already 3400 when the old window died, yet PartNo ends as 2
        // and Menu2 as 2430: the window's own write of PartNo comes after the crossing and is the
        // one kept.
        QCOMPARE(seen.currentPart, 3);
        QCOMPARE(seen.menu3, 3400);
        QCOMPARE(shell->readSetting(QStringLiteral("PartNo")), 2);
        QCOMPARE(shell->readSetting(QStringLiteral("Menu2")), 2430);
    }

    // Status text -----------------------------------------------------------

    void statusText_data()
    {
        // Lengths on both sides of 255, the most the status line keeps.
        QTest::addColumn<int>("length");
        QTest::newRow("empty") << 0;
        QTest::newRow("short") << 12;
        QTest::newRow("255") << 255;
        QTest::newRow("256") << 256;
        QTest::newRow("1000") << 1000;
    }
    // The text repeats a to z, e.g. length 28 gives a..z followed by ab.
    void statusText()
    {
        QFETCH(int, length);
        auto shell = Shell::at(2, 2408);
        QString text;
        for (int i = 0; i < length; ++i)
            text += QChar(u'a' + i % 26);
        // Preset so the empty row proves the old text is replaced.
        shell->w->eHelp->setText(QStringLiteral("before"));
        frmPart2->pnlHelp->setProperty("statusText", text);
        // Sent synchronously with the panel's handle in lParam; the line gets at most the first
        // 255 characters, so 256 and 1000 both give 255 and 12 gives all 12.
        sendPartMessage(WM_PART_STATUSTEXT, 0, windowHandle(frmPart2->pnlHelp));
        QCOMPARE(shell->w->eHelp->text(), text.left(255));
    }

    // The handle is taken while the panel lives and used after its deletion; that handle and a
    // zero handle must both leave the status line empty rather than "before".
    void statusTextOfAGoneWindowIsEmpty()
    {
        auto shell = Shell::at(2, 2408);
        auto* panel = new QWidget;
        panel->setProperty("statusText", QStringLiteral("gone"));
        const qintptr handle = windowHandle(panel);
        delete panel;
        shell->w->eHelp->setText(QStringLiteral("before"));
        sendPartMessage(WM_PART_STATUSTEXT, 0, handle);
        QCOMPARE(shell->w->eHelp->text(), QString());
        sendPartMessage(WM_PART_STATUSTEXT, 0, 0);
        QCOMPARE(shell->w->eHelp->text(), QString());
    }

    // Docking ---------------------------------------------------------------

    void floatingWindowClosedByTheUserIsRedocked_data()
    {
        // endDocks is how often EndDock is expected while the window is redocked: once for parts 3
        // and 4, never for parts 2 and 5.
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("startPage");
        QTest::addColumn<bool>("fromWindowSystem");
        QTest::addColumn<int>("endDocks");
        QTest::newRow("2, close()") << 2 << 2408 << false << 0;
        QTest::newRow("2, title bar") << 2 << 2408 << true << 0;
        QTest::newRow("3, close()") << 3 << 3401 << false << 1;
        QTest::newRow("3, title bar") << 3 << 3401 << true << 1;
        QTest::newRow("A, close()") << 4 << 4402 << false << 1;
        QTest::newRow("T, close()") << 5 << 5401 << false << 0;
    }
    // Built without Shell::at, which would settle start-up before the counting window could
    // replace the part's global.
    void floatingWindowClosedByTheUserIsRedocked()
    {
        QFETCH(int, part);
        QFETCH(int, startPage);
        QFETCH(bool, fromWindowSystem);
        QMap<QString, QVariant> values{{QStringLiteral("PartNo"), part},
                                       {QStringLiteral("Menu%1").arg(part), startPage}};
        Shell shell(values);
        // The window the shell would create, with its EndDock counted: the
        // shell uses the window it finds in the global.
        TfrmPart* spy = nullptr;
        int* endDockCount = nullptr;
        // Creates the counting subclass of the part's window and stores it in the matching global.
        switch (part) {
        case 2: { auto* s = new EndDockSpy<TfrmPart2>; frmPart2 = s; spy = s; endDockCount = &s->endDocks; break; }
        case 3: { auto* s = new EndDockSpy<TfrmPart3>; frmPart3 = s; spy = s; endDockCount = &s->endDocks; break; }
        case 4: { auto* s = new EndDockSpy<TfrmPart4>; frmPart4 = s; spy = s; endDockCount = &s->endDocks; break; }
        case 5: { auto* s = new EndDockSpy<TfrmPart5>; frmPart5 = s; spy = s; endDockCount = &s->endDocks; break; }
        }
        QPointer<TfrmPart> w = spy;
        // Docked by hand before the first settle, which then shows the start page in it.
        shell.w->pnlDock->dock(w);
        QCOMPARE(shell.nextPage(), startPage);
        shell.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.w.get()));

        // Undocking makes the part window a stay-on-top top-level, empties the dock panel and sets
        // the help pane to 100.
        DockPanel::undock(w, w->mapToGlobal(QPoint(10, 10)));
        QVERIFY(w->isWindow());
        QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!shell.w->pnlDock->dockedWindow());
        QCOMPARE(w->pnlHelp->height(), 100);
        QVERIFY(QTest::qWaitForWindowExposed(w));

        // Either the platform window is asked to close, as its title bar would, or QWidget::close
        // is called, which must refuse and return false.
        if (fromWindowSystem)
            w->windowHandle()->close();
        else
            QVERIFY(!w->close());
        // processEvents alone does not run deferred deletions, so they are flushed explicitly to
        // prove the window was not scheduled for deletion.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        // After the refused close the same window is back in the dock, visible, without
        // stay-on-top, with the help pane at 77 and with no part change or page shown.
        QVERIFY(w);
        QCOMPARE(shell.w->partWindow(part), w.data());
        QVERIFY(DockPanel::isDocked(w));
        QCOMPARE(shell.w->pnlDock->dockedWindow(), w.data());
        QVERIFY(w->isVisible());
        QVERIFY(!(w->windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(w->pnlHelp->height(), 77);
        QTEST(*endDockCount, "endDocks");
        QCOMPARE(shell.w->FCurrentPart, part);
        QCOMPARE(shell.w->nodeCount(part) > 0, true);
        QCOMPARE(shell.pagesShown(), QList<int>());
    }

    // A floating window is not kept when another part is chosen: part 3's saved page shows,
    // frmPart2 is cleared, the floating window goes on the next settle and part 3's window is
    // docked.
    void switchingPartsClosesAFloatingWindow()
    {
        auto shell = Shell::at(2, 2408, {{QStringLiteral("Menu3"), 3400}});
        QPointer<TfrmPart> w = frmPart2;
        DockPanel::undock(w, w->mapToGlobal(QPoint(10, 10)));
        shell->w->partButton(3)->click();
        QCOMPARE(shell->nextPage(), 3400);
        QVERIFY(!frmPart2);
        test::settle();
        QVERIFY(w.isNull());
        QCOMPARE(shell->w->pnlDock->dockedWindow(), shell->window(3));
    }

    // The caption is empty while a window is docked; once it is closed and deleted, hovering shows
    // the loading caption, which clears when the focus moves outside the panel.
    void emptyDockPanelSaysLoadingUntilTheFocusLeaves()
    {
        auto shell = Shell::at(2, 2408);
        shell->w->show();
        shell->w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shell->w.get()));
        QPointer<TfrmPart> w = frmPart2;
        QTest::mouseMove(shell->w->pnlDock, QPoint(20, 20));
        QCOMPARE(shell->w->pnlDock->caption(), QString()); // a window is docked
        w->FMayClose = true;
        w->close();
        test::settle();
        QVERIFY(w.isNull());
        QTest::mouseMove(shell->w->pnlDock, QPoint(30, 30));
        QTRY_COMPARE(shell->w->pnlDock->caption(), QStringLiteral("Loading . . . ."));
        shell->w->pnlDock->setFocus();
        QTRY_VERIFY(shell->w->pnlDock->hasFocus());
        // Parented to the main window so it is deleted along with it.
        auto* outside = new QLineEdit(shell->w.get());
        outside->show();
        outside->setFocus();
        QTRY_VERIFY(outside->hasFocus());
        QCOMPARE(shell->w->pnlDock->caption(), QString());
    }

    // Focus -----------------------------------------------------------------

    void treeFocus()
    {
        // A text page: on a data page the focus moves on from PageControl1.
        auto shell = Shell::at(2, 2414);
        // The window must be active for setFocus and hasFocus to take effect.
        shell->w->show();
        shell->w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shell->w.get()));
        frmPart2->PageControl1->setFocus();
        QTRY_VERIFY(frmPart2->PageControl1->hasFocus());
        // The check after this call is not retried, so the focus must move to part 2's tree within
        // the call.
        frmPart2->SetTreeViewFocus();
        QVERIFY(shell->w->tree(2)->hasFocus());
    }

    // Each row enters on a control by Tab and names where the routing leaves it: some pages pass
    // it to a control of their own, pages 2414, 2401 and 5407 keep PageControl1, entering on
    // rvHelp is left alone, and part A routes nothing.
    void focusRouting_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("entersOn"); // the control the focus enters on
        QTest::addColumn<QString>("expected");
        QTest::newRow("2 page 8") << 2 << 2408 << "PageControl1" << "PageControl8";
        QTest::newRow("2 page 3") << 2 << 2403 << "PageControl1" << "cboIndustry3";
        QTest::newRow("2 page 29") << 2 << 2429 << "PageControl1" << "PageControl29";
        QTest::newRow("2 page 14 keeps it") << 2 << 2414 << "PageControl1" << "PageControl1";
        QTest::newRow("2 page 1 keeps it") << 2 << 2401 << "PageControl1" << "PageControl1";
        QTest::newRow("2 page 8 entered elsewhere") << 2 << 2408 << "rvHelp" << "rvHelp";
        QTest::newRow("T page 3") << 5 << 5403 << "PageControl1" << "cbxSaveMenuLocation3";
        QTest::newRow("T page 14") << 5 << 5414 << "PageControl1" << "dbgIndustries14";
        QTest::newRow("T page 7 keeps it") << 5 << 5407 << "PageControl1" << "PageControl1";
        QTest::newRow("A does nothing") << 4 << 4402 << "PageControl1" << "PageControl1";
    }
    void focusRouting()
    {
        QFETCH(int, part);
        QFETCH(int, page);
        QFETCH(QString, entersOn);
        QFETCH(QString, expected);
        auto shell = Shell::at(part, page);
        TfrmPart* w = shell->window(part);
        // The data pages are built elsewhere; a focusable control of every name
        // the routing knows stands in for them.
        const QStringList names = {QStringLiteral("PageControl8"), QStringLiteral("cboIndustry3"),
                                   QStringLiteral("PageControl29"), QStringLiteral("PageControl14"),
                                   QStringLiteral("PageControl%1").arg(w->FPageNo),
                                   QStringLiteral("cbxSaveMenuLocation3"), QStringLiteral("dbgIndustries14")};
        // Adds a visible, focusable child for each name the routing looks for, including
        // PageControl with the current page number, unless the window already has one.
        for (const QString& name : names) {
            if (w->findChild<QWidget*>(name))
                continue;
            auto* c = new QWidget(w);
            c->setObjectName(name);
            c->setFocusPolicy(Qt::StrongFocus);
            c->setGeometry(0, 0, 10, 10);
            c->show();
        }
        shell->w->show();
        shell->w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shell->w.get()));
        // The focus starts outside the part window, so the next setFocus is a real entry into it.
        shell->w->tree(part)->setFocus();
        QTRY_VERIFY(shell->w->tree(part)->hasFocus());

        auto* enter = w->findChild<QWidget*>(entersOn);
        QVERIFY(enter);
        enter->setFocus(Qt::TabFocusReason);
        // A tab widget hands its focus to its tab bar: the name is the widget's.
        auto focusedName = [] {
            QWidget* f = QApplication::focusWidget();
            // Only a widget that is its parent's focus proxy is replaced by the parent, e.g. a
            // QTabWidget's bar yields the QTabWidget's name.
            if (f && f->parentWidget() && f->parentWidget()->focusProxy() == f)
                f = f->parentWidget();
            return f ? f->objectName() : QString();
        };
        // Retried while events are processed, so routing done later in the event loop is also
        // accepted.
        QTRY_COMPARE(focusedName(), expected);
    }

    // Tab from the tree: the focus passes the part and page buttons and the
    // panel's own tab stop, and lands where the page wants it.
    void tabbingIntoTheDockPanel_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("expected");
        QTest::newRow("page 8") << 2408 << "PageControl8";
        QTest::newRow("page 14") << 2414 << "PageControl1";
    }
    void tabbingIntoTheDockPanel()
    {
        QFETCH(int, page);
        auto shell = Shell::at(2, page);
        // Adds focusable children named PageControl8 and PageControl14 to part 2's window before
        // tabbing.
        for (const char* name : {"PageControl8", "PageControl14"}) {
            auto* c = new QWidget(frmPart2);
            c->setObjectName(QLatin1String(name));
            c->setFocusPolicy(Qt::StrongFocus);
            c->setGeometry(0, 0, 10, 10);
            c->show();
        }
        shell->w->show();
        shell->w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shell->w.get()));
        shell->w->tree(2)->setFocus();
        QTRY_VERIFY(shell->w->tree(2)->hasFocus());
        // A focused TcrixSpeedButton counts as not yet in the page, even inside the dock panel.
        auto onTheButtons = [] { return qobject_cast<TcrixSpeedButton*>(QApplication::focusWidget()) != nullptr; };
        // Tabs until the focus is inside the dock panel on something other than a speed button, at
        // most 20 times so a broken chain still ends.
        for (int i = 0; i < 20 && (!shell->w->pnlDock->isAncestorOf(QApplication::focusWidget()) || onTheButtons()); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(QApplication::focusWidget());
        QTEST(QApplication::focusWidget()->objectName(), "expected");
    }

    // The keyboard reaches every stop: Tab from the tree passes the five part
    // buttons and the four page buttons into the page, and Shift+Tab goes
    // back; the page's walk leads to the tree also while a record is being
    // edited; Space presses the button that has the focus; Alt + a part's
    // number switches to that part from inside the page.
    void keyboardGoesRoundTheWindow()
    {
        auto shell = Shell::at(2, 2408);
        shell->w->show();
        shell->w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shell->w.get()));
        auto focusName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
        // Keys go to the focused widget, or to the main window when nothing has focus.
        auto press = [&shell](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
            QWidget* at = QApplication::focusWidget();
            QTest::keyClick(at ? at : shell->w.get(), Qt::Key(key), mods);
        };
        // The nine stops after the tree, in order: five part buttons, then four page buttons.
        const QStringList stops = {QStringLiteral("btnPart1"),     QStringLiteral("btnPart2"),     QStringLiteral("btnPart3"),
                                   QStringLiteral("btnPartA"),     QStringLiteral("btnPartT"),     QStringLiteral("btnFirstPage"),
                                   QStringLiteral("btnPriorPage"), QStringLiteral("btnNextPage"),  QStringLiteral("btnLastPage")};
        shell->w->tree(2)->setFocus();
        QTRY_VERIFY(shell->w->tree(2)->hasFocus());
        QStringList forward;
        for (int i = 0; i < stops.size(); ++i) {
            press(Qt::Key_Tab);
            forward << focusName();
        }
        QCOMPARE(forward, stops);
        auto* p2 = static_cast<TfrmPart2*>(shell->window(2));
        // One more Tab must land on page 8's page control or inside it; on failure the focused
        // name is printed.
        press(Qt::Key_Tab);
        QWidget* inPage = QApplication::focusWidget();
        QVERIFY2(inPage == p2->pageControl(8) || p2->pageControl(8)->isAncestorOf(inPage), qPrintable(focusName()));
        shell->w->partButton(1)->setFocus();
        press(Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), shell->w->tree(2));

        // Editing a record: Tab from the last stop of the Notes tab leaves the
        // page for the tree, and Tab from the tree goes round again.
        p2->toolbar(8)->action(RecordToolbar::New)->trigger();
        // The toolbar's New action enters edit mode, in which the page's Tab chain must still
        // reach the tree.
        QVERIFY(p2->FEditMode);
        // Selecting tab 4 makes cboFontColor8 reachable as the stop Tab leaves from.
        p2->pageControl(8)->setCurrentIndex(4);
        p2->control(8, QStringLiteral("cboFontColor8"))->setFocus();
        press(Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), shell->w->tree(2));
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), QStringLiteral("btnPart1"));
        // Leaving edit mode keeps the later page moves from being refused by the guard.
        p2->toolbar(8)->action(RecordToolbar::Undo)->trigger();
        QVERIFY(!p2->FEditMode);
        shell->dialogs.clear(); // the Undo's own word

        // Space on the focused Next Page button turns the page.
        p2->btnNextPage->setFocus();
        press(Qt::Key_Space);
        // 2409 follows 2408 within part 2.
        QCOMPARE(shell->nextPage(), 2409);

        // Alt+3 from inside the page opens Part 3, Alt+2 comes back.
        p2->PageControl1->setFocus();
        // Alt with a part's number works from inside the page; part 3 opens at its front page
        // 3400.
        press(Qt::Key_3, Qt::AltModifier);
        QCOMPARE(shell->nextPage(), 3400);
        QCOMPARE(shell->w->FCurrentPart, 3);
        QCOMPARE(shell->downButtons(), QList<int>{3});
        press(Qt::Key_2, Qt::AltModifier);
        // Part 2 reopens at 2409, the page it was left on, since the left window saved it and
        // SaveMenuLocation is on.
        QCOMPARE(shell->nextPage(), 2409);
        QCOMPARE(shell->downButtons(), QList<int>{2});
        QCOMPARE(messagesBesideMissingReports(shell->dialogs), 0);
    }

    // Forward Tab from inside the page goes on to the navigation tree and
    // the part buttons, as Shift+Tab goes back to them: on every kind of
    // page of every part, browsing.
    void tabLeavesThePage_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("page");
        for (auto [part, page] : QList<std::pair<int, int>>{{1, 1401}, {1, 1410}, {2, 2401}, {2, 2403}, {2, 2404}, {2, 2408}, {2, 2409},
                                                           {2, 2413}, {2, 2415}, {2, 2416}, {2, 2425}, {2, 2429}, {3, 3401}, {3, 3402},
                                                           {4, 4401}, {4, 4405}, {5, 5401}, {5, 5403}, {5, 5404}, {5, 5412}})
            QTest::newRow(qPrintable(QString::number(page))) << part << page;
    }
    // Tabs from the tree through up to 300 stops and passes only if the focus entered the page and
    // later came back to the tree.
    void tabLeavesThePage()
    {
        QFETCH(int, part);
        QFETCH(int, page);
        auto shell = Shell::at(part, page);
        shell->w->show();
        shell->w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(shell->w.get()));
        shell->w->tree(part)->setFocus();
        QTRY_VERIFY(shell->w->tree(part)->hasFocus());
        QStringList seen;
        bool inPage = false;
        bool backAtTheTree = false;
        for (int i = 0; i < 300 && !backAtTheTree; ++i) {
            QWidget* at = QApplication::focusWidget();
            QVERIFY(at);
            QTest::keyClick(at, Qt::Key_Tab);
            QWidget* f = QApplication::focusWidget();
            // Each stop is recorded as name/class, or - when nothing has focus, to explain a
            // failure.
            seen << (f ? f->objectName() + QLatin1Char('/') + QLatin1String(f->metaObject()->className()) : QStringLiteral("-"));
            // A speed button inside the dock panel does not count as reaching the page.
            if (f && shell->w->pnlDock->isAncestorOf(f) && !qobject_cast<TcrixSpeedButton*>(f))
                inPage = true;
            // The tree ends the walk only after the page was reached, so the starting focus does
            // not count.
            backAtTheTree = inPage && f == shell->w->tree(part);
        }
        QVERIFY2(inPage, qPrintable(seen.join(QLatin1Char(' '))));
        // Only the first 60 stops are printed.
        QVERIFY2(backAtTheTree, qPrintable(seen.mid(0, 60).join(QLatin1Char(' '))));
    }

    // Every control that takes the focus is read out by a name: the
    // navigation tree, the page area, the help pane, the status line, the
    // second and third street lines, the function trees, the notes editors
    // and the rest, on every kind of page.
    void everyControlHasAName_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("page");
        for (auto [part, page] : QList<std::pair<int, int>>{{1, 1401}, {2, 2401}, {2, 2404}, {2, 2408}, {2, 2409}, {2, 2410},
                                                           {2, 2411}, {2, 2413}, {2, 2415}, {2, 2416}, {2, 2425}, {2, 2429},
                                                           {3, 3402}, {4, 4401}, {4, 4405}, {5, 5403}, {5, 5404}, {5, 5412}, {5, 5418}})
            QTest::newRow(qPrintable(QString::number(page))) << part << page;
    }
    // Shows the window and processes pending events, then checks the accessible name of every
    // focus-taking descendant.
    void everyControlHasAName()
    {
        QFETCH(int, part);
        QFETCH(int, page);
        auto shell = Shell::at(part, page);
        shell->w->show();
        QCoreApplication::processEvents();
        auto name = [](QWidget* w) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            return a ? a->text(QAccessible::Name) : QString();
        };
        QStringList missing;
        // findChildren is recursive, so the page controls under the dock panel are included.
        for (QWidget* w : shell->w->findChildren<QWidget*>()) {
            // A combo box's list and a tab widget's own bar are parts of
            // the control that carries the name.
            if (!(w->focusPolicy() & Qt::TabFocus) || w->focusProxy() || w->inherits("QComboBoxListView")
                || (qobject_cast<QTabBar*>(w) && !w->isVisibleTo(shell->w.get())))
                continue;
            // A name of only whitespace counts as missing; each miss is listed as name/class.
            if (name(w).trimmed().isEmpty())
                missing << w->objectName() + QLatin1Char('/') + QLatin1String(w->metaObject()->className());
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char(' '))));

        // The ones a user reported, by their labels.
        QCOMPARE(name(shell->w->tree(part)), QStringLiteral("Navigation: ") + crix::shortHint(QString::fromUtf8(partInfo(part).buttonHint)));
        // The tree's own name, checked above, is "Navigation: " plus the short form of the part
        // button's hint, so it differs per part.
        QCOMPARE(name(shell->w->pnlDock), QStringLiteral("Page area"));
        QCOMPARE(name(shell->w->findChild<QWidget*>(QStringLiteral("eHelp"))), QStringLiteral("Status line"));
        TfrmPart* w = shell->window(part);
        QVERIFY(w);
        QCOMPARE(name(w->rvHelp), QStringLiteral("Help"));
        // The function tree's name is only required to contain "function".
        if (page == 2408) {
            QCOMPARE(name(w->findChild<QWidget*>(QStringLiteral("eAddress82"))), QStringLiteral("Street or building, line 2"));
            QCOMPARE(name(w->findChild<QWidget*>(QStringLiteral("eAddress83"))), QStringLiteral("Street or building, line 3"));
            QCOMPARE(name(w->findChild<QWidget*>(QStringLiteral("eNotes8"))), QStringLiteral("Notes"));
            QVERIFY(name(w->findChild<QWidget*>(QStringLiteral("tvBizFunctions8a"))).contains(QLatin1String("function")));
        }
        if (page == 2413)
            QCOMPARE(name(w->findChild<QWidget*>(QStringLiteral("eNumServers13"))), QStringLiteral("Servers at the site"));
    }

    // Undocking makes frmPart2 a separate top-level; activating the main window must pass
    // activation on to it.
    void floatingWindowGetsTheFocusWhenTheMainWindowActivates()
    {
        auto shell = Shell::at(2, 2408);
        shell->w->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell->w.get()));
        DockPanel::undock(frmPart2, frmPart2->mapToGlobal(QPoint(10, 10)));
        QVERIFY(QTest::qWaitForWindowExposed(frmPart2));
        shell->w->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(frmPart2));
    }

    // The part windows' side -------------------------------------------------

    void pageButtonsRefusedInEditMode_data()
    {
        // Each of the four buttons on part 2 at 2408 and on part T at 5409.
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        for (const char* b : {"first", "prior", "next", "last"}) {
            QTest::addRow("2 %s", b) << 2 << 2408 << QString::fromLatin1(b);
            QTest::addRow("T %s", b) << 5 << 5409 << QString::fromLatin1(b);
        }
    }
    // With FEditMode set, any page button must show the warning once and move nothing.
    void pageButtonsRefusedInEditMode()
    {
        QFETCH(int, part);
        QFETCH(int, page);
        QFETCH(QString, button);
        auto shell = Shell::at(part, page);
        TfrmPart* w = shell->window(part);
        w->FEditMode = true;
        const int pageNo = w->FPageNo;
        // The warning comes synchronously from the click, so it is counted before any queued work
        // runs.
        clickPageButton(w, button);
        QCOMPARE(shell->dialogs.count(), 1);
        const MessageRecord shown = shell->dialogs.shown().first();
        QCOMPARE(shown.text, kEditModeWarning);
        QCOMPARE(shown.type, MsgType::Warning);
        QCOMPARE(shown.buttons, int(mbOK | mbHelp));
        // Help context 109 and the OK plus Help buttons are compared exactly as passed.
        QCOMPARE(shown.helpContext, 109);
        QCOMPARE(w->FPageNo, pageNo);
        // The settle must neither show a page nor add a second warning, so the count is checked
        // again after it.
        QCOMPARE(shell->pagesShown(), QList<int>());
        QCOMPARE(shell->dialogs.count(), 1);
    }

    void closingRefusedWhileAnyPartEdits_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("page");
        QTest::newRow("2") << 2 << 2408;
        QTest::newRow("T") << 5 << 5409;
    }
    // With the current part's window in edit mode, closing the main window is refused with the
    // closing variant of the warning, and the part window stays.
    void closingRefusedWhileAnyPartEdits()
    {
        QFETCH(int, part);
        QFETCH(int, page);
        auto shell = Shell::at(part, page);
        TfrmPart* w = shell->window(part);
        w->FEditMode = true;
        QVERIFY(!shell->w->close());
        QCOMPARE(shell->dialogs.count(), 1);
        QCOMPARE(shell->dialogs.shown().first().text,
                 QStringLiteral("You are currently in 'Edit Mode'.\rPlease save or undo your changes before closing CRIX."));
        QVERIFY(shell->window(part));
        w->FEditMode = false;
    }

    // Part 3 in edit mode still moves: Next from 3405 shows the next node's page and raises no
    // message beyond missing-report notices.
    void pageButtonsOfOtherPartsHaveNoGuard()
    {
        auto shell = Shell::at(3, 3405);
        TfrmPart* w = shell->window(3);
        w->FEditMode = true;
        const int node = shell->w->selectedIndex(3);
        w->btnNextPage->click();
        QCOMPARE(shell->nextPage(), shell->nodePage(3, node + 1));
        QCOMPARE(messagesBesideMissingReports(shell->dialogs), 0);
    }

    // pageNo is set on a lone window just before destruction; written is the expected Menu value:
    // -1 gives 2400, 31 gives 2430, part T's 20 gives 5419, and 12 with saving off gives 2400.
    void destroyedWindowWritesItsPage_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("saveMenuLocation");
        QTest::addColumn<int>("pageNo");
        QTest::addColumn<int>("written");
        QTest::newRow("2 page 12") << 2 << 1 << 12 << 2412;
        QTest::newRow("2 before the front page") << 2 << 1 << -1 << 2400;
        QTest::newRow("2 past the last page") << 2 << 1 << 31 << 2430;
        QTest::newRow("2 not remembered") << 2 << 0 << 12 << 2400;
        QTest::newRow("T past the last page") << 5 << 1 << 20 << 5419;
        QTest::newRow("1 page 57") << 1 << 1 << 57 << 1457;
    }
    // A part window with no main window around it, so only its own constructor and destructor
    // touch the settings.
    void destroyedWindowWritesItsPage()
    {
        QFETCH(int, part);
        QFETCH(int, saveMenuLocation);
        QFETCH(int, pageNo);
        test::IsolatedSettings iso;
        test::installDeliveredDatabase(iso.folder());
        auto values = test::installedSettings(iso.folder());
        values[QStringLiteral("SaveMenuLocation")] = saveMenuLocation;
        // PartNo is preset to 3, a part no row uses, so the destructor's write of its own part
        // number is visible.
        values[QStringLiteral("PartNo")] = 3;
        // part*1000+405, e.g. 2405 for part 2, makes the window start at FPageNo 5, as the first
        // check expects.
        values[QStringLiteral("Menu%1").arg(part)] = part * 1000 + 405;
        iso.set(values);
        test::ScriptedDialogs dialogs;
        std::unique_ptr<TfrmPart> w;
        switch (part) {
        case 1: w = std::make_unique<TfrmPart1>(); break;
        case 2: w = std::make_unique<TfrmPart2>(); break;
        case 5: w = std::make_unique<TfrmPart5>(); break;
        }
        QCOMPARE(w->FPageNo, 5);
        w->FPageNo = pageNo;
        w.reset();
        Settings s;
        QCOMPARE(s.readInteger(QStringLiteral("PartNo")), part);
        QTEST(s.readInteger(QStringLiteral("Menu%1").arg(part)), "written");
        // Neither construction nor destruction may show a message.
        QCOMPARE(dialogs.count(), 0);
    }
};

// Generates main(), which creates the application object and runs every test slot; the moc include
// supplies this file's Q_OBJECT code.
QTEST_MAIN(TestPartMessages)
#include "tst_partmessages.moc"
