// The eight tests of the training: judging as tables of cases, dealing over
// many seeds, the content rules, and the sheets as a user drives them
// (submit, reset, the Up and Down keys, dealing when the page is shown).

#include "Part1Fixture.h"

#include "uPart1Pages.h"
#include "uQuizzes.h"
#include "uRadioGroup.h"

#include "richviews/RichView.h"

#include <QCheckBox>
#include <QToolButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>

using namespace crix;
using namespace part1;
using namespace part1test;

Q_DECLARE_METATYPE(part1::Verdict)

namespace {

QString verdictName(Verdict v)
{
    switch (v) {
    case Verdict::Right: return QStringLiteral("right");
    case Verdict::Wrong: return QStringLiteral("wrong");
    case Verdict::TooFew: return QStringLiteral("too few");
    case Verdict::TooMany: return QStringLiteral("too many");
    case Verdict::NothingChosen: return QStringLiteral("nothing chosen");
    case Verdict::Incomplete: return QStringLiteral("incomplete");
    }
    return {};
}

// The key for the focus widget, as a user presses it.
void press(int key)
{
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key));
}

} // namespace

namespace QTest {
template <>
char* toString(const part1::Verdict& v)
{
    return qstrdup(qPrintable(verdictName(v)));
}
} // namespace QTest

class TestQuizzes : public QObject {
    Q_OBJECT
private slots:
    // ---- judging ---------------------------------------------------------

    void chooseThree_data()
    {
        QTest::addColumn<QStringList>("checked");
        QTest::addColumn<Verdict>("verdict");
        const QString phrase = QStringLiteral("Testing Maintenance Strategies");
        QTest::newRow("two") << QStringList{"Testing", "Strategies"} << Verdict::TooFew;
        QTest::newRow("none") << QStringList{} << Verdict::TooFew;
        QTest::newRow("four with the right three")
            << QStringList{"Testing", "Maintenance", "Strategies", "Advertising"} << Verdict::TooMany;
        QTest::newRow("the right three") << QStringList{"Strategies", "Testing", "Maintenance"} << Verdict::Right;
        QTest::newRow("two right and a wrong one") << QStringList{"Testing", "Maintenance", "Recruiting"}
                                                   << Verdict::Wrong;
        // A word inside a right word is not a right word.
        QTest::newRow("two right and a part of a right word")
            << QStringList{"Testing", "Maintenance", "Strat"} << Verdict::Wrong;
        QTest::newRow("a right word twice") << QStringList{"Testing", "Testing", "Maintenance"} << Verdict::Right;
    }
    void chooseThree()
    {
        QFETCH(QStringList, checked);
        QFETCH(Verdict, verdict);
        QCOMPARE(judgeChooseThree(checked, keyPhrase(quiz(1))), verdict);
    }

    // The substring fault on a phrase where a wrong word lies inside a right one.
    void chooseThreeComparesWholeWords()
    {
        const QString phrase = QStringLiteral("Planning Testing Review");
        QCOMPARE(judgeChooseThree({"Plan", "Testing", "Review"}, phrase), Verdict::Wrong);
        QCOMPARE(judgeChooseThree({"Planning", "Test", "Review"}, phrase), Verdict::Wrong);
        QCOMPARE(judgeChooseThree({"Planning", "Testing", "Review"}, phrase), Verdict::Right);
    }

    // Quiz 4: the fixed last item is right wherever the dealt three stand; no
    // dealt answer can pass for it.
    void allOfTheAboveAfterAnyDeal()
    {
        const QuizDef& q = quiz(4);
        QRandomGenerator rng(4);
        for (int round = 0; round < 50; ++round) {
            const QStringList items = dealtItems(q, dealOrder(3, rng));
            QCOMPARE(items.size(), 4);
            QCOMPARE(items.last(), QStringLiteral("4: All of the above."));
            for (int i = 0; i < 3; ++i) {
                QVERIFY(items.at(i).startsWith(QStringLiteral("%1: ").arg(i + 1)));
                QCOMPARE(judgeAllOfTheAbove(items.at(i)), Verdict::Wrong);
            }
            QCOMPARE(judgeAllOfTheAbove(items.last()), Verdict::Right);
        }
        QCOMPARE(judgeAllOfTheAbove(QString()), Verdict::NothingChosen);
    }

