// The check tree: the tri-state rule of categories, the four toggle actions
// with their summary upkeep (keyed by item, not by text), the ranking, and the
// input rules (the 20-pixel margin, Shift alone for categories, Space), then
// how it paints.
#include "CheckTree.h"
#include "CheckTreeActions.h"
#include "CheckTreeDelegate.h"
#include "CheckTreePair.h"
#include "CheckTreeRanking.h"
#include "TestSupport.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

using namespace uCommon2;

namespace {

TCheckBoxState stateOf(QChar c)
{
    return c == QLatin1Char('C') ? cbChecked : c == QLatin1Char('G') ? cbGrayed : cbUnchecked;
}

QChar letterOf(TCheckBoxState s)
{
    return s == cbChecked ? QLatin1Char('C') : s == cbGrayed ? QLatin1Char('G') : QLatin1Char('U');
}

QString statesOf(const CheckNode* category)
{
    QString out;
    for (int i = 0; i < category->childCount(); ++i)
        out += letterOf(category->childNode(i)->checkState());
    return out;
}

// "Finance[F1,F2];Sales[F3]": the summary's categories with their items.
QString dump(CheckTree& summary)
{
    QStringList cats;
    CheckNode* root = summary.root();
    for (int i = 0; root && i < root->childCount(); ++i) {
        CheckNode* c = root->childNode(i);
        QStringList items;
        for (int j = 0; j < c->childCount(); ++j)
            items << c->childNode(j)->text();
        cats << c->text() + QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    return cats.join(QLatin1Char(';'));
}

// A selection tree with its summary: the root, then categories of items whose
// ticks are given as letters (C ticked, U unticked, G grayed) and locks as "L".
struct Trees {
    CheckTree selection{nullptr, QStringLiteral("tvTest"), CheckTree::Role::Selection};
    CheckTree summary{nullptr, QStringLiteral("tvTestb"), CheckTree::Role::Summary};
    CheckNode* root = nullptr;

    explicit Trees(CheckTree::Kind kind = CheckTree::Kind::Categorised)
    {
        selection.setKind(kind);
        selection.setSummaryTree(&summary);
        root = AddBizFunctionRootNode(&selection, &summary);
    }
    CheckNode* category(const QString& name, const QString& states, const QString& locks = QString(), int firstId = 1)
    {
        CheckNode* cat = AddFunctionCatNode(&selection, root, name);
        for (int i = 0; i < states.size(); ++i) {
            CheckNode* n = AddBizFunctionAnalysisChildNode(&selection, cat, QStringLiteral("F%1").arg(firstId + i), firstId + i,
                                                           stateOf(states[i]), locks.mid(i, 1) == QLatin1String("L"));
            if (n->isChecked())
                AddSummaryNode(&summary, n);
        }
        cat->setCheckState(CategoryState(CheckAllChecked(cat)));
        return cat;
    }
};

} // namespace

class TestCheckTree : public QObject {
    Q_OBJECT
private slots:
    // An entry the tree may cut short carries its whole text as its tooltip.
    void longEntriesShowTheirWholeText()
    {
        CheckTree tree;
        CheckNode* root = AddRootNode(&tree, QStringLiteral("Software"));
        const QString text = QStringLiteral("Harbour Accounting Systems: Practice Ledger Professional - 14.2.1 (build 5531)");
        CheckNode* n = AddBizFunctionChildNode(&tree, root, text, 7, cbUnchecked);
        QCOMPARE(n->toolTip(0), text);
    }

    void checkAllChecked_data()
    {
        QTest::addColumn<QString>("children");
        QTest::addColumn<int>("expected");
        QTest::addColumn<QChar>("category");
        QTest::newRow("all ticked") << "CCC" << -1 << QChar('C');
        QTest::newRow("some ticked") << "CUC" << 2 << QChar('G');
        QTest::newRow("none ticked") << "UUU" << 0 << QChar('U');
        QTest::newRow("no children") << "" << 0 << QChar('U');
        QTest::newRow("grayed children do not count") << "GG" << 0 << QChar('U');
        QTest::newRow("ticked and grayed") << "CG" << 1 << QChar('G');
    }
    void checkAllChecked()
    {
        QFETCH(QString, children);
        QFETCH(int, expected);
        QFETCH(QChar, category);
        Trees t;
        CheckNode* cat = t.category(QStringLiteral("Finance"), children);
        QCOMPARE(CheckAllChecked(cat), expected);
        QCOMPARE(letterOf(cat->checkState()), category);
    }

