// Help topics: every help context the program's code offers (dialogs,
// controls, pages) has its topic file, every page of every part has a
// context, and F1 on a page opens that page's topic.

#include "ShellDriver.h"
#include "TestSupport.h"
#include "uMain.h"
#include "uMenuNode.h"
#include "uPart1.h"
#include "uPart2.h"
#include "uPart3.h"
#include "uPart4.h"
#include "uPart5.h"
#include "uPartTable.h"

#include "crixSpeedButton.h"
#include "app/Screens.h"
#include "help/Help.h"
#include "richviews/RichView.h"
#include "resources/ModuleResources.h"

#include <QDirIterator>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>
#include <memory>

using namespace crix;

namespace {

// A context has its topic when the share folder holds help/<context>.html, so context 108 needs
// help/108.html.
bool topicExists(int context)
{
    return QFile::exists(test::shareDir() + QStringLiteral("/help/%1.html").arg(context));
}

// The arguments of the call that starts at text[open] == '(' (top-level
// commas only), or nothing when the parentheses do not close.
QStringList callArguments(const QString& text, qsizetype open)
{
    // Characters of the argument being read collect in current and are pushed at each top-level
    // comma and at the closing parenthesis.
    QStringList args;
    QString current;
    int depth = 0;
    bool inString = false;
    // The walk starts on the opening parenthesis, so the first character raises depth to 1 and is
    // not copied into any argument.
    for (qsizetype i = open; i < text.size(); ++i) {
        const QChar c = text[i];
        // Inside a string literal every character is copied as it stands, so its parentheses and
        // commas never split or end the call.
        if (inString) {
            current += c;
            // A backslash copies the character after it as well, so an escaped quote does not end
            // the literal.
            if (c == QLatin1Char('\\') && i + 1 < text.size())
                current += text[++i];
            else if (c == QLatin1Char('"'))
                inString = false;
            continue;
        }
        // The quote that opens a literal falls through to the copy at the end of the loop, so
        // literals keep their quotes.
        if (c == QLatin1Char('"')) {
            inString = true;
        } else if (c == QLatin1Char('(')) {
            // Only the outermost parenthesis is dropped; nested ones are copied, so "f(1, 2)"
            // stays a single argument.
            if (depth++ == 0)
                continue;
        } else if (c == QLatin1Char(')')) {
            // The parenthesis that brings depth back to 0 closes the call, so for
            // messageDlg(tr("a, b"), x, f(1, 2)) the result is the three arguments tr("a, b"), x
            // and f(1, 2).
            if (--depth == 0) {
                args << current.trimmed();
                return args;
            }
        } else if (c == QLatin1Char(',') && depth == 1) {
            // Only commas at depth 1 separate arguments, and each argument is trimmed of the
            // spaces around it.
            args << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // An unclosed call gives an empty list, which fails every size check of scanSources, so the
    // call is not recorded.
    return {};
}

// Result of scanSources: the numeric contexts found, each with its uses, and the uses that could
// not be turned into a number.
struct SourceScan {
    // Keys are sorted by number, and each location reads "relative/path.cpp:line".
    QMap<int, QStringList> contexts; // context -> where it is used
    // Each entry reads "relative/path.cpp:line: expression", so a failing test can point at the
    // call.
    QStringList unresolved;          // context expressions that are not a number
};

// Reads every .cpp and .h under the listed source folders, builds a table of integer constants,
// then finds each messageDlg and setHelpContext call and resolves its help-context argument
// through record.
SourceScan scanSources()
{
    const QStringList folders = {QStringLiteral("shell"), QStringLiteral("controls"), QStringLiteral("guided_analysis"),
                                 QStringLiteral("plan_generation"), QStringLiteral("appendices"),
                                 QStringLiteral("training"), QStringLiteral("tools"), QStringLiteral("platform")};
    // Keyed by path relative to the source folder: mid drops the folder and its slash, leaving for
    // example "shell/uMain.cpp".
    QMap<QString, QString> files;
    for (const QString& folder : folders) {
        QDirIterator it(test::sourceDir() + QLatin1Char('/') + folder, {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            // A file that cannot be opened is skipped and adds nothing to the scan.
            if (f.open(QIODevice::ReadOnly))
                files.insert(f.fileName().mid(test::sourceDir().size() + 1), QString::fromUtf8(f.readAll()));
        }
    }
    // Named help contexts: "constexpr int name = 6;".
    QHash<QString, int> named;
    // Every constexpr int in every scanned file enters the table, not only help contexts; where
    // two files define the same name, insert keeps the one from the file that comes later in path
    // order.
    static const QRegularExpression constant(QStringLiteral(R"(constexpr\s+int\s+(\w+)\s*=\s*(\d+)\s*;)"));
    for (const QString& text : files)
        for (const auto& m : constant.globalMatch(text))
            named.insert(m.captured(1), m.captured(2).toInt());

    SourceScan scan;
    // A plain number is taken as it is; anything else is looked up by its last "::" part, so
    // ns::name and name resolve alike, and a name absent from the table lands in unresolved.
    auto record = [&](const QString& expr, const QString& where) {
        bool ok = false;
        int context = expr.toInt(&ok);
        if (!ok) {
            const QString name = expr.section(QStringLiteral("::"), -1);
            if (!named.contains(name)) {
                scan.unresolved << where + QStringLiteral(": ") + expr;
                return;
            }
            context = named.value(name);
        }
        scan.contexts[context] << where;
    };
    // The word boundary keeps names that merely end in setHelpContext or messageDlg from matching,
    // while calls such as w->setHelpContext( still match.
    static const QRegularExpression call(QStringLiteral(R"(\b(messageDlg|setHelpContext)\s*\()"));
    for (auto it = files.begin(); it != files.end(); ++it) {
        const QString& text = it.value();
        for (const auto& m : call.globalMatch(text)) {
            // The pattern ends with the opening parenthesis, so capturedEnd() - 1 is exactly the
            // '(' that callArguments expects.
            const QStringList args = callArguments(text, m.capturedEnd() - 1);
            // The line number is the count of newlines before the match, plus one.
            const QString where = it.key() + QLatin1Char(':') + QString::number(text.left(m.capturedStart()).count(QLatin1Char('\n')) + 1);
            // A messageDlg context counts only when there are at least four arguments and the
            // buttons argument offers mbHelp.
            if (m.captured(1) == QLatin1String("messageDlg")) {
                // (text, type, buttons, helpContext = 0, parent); a context
                // matters where the dialog offers Help.
                if (args.size() >= 4 && args[2].contains(QLatin1String("mbHelp")))
                    record(args[3], where);
            } else if (args.size() == 2 && !args[1].contains(QLatin1String("context"), Qt::CaseInsensitive)) {
                // A setHelpContext call with exactly two arguments is recorded unless its second
                // one names a context variable (in any case), whose value the scan cannot know.
                record(args[1], where);
            }
        }
    }
    return scan;
}

// Builds the main window on isolated settings that start at the given part and page, and records
// every help context requested instead of opening the help window; time, settings and dialogs are
// declared before the window, so they are built before it and outlive it.
struct Shell {
    explicit Shell(int part, int pageId)
    {
        // The installed settings are the base, and PartNo and Menu<part> override them so the
        // window opens on pageId.
        auto values = test::installedSettings(iso.folder());
        values[QStringLiteral("PartNo")] = part;
        values[QStringLiteral("Menu%1").arg(part)] = pageId;
        iso.set(values);
        w = std::make_unique<TfrmMainCRIX>();
        spy = std::make_unique<QSignalSpy>(w.get(), &TfrmMainCRIX::pageShown);
        // The handler captures this, so the destructor must clear it before the list it appends to
        // goes away.
        Help::setHandlerForTesting([this](int context) { shown << context; });
    }
    ~Shell()
    {
        // Cleared first, so no later key press can reach the list of a destroyed Shell; the spy
        // goes before the window it watches.
        Help::setHandlerForTesting({});
        spy.reset();
        w.reset();
    }
    // Returns the page id, the second argument of pageShown, of the last emission during settle,
    // or -1 when no page was shown.
    int nextPage()
    {
        const qsizetype before = spy->count();
        test::settle();
        return spy->count() > before ? spy->last().at(1).toInt() : -1;
    }
    test::ManualTime time;
    test::IsolatedSettings iso;
    test::ScriptedDialogs dialogs;
    std::unique_ptr<TfrmMainCRIX> w;
    std::unique_ptr<QSignalSpy> spy;
    QList<int> shown;
};

} // namespace

class TestHelpContexts : public QObject {
    Q_OBJECT
private slots:
    void everyContextTheCodeOffersHasItsTopic()
    {
        // The known contexts guard the scan itself: if the patterns stopped matching, the map
        // would be empty and the topic loop below would pass on nothing.
        const SourceScan scan = scanSources();
        // The scan finds what it must: the error dialog's and the edit-mode
        // warning's contexts, the help pane's.
        for (int known : {6, 108, 109, 104})
            QVERIFY2(scan.contexts.contains(known), qPrintable(QString::number(known)));
        // Every use must resolve to a number; the failure message lists each one that did not.
        QVERIFY2(scan.unresolved.isEmpty(), qPrintable(scan.unresolved.join(QLatin1Char('\n'))));
        // The failure names the topic and every place that uses it.
        for (auto it = scan.contexts.begin(); it != scan.contexts.end(); ++it)
            QVERIFY2(topicExists(it.key()), qPrintable(QStringLiteral("topic %1, used at %2")
                                                           .arg(it.key())
                                                           .arg(it.value().join(QStringLiteral(", ")))));
    }

    // Every page of every part, and every node of every menu, has a context
    // with a topic: in the part table and as each part window gives it.
    void everyPageHasItsTopic()
    {
        // Settings are isolated before any part window is built.
        test::IsolatedSettings iso;
        iso.set(test::installedSettings(iso.folder()));
        std::unique_ptr<TfrmPart> windows[] = {std::make_unique<TfrmPart1>(), std::make_unique<TfrmPart2>(),
                                               std::make_unique<TfrmPart3>(), std::make_unique<TfrmPart4>(),
                                               std::make_unique<TfrmPart5>()};
        for (const auto& w : windows) {
            const TPartInfo& info = partInfo(w->partNo());
            // The window and the part table must agree on the last page before their contexts can
            // be compared page by page.
            QCOMPARE(w->lastPage(), info.lastPage);
            // Pages run from 0 to lastPage inclusive, and the table is asked by page id, front
            // page id plus page number.
            for (int page = 0; page <= info.lastPage; ++page) {
                const int fromTable = partpages::helpContext(info.part, info.frontPageId() + page);
                const int fromWindow = w->pageHelpContext(page);
                // A context of 0 or below counts as none, and it fails as much as a missing topic
                // file does.
                QVERIFY2(fromTable > 0 && topicExists(fromTable), qPrintable(QStringLiteral("part %1 page %2").arg(info.part).arg(page)));
                QVERIFY2(fromWindow > 0 && topicExists(fromWindow), qPrintable(QStringLiteral("window %1 page %2").arg(info.part).arg(page)));
            }
            // Menu lines are read from consecutive string ids starting at the part's first one;
            // the first empty string ends the menu.
            for (int i = 0;; ++i) {
                const QString line = ModuleResources::findString(info.firstMenuStringId() + i);
                if (line.isEmpty())
                    break;
                const int pageId = ParseMenuNode(line).pageId();
                // Each node must point at a page of its own part, between the front page id and
                // the last page id.
                QVERIFY2(pageId >= info.frontPageId() && pageId <= info.lastPageId(), qPrintable(line));
                QVERIFY2(topicExists(partpages::helpContext(info.part, pageId)), qPrintable(line));
            }
        }
    }

    // F1 with the focus anywhere on the page opens the page's topic.
    void f1OnThePage_data()
    {
        // Part and start page, the object name of the control that gets the focus, and the one
        // context F1 must request.
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("pageId");
        QTest::addColumn<QString>("focus"); // the control focused
        QTest::addColumn<int>("context");
        QTest::newRow("part 1 page 1") << 1 << 1401 << "rvPart1" << 81;
        QTest::newRow("part 2 page 6") << 2 << 2406 << "rvPart2" << 84;
        QTest::newRow("part 2 data page 8, intro strip") << 2 << 2408 << "rvIntro" << 44;
        QTest::newRow("part 3 front page") << 3 << 3400 << "rvPart3" << 51;
        QTest::newRow("part A page 15") << 4 << 4415 << "rvPart4" << 9;
        QTest::newRow("part T page 4") << 5 << 5404 << "rvIntro" << 112;
        // The help pane keeps its own context 108 rather than the 84 of the page it sits on.
        QTest::newRow("the help pane keeps its own") << 2 << 2406 << "rvHelp" << 108;
    }
    void f1OnThePage()
    {
        QFETCH(int, part);
        QFETCH(int, pageId);
        QFETCH(QString, focus);
        // Shell's handler records the context, so no help window opens.
        Shell shell(part, pageId);
        // The start page must be shown before any control on it is focused.
        QCOMPARE(shell.nextPage(), pageId);
        shell.w->show();
        // Focus and key presses reach the window only while it is active.
        QVERIFY(QTest::qWaitForWindowActive(shell.w.get()));
        // The control is looked up by object name inside the window of the part.
        auto* target = shell.w->partWindow(part)->findChild<QWidget*>(focus);
        QVERIFY(target);
        target->setFocus();
        // The focus change can arrive later, so QTRY polls until it holds.
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, Qt::Key_F1);
        QFETCH(int, context);
        // Comparing the whole list also proves that one F1 press asks for help exactly once.
        QCOMPARE(shell.shown, QList<int>{context});
    }

    // Right after a part switch the window that had the focus is gone; F1
    // opens the new page's topic, not the contents.
    void f1RightAfterAPartSwitch()
    {
        Shell shell(2, 2406);
        QCOMPARE(shell.nextPage(), 2406);
        shell.w->show();
        QVERIFY(QTest::qWaitForWindowActive(shell.w.get()));
        // frmPart2 is the window of part 2, and its page view gets the focus before the switch.
        frmPart2->rvPage->setFocus();
        QTRY_VERIFY(frmPart2->rvPage->hasFocus());
        // Part 3's button replaces part 2's window, taking away the widget that had the focus.
        shell.w->partButton(3)->click();
        QCOMPARE(shell.nextPage(), 3400);
        // Polls until frmPart2 reads null, that is until part 2's window is gone.
        QTRY_VERIFY(!frmPart2);
        QWidget* focused = QApplication::focusWidget();
        // There may be no focus widget after the switch, so the key then goes to the main window
        // itself.
        QTest::keyClick(focused ? focused : shell.w.get(), Qt::Key_F1);
        // 51 is the context of part 3's front page 3400, not that of the contents.
        QCOMPARE(shell.shown, QList<int>{51});
    }

    // The help window opens beside the navigation tree, on the screen, at
    // 1024 x 768 and 1280 x 1024, and Escape closes it.
    void helpWindowOpensBesideTheTree_data()
    {
        // Each area is the screen less a 40-pixel task bar, so 768 becomes 728 and 1024 becomes
        // 984.
        QTest::addColumn<QRect>("area");
        QTest::newRow("1024 x 768") << QRect(0, 0, 1024, 728);
        QTest::newRow("1280 x 1024") << QRect(0, 0, 1280, 984);
    }
    void helpWindowOpensBesideTheTree()
    {
        QFETCH(QRect, area);
        // The screen area is set before the Shell so the main window lays itself out for it.
        setAvailableGeometriesForTesting({area});
        Shell shell(2, 2406);
        QCOMPARE(shell.nextPage(), 2406);
        shell.w->show();
        // With the handler cleared, showContext opens the real help window.
        Help::setHandlerForTesting({});
        Help::showContext(107);
        QPointer<QWidget> help;
        // The help window is found among the top-level widgets by its object name, and only when
        // it is visible.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QLatin1String("frmHelp") && w->isVisible())
                help = w;
        QVERIFY(help);
        QVERIFY(area.contains(help->geometry()));
        QWidget* tree = shell.w->tree(2);
        // The tree's rectangle is mapped to screen coordinates so it compares with the help
        // window's top-level geometry.
        const QRect treeOnScreen(tree->mapToGlobal(QPoint()), tree->size());
        QVERIFY2(!help->geometry().intersects(treeOnScreen), qPrintable(QStringLiteral("%1,%2").arg(help->x()).arg(help->y())));
        // The help window must be active for Escape to reach its topic view.
        QApplication::setActiveWindow(help);
        QTest::keyClick(help->findChild<QWidget*>(QStringLiteral("rvHelpTopic")), Qt::Key_Escape);
        // The help window may be deleted, which nulls the QPointer, or only hidden; either passes.
        QTRY_VERIFY(!help || !help->isVisible());
        // The real screen areas are restored for the tests that follow.
        setAvailableGeometriesForTesting({});
    }
};

QTEST_MAIN(TestHelpContexts)
#include "tst_helpcontexts.moc"