    void rank_data()
    {
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<Verdict>("verdict");
        QTest::newRow("3, 4, 1, 2") << QStringList{"3", "4", "1", "2"} << Verdict::Right;
        QTest::newRow("4, 3, 1, 2") << QStringList{"4", "3", "1", "2"} << Verdict::Wrong;
        QTest::newRow("3, 4, 1, empty") << QStringList{"3", "4", "1", ""} << Verdict::Incomplete;
        QTest::newRow("blank first") << QStringList{" ", "4", "1", "2"} << Verdict::Incomplete;
        QTest::newRow("a digit beyond 4") << QStringList{"3", "4", "1", "9"} << Verdict::Wrong;
        QTest::newRow("all the same") << QStringList{"1", "1", "1", "1"} << Verdict::Wrong;
    }
    void rank()
    {
        QFETCH(QStringList, edits);
        QFETCH(Verdict, verdict);
        QCOMPARE(judgeRank(edits, quiz(6).right), verdict);
    }

    // Each test: the right answer judged right and every other answer wrong;
    // the messages, their kinds and what they restate.
    void everyQuiz_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("noneType");
        QTest::addColumn<int>("wrongType");
        const int info = int(MsgType::Information), conf = int(MsgType::Confirmation);
        QTest::newRow("1") << 1 << info << info;
        QTest::newRow("2") << 2 << info << info;
        QTest::newRow("3") << 3 << info << int(MsgType::Warning);
        QTest::newRow("4") << 4 << conf << info;
        QTest::newRow("5") << 5 << conf << info;
        QTest::newRow("6") << 6 << conf << info;
        QTest::newRow("7") << 7 << conf << info;
        QTest::newRow("8") << 8 << conf << info;
    }
    void everyQuiz()
    {
        QFETCH(int, number);
        QFETCH(int, noneType);
        QFETCH(int, wrongType);
        const QuizDef& q = quiz(number);
        const int answers[] = {5, 5, 4, 3, 4, 4, 4, 4};
        QCOMPARE(q.answers.size(), answers[number - 1]);
        QVERIFY(!q.question.isEmpty() && !q.instruction.isEmpty());
        for (const QString& a : q.answers)
            QVERIFY2(!a.contains(QLatin1String("All of the above"), Qt::CaseInsensitive), qPrintable(a));
        if (q.kind == QuizKind::ChooseThree) {
            for (const QString& a : q.answers)
                QVERIFY2(!a.contains(QLatin1Char(' ')), qPrintable(a)); // single words
        }
        if (q.kind == QuizKind::ChooseOne) {
            const QString right = q.answers.at(q.right.first() - 1);
            for (const QString& a : q.answers)
                QCOMPARE(judgeChooseOne(a, right), a == right ? Verdict::Right : Verdict::Wrong);
            QCOMPARE(judgeChooseOne(QString(), right), Verdict::NothingChosen);
        }
        const QuizMessage right = message(q, Verdict::Right);
        const QuizMessage wrong = message(q, Verdict::Wrong);
        QCOMPARE(int(right.type), int(MsgType::Information));
        QCOMPARE(int(wrong.type), wrongType);
        QVERIFY(right.text.contains(QLatin1String("\rWell Done!")));
        QVERIFY(wrong.text.contains(QLatin1String("\rGo back a few pages and review")));
        QCOMPARE(right.text.contains(QLatin1String("last test")), number == 8);
        const Verdict none = q.kind == QuizKind::Rank ? Verdict::Incomplete
            : q.kind == QuizKind::ChooseThree      ? Verdict::TooFew
                                                   : Verdict::NothingChosen;
        if (q.kind != QuizKind::ChooseThree)
            QCOMPARE(int(message(q, none).type), noneType);
    }

    // ---- dealing ------------------------------------------------------------

    // Over many dealings every answer reaches every position, each order is a
    // permutation, and the spread is even.
    void dealing_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("3") << 3;
        QTest::newRow("4") << 4;
        QTest::newRow("5") << 5;
    }
    void dealing()
    {
        QFETCH(int, n);
        const int rounds = 3000;
        QList<QList<int>> seen(n, QList<int>(n, 0));
        QSet<QList<int>> orders;
        for (int seed = 1; seed <= rounds; ++seed) {
            QRandomGenerator rng(seed);
            const QList<int> order = dealOrder(n, rng);
            QList<int> sorted = order;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < n; ++i)
                QCOMPARE(sorted.at(i), i);
            for (int pos = 0; pos < n; ++pos)
                ++seen[order.at(pos)][pos];
            orders.insert(order);
        }
        for (int a = 0; a < n; ++a) {
            for (int pos = 0; pos < n; ++pos) {
                // Each of the n positions: about rounds / n, never far off.
                QVERIFY2(std::abs(seen[a][pos] - rounds / n) < rounds / n / 4,
                         qPrintable(QStringLiteral("answer %1 at %2: %3").arg(a).arg(pos).arg(seen[a][pos])));
            }
        }
        int factorial = 1;
        for (int i = 2; i <= n; ++i)
            factorial *= i;
        QCOMPARE(orders.size(), factorial);
    }

    // ---- the sheets in the window --------------------------------------------

    // Showing a test page deals it afresh: new order, no selection, no ticks,
    // empty edits.
    void showingDealsAfresh()
    {
        Window f;
        QRandomGenerator rng(7);
        f.w->setRandomGeneratorForTesting(&rng);
        f.show(18);
        for (int i = 0; i < 3; ++i)
            f.w->cbx.at(i)->setChecked(true);
        const QStringList before = [&] {
            QStringList c;
            for (QCheckBox* b : f.w->cbx)
                c << b->text();
            return c;
        }();
        QStringList sorted = before;
        sorted.sort();
        QStringList defined = quiz(1).answers;
        defined.sort();
        QCOMPARE(sorted, defined);
        QStringList after;
        for (int round = 0; round < 5 && (after.isEmpty() || after == before); ++round) {
            f.show(18);
            after.clear();
            for (QCheckBox* b : f.w->cbx)
                after << b->text();
        }
        QVERIFY(after != before);
        for (QCheckBox* b : f.w->cbx)
            QVERIFY(!b->isChecked());

        f.show(24);
        f.w->rgTest[2]->setItemIndex(3);
        f.show(24);
        QCOMPARE(f.w->rgTest[2]->itemIndex(), -1);
        QCOMPARE(f.w->rgTest[2]->count(), 5);

        f.show(43);
        f.w->eAnswer.at(0)->setText(QStringLiteral("3"));
        f.show(43);
        QCOMPARE(f.w->eAnswer.at(0)->text(), QString());
        f.w->setRandomGeneratorForTesting(nullptr);
    }

    // Submit reads the sheet and shows the verdict; S on other pages shows
    // nothing; Reset clears.
    void submitAndReset()
    {
        Window f;
        f.show(24);
        const QuizDef& q2 = quiz(2);
        f.w->btnSubmitClick();
        f.w->rgTest[2]->setItemIndex(static_cast<int>(f.w->rgTest[2]->items().indexOf(q2.answers.at(3))));
        f.w->btnSubmit->click();
        f.w->btnResetClick();
        QCOMPARE(f.w->rgTest[2]->itemIndex(), -1);
        QCOMPARE(f.dialogs.count(), 2);
        QCOMPARE(f.dialogs.shown().at(0).text, QStringLiteral("You must select an option."));
        QCOMPARE(f.dialogs.shown().at(1).text, q2.rightMessage);
        for (const MessageRecord& m : f.dialogs.shown()) {
            QCOMPARE(m.buttons, mbOK | mbHelp);
            QCOMPARE(m.helpContext, 80);
        }
        f.dialogs.clear();

        // Test 1 through its boxes: the right three, then a fourth.
        f.show(18);
        for (QCheckBox* b : f.w->cbx)
            b->setChecked(quiz(1).right.contains(static_cast<int>(quiz(1).answers.indexOf(b->text())) + 1));
        f.w->btnSubmitClick();
        for (QCheckBox* b : f.w->cbx)
            b->setChecked(true);
        f.w->btnSubmitClick();
        f.w->btnResetClick();
        for (QCheckBox* b : f.w->cbx)
            QVERIFY(!b->isChecked());
        QCOMPARE(f.dialogs.count(), 2);
        QCOMPARE(f.dialogs.shown().at(0).text, quiz(1).rightMessage);
        QCOMPARE(f.dialogs.shown().at(1).text, QStringLiteral("You must select only three options."));
        f.dialogs.clear();

        // Test 6 with an edit left empty: asked for all four, focus on the first.
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        f.show(43);
        const QStringList digits = {"3", "4", "1"};
        for (int i = 0; i < 3; ++i)
            f.w->eAnswer.at(i)->setText(digits.at(i));
        f.w->eAnswer.at(2)->setFocus();
        f.w->btnSubmitClick();
        QCOMPARE(f.dialogs.shown().last().text, QStringLiteral("You must enter a criticality number for each function."));
        QCOMPARE(f.dialogs.shown().last().type, MsgType::Confirmation);
        QTRY_VERIFY(f.w->eAnswer.at(0)->hasFocus());
        // The edits take one digit only.
        QTest::keyClicks(f.w->eAnswer.at(3), QStringLiteral("x27"));
        QCOMPARE(f.w->eAnswer.at(3)->text(), QStringLiteral("2"));
        f.w->btnSubmitClick();
        QCOMPARE(f.dialogs.shown().last().text, quiz(6).rightMessage);
        f.dialogs.clear();

        // S and Z on a page that is no test.
        f.show(20);
        f.w->rvPage->setFocus();
        QTRY_VERIFY(f.w->rvPage->hasFocus());
        press(Qt::Key_S);
        press(Qt::Key_Z);
        QCOMPARE(f.dialogs.count(), 0);
    }

    // Up and Down in a radio group test: Up from the first item selects none,
    // Down from none the first, Down at the last stays.
    void radioKeys()
    {
        Window f;
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        f.show(30);
        TRadioGroup* rg = f.w->rgTest[3];
        rg->setFocus();
        QTRY_VERIFY(QApplication::focusWidget());
        const struct {
            int key;
            int index;
        } steps[] = {{Qt::Key_Down, 0}, {Qt::Key_Up, -1}, {Qt::Key_Up, -1}, {Qt::Key_Down, 0}, {Qt::Key_Down, 1},
                     {Qt::Key_Down, 2}, {Qt::Key_Down, 3}, {Qt::Key_Down, 3}, {Qt::Key_Up, 2}};
        for (const auto& s : steps) {
            press(s.key);
            QCOMPARE(rg->itemIndex(), s.index);
        }
        QCOMPARE(f.dialogs.count(), 0);
    }

    // Up and Down move the focus among test 1's boxes and test 6's edits,
    // wrapping at both ends.
    void focusKeys_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("test 1") << 18;
        QTest::newRow("test 6") << 43;
    }
    void focusKeys()
    {
        QFETCH(int, page);
        Window f;
        f.w->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.w.get()));
        f.show(page);
        QList<QWidget*> controls;
        if (page == 18)
            for (QCheckBox* b : f.w->cbx)
                controls << b;
        else
            for (QLineEdit* e : f.w->eAnswer)
                controls << e;
        controls.last()->setFocus();
        QTRY_VERIFY(controls.last()->hasFocus());
        press(Qt::Key_Down);
        QVERIFY(controls.first()->hasFocus());
        press(Qt::Key_Up);
        QVERIFY(controls.last()->hasFocus());
        press(Qt::Key_Up);
        QVERIFY(controls.at(controls.size() - 2)->hasFocus());
    }
};

QTEST_MAIN(TestQuizzes)
#include "tst_quizzes.moc"