    // Each action on a category "Finance" of items F1.. (keys 1..), starting
    // from the given ticks with the summary holding the ticked ones.
    void toggleActions_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("item"); // -1: the category itself
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("locks");
        QTest::addColumn<QChar>("categoryAfter");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QString>("summary");
        QTest::newRow("function: tick one of two") << "function" << 0 << "UU" << "" << QChar('G') << "CU" << "Finance[F1]";
        QTest::newRow("function: tick the last one") << "function" << 1 << "CU" << "" << QChar('C') << "CC" << "Finance[F1,F2]";
        QTest::newRow("function: untick one of two") << "function" << 0 << "CC" << "" << QChar('G') << "UC" << "Finance[F2]";
        QTest::newRow("function: untick the last ticked takes the category") << "function" << 0 << "CU" << "" << QChar('U') << "UU" << "";
        QTest::newRow("category: unticked ticks all") << "category" << -1 << "UU" << "" << QChar('C') << "CC" << "Finance[F1,F2]";
        QTest::newRow("category: grayed ticks all, no copy twice") << "category" << -1 << "CU" << "" << QChar('C') << "CC" << "Finance[F1,F2]";
        QTest::newRow("category: ticked unticks all") << "category" << -1 << "CC" << "" << QChar('U') << "UU" << "";
        QTest::newRow("review: ticked with a locked function") << "analysis" << -1 << "CCC" << ".L." << QChar('G') << "UCU" << "Finance[F2]";
        QTest::newRow("review: grayed with a locked function") << "analysis" << -1 << "CU" << "L" << QChar('G') << "CU" << "Finance[F1]";
        QTest::newRow("review: grayed without locks") << "analysis" << -1 << "CU" << "" << QChar('U') << "UU" << "";
        QTest::newRow("review: unticked ticks all") << "analysis" << -1 << "UU" << "" << QChar('C') << "CC" << "Finance[F1,F2]";
        // Servers and workstations: the group's box stays as it was, and the
        // group stays in the summary when its last item goes.
        QTest::newRow("item: tick leaves the group box") << "item" << 0 << "UU" << "" << QChar('U') << "CU" << "Finance[F1]";
        QTest::newRow("item: untick the last keeps the group") << "item" << 0 << "CU" << "" << QChar('G') << "UU" << "Finance[]";
    }
    void toggleActions()
    {
        QFETCH(QString, action);
        QFETCH(int, item);
        QFETCH(QString, before);
        QFETCH(QString, locks);
        QFETCH(QChar, categoryAfter);
        QFETCH(QString, after);
        QFETCH(QString, summary);
        Trees t;
        CheckNode* cat = t.category(QStringLiteral("Finance"), before, locks);
        CheckNode* node = item < 0 ? cat : cat->childNode(item);
        if (action == QLatin1String("function"))
            BizFunctionAction(&t.selection, &t.summary, node);
        else if (action == QLatin1String("category"))
            BizCategoryAction(&t.selection, &t.summary, node);
        else if (action == QLatin1String("analysis"))
            BizCategoryAnalysisAction(&t.selection, &t.summary, node);
        else
            ItemAction(&t.selection, &t.summary, node);
        QCOMPARE(letterOf(cat->checkState()), categoryAfter);
        QCOMPARE(statesOf(cat), after);
        QCOMPARE(dump(t.summary), summary);
    }

