/*
 * Answers, for a page number of the training part, which caption, help context, sheet, test and
 * tool-bar buttons that page gets. It looks the number up first in the eight test pages and then
 * in the ranges of text pages. It also says which pages the previous and next buttons must hand to
 * the main window, and names the narration file of a page id.
 */
#include "uPart1Pages.h"

#include <QSet>

namespace part1 {

namespace {

// An inclusive run of page numbers that share one caption and help context: {3, 8, ...} covers
// pages 3 through 8.
struct Range {
    int from;
    int to;
    const char* caption;
    int helpContext;
};

// Text pages; the tests are listed below.
constexpr Range kTextPages[] = {
    {0, 1, " Part 1 - Incident Management Training", 81},
    {2, 2, " How CRIX Works", 21},
    {3, 8, " Why Incident Management", 90},
    {9, 10, " What Does CRIX Do?", 21},
    {11, 12, " Any Questions", 6},
    {13, 13, " Incident Management Tutorial", 23},
    {14, 23, " Incident Management Basics", 23},
    {25, 33, " Key Elements of Incident Management", 23},
    {35, 37, " Response Options", 23},
    {39, 48, " Required Knowledge", 23},
    {50, 51, " Action Plans", 23},
    {53, 53, " CRIX's 3 Step Process", 24},
    {54, 54, " The Learning Phase", 24},
    {55, 55, " The Analysis Phase", 24},
    {56, 56, " The Results Phase", 24},
    {57, 57, " Required Information", 25},
};

struct QuizRow {
    int page;
    const char* caption;
};

constexpr QuizRow kQuizPages[8] = {
    {18, " Incident Management Basics: Test 1"},
    {24, " Incident Management Basics: Test 2"},
    {30, " Key Elements of Incident Management: Test 3"},
    {34, " Key Elements of Incident Management: Test 4"},
    {38, " Response Options: Test 5"},
    {43, " Required Knowledge: Test 6"},
    {49, " Key Elements of Incident Management: Test 7"},
    {52, " Action Plans: Test 8"},
};

constexpr int kQuizHelpContext = 80;

} // namespace

// The tests are searched first because pages 18, 30 and 43 also fall inside the text ranges
// 14..23, 25..33 and 39..48. Page 18 therefore yields quiz 1 on sheet 1, with help context 80 and
// Submit/Reset, rather than the basics text row. A number found in neither table, such as 58 or
// -1, returns the default row.
PageRow pageRow(int pageNo)
{
    PageRow row;
    for (int q = 0; q < 8; ++q) {
        if (kQuizPages[q].page == pageNo) {
            row.caption = QString::fromLatin1(kQuizPages[q].caption);
            row.helpContext = kQuizHelpContext;
            row.sheet = q + 1;
            row.quiz = q + 1;
            row.submitReset = true;
            return row;
        }
    }
    for (const Range& r : kTextPages) {
        if (pageNo >= r.from && pageNo <= r.to) {
            row.caption = QString::fromLatin1(r.caption);
            row.helpContext = r.helpContext;
            // Only page 57, the last, gets the Print button.
            row.print = pageNo == LastPage;
            return row;
        }
    }
    return row;
}

int quizPage(int quiz)
{
    return quiz >= 1 && quiz <= 8 ? kQuizPages[quiz - 1].page : -1;
}

bool priorCrossesNode(int pageNo)
{
    static const QSet<int> pages = {1, 2, 8, 10, 12, 13, 24, 34, 38, 49, 52, 53, 54, 55, 56};
    return pages.contains(pageNo);
}

bool nextCrossesNode(int pageNo)
{
    static const QSet<int> pages = {2, 3, 9, 11, 13, 14, 25, 35, 39, 50, 53, 54, 55, 56, 57, 58};
    return pages.contains(pageNo);
}

QString narrationFileName(int pageId)
{
    // A page id of 1405 gives "res1405.mp3".
    return QStringLiteral("res%1.mp3").arg(pageId);
}

} // namespace part1
