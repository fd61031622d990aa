#pragma once
// The eight tests of the training: their texts, how their answers are dealt
// and how an answer is judged. Nothing here touches a widget: the window reads
// its controls into plain values and shows the message it gets back.

#include "dialogs/MessageDialog.h"

#include <QList>
#include <QString>
#include <QStringList>

class QRandomGenerator;

namespace part1 {

enum class QuizKind {
    ChooseThree,   // check boxes: exactly three of five
    ChooseOne,     // radio group: one of the dealt answers
    AllOfTheAbove, // radio group: three dealt answers and a fixed fourth
    Rank,          // four one-digit edits: a criticality for each function
};

struct QuizDef {
    int number = 0;
    QuizKind kind = QuizKind::ChooseOne;
    QString question;
    QString instruction;
    // In their defined order ("answer k" is answers[k - 1]). The ranking test
    // keeps its four function descriptions here, in the order of the edits.
    QStringList answers;
    // Choose three: the three right answers; choose one: the right answer;
    // rank: the right digit of each edit. Unused for "All of the above".
    QList<int> right;
    QString rightMessage;
    QString wrongMessage;
    crix::MsgType noneType = crix::MsgType::Information; // nothing chosen, or an edit left empty
    crix::MsgType wrongType = crix::MsgType::Information;
};

constexpr int QuizCount = 8;
constexpr int QuizHelpContext = 80;

// The fixed last item of the "All of the above" test.
QString allOfTheAboveItem();

// Test 1..8.
const QuizDef& quiz(int number);

// A new order for n answers (Fisher-Yates): element i is the index, into the
// defined list, of the answer dealt to position i. Every order is equally
// likely; the generator decides which.
QList<int> dealOrder(int n, QRandomGenerator& rng);

// What the window shows for the dealt answers: the defined answers in the
// dealt order; the "All of the above" test numbers them and adds its fixed
// item.
QStringList dealtItems(const QuizDef& q, const QList<int>& order);

// The right answers of the choose-three test, in one text separated by blanks.
QString keyPhrase(const QuizDef& q);

enum class Verdict { Right, Wrong, TooFew, TooMany, NothingChosen, Incomplete };

// Checked captions against the key phrase: a caption counts when it is one of
// the phrase's words, as a whole word.
Verdict judgeChooseThree(const QStringList& checkedCaptions, const QString& keyPhrase);
// selected is the text of the selected item; a null string when none is.
Verdict judgeChooseOne(const QString& selected, const QString& rightText);
Verdict judgeAllOfTheAbove(const QString& selected);
// The four edits as read; an empty edit reads as "" (or " ").
Verdict judgeRank(const QStringList& edits, const QList<int>& right);

// Judges whatever the window read from the sheet of test q.
struct QuizAnswer {
    QStringList checked;   // choose three: the captions of the checked boxes
    QString selected;      // choose one / all of the above: null when none
    QStringList edits;     // rank
};
Verdict judge(const QuizDef& q, const QuizAnswer& answer);

struct QuizMessage {
    QString text;
    crix::MsgType type;
};
QuizMessage message(const QuizDef& q, Verdict v);

} // namespace part1