    // Summary entries stand for their items: equal texts stay apart, and an
    // item named like its category is not its category.
    // The ticked nodes of one level, in tree order, whatever is ticked at the
    // other levels: what a save writes as link rows.
    void checkedNodesOfALevel()
    {
        CheckTree tree;
        CheckNode* root = AddRootNode(&tree, QStringLiteral("Functions"));
        QList<CheckNode*> items;
        for (const char* cat : {"Finance", "Sales", "Stores"}) {
            CheckNode* c = AddFunctionCatNode(&tree, root, QLatin1String(cat));
            for (int i = 1; i <= 3; ++i)
                items << AddChildNode(&tree, c, QStringLiteral("%1 %2").arg(QLatin1String(cat)).arg(i), QString());
        }
        AddFunctionCatNode(&tree, root, QStringLiteral("Empty"));
        auto* second = new CheckNode(QStringLiteral("Second root"));
        tree.addTopLevelItem(second);
        auto* underSecond = new CheckNode(QStringLiteral("Second's category"));
        second->addChild(underSecond);
        auto* deep = new CheckNode(QStringLiteral("Second's item"));
        underSecond->addChild(deep);
        for (CheckNode* n : {items[0], items[4], items[5], items[8], deep, root->childNode(1), second})
            n->setCheckState(cbChecked);
        root->childNode(0)->setCheckState(cbGrayed);

        const auto texts = [&](int level) {
            QStringList out;
            for (const CheckNode* n : tree.checkedNodes(level))
                out << n->text();
            return out;
        };
        QCOMPARE(texts(0), QStringList{"Second root"});
        QCOMPARE(texts(1), QStringList{"Sales"});
        QCOMPARE(texts(2), (QStringList{"Finance 1", "Sales 2", "Sales 3", "Stores 3", "Second's item"}));
        QVERIFY(texts(3).isEmpty());
        QVERIFY(texts(-1).isEmpty());
        for (int level = -1; level <= 3; ++level)
            QCOMPARE(tree.checkedCount(level), texts(level).size());
    }

    // The ticked nodes stay known whichever way nodes come and go: placed
    // already ticked with a whole branch, toggled, taken out and put back,
    // deleted with their category, dropped by a clear. After each step the
    // answer is what a walk of every node finds.
    void checkedNodesFollowTheTree()
    {
        CheckTree tree;
        const auto walked = [&](int level) {
            QList<CheckNode*> out;
            for (CheckNode* n : tree.nodes())
                if (n->level() == level && n->isChecked())
                    out << n;
            return out;
        };
        const auto same = [&](const char* step) {
            for (int level = 0; level <= 2; ++level)
                if (tree.checkedNodes(level) != walked(level) || tree.checkedCount(level) != walked(level).size()) {
                    qWarning("%s: level %d differs", step, level);
                    return false;
                }
            return true;
        };
        CheckNode* root = AddRootNode(&tree, QStringLiteral("Functions"));
        // A branch built apart, ticks set before it is placed.
        CheckNode* finance = AddFunctionCatNode(nullptr, nullptr, QStringLiteral("Finance"));
        for (int i = 1; i <= 4; ++i)
            AddBizFunctionChildNode(nullptr, finance, QStringLiteral("F%1").arg(i), i, i % 2 ? cbChecked : cbUnchecked);
        CheckNode* sales = AddFunctionCatNode(&tree, root, QStringLiteral("Sales"));
        root->insertChild(0, finance);
        QVERIFY(same("placed"));
        QCOMPARE(tree.checkedNodes(2).size(), 2);
        for (int i = 5; i <= 6; ++i)
            AddBizFunctionChildNode(&tree, sales, QStringLiteral("S%1").arg(i), i, cbChecked);
        finance->childNode(1)->setCheckState(cbChecked);
        finance->childNode(0)->setCheckState(cbUnchecked);
        QVERIFY(same("toggled"));
        QTreeWidgetItem* taken = sales->takeChild(0);
        QVERIFY(same("taken"));
        finance->addChild(taken);
        QVERIFY(same("put back"));
        QStringList order;
        for (const CheckNode* n : tree.checkedNodes(2))
            order << n->text();
        QCOMPARE(order, (QStringList{"F2", "F3", "S5", "S6"}));
        delete finance;
        QVERIFY(same("deleted"));
        QCOMPARE(tree.checkedNodes(2).size(), 1);
        tree.clearNodes();
        QVERIFY(tree.checkedNodes(2).isEmpty());
    }

