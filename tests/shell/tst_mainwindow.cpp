// The main window: start-up, navigation trees, part switching, page choice,
// help contexts, node hints and the edit-mode guards.

#include "ShellDriver.h"
#include "TestSupport.h"
#include "crixSpeedButton.h"
#include "uMain.h"
#include "uMenuNode.h"
#include "uPart1.h"
#include "uPart2.h"
#include "uPart5.h"
#include "uPartModules.h"

#include "app/Screens.h"
#include "core/CrixError.h"
#include "docking/DockPanel.h"
#include "firststart/FirstStart.h"
#include "resources/ModuleResources.h"
#include "settings/Settings.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QWindow>
#include <QtTest>
#include <memory>

using namespace crix;

namespace {
// Builds the main window on isolated settings with the delivered database installed and the given
// settings laid over the installed ones; time, settings and dialogs are declared before the
// window, so they outlive it.
struct Shell {
    explicit Shell(const QMap<QString, QVariant>& overrides = {})
    {
        test::installDeliveredDatabase(iso.folder());
        auto values = test::installedSettings(iso.folder());
        // Each override replaces the installed value of its key, and a key the installed settings
        // lack is added.
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            values[it.key()] = it.value();
        iso.set(values);
        w = std::make_unique<TfrmMainCRIX>();
        spy = std::make_unique<QSignalSpy>(w.get(), &TfrmMainCRIX::pageShown);
    }
    ~Shell()
    {
        spy.reset();
        w.reset();
    }
    // The page id shown by the next tree change.
    int nextPage()
    {
        // Counts before settling, so an earlier emission is not taken for a new one; -1 means no
        // page was shown.
        const int before = spy->count();
        test::settle();
        return spy->count() > before ? spy->last().at(1).toInt() : -1;
    }
    QString selectedTitle(int part)
    {
        // An empty string stands for a tree with no current item.
        QTreeWidgetItem* item = w->tree(part)->currentItem();
        return item ? item->text(0) : QString();
    }
    test::ManualTime time;
    test::IsolatedSettings iso;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmMainCRIX> w;
    std::unique_ptr<QSignalSpy> spy;
};

// True when the queued work showed a page.
bool showsAPage(QSignalSpy& spy)
{
    // The count is taken before the queued work runs, so only a page shown by that work counts.
    const qsizetype before = spy.count();
    test::settle();
    return spy.count() > before;
}
} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // The folder holds the screenshots that windowFitsTheScreen and
    // floatingWindowComesBackOnTheScreen save.
    void initTestCase() { QDir().mkpath(QStringLiteral(CRIX_BINARY_DIR "/screenshots")); }

    void parseMenuNode_data()
    {
        // A menu line is parent~image~title~hint~page id; page id stays a string here, since the
        // fifth field takes the whole rest of the line.
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("parent");
        QTest::addColumn<int>("image");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("pageId");
        QTest::newRow("example") << "5~9~Key Personnel~Build your list of key personnel.~2408" << true << 5 << 9
                                 << "Key Personnel" << "Build your list of key personnel." << "2408";
        QTest::newRow("root") << "-1~0~Part 1~Hint~1401" << true << -1 << 0 << "Part 1" << "Hint" << "1401";
        // Everything after the fourth "~" is the page id, separators included, so "1402~extra" is
        // kept whole.
        QTest::newRow("page id is the rest") << "0~3~T~H~1402~extra" << true << 0 << 3 << "T" << "H" << "1402~extra";
        QTest::newRow("empty title and hint") << "0~3~~~1402" << true << 0 << 3 << "" << "" << "1402";
        QTest::newRow("parent not a number") << "x~3~T~H~1402" << false << 0 << 0 << "" << "" << "";
        QTest::newRow("image not a number") << "0~three~T~H~1402" << false << 0 << 0 << "" << "" << "";
        QTest::newRow("no separators") << "Key Personnel" << false << 0 << 0 << "" << "" << "";
    }
    void parseMenuNode()
    {
        QFETCH(QString, line);
        QFETCH(bool, ok);
        // Every bad line must throw MenuError rather than give a half-filled record.
        if (!ok) {
            QVERIFY_THROWS_EXCEPTION(MenuError, ParseMenuNode(line));
            return;
        }
        const TMenuNodeRec r = ParseMenuNode(line);
        QTEST(r.Parent, "parent");
        QTEST(r.ImageIndex, "image");
        QTEST(r.Title, "title");
        QTEST(r.Hint, "hint");
        // PageId is compared as the raw string, while pageId() below reads it as a number.
        QTEST(r.PageId, "pageId");
    }

    void menuLinesOfEveryPartParse_data()
    {
        QTest::addColumn<int>("part");
        // The exact count of menu lines each part delivers.
        QTest::addColumn<int>("lines");
        QTest::newRow("1") << 1 << 16;
        QTest::newRow("2") << 2 << 30;
        QTest::newRow("3") << 3 << 35;
        QTest::newRow("A") << 4 << 19;
        QTest::newRow("T") << 5 << 18;
    }
    void menuLinesOfEveryPartParse()
    {
        QFETCH(int, part);
        QFETCH(int, lines);
        // The lines are in the part's library, which the shell opens before
        // it builds the part's tree.
        partmodules::load(part);
        int count = 0;
        int previousPage = 0;
        for (;; ++count) {
            // A part's lines sit at string ids part * 1000 onward, so part 2's 30 lines are 2000
            // to 2029, and the first empty string ends them.
            const QString line = ModuleResources::findString(part * 1000 + count);
            if (line.isEmpty())
                break;
            const TMenuNodeRec r = ParseMenuNode(line);
            // The first line is the root: it has no parent (-1) and points at page 1 of its part,
            // for example 2401 in part 2.
            if (count == 0) {
                QCOMPARE(r.Parent, -1);
                QCOMPARE(r.pageId(), part * 1000 + 401);
            } else {
                // A parent must be an earlier line, so each node's parent already exists when the
                // tree is built in one pass.
                QVERIFY2(r.Parent >= 0 && r.Parent < count, qPrintable(line));
            }
            // Page ids never go down from one line to the next.
            QVERIFY2(r.pageId() >= previousPage, qPrintable(line)); // page order
            previousPage = r.pageId();
        }
        // An exact count catches lines that were added or lost.
        QCOMPARE(count, lines);
    }

    void startUp_data()
    {
        // Whether the last page is remembered, the start part, the name and value of its page
        // setting, the tree to look at, the node title selected, the page shown, and how many
        // notices appear.
        QTest::addColumn<int>("saveMenuLocation");
        QTest::addColumn<int>("partNo");
        QTest::addColumn<QString>("menuName");
        QTest::addColumn<int>("menuValue");
        QTest::addColumn<int>("treePart");
        QTest::addColumn<QString>("selected");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("notices");
        QTest::newRow("part 2 at key personnel") << 1 << 2 << "Menu2" << 2408 << 2 << "Key Personnel" << 2408 << 0;
        // Page 1420 is shown with the node titled "IM Basics" selected.
        QTest::newRow("between two nodes") << 1 << 1 << "Menu1" << 1420 << 1 << "IM Basics" << 1420 << 0;
        // With SaveMenuLocation 0 the root is selected, yet the page in Menu2 is still the one
        // shown.
        QTest::newRow("not remembered: root, page of the setting")
            << 0 << 2 << "Menu2" << 2408 << 2 << "Part 2 - The Guided Analysis" << 2408 << 0;
        QTest::newRow("front page") << 1 << 3 << "Menu3" << 3400 << 3 << "Part 3 - Plan Generation and Review" << 3400
                                    << 0;
        // Values out of their range read as their defaults, and the user is
        // told once.
        QTest::newRow("part number out of range is part 1")
            << 1 << 7 << "Menu1" << 1400 << 1 << "Part 1 - Incident Management Training" << 1400 << 1;
        // 1999 is no page of part 2, so part 2's front page 2400 is shown.
        QTest::newRow("page of another part is the front page")
            << 1 << 2 << "Menu2" << 1999 << 2 << "Part 2 - The Guided Analysis" << 2400 << 1;
    }
    void startUp()
    {
        QFETCH(int, saveMenuLocation);
        QFETCH(int, partNo);
        QFETCH(QString, menuName);
        QFETCH(int, menuValue);
        QFETCH(int, treePart);
        Shell shell({{QStringLiteral("SaveMenuLocation"), saveMenuLocation},
                     {QStringLiteral("PartNo"), partNo},
                     {menuName, menuValue}});
        // QTEST compares against the "shown" column of the current row.
        QTEST(shell.nextPage(), "shown");
        QTEST(shell.selectedTitle(treePart), "selected");
        QVERIFY(shell.w->tree(treePart)->isEnabled());
        QVERIFY(shell.w->partWindow(treePart));
        QTEST(shell.dialogs.count(), "notices");
        // No part button is left drawn as pressed after start-up.
        for (int p = 1; p <= 5; ++p)
            QVERIFY(!shell.w->partButton(p)->isDown());
    }

    // A remembered page that its part does not have (written by hand, or by
    // another version) opens the part's front page, never a half-built one,
    // and the user is told once; the next start opens the front page.
    void startPageThePartDoesNotHave_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("menuValue");
        // Text the single notice must contain: the page's description where the page is in range,
        // else the name of the setting.
        QTest::addColumn<QString>("told");
        // 5402 lies within part T's range but is a page that part does not build, so it too is
        // refused.
        QTest::newRow("T: page 2") << 5 << 5402 << "page 2 of CRIX Tools & Preferences";
        QTest::newRow("T: past its last page") << 5 << 5420 << "Menu5";
        QTest::newRow("T: below its front page") << 5 << 5399 << "Menu5";
        QTest::newRow("1: past its last page") << 1 << 1458 << "Menu1";
        QTest::newRow("2: past its last page") << 2 << 2431 << "Menu2";
        QTest::newRow("3: past its last page") << 3 << 3436 << "Menu3";
        QTest::newRow("A: past its last page") << 4 << 4420 << "Menu4";
        // 5405 is a page of part T, which part A does not have.
        QTest::newRow("A: a page of part T") << 4 << 5405 << "Menu4";
    }
    void startPageThePartDoesNotHave()
    {
        QFETCH(int, part);
        QFETCH(QString, told);
        QFETCH(int, menuValue);
        Shell shell({{QStringLiteral("PartNo"), part}, {QStringLiteral("Menu%1").arg(part), menuValue}});
        // Some page must be shown; which one is checked through the window's state below.
        QVERIFY(shell.nextPage() > 0);
        TfrmPart* w = shell.w->partWindow(part);
        QVERIFY(w);
        // The front page is page 0 on tab0, and it shows no page number.
        QCOMPARE(w->FPageNo, 0);
        QCOMPARE(w->PageControl1->currentWidget(), w->tab0);
        QVERIFY(w->lblPageNo->text().isEmpty());
        // Node 0 of the part's tree is the selected one.
        QCOMPARE(shell.selectedTitle(part), shell.w->nodeAt(part, 0)->text(0));
        QCOMPARE(shell.dialogs.count(), 1);
        QVERIFY2(shell.dialogs.shown().first().text.contains(told), qPrintable(shell.dialogs.shown().first().text));
        // Walking on from there works as from any front page.
        w->btnNextPageClick();
        shell.nextPage();
        QCOMPARE(w->FPageNo, 1);
        QCOMPARE(shell.dialogs.count(), 1);
        // Destroying the main window stores the current page, page 1, whose id is part * 1000 +
        // 401, e.g. 5401 for part T.
        shell.w.reset();
        QCOMPARE(Settings().readInteger(QStringLiteral("Menu%1").arg(part)), part * 1000 + 401);
    }

    // Which pages a part has comes from what its window builds: every page
    // number of every part is one, except page 2 of part T.
    void everyPartHasItsPages()
    {
        for (int part = 1; part <= 5; ++part) {
            // Each part starts on its front page, part * 1000 + 400.
            Shell shell({{QStringLiteral("PartNo"), part}, {QStringLiteral("Menu%1").arg(part), part * 1000 + 400}});
            QVERIFY(shell.nextPage() > 0);
            TfrmPart* w = shell.w->partWindow(part);
            QVERIFY(w);
            // Pages -1 and lastPage + 1 probe just past both ends of the range.
            for (int page = -1; page <= w->lastPage() + 1; ++page) {
                // Every page in 0..lastPage is expected, except page 2 of part T.
                const bool expected = page >= 0 && page <= w->lastPage() && !(part == 5 && page == 2);
                QVERIFY2(w->hasPage(page) == expected, qPrintable(QStringLiteral("part %1 page %2").arg(part).arg(page)));
            }
            // A front-page start gives no notice in any part.
            QCOMPARE(shell.dialogs.count(), 0);
        }
    }

    // A damaged settings file: every good value is used, the user is told
    // once what could not be read, and the file is not rewritten behind the
    // user's back (only the program's own values change, the bad lines stay).
    void damagedSettingsFile_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("told");
        // The other settings the program reads, appended after each case's lines.
        const QByteArray rest = "SaveMenuLocation=1\nAutoEdit=0\nFullCheck=1\nShowHint=1\nDictionary=1\n";
        // Each row: the file text, the part it starts in, the page shown, and the text the warning
        // must quote.
        QTest::newRow("broken heading") << "[General]\nPartNo=2\n[[[broken section\nMenu2=2408\n" + rest << 2 << 2408
                                        << "[[[broken section";
        QTest::newRow("line of garbage") << "[General]\nPartNo=3\n@@@@ garbage\nMenu3=3409\n" + rest << 3 << 3409
                                         << "@@@@ garbage";
        // PartNo cannot be read, so the start is in part 1, yet the good Menu1=1405 is still used.
        QTest::newRow("part number in the wrong form") << "[General]\nPartNo=banana\nMenu1=1405\n" + rest << 1 << 1405
                                                       << "holds \"banana\"";
        // Menu2 cannot be read, so part 2 opens on its front page 2400.
        QTest::newRow("page of the start part in the wrong form")
            << "[General]\nPartNo=2\nMenu2=abc\n" + rest << 2 << 2400 << "holds \"abc\"";
    }
    void damagedSettingsFile()
    {
        QFETCH(QByteArray, file);
        QFETCH(int, part);
        QFETCH(QString, told);
        test::ManualTime time;
        test::IsolatedSettings iso;
        // The installed settings, with the lines of the case in place of their own.
        test::installDeliveredDatabase(iso.folder());
        auto values = test::installedSettings(iso.folder());
        // Each key the case sets is removed from the installed values so the case's lines are its
        // only source; left(-1) on a line without "=" yields the whole line, which removes no real
        // key.
        for (const QByteArray& line : file.split('\n'))
            values.remove(QString::fromLatin1(line.left(line.indexOf('='))));
        iso.set(values);
        // The case's first line, its [General] heading, is dropped, and its other lines are
        // appended to the file the settings were written to.
        iso.writeRaw(iso.readRaw() + file.mid(file.indexOf('\n') + 1));
        // Snapshot taken before start-up, to prove that starting does not rewrite the file.
        const QByteArray before = iso.readRaw();
        test::ScriptedDialogs dialogs;
        auto w = std::make_unique<TfrmMainCRIX>();
        QSignalSpy spy(w.get(), &TfrmMainCRIX::pageShown);
        QVERIFY(showsAPage(spy));
        QTEST(spy.last().at(1).toInt(), "shown");
        QCOMPARE(w->FCurrentPart, part);
        QVERIFY(w->tree(part)->isEnabled());
        QVERIFY(w->nodeCount(part) > 0);
        // One warning, which quotes the bad line or value and names the settings file.
        QCOMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.shown().first().type, MsgType::Warning);
        QVERIFY2(dialogs.shown().first().text.contains(told), qPrintable(dialogs.shown().first().text));
        QVERIFY(dialogs.shown().first().text.contains(iso.fileName()));
        QCOMPARE(iso.readRaw(), before);

        // Every part button works, and nothing more is said.
        for (int p : {1, 2, 3, 4, 5}) {
            w->partButton(p)->click();
            QVERIFY(showsAPage(spy));
            QCOMPARE(w->FCurrentPart, p);
        }
        // Destroying the window writes the program's own values.
        w.reset();
        QCOMPARE(dialogs.count(), 1);
        // The program's own bookkeeping went in; every other line is as it was.
        const QByteArray after = iso.readRaw();
        // Every line other than PartNo and the Menu lines, bad ones included, must still be
        // present as a whole line.
        for (const QByteArray& line : before.split('\n'))
            if (!line.startsWith("PartNo=") && !line.startsWith("Menu"))
                QVERIFY2(after.contains(line + '\n'), line.constData());
        QVERIFY2(after.contains("PartNo=5\n"), after.constData());
    }

    // Whatever is wrong with the settings file, the program starts at part
    // 1's front page with its tree, and says at most once what is wrong.
    void startsWithAnyBadSettingsFile_data()
    {
        // The row's content is ignored for kind 1; for kind 2 it is written but opening the file
        // is made to fail.
        QTest::addColumn<int>("kind"); // 0 bytes as given, 1 a folder at the file's name, 2 unreadable
        QTest::addColumn<QByteArray>("content");
        QByteArray binary(2048, '\0');
        // 2048 bytes of an arithmetic pattern spanning all byte values, most of them not text.
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char((i * 131 + 7) & 0xff);
        QByteArray huge = "[General]\n";
        // The Menu1 line repeats until the file holds at least 10 MB.
        while (huge.size() < 10 * 1024 * 1024)
            huge += "Menu1=not a page, again and again and again and again\n";
        QTest::newRow("empty") << 0 << QByteArray();
        QTest::newRow("binary") << 0 << binary;
        QTest::newRow("10 MB") << 0 << huge;
        QTest::newRow("a folder") << 1 << QByteArray();
        QTest::newRow("unreadable") << 2 << QByteArray("[General]\nPartNo=3\n");
    }
    void startsWithAnyBadSettingsFile()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, content);
        test::ManualTime time;
        test::IsolatedSettings iso;
        QTemporaryDir data;
        // XDG_DATA_HOME is pointed at a fresh temporary folder for this run.
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        // Kind 1 makes a folder where the settings file should be.
        if (kind == 1)
            QVERIFY(QDir().mkpath(iso.fileName()));
        else
            iso.writeRaw(content);
        // Kind 2 makes every open of the settings fail.
        Settings::setOpenFailureForTesting(kind == 2);
        test::ScriptedDialogs dialogs;
        // FirstStart runs before the window, as at a program start.
        FirstStart::run(Settings::programFolder());
        auto w = std::make_unique<TfrmMainCRIX>();
        QSignalSpy spy(w.get(), &TfrmMainCRIX::pageShown);
        QVERIFY(showsAPage(spy));
        // 1400 is part 1's front page.
        QCOMPARE(spy.last().at(1).toInt(), 1400);
        QVERIFY(w->tree(1)->isEnabled());
        QVERIFY(dialogs.count() <= 1);
        // Part 2's button still works and shows its front page 2400.
        w->partButton(2)->click();
        QVERIFY(showsAPage(spy));
        QCOMPARE(spy.last().at(1).toInt(), 2400);
        w.reset();
        // The failure is lifted only after the window is destroyed, so its last save meets it too.
        Settings::setOpenFailureForTesting(false);
        QVERIFY(dialogs.count() <= 1);
        // An unreadable file must keep every byte it had.
        if (kind == 2)
            QCOMPARE(iso.readRaw(), content); // never written over
    }

    // Settings that cannot be written: at the first start (a read-only
    // settings folder) the program runs on its defaults, says so once and
    // keeps one part window in the dock whatever the user clicks; with
    // existing settings, closing says that the last page was not saved.
    void settingsThatCannotBeWritten_data()
    {
        QTest::addColumn<bool>("firstStart");
        // The clicks visit every part and come back to part 2.
        QTest::addColumn<QList<int>>("clicks"); // part buttons clicked
        QTest::newRow("read-only folder at the first start") << true << QList<int>{2, 3, 1, 5, 2, 4};
        QTest::newRow("existing settings, file cannot be written") << false << QList<int>{2, 3, 1, 5, 2, 4};
        QTest::newRow("existing settings, closed on the first page") << false << QList<int>{};
    }
    void settingsThatCannotBeWritten()
    {
        QFETCH(bool, firstStart);
        test::ManualTime time;
        test::IsolatedSettings iso;
        QTemporaryDir data;
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        if (firstStart) {
            // A file at the folder's path stops the settings folder from being made.
            QFile blocker(QFileInfo(iso.fileName()).absolutePath()); // a file where the folder would be
            QVERIFY(blocker.open(QIODevice::WriteOnly));
        } else {
            iso.set(test::installedSettings(iso.folder()));
            // A full first start with writing allowed leaves a complete, saved set; only then is
            // writing made to fail.
            FirstStart::run(Settings::programFolder()); // a complete, saved set
            Settings::setWriteFailureForTesting(true);
        }
        // Snapshot of the settings before this run starts.
        const QByteArray before = iso.readRaw();
        test::ScriptedDialogs dialogs;
        FirstStart::run(Settings::programFolder());
        auto w = std::make_unique<TfrmMainCRIX>();
        QSignalSpy spy(w.get(), &TfrmMainCRIX::pageShown);
        QVERIFY(showsAPage(spy));
        QCOMPARE(spy.last().at(1).toInt(), 1400);
        // At the first start the notice comes at once; with existing settings none comes until a
        // save fails.
        QCOMPARE(dialogs.count(), firstStart ? 1 : 0);

        QFETCH(QList<int>, clicks);
        for (int p : clicks) {
            w->partButton(p)->click();
            QVERIFY(showsAPage(spy));
            int docked = 0, windows = 0;
            // Visible part windows directly inside the dock are counted; hidden ones do not count.
            for (QWidget* child : w->pnlDock->findChildren<TfrmPart*>(Qt::FindDirectChildrenOnly))
                docked += child->isHidden() ? 0 : 1;
            for (int q = 1; q <= 5; ++q)
                windows += w->partWindow(q) ? 1 : 0;
            QCOMPARE(docked, 1);
            QCOMPARE(windows, 1);
            TfrmPart* shown = w->partWindow(p);
            // The part shown is on a page within its range.
            QVERIFY(shown->FPageNo >= 0 && shown->FPageNo <= shown->constants().lastPage);
        }
        // Closing is not refused.
        QVERIFY(w->close());
        // Told once in the session: at the start when it could not write
        // then, else when a part window first failed to save its page.
        QCOMPARE(dialogs.count(), 1);
        if (!firstStart)
            QVERIFY(dialogs.shown().first().text.contains(QStringLiteral("could not save the page you were on")));
        // The window is destroyed before writing is allowed again, so its last save fails too and
        // the file keeps its bytes.
        w.reset();
        Settings::setWriteFailureForTesting(false);
        QCOMPARE(iso.readRaw(), before);
    }

    // The window fits the screen it opens on (a 1024 x 768 screen less its
    // task bar among them), the splitter moves at every size, and nothing of
    // the left column or the status strip is cut off.
    void windowFitsTheScreen_data()
    {
        QTest::addColumn<QRect>("area");
        // 728 is 768 less a 40-pixel task bar.
        QTest::newRow("1024 x 768 with a task bar") << QRect(0, 0, 1024, 728);
        QTest::newRow("1280 x 1024") << QRect(0, 0, 1280, 1024);
        // A 28-pixel panel at the top leaves 572 of 600 rows, starting at y 28.
        QTest::newRow("800 x 600 with a panel at the top") << QRect(0, 28, 800, 572);
    }
    void windowFitsTheScreen()
    {
        QFETCH(QRect, area);
        setAvailableGeometriesForTesting({area});
        Shell shell({{QStringLiteral("PartNo"), 2}, {QStringLiteral("Menu2"), 2402}});
        QCOMPARE(shell.nextPage(), 2402);
        TfrmMainCRIX* w = shell.w.get();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        // The whole frame, title bar included, lies in the available area.
        QVERIFY2(area.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(w->x()).arg(w->y()).arg(w->width()).arg(w->height())));
        QVERIFY(w->minimumSize().width() <= 1000 && w->minimumSize().height() <= 700);
        // Layouts must not ask for more than the set minimum size.
        QVERIFY(w->minimumSizeHint().width() <= w->minimumSize().width());
        QVERIFY(w->minimumSizeHint().height() <= w->minimumSize().height());
        // The window opens centred across the area.
        QCOMPARE(w->frameGeometry().center().x(), area.center().x());

        auto* splitter = w->findChild<QSplitter*>(QStringLiteral("Splitter1"));
        // The splitter is tried at the minimum size and at the size the window opened with.
        for (const QSize size : {w->minimumSize(), w->size()}) {
            w->resize(size);
            QCoreApplication::processEvents();
            // Handle 1 lies between the left column and the page, since a QSplitter's handle 0 is
            // never shown.
            QSplitterHandle* handle = splitter->handle(1);
            const int before = splitter->sizes().first();
            const QPoint grip = handle->rect().center();
            // Dragging 90 pixels to the right must widen the left column.
            QTest::mousePress(handle, Qt::LeftButton, {}, grip);
            QTest::mouseMove(handle, grip + QPoint(90, 0));
            QTest::mouseRelease(handle, Qt::LeftButton, {}, grip + QPoint(90, 0));
            QVERIFY2(splitter->sizes().first() > before, qPrintable(QStringLiteral("at %1 wide").arg(size.width())));
            // Dragging 200 pixels to the left, more than the 90 gained, must stop at the column's
            // minimum.
            QTest::mousePress(handle, Qt::LeftButton, {}, grip);
            QTest::mouseMove(handle, grip - QPoint(200, 0));
            QTest::mouseRelease(handle, Qt::LeftButton, {}, grip - QPoint(200, 0));
            QCOMPARE(splitter->sizes().first(), 255); // back to the column's minimum
            // Each part button, the read/write light and the part window must lie wholly inside
            // the main window.
            for (int p = 1; p <= 5; ++p) {
                QWidget* b = w->partButton(p);
                QVERIFY(w->rect().contains(QRect(b->mapTo(w, QPoint()), b->size())));
            }
            QWidget* led = w->findChild<QWidget*>(QStringLiteral("ReadWriteLED"));
            QVERIFY(w->rect().contains(QRect(led->mapTo(w, QPoint()), led->size())));
            QWidget* page = w->partWindow(2);
            QVERIFY(w->rect().contains(QRect(page->mapTo(w, QPoint()), page->size())));
        }
        // Each screenshot is named after its data row.
        w->grab().save(QStringLiteral(CRIX_BINARY_DIR "/screenshots/mainwindow-%1.png").arg(QTest::currentDataTag()));
        setAvailableGeometriesForTesting({});
    }

    // A part window dragged out floats on the screen it was dropped on,
    // wholly inside it, under the part's caption.
    void floatingWindowStaysOnItsScreen_data()
    {
        QTest::addColumn<QPoint>("drop");
        QTest::addColumn<int>("screen");
        // Dropped close to the corner of the first screen, the window must still fit on it.
        QTest::newRow("dropped near the corner of the first screen") << QPoint(1010, 700) << 0;
        QTest::newRow("dropped on the second screen") << QPoint(1500, 900) << 1;
        // A point right of both screens ends on screen 1, the one on that side.
        QTest::newRow("dropped past every screen") << QPoint(3000, 200) << 1;
    }
    void floatingWindowStaysOnItsScreen()
    {
        QFETCH(QPoint, drop);
        QFETCH(int, screen);
        // Two screens side by side: 1024 x 728 and 1280 x 984 starting at x 1024.
        const QList<QRect> areas = {QRect(0, 0, 1024, 728), QRect(1024, 0, 1280, 984)};
        setAvailableGeometriesForTesting(areas);
        Shell shell({{QStringLiteral("PartNo"), 2}, {QStringLiteral("Menu2"), 2400}});
        QCOMPARE(shell.nextPage(), 2400);
        shell.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.w.get()));
        // frmPart2 is the window of part 2.
        TfrmPart* part = frmPart2;
        DockPanel::undock(part, drop);
        QVERIFY(part->isWindow());
        // Geometry leaves out the frame, so 4 pixels on each side and a 30-pixel title bar are
        // added before comparing with the screen.
        const QRect outer = part->geometry().marginsAdded(QMargins(4, 30, 4, 4));
        QVERIFY2(areas[screen].contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())));
        // The caption starts with a space and becomes the page's title once another page is
        // loaded.
        QCOMPARE(part->windowTitle(), QStringLiteral(" Part 2 - The Guided Analysis"));
        part->LoadPage(2402);
        QCOMPARE(part->windowTitle(), QStringLiteral(" Business Description"));
        setAvailableGeometriesForTesting({});
    }

    // The window manager leaves a dragged-out window where the pointer let
    // go, partly past the screen's edge (757 x 651 at +500+422 on a 1024 x
    // 768 screen): once it rests it is moved back onto that screen, cut down
    // where the screen is smaller, with its close and page buttons on it.
    void floatingWindowComesBackOnTheScreen_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("dropped");
        // 757 x 651 at +500+422 reaches to 1257 x 1073, past both edges of a 1024 x 728 area.
        QTest::newRow("1024 x 768, the bottom right corner off") << QRect(0, 0, 1024, 728) << QRect(500, 422, 757, 651);
        QTest::newRow("1024 x 768, the title bar above the top") << QRect(0, 0, 1024, 728) << QRect(-200, -40, 757, 651);
        // 1100 x 800 is larger than the area, so the window must be cut down as well as moved.
        QTest::newRow("1024 x 768, larger than the screen") << QRect(0, 0, 1024, 728) << QRect(300, 200, 1100, 800);
        QTest::newRow("1280 x 1024, the bottom right corner off") << QRect(0, 0, 1280, 984) << QRect(900, 700, 757, 651);
        QTest::newRow("1280 x 1024, the left edge off") << QRect(0, 0, 1280, 984) << QRect(-500, 100, 757, 651);
    }
    void floatingWindowComesBackOnTheScreen()
    {
        QFETCH(QRect, area);
        QFETCH(QRect, dropped);
        setAvailableGeometriesForTesting({area});
        Shell shell({{QStringLiteral("PartNo"), 2}, {QStringLiteral("Menu2"), 2400}});
        QCOMPARE(shell.nextPage(), 2400);
        shell.w->show();
        TfrmPart* part = frmPart2;
        // Undocked at the area's centre first, then placed where the row says it was dropped.
        DockPanel::undock(part, area.center());
        test::settle();
        part->setGeometry(dropped);
        // The move back onto the screen happens once the window rests, so the queued work runs
        // before checking.
        test::settle();
        // The real frame margins are used when the window manager reports them.
        QMargins frame = part->windowHandle() ? part->windowHandle()->frameMargins() : QMargins();
        if (frame.isNull())
            frame = QMargins(4, 30, 4, 4); // what the program allows for before the window manager frames it
        const QRect outer = part->geometry().marginsAdded(frame);
        QVERIFY2(area.contains(outer), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(outer.x()).arg(outer.y()).arg(outer.width()).arg(outer.height())));
        // Still reachable: its page buttons lie inside it.
        for (const char* name : {"btnFirstPage", "btnNextPage"})
            if (auto* b = part->findChild<QWidget*>(QLatin1String(name)))
                QVERIFY2(part->rect().contains(QRect(b->mapTo(part, QPoint()), b->size())), name);
        // Where it already lies wholly on the screen it stays put.
        const QRect inside(area.x() + 10, area.y() + 40, 600, 500);
        // 600 x 500 placed 10 right and 40 down from the area's corner fits wholly, so it must
        // stay exactly where it was put.
        part->setGeometry(inside);
        test::settle();
        QCOMPARE(part->geometry(), inside);
        // Docked again, it is no longer moved about.
        shell.w->findChild<DockPanel*>()->dock(part);
        QVERIFY(DockPanel::isDocked(part));
        // The floating window's FloatKeeper child is gone once it is docked.
        QVERIFY(!part->findChild<QObject*>(QStringLiteral("FloatKeeper")));
        // Spaces in the data tag become underscores in the file name.
        part->grab().save(QStringLiteral(CRIX_BINARY_DIR "/screenshots/floating-%1.png").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_')));
        setAvailableGeometriesForTesting({});
    }

    // Every button a keyboard or screen-reader user meets is named in words:
    // the page buttons drawn with arrow symbols and the part buttons by
    // their hints, the others by their captions.
    void buttonsAreNamedInWords_data()
    {
        QTest::addColumn<int>("part");
        // Part 3 has no row here.
        for (int part : {1, 2, 4, 5})
            QTest::newRow(qPrintable(QStringLiteral("part %1").arg(part))) << part;
    }
    void buttonsAreNamedInWords()
    {
        QFETCH(int, part);
        Shell shell({{QStringLiteral("PartNo"), part}});
        shell.nextPage();
        shell.w->show();
        QVERIFY(shell.w->partWindow(part));
        QStringList unnamed;
        // Only buttons visible in the main window count.
        for (QAbstractButton* b : shell.w->findChildren<QAbstractButton*>()) {
            if (!b->isVisibleTo(shell.w.get()))
                continue;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(b);
            // The accessible name is used when there is an accessible interface, else the button's
            // text.
            const QString name = a ? a->text(QAccessible::Name) : b->text();
            int letters = 0;
            for (const QChar c : name)
                letters += c.isLetter() ? 1 : 0;
            // Fewer than two letters counts as unnamed, so a caption made only of arrow symbols
            // fails.
            if (letters < 2)
                unnamed << QStringLiteral("%1 \"%2\"").arg(b->objectName(), name);
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        // The last-page button, drawn with symbols, must still be named in words.
        QCOMPARE(QAccessible::queryAccessibleInterface(shell.w->partWindow(part)->findChild<QAbstractButton*>(QStringLiteral("btnLastPage")))
                     ->text(QAccessible::Name),
                 QStringLiteral("Last Page"));
    }

    void pageChoice_data()
    {
        QTest::addColumn<int>("part");
        // A pending value of part * 1000 + 399 means none; a small number is a page number of the
        // part; a larger one is a page id.
        QTest::addColumn<int>("pending");
        QTest::addColumn<int>("shown");
        // With nothing pending, node 1's own page 1402 is shown.
        QTest::newRow("part 1 idle: the node's page") << 1 << 1399 << 1402;
        // Page number 5 of part 1 becomes page id 1405.
        QTest::newRow("part 1 page number") << 1 << 5 << 1405;
        QTest::newRow("part 1 page id") << 1 << 1420 << 1420;
        QTest::newRow("part 2 idle") << 2 << 2399 << 2402;
        // Here page number 5 is not taken, and node 1's page 2402 is shown.
        QTest::newRow("part 2 below the front page") << 2 << 5 << 2402;
        QTest::newRow("part 2 page id") << 2 << 2410 << 2410;
        QTest::newRow("part T page id") << 5 << 5403 << 5403;
    }
    void pageChoice()
    {
        QFETCH(int, part);
        QFETCH(int, pending);
        Shell shell({{QStringLiteral("PartNo"), part}, {QStringLiteral("Menu%1").arg(part), part * 1000 + 400}});
        shell.nextPage();
        // The pending page is set before node 1 is selected, and that selection uses it.
        shell.w->FPendingPage = pending;
        shell.w->tree(part)->setCurrentItem(shell.w->nodeAt(part, 1));
        QTEST(shell.nextPage(), "shown");
        // Once used, the pending page returns to the none value part * 1000 + 399.
        QCOMPARE(shell.w->FPendingPage, part * 1000 + 399);
    }

    void currentPartButtonShowsFrontPage()
    {
        Shell shell({{QStringLiteral("PartNo"), 2}, {QStringLiteral("Menu2"), 2400}});
        // The start shows the front page, the spy's first emission.
        QCOMPARE(shell.nextPage(), 2400);
        // Node 0 selected: the front page again, no change of selection.
        shell.w->partButton(2)->click();
        // No settling is needed: with node 0 already selected, the click shows the front page at
        // once, the spy's second emission.
        QCOMPARE(shell.spy->last().at(1).toInt(), 2400);
        QCOMPARE(shell.spy->count(), 2);
        QCOMPARE(shell.w->selectedIndex(2), 0);
        // Another node selected: back to node 0, still the front page.
        shell.w->tree(2)->setCurrentItem(shell.w->nodeAt(2, 7));
        // Node 7 of part 2 shows page 2408.
        QCOMPARE(shell.nextPage(), 2408);
        shell.w->partButton(2)->click();
        QCOMPARE(shell.nextPage(), 2400);
        QCOMPARE(shell.w->selectedIndex(2), 0);
    }

    void switchingPartsReleasesTheOldWindow()
    {
        // Start in part 1, with 3400 stored for part 3.
        Shell shell({{QStringLiteral("PartNo"), 1}, {QStringLiteral("Menu3"), 3400}});
        QCOMPARE(shell.nextPage(), 1400);
        QPointer<TfrmPart> old = shell.w->partWindow(1);
        shell.w->partButton(3)->click();
        QCOMPARE(shell.nextPage(), 3400);
        // frmPart1 is null right after the switch, and part 1's tree is emptied and disabled.
        QVERIFY(!frmPart1);
        QCOMPARE(shell.w->tree(1)->topLevelItemCount(), 0);
        QVERIFY(!shell.w->tree(1)->isEnabled());
        // The old window object is deleted later, so QTRY polls for it.
        QTRY_VERIFY(old.isNull());
        QCOMPARE(shell.w->FCurrentPart, 3);
        // The released window recorded its part and page.
        Settings s;
        // The released part 1 window stored its front page 1400.
        QCOMPARE(s.readInteger(QStringLiteral("Menu1")), 1400);
    }

    void helpContextTable_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("context");
        // Each row spans pages first to last of a part; the context of first is context, and each
        // later page adds step, so {2, 2402, 2405, 39, 1} gives 39, 40, 41 and 42.
        struct Row {
            int part, first, last, context, step;
        };
        // Rows where step is 0 give one context to every page in their span.
        const Row rows[] = {
            {1, 1400, 1401, 81, 0}, {1, 1402, 1403, 21, 0}, {1, 1409, 1409, 23, 0}, {1, 1413, 1414, 23, 0},
            {1, 1425, 1425, 23, 0}, {1, 1435, 1435, 23, 0}, {1, 1439, 1439, 23, 0}, {1, 1411, 1411, 108, 0},
            {1, 1450, 1450, 24, 0}, {1, 1453, 1456, 24, 0}, {1, 1457, 1457, 25, 0}, {1, 1404, 1404, 29, 0},
            {2, 2400, 2401, 82, 0}, {2, 2402, 2405, 39, 1}, {2, 2406, 2406, 84, 0}, {2, 2407, 2413, 43, 1},
            {2, 2414, 2414, 85, 0}, {2, 2415, 2415, 103, 0}, {2, 2416, 2416, 107, 0}, {2, 2417, 2417, 83, 0},
            {2, 2418, 2420, 87, 1}, {2, 2421, 2421, 29, 0}, {2, 2422, 2430, 30, 1},
            {3, 3400, 3401, 51, 0}, {3, 3402, 3402, 53, 0}, {3, 3403, 3403, 86, 0}, {3, 3404, 3408, 54, 1},
            {3, 3409, 3409, 96, 0}, {3, 3410, 3411, 59, 1}, {3, 3412, 3412, 98, 0}, {3, 3413, 3415, 61, 1},
            {3, 3416, 3416, 97, 0}, {3, 3417, 3417, 64, 0}, {3, 3418, 3418, 99, 0}, {3, 3419, 3419, 65, 0},
            {3, 3420, 3421, 66, 0}, {3, 3422, 3422, 67, 0}, {3, 3423, 3424, 68, 0}, {3, 3425, 3427, 69, 1},
            {3, 3428, 3429, 73, 0}, {3, 3430, 3435, 74, 1},
            {4, 4400, 4401, 114, 0}, {4, 4402, 4402, 94, 0}, {4, 4403, 4403, 113, 0}, {4, 4404, 4404, 94, 0},
            {4, 4405, 4413, 92, 0}, {4, 4414, 4414, 93, 0}, {4, 4415, 4419, 9, 0},
            {5, 5400, 5401, 1, 0}, {5, 5402, 5402, 1, 0}, {5, 5403, 5403, 1, 0}, {5, 5404, 5404, 112, 0},
            {5, 5405, 5406, 4, 1}, {5, 5407, 5407, 6, 0}, {5, 5408, 5408, 10, 0}, {5, 5409, 5417, 11, 1},
            {5, 5418, 5419, 7, 1},
        };
        // One test row per page, tagged with its page id.
        for (const Row& r : rows)
            for (int p = r.first; p <= r.last; ++p)
                QTest::addRow("%d", p) << r.part << p << r.context + (p - r.first) * r.step;
        // A part outside 1 to 5 has no context: -1.
        QTest::newRow("part out of range") << 6 << 6400 << -1;
        // A page id of another part gives 28.
        QTest::newRow("page of another part") << 2 << 1400 << 28;
    }
    void helpContextTable()
    {
        QFETCH(int, part);
        QFETCH(int, page);
        QTEST(TfrmMainCRIX::menuHelpContext(part, page), "context");
    }

    void nodeHints()
    {
        // Default settings; part 1's tree is the one hovered.
        Shell shell;
        shell.nextPage();
        QTreeWidget* t = shell.w->tree(1);
        shell.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.w.get()));
        const QRect r = t->visualItemRect(shell.w->nodeAt(1, 1));
        QTest::mouseMove(t->viewport(), r.center());
        // Hovering node 1 puts its hint in the status line.
        QTRY_COMPARE(shell.w->eHelp->text(), shell.w->nodeAt(1, 1)->rec.Hint);
        // Moving within the node leaves the status line alone.
        shell.w->eHelp->setText(QStringLiteral("untouched"));
        // The marker shows whether the hint is written again while the pointer stays on the same
        // node.
        QTest::mouseMove(t->viewport(), r.center() + QPoint(3, 0));
        QCOMPARE(shell.w->eHelp->text(), QStringLiteral("untouched"));
        // Empty space clears it.
        QTest::mouseMove(t->viewport(), QPoint(5, t->viewport()->height() - 3));
        // A point 3 pixels above the bottom of the viewport, where no node is expected, clears the
        // status line.
        QTRY_COMPARE(shell.w->eHelp->text(), QString());
    }

    void editModeGuards()
    {
        Shell shell({{QStringLiteral("PartNo"), 2}, {QStringLiteral("Menu2"), 2402}});
        QCOMPARE(shell.nextPage(), 2402);
        // Edit mode is switched on directly in part 2's window.
        frmPart2->FEditMode = true;
        const int before = shell.w->selectedIndex(2);
        // A programmatic selection is refused with the warning.
        shell.w->tree(2)->setCurrentItem(shell.w->nodeAt(2, 7));
        // The selection stays where it was, and exactly one warning is shown.
        QCOMPARE(shell.w->selectedIndex(2), before);
        QCOMPARE(shell.dialogs.count(), 1);
        // The warning breaks its line with "\r".
        QCOMPARE(shell.dialogs.shown().last().text,
                 QStringLiteral("You are currently in 'Edit Mode'.\rPlease save or undo your changes before leaving this page."));
        // So is a click on another node.
        shell.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(shell.w.get()));
        QTreeWidget* t = shell.w->tree(2);
        // Node 7 is scrolled into view so that its rectangle can be clicked.
        t->scrollToItem(shell.w->nodeAt(2, 7));
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(shell.w->nodeAt(2, 7)).center());
        QCOMPARE(shell.w->selectedIndex(2), before);
        // The click brings at least one more warning.
        QVERIFY(shell.dialogs.count() >= 2);
        // Switching parts is refused too: the record would be dropped.
        shell.w->partButton(3)->click();
        // The part stays 2 and its window is kept.
        QCOMPARE(shell.w->FCurrentPart, 2);
        QVERIFY(frmPart2);
        // And closing the program.
        shell.dialogs.clear();
        // The dialogs were cleared just before, so the check is on the close warning; close
        // returns false when refused.
        QVERIFY(!shell.w->close());
        QCOMPARE(shell.dialogs.shown().last().text,
                 QStringLiteral("You are currently in 'Edit Mode'.\rPlease save or undo your changes before closing CRIX."));
        // Out of edit mode everything moves again.
        frmPart2->FEditMode = false;
        shell.w->tree(2)->setCurrentItem(shell.w->nodeAt(2, 7));
        // Out of edit mode, node 7 shows page 2408.
        QCOMPARE(shell.nextPage(), 2408);
    }

    void unknownParentStopsTheTree()
    {
        test::IsolatedSettings iso;
        iso.set(test::installedSettings(iso.folder()));
        ModuleResources::registerMemoryModule(QStringLiteral("test_menu"),
                                              {{1000, QStringLiteral("-1~0~Root~Root hint~1401")},
                                               {1001, QStringLiteral("0~3~Child~Child hint~1402")},
                                               {1002, QStringLiteral("5~3~Orphan~No parent~1403")},
                                               {1003, QStringLiteral("1~3~After~Never added~1404")}});
        // Only the in-memory module is searched, so part 1's menu comes from these four lines.
        ModuleResources::restrictSearchForTesting({QStringLiteral("test_menu")});
        test::ScriptedDialogs dialogs;
        {
            // The constructor loads part 1's menu, stops at the orphan line and keeps the two
            // nodes before it.
            TfrmMainCRIX w; // the start-up reports the error and carries on
            QCOMPARE(w.nodeCount(1), 2);
            // A direct LoadMenu throws MenuError, and the tree still holds two nodes, with nothing
            // after the bad line added.
            QVERIFY_THROWS_EXCEPTION(MenuError, w.LoadMenu(1, w.tree(1)));
            QCOMPARE(w.nodeCount(1), 2);
            // No override cursor is left set after the throw.
            QVERIFY(!QApplication::overrideCursor());
        }
        // Every module is searched again for the tests that follow.
        ModuleResources::restrictSearchForTesting({});
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
