/*
 * Holds the eight tests as one table built on first use, turns a test into what the window shows,
 * and turns a read answer into a verdict and a message. The window deals an order with dealOrder,
 * shows dealtItems, reads its controls into a QuizAnswer and passes that to judge. message then
 * picks the text and dialog type for the verdict. Choose-one answers are compared by text, so the
 * dealt order need not be kept to judge them. Besides the table and the fixed prompt texts,
 * nothing here holds state.
 */
#include "uQuizzes.h"

#include <QRandomGenerator>

#include <utility>

namespace part1 {

using crix::MsgType;

namespace {

// Prompts that message returns for the verdicts that are neither right nor wrong; they are the
// same for every test.
const QString kSelectThree = QStringLiteral("You must select three options.");
const QString kSelectOnlyThree = QStringLiteral("You must select only three options.");
const QString kSelectOne = QStringLiteral("You must select an option.");
const QString kEnterEach = QStringLiteral("You must enter a criticality number for each function.");
const QString kChooseOne = QStringLiteral("Once you have selected an option, click the submit button.");

// Built once, on the first call, and returned by reference, so the references quiz() hands out
// stay valid. Fields left unset take the QuizDef defaults: kind ChooseOne, and Information for
// both noneType and wrongType.
const QList<QuizDef>& quizzes()
{
    // Each right value is a 1-based answer number, except in the ranking test, where it is the
    // digit each edit must hold. Test 4 lists none because any selection of the "All of the above"
    // item is right.
    static const QList<QuizDef> q = {
        {
            .number = 1,
            .kind = QuizKind::ChooseThree,
            .question = QStringLiteral("Which three of these are steps of the incident management planning cycle?"),
            .instruction = QStringLiteral("Tick three boxes, then click the submit button."),
            .answers = {QStringLiteral("Advertising"), QStringLiteral("Testing"), QStringLiteral("Recruiting"),
                        QStringLiteral("Maintenance"), QStringLiteral("Strategies")},
            .right = {2, 4, 5},
            .rightMessage = QStringLiteral(
                "Testing, maintenance and strategies are all steps of the planning cycle, which starts with a policy "
                "and a business impact analysis and then repeats.\rWell Done!"),
            .wrongMessage = QStringLiteral(
                "The right answers are testing, maintenance and strategies: the planning cycle runs from the policy, "
                "the business impact analysis and the risk assessment through the strategies and the plan to testing "
                "and maintenance.\rGo back a few pages and review the planning cycle."),
        },
        {
            .number = 2,
            .question = QStringLiteral("What does the recovery point objective (RPO) tell you?"),
            .instruction = kChooseOne,
            .answers = {
                QStringLiteral("How long a business function can be interrupted before the harm is unacceptable."),
                QStringLiteral("How long it takes to catch up on the backlog after the systems are back."),
                QStringLiteral("The lowest level of output the organization can accept during a disruption."),
                QStringLiteral("How much data, measured in time, the organization can afford to lose."),
                QStringLiteral("Where the backup copies of the data are kept."),
            },
            .right = {4},
            .rightMessage = QStringLiteral(
                "The recovery point objective is how much data, measured in time, you can afford to lose. It decides "
                "how often you must back up.\rWell Done!"),
            .wrongMessage = QStringLiteral(
                "The recovery point objective is how much data, measured in time, you can afford to lose; it decides "
                "how often you must back up.\rGo back a few pages and review the recovery objectives."),
        },
        {
            .number = 3,
            .question = QStringLiteral("When an incident strikes, who should hear about it from you first?"),
            .instruction = QStringLiteral("Select one option, then click the submit button."),
            .answers = {
                QStringLiteral("The local newspaper and radio."),
                QStringLiteral("Your staff, then your customers and suppliers."),
                QStringLiteral("Only your insurer."),
                QStringLiteral("Nobody, until the incident is over."),
            },
            .right = {2},
            .rightMessage = QStringLiteral(
                "Tell your staff first, then your customers and suppliers, before they hear about it from someone "
                "else.\rWell Done!"),
            .wrongMessage = QStringLiteral(
                "Your staff come first, then your customers and suppliers, and only then the media, through one "
                "spokesperson.\rGo back a few pages and review communicating in an incident."),
            .wrongType = MsgType::Warning,
        },
        {
            .number = 4,
            .kind = QuizKind::AllOfTheAbove,
            .question = QStringLiteral("What belongs in an emergency pack?"),
            .instruction = QStringLiteral("Select the best answer, then click the submit button."),
            .answers = {
                QStringLiteral("A copy of the plan and the contact lists."),
                QStringLiteral("Backup copies of vital records and data."),
                QStringLiteral("A torch, a first-aid kit and phone chargers."),
            },
            .rightMessage = QStringLiteral(
                "An emergency pack holds all of these: the plan and the contact lists, copies of vital records and "
                "data, and basic supplies. Keep one on site and one off site.\rWell Done!"),
            .wrongMessage = QStringLiteral(
                "Each of these belongs in it: an emergency pack holds the plan and the contact lists, copies of vital "
                "records and data, and basic supplies.\rGo back a few pages and review the command centre and the "
                "emergency pack."),
            .noneType = MsgType::Confirmation,
        },
        {
            .number = 5,
            .question = QStringLiteral(
                "Which kind of alternate site is fully equipped, with hardware and software ready to take over within "
                "hours?"),
            .instruction = kChooseOne,
            .answers = {QStringLiteral("A cold site."), QStringLiteral("A warm site."),
                            QStringLiteral("A reciprocal agreement."), QStringLiteral("A hot site.")},
            .right = {4},
            .rightMessage = QStringLiteral(
                "A hot site is fully equipped and can take over within hours; it is also the most expensive "
                "choice.\rWell Done!"),
            .wrongMessage = QStringLiteral(
                "The answer is a hot site: fully equipped and ready within hours. A warm site is partly equipped, and "
                "a cold site has power and space but no computers.\rGo back a few pages and review the alternate "
                "sites."),
            .noneType = MsgType::Confirmation,
        },
        {
            .number = 6,
            .kind = QuizKind::Rank,
            .question = QStringLiteral(
                "Rank these four business functions by criticality: enter 1 for the most critical and 4 for the "
                "least. If the function stopped for a day, it would be..."),
            .instruction = QStringLiteral("Enter a number from 1 to 4 beside each function, then click the submit "
                                              "button."),
            .answers = {
                QStringLiteral("an inconvenience with minimal financial losses."),
                QStringLiteral("just a minor inconvenience."),
                QStringLiteral("a threat that could cause the business to cease or nearly cease operations."),
                QStringLiteral("a major inconvenience with accompanying financial losses."),
            },
            .right = {3, 4, 1, 2},
            .rightMessage = QStringLiteral(
                "The ranking is 3, 4, 1, 2: the function that could stop the business is the most critical, and the "
                "minor inconvenience the least.\rWell Done!"),
            .wrongMessage = QStringLiteral(
                "The right ranking is 3, 4, 1, 2: 1 for the function that could stop the business, 2 for a major "
                "inconvenience with losses, 3 for minimal financial losses and 4 for a minor inconvenience.\rGo back "
                "a few pages and review business functions and criticality."),
            .noneType = MsgType::Confirmation,
        },
        {
            .number = 7,
            .question = QStringLiteral("Why should at least one backup copy be kept away from your premises?"),
            .instruction = kChooseOne,
            .answers = {
                QStringLiteral("Because backups run faster over a network."),
                QStringLiteral("So that one fire, flood or theft cannot destroy the data and all its copies."),
                QStringLiteral("Because the law forbids keeping backups at work."),
                QStringLiteral("So that nobody needs to test the restore."),
            },
            .right = {2},
            .rightMessage = QStringLiteral(
                "A copy kept off site survives a fire, flood or theft that destroys your premises and everything in "
                "them.\rWell Done!"),
            .wrongMessage = QStringLiteral(
                "Keep at least one copy off site, so that one fire, flood or theft cannot destroy your data and all "
                "its copies.\rGo back a few pages and review backups."),
            .noneType = MsgType::Confirmation,
        },
        {
            .number = 8,
            .question = QStringLiteral("How often should you review your incident management plan?"),
            .instruction = kChooseOne,
            .answers = {
                QStringLiteral("Only after a real incident."),
                QStringLiteral("Once, when it has been written."),
                QStringLiteral("Every five years."),
                QStringLiteral("At least once a year, and after every change, test or incident."),
            },
            .right = {4},
            .rightMessage = QStringLiteral(
                "Review the plan at least once a year, and whenever a change, a test or an incident shows that "
                "something is out of date.\rWell Done! That was the last test: you have finished the tutorial."),
            .wrongMessage = QStringLiteral(
                "Review the plan at least once a year, and after every change, test or incident.\rGo back a few "
                "pages and review testing and maintaining the plan."),
            .noneType = MsgType::Confirmation,
        },
    };
    return q;
}

} // namespace

// judgeAllOfTheAbove looks for the phrase inside this text, so the two must keep matching.
QString allOfTheAboveItem()
{
    return QStringLiteral("4: All of the above.");
}

// Q_ASSERT stops a debug build on a number outside 1..8. A release build clamps instead, so
// quiz(0) returns test 1 and quiz(9) returns test 8.
const QuizDef& quiz(int number)
{
    Q_ASSERT(number >= 1 && number <= QuizCount);
    return quizzes()[qBound(1, number, QuizCount) - 1];
}

// Starts from the identity order and, for each position i except the last, swaps in a card drawn
// from positions i..n-1, since bounded's upper bound is exclusive. For n = 3 with draws 2 then 1,
// {0,1,2} becomes {2,1,0} and then stays {2,1,0}. For n of 0 or 1 the loop never runs and the
// identity order comes back.
QList<int> dealOrder(int n, QRandomGenerator& rng)
{
    QList<int> order(n);
    for (int i = 0; i < n; ++i)
        order[i] = i;
    // Position i takes a card drawn from the ones not dealt yet (i .. n-1).
    for (int i = 0; i < n - 1; ++i) {
        // The loop stops at n-2 because the last position has only one card left and needs no
        // draw.
        const int j = static_cast<int>(rng.bounded(i, n));
        std::swap(order[i], order[j]);
    }
    return order;
}

// Every entry of order must be a valid index into q.answers, and the length of order decides how
// many answers are shown. For test 4 with order {2,0,1}, the items are "1: A torch...", "2: A copy
// of the plan...", "3: Backup copies..." and then "4: All of the above.". The numbers follow the
// dealt position, not the defined one.
QStringList dealtItems(const QuizDef& q, const QList<int>& order)
{
    QStringList items;
    for (int pos = 0; pos < order.size(); ++pos) {
        const QString& answer = q.answers.at(order.at(pos));
        // The other kinds show the bare answer text, which judgeChooseOne later compares against
        // the defined text.
        items.append(q.kind == QuizKind::AllOfTheAbove ? QStringLiteral("%1: %2").arg(pos + 1).arg(answer)
                                                       : answer);
    }
    if (q.kind == QuizKind::AllOfTheAbove)
        items.append(allOfTheAboveItem());
    return items;
}

// For test 1, right {2,4,5} picks answers 2, 4 and 5, giving "Testing Maintenance Strategies".
QString keyPhrase(const QuizDef& q)
{
    QStringList words;
    for (int k : q.right)
        words.append(q.answers.at(k - 1));
    return words.join(QLatin1Char(' '));
}

// The count is checked before the content, so two ticked boxes give TooFew and four give TooMany,
// whatever they say. With exactly three, one caption that is not among the phrase's words makes
// the whole answer Wrong.
Verdict judgeChooseThree(const QStringList& checkedCaptions, const QString& keyPhrase)
{
    if (checkedCaptions.size() < 3)
        return Verdict::TooFew;
    if (checkedCaptions.size() > 3)
        return Verdict::TooMany;
    // Whole words: a wrong answer that is part of a right one ("Test" in
    // "Testing") must not count as right.
    const QStringList words = keyPhrase.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The order of the captions does not matter: Maintenance, Testing and Strategies ticked in any
    // order is Right.
    for (const QString& caption : checkedCaptions) {
        if (!words.contains(caption))
            return Verdict::Wrong;
    }
    return Verdict::Right;
}

Verdict judgeChooseOne(const QString& selected, const QString& rightText)
{
    // A null string, not an empty one, means nothing is selected; TRadioGroup::selectedText
    // returns null when no button is checked.
    if (selected.isNull())
        return Verdict::NothingChosen;
    // This is an exact text match. Dealt choose-one items are the bare answer texts, so the
    // position an answer was dealt to does not matter.
    return selected == rightText ? Verdict::Right : Verdict::Wrong;
}

Verdict judgeAllOfTheAbove(const QString& selected)
{
    if (selected.isNull())
        return Verdict::NothingChosen;
    // Any selection whose text contains the phrase is right. Only the fixed fourth item carries
    // it; none of the three answers of test 4 does.
    return selected.contains(QLatin1String("All of the above")) ? Verdict::Right : Verdict::Wrong;
}

// Any blank edit, spaces included, gives Incomplete before the count is compared, and a list of
// the wrong length also gives Incomplete. Each edit is then compared, untrimmed, with the decimal
// text of its right digit. For test 6, {"3","4","1","2"} is Right, while {"3","4","2","1"} fails
// at the third edit and is Wrong.
Verdict judgeRank(const QStringList& edits, const QList<int>& right)
{
    for (const QString& e : edits) {
        if (e.trimmed().isEmpty())
            return Verdict::Incomplete;
    }
    if (edits.size() != right.size())
        return Verdict::Incomplete;
    for (int i = 0; i < right.size(); ++i) {
        if (edits.at(i) != QString::number(right.at(i)))
            return Verdict::Wrong;
    }
    return Verdict::Right;
}

Verdict judge(const QuizDef& q, const QuizAnswer& answer)
{
    switch (q.kind) {
    case QuizKind::ChooseThree:
        return judgeChooseThree(answer.checked, keyPhrase(q));
    case QuizKind::ChooseOne:
        // The right answer is the first entry of q.right, taken as 1 when the list is empty. For
        // test 2, right {4} makes the right text answers[3].
        return judgeChooseOne(answer.selected, q.answers.at(q.right.value(0, 1) - 1));
    case QuizKind::AllOfTheAbove:
        return judgeAllOfTheAbove(answer.selected);
    case QuizKind::Rank:
        return judgeRank(answer.edits, q.right);
    }
    // Reached only for a kind value outside the four enumerators, which falls back to Wrong.
    return Verdict::Wrong;
}

// A right answer always gets its message as Information, and so do the count prompts of the
// choose-three test. A wrong answer uses the test's wrongType, which is Warning for test 3 only.
// An empty choice or a blank edit uses noneType: Confirmation for tests 4 to 8, Information for
// tests 1 to 3.
QuizMessage message(const QuizDef& q, Verdict v)
{
    switch (v) {
    case Verdict::Right:
        return {q.rightMessage, MsgType::Information};
    case Verdict::Wrong:
        return {q.wrongMessage, q.wrongType};
    case Verdict::TooFew:
        return {kSelectThree, MsgType::Information};
    case Verdict::TooMany:
        return {kSelectOnlyThree, MsgType::Information};
    case Verdict::NothingChosen:
        return {kSelectOne, q.noneType};
    case Verdict::Incomplete:
        return {kEnterEach, q.noneType};
    }
    // The same fallback as in judge, for a verdict value outside the enumerators.
    return {q.wrongMessage, q.wrongType};
}

} // namespace part1