    void summaryKeyedByItem()
    {
        {
            Trees t(CheckTree::Kind::Flat);
            t.selection.clearNodes();
            t.summary.clearNodes();
            AddRootNode(&t.selection, QStringLiteral("Key Staff"));
            AddRootNode(&t.summary, QStringLiteral("Selected Key Staff"));
            CheckNode* a = AddKeyStaffChildNode(&t.selection, QStringLiteral("Smith, John "), 7, 0, false);
            CheckNode* b = AddKeyStaffChildNode(&t.selection, QStringLiteral("Smith, John "), 9, 0, false);
            ItemAction(&t.selection, &t.summary, a);
            ItemAction(&t.selection, &t.summary, b);
            QCOMPARE(dump(t.summary), QStringLiteral("Key Staff[Smith, John ,Smith, John ]"));
            ItemAction(&t.selection, &t.summary, a);
            QCOMPARE(dump(t.summary), QStringLiteral("Key Staff[Smith, John ]"));
            QCOMPARE(FindNode(&t.summary, b)->rec().ID, 9);
            QVERIFY(!FindNode(&t.summary, a));
        }
        {
            // The same function name under two categories.
            Trees t;
            CheckNode* finance = t.category(QStringLiteral("Finance"), QStringLiteral("U"));
            CheckNode* sales = t.category(QStringLiteral("Sales"), QStringLiteral("U"), QString(), 2);
            finance->childNode(0)->setText(0, QStringLiteral("Reporting"));
            sales->childNode(0)->setText(0, QStringLiteral("Reporting"));
            BizFunctionAction(&t.selection, &t.summary, finance->childNode(0));
            BizFunctionAction(&t.selection, &t.summary, sales->childNode(0));
            QCOMPARE(dump(t.summary), QStringLiteral("Finance[Reporting];Sales[Reporting]"));
            BizFunctionAction(&t.selection, &t.summary, sales->childNode(0));
            QCOMPARE(dump(t.summary), QStringLiteral("Finance[Reporting]"));
        }
        {
            // A function named like its category.
            Trees t;
            CheckNode* finance = t.category(QStringLiteral("Finance"), QStringLiteral("CC"));
            finance->childNode(0)->setText(0, QStringLiteral("Finance"));
            t.summary.clearNodes();
            AddRootNode(&t.summary, QStringLiteral("Supported Business Functions "));
            AddSummaryNode(&t.summary, finance->childNode(0));
            AddSummaryNode(&t.summary, finance->childNode(1));
            BizFunctionAction(&t.selection, &t.summary, finance->childNode(0));
            QCOMPARE(dump(t.summary), QStringLiteral("Finance[F2]"));
        }
    }

    void ranking_data()
    {
        QTest::addColumn<int>("timing");
        QTest::addColumn<int>("impact");
        QTest::addColumn<int>("hours");
        QTest::addColumn<QString>("ranking");
        QTest::addColumn<QString>("timingText");
        QTest::newRow("1 hour, impact 5") << 1 << 5 << 1 << "5" << "Less than 1 hour";
        QTest::newRow("half a day") << 2 << 3 << 12 << "36" << QString::fromUtf16(u"Less than \u00BD Day");
        QTest::newRow("1 day, impact 5") << 3 << 5 << 24 << "120" << "1 Day";
        QTest::newRow("more than 7 days, impact 9") << 7 << 9 << 192 << "1728" << "More than 7 Days";
        QTest::newRow("impact not assessed") << 3 << 10 << 24 << "Not Yet Assigned" << "1 Day";
        QTest::newRow("impact not applicable") << 5 << 10000 << 72 << "Not Yet Assigned" << "3 Days";
        QTest::newRow("timing not applicable") << 10000 << 5 << 0 << "Not Yet Assigned" << "More than 7 Days";
        QTest::newRow("timing not chosen") << 0 << 5 << 0 << "Not Yet Assigned" << "";
        QTest::newRow("no timing") << -1 << 5 << 0 << "Not Yet Assigned" << "";
        QTest::newRow("impact unset") << 4 << 0 << 48 << "Not Yet Assigned" << "2 Days";
        QTest::newRow("negative impact") << 7 << std::numeric_limits<int>::min() << 192 << "Not Yet Assigned" << "More than 7 Days";
    }
    void ranking()
    {
        QFETCH(int, timing);
        QFETCH(int, impact);
        QFETCH(int, hours);
        QFETCH(QString, ranking);
        QFETCH(QString, timingText);
        QCOMPARE(CalcSurvivalHours(timing), hours);
        QCOMPARE(CalcRankingText(CalcRankingValue(hours, impact)), ranking);
        // The criticality item carries all of it.
        CheckTree tree;
        CheckNode* root = AddRootNode(&tree, QStringLiteral("Business Functions Impact Analysis"));
        CheckNode* n = AddChildNode16(&tree, root, QStringLiteral("Payroll"), 4, timing, impact);
        QCOMPARE(n->rec().RankingText, ranking);
        QCOMPARE(n->rec().TimingText, timingText);
        QCOMPARE(n->rec().RankingValue > 0, ranking != QLatin1String("Not Yet Assigned"));
    }

    // The primary-person and support-staff trees: each shows the other's
    // people grayed and inactive, and both hold the same values after a copy.
    void responsibilities()
    {
        CheckTree primary, support;
        primary.setBoxStyle(CheckTree::BoxStyle::Primary);
        support.setBoxStyle(CheckTree::BoxStyle::Support);
        for (CheckTree* t : {&primary, &support}) {
            AddRootNode(t, QStringLiteral("Key Staff"));
            for (int i = 0; i < 3; ++i)
                AddKeyStaffChildNode(t, QStringLiteral("Person %1").arg(i), i + 1, i, false);
        }
        const QList<CheckNode*> p = primary.nodes();
        p[1]->rec().Responsibility = 2; // Person 0 now supports
        p[3]->rec().Responsibility = 0;
        UpdateTreeView10(&support, &primary);
        const QList<CheckNode*> s = support.nodes();
        QCOMPARE(s[1]->rec().Responsibility, 2);
        QCOMPARE(s[3]->rec().Responsibility, 0);
        bool enabled = true;
        QCOMPARE(primary.boxState(*p[1], &enabled), cbGrayed);
        QVERIFY(!enabled);
        QCOMPARE(support.boxState(*s[1], &enabled), cbChecked);
        QVERIFY(enabled);
        QCOMPARE(primary.boxState(*p[2], &enabled), cbChecked); // Person 1 is primary
        QCOMPARE(support.boxState(*s[2], &enabled), cbGrayed);
        QVERIFY(!enabled);
    }

    // Input: where and how a click lands decides whether it ticks, and
    // whether the record is asked into edit first.
    void mouse_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("x");
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("states"); // category then its items, after the click
        QTest::addColumn<bool>("edit");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("function beyond the margin") << "F1" << 21 << Qt::LeftButton << none << "GCU" << true;
        QTest::newRow("function on the margin") << "F1" << 20 << Qt::LeftButton << none << "UUU" << false;
        QTest::newRow("right button") << "F1" << 60 << Qt::RightButton << none << "GCU" << true;
        QTest::newRow("middle button") << "F2" << 60 << Qt::MiddleButton << none << "GUC" << true;
        QTest::newRow("function with ctrl") << "F1" << 60 << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ControlModifier) << "GCU" << true;
        QTest::newRow("plain click on a category only edits") << "Finance" << 60 << Qt::LeftButton << none << "UUU" << true;
        QTest::newRow("shift click on a category") << "Finance" << 60 << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << "CCC" << true;
        QTest::newRow("keypad shift is shift") << "Finance" << 60 << Qt::LeftButton << (Qt::ShiftModifier | Qt::KeypadModifier) << "CCC" << true;
        QTest::newRow("ctrl+shift on a category") << "Finance" << 60 << Qt::LeftButton << (Qt::ShiftModifier | Qt::ControlModifier) << "UUU" << true;
        QTest::newRow("the root") << "Business Functions" << 60 << Qt::LeftButton << Qt::KeyboardModifiers(Qt::ShiftModifier) << "UUU" << true;
    }
    void mouse()
    {
        QFETCH(QString, target);
        QFETCH(int, x);
        QFETCH(Qt::MouseButton, button);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, states);
        QFETCH(bool, edit);
        Trees t;
        CheckNode* cat = t.category(QStringLiteral("Finance"), QStringLiteral("UU"));
        t.selection.resize(400, 300);
        t.selection.show();
        QVERIFY(QTest::qWaitForWindowExposed(&t.selection));
        t.selection.expandAll();
        int edits = 0;
        t.selection.setEditRequest([&](bool) { ++edits; return true; });
        QSignalSpy toggled(&t.selection, &CheckTree::nodeToggled);
        t.selection.setCurrentItem(t.root);

        const QList<QTreeWidgetItem*> found = t.selection.findItems(target, Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!found.isEmpty());
        CheckNode* node = t.selection.node(found.first());
        const QPoint at(x, t.selection.visualItemRect(node).center().y());
        QTest::mouseClick(t.selection.viewport(), button, modifiers, at);

        QCOMPARE(QString(letterOf(cat->checkState())) + statesOf(cat), states);
        QCOMPARE(edits > 0, edit);
        QCOMPARE(toggled.count() > 0, states != QLatin1String("UUU"));
        // A hit selects its node; a click on the margin selects nothing.
        QCOMPARE(t.selection.currentItem(), edit ? static_cast<QTreeWidgetItem*>(node) : t.root);
        // The summary follows, sorted and open.
        if (states == QLatin1String("CCC"))
            QCOMPARE(dump(t.summary), QStringLiteral("Finance[F1,F2]"));
    }

    // Space acts on the selected node as a click does, and is consumed: the
    // selection stays where it was (no keyboard search jumps to " Zebra").
    void space()
    {
        Trees t;
        CheckNode* cat = t.category(QStringLiteral("Finance"), QStringLiteral("UU"));
        AddBizFunctionChildNode(&t.selection, cat, QStringLiteral(" Zebra"), 3, cbUnchecked);
        t.selection.expandAll();
        CheckNode* f1 = cat->childNode(0);
        t.selection.setCurrentItem(f1);
        QTest::keyClick(&t.selection, Qt::Key_Space);
        QVERIFY(f1->isChecked());
        QCOMPARE(t.selection.currentItem(), f1);
        QCOMPARE(letterOf(cat->checkState()), QChar('G'));

        t.selection.setCurrentItem(cat);
        QTest::keyClick(&t.selection, Qt::Key_Space); // a category needs Shift
        QCOMPARE(statesOf(cat), QStringLiteral("CUU"));
        QTest::keyClick(&t.selection, Qt::Key_Space, Qt::ShiftModifier);
        QCOMPARE(statesOf(cat), QStringLiteral("CCC"));
        QCOMPARE(t.selection.currentItem(), cat);

        // A tree without keyboard ticking leaves Space to the view.
        t.selection.setSpaceToggles(false);
        t.selection.setCurrentItem(f1);
        QTest::keyClick(&t.selection, Qt::Key_Space);
        QVERIFY(f1->isChecked());

        // The report tree ticks a group by Space alone, but not by a plain click.
        Trees report(CheckTree::Kind::Report);
        CheckNode* group = report.category(QStringLiteral("Plans"), QStringLiteral("UU"));
        report.selection.setCurrentItem(group);
        QTest::keyClick(&report.selection, Qt::Key_Space);
        QCOMPARE(statesOf(group), QStringLiteral("CC"));
        report.selection.hitNode(group, Qt::NoModifier);
        QCOMPARE(statesOf(group), QStringLiteral("CC"));
    }

    // The page's edit request may rebuild the tree (a first tick on an empty
    // table starts a new record, whose handlers reload the trees): the tick
    // lands on the rebuilt node. A refused edit ticks nothing.
    void editRequestComesFirst()
    {
        Trees t;
        t.category(QStringLiteral("Finance"), QStringLiteral("UU"));
        bool refuse = false;
        t.selection.setEditRequest([&](bool willToggle) {
            if (refuse)
                return false;
            if (willToggle) { // the record's insert reloads both trees
                t.selection.clearNodes();
                t.summary.clearNodes();
                t.root = AddBizFunctionRootNode(&t.selection, &t.summary);
                t.category(QStringLiteral("Finance"), QStringLiteral("UU"));
            }
            return true;
        });
        t.selection.hitNode(t.selection.root()->childNode(0)->childNode(1), Qt::NoModifier);
        CheckNode* f2 = t.selection.root()->childNode(0)->childNode(1);
        QVERIFY(f2->isChecked());
        QCOMPARE(t.selection.currentNode(), f2);
        QCOMPARE(dump(t.summary), QStringLiteral("Finance[F2]"));

        refuse = true;
        t.selection.hitNode(f2, Qt::NoModifier);
        QVERIFY(f2->isChecked());
    }

    // A locked function of the review tree is not changed; the page is told.
    void lockedItem()
    {
        Trees t(CheckTree::Kind::Review);
        CheckNode* cat = t.category(QStringLiteral("Finance"), QStringLiteral("CU"), QStringLiteral("L"));
        QSignalSpy locked(&t.selection, &CheckTree::lockedNodeHit);
        QSignalSpy toggled(&t.selection, &CheckTree::nodeToggled);
        t.selection.hitNode(cat->childNode(0), Qt::NoModifier);
        QCOMPARE(locked.count(), 1);
        QCOMPARE(toggled.count(), 0);
        QCOMPARE(statesOf(cat), QStringLiteral("CU"));
        t.selection.hitNode(cat->childNode(1), Qt::NoModifier);
        QCOMPARE(statesOf(cat), QStringLiteral("CC"));
    }

    // The summary is sorted at every level after each change, as the user's
    // language sorts, without regard to case.
    void summarySorted()
    {
        Trees t;
        CheckNode* sales = t.category(QStringLiteral("sales"), QStringLiteral("UUU"));
        CheckNode* admin = t.category(QStringLiteral("Admin"), QStringLiteral("U"), QString(), 4);
        sales->childNode(0)->setText(0, QStringLiteral("orders"));
        sales->childNode(1)->setText(0, QStringLiteral("Invoices"));
        sales->childNode(2)->setText(0, QStringLiteral("Credit notes"));
        for (int i = 2; i >= 0; --i)
            t.selection.hitNode(sales->childNode(i), Qt::NoModifier);
        t.selection.hitNode(admin->childNode(0), Qt::NoModifier);
        QCOMPARE(dump(t.summary), QStringLiteral("Admin[F4];sales[Credit notes,Invoices,orders]"));
        QVERIFY(t.summary.root()->childNode(1)->isExpanded());
    }

    // Painting: the pale green of a selection tree, and the box of a ticked
    // item drawn differently from an unticked one at the same column.
    void painting()
    {
        CheckTreePair pair(QStringLiteral("tvBizFunctions8a"), QStringLiteral("tvBizFunctions8b"));
        pair.setCaptions(QStringLiteral("Tick the business functions this staff member is responsible for."),
                         QStringLiteral("Business functions this staff member is responsible for:"));
        CheckTree* sel = pair.selection();
        sel->setKind(CheckTree::Kind::Categorised);
        CheckNode* root = AddBizFunctionRootNode(sel, pair.summary());
        CheckNode* cat = AddFunctionCatNode(sel, root, QStringLiteral("Finance"));
        CheckNode* payroll = AddBizFunctionChildNode(sel, cat, QStringLiteral("Payroll"), 1, cbUnchecked);
        CheckNode* invoicing = AddBizFunctionChildNode(sel, cat, QStringLiteral("Invoicing and collection of payments"), 2, cbUnchecked);
        CheckNode* orders = AddBizFunctionChildNode(sel, AddFunctionCatNode(sel, root, QStringLiteral("Sales")), QStringLiteral("Orders"), 3, cbUnchecked);
        QPixmap picture(16, 16);
        picture.fill(QColor(200, 30, 30));
        orders->setIcon(0, QIcon(picture));
        pair.resize(640, 300);
        pair.show();
        QVERIFY(QTest::qWaitForWindowExposed(&pair));
        sel->expandAll();
        sel->hitNode(invoicing, Qt::NoModifier);
        sel->setCurrentItem(root);
        QCoreApplication::processEvents();

        const QImage img = sel->viewport()->grab().toImage();
        QDir().mkpath(QStringLiteral(CRIX_BINARY_DIR "/screenshots"));
        pair.grab().save(QStringLiteral(CRIX_BINARY_DIR "/screenshots/checktree_pair.png"));

        const QRect ticked = sel->checkRect(invoicing);
        const QRect unticked = sel->checkRect(payroll);
        QVERIFY(ticked.isValid() && unticked.isValid());
        QCOMPARE(ticked.left(), unticked.left());
        QCOMPARE(ticked.left(), sel->checkColumn());
        QVERIFY(ticked.right() < sel->viewport()->width());
        QVERIFY(img.copy(ticked) != img.copy(unticked));
        // The background between the text and the box is the pale green.
        const QRect row = sel->visualItemRect(payroll);
        QCOMPARE(img.pixelColor(ticked.left() - 3, row.center().y()), QColor(230, 246, 230));
        // A node's picture stands before its text.
        const QRect ordersRow = sel->visualItemRect(orders);
        QCOMPARE(img.pixelColor(ordersRow.left() + 8, ordersRow.center().y()), QColor(200, 30, 30));
        QCOMPARE(pair.summary()->viewport()->grab().toImage().pixelColor(pair.summary()->viewport()->width() - 3, 2), QColor(Qt::white));
        // In a narrow tree a long text is cut before the box (and shown
        // whole as a tool tip); a short one is not.
        pair.resize(380, 300);
        QCoreApplication::processEvents();
        QVERIFY(CheckTreeDelegate::isElided(sel, *invoicing));
        QVERIFY(!CheckTreeDelegate::isElided(sel, *payroll));
    }
};

QTEST_MAIN(TestCheckTree)
#include "tst_checktree.moc"
