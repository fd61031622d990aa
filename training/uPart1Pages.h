#pragma once
// The pages of the training part as data: what each page sets (window caption,
// help context, sheet, test, tool-bar buttons) and where the previous and
// next buttons cross a node of the navigation tree.

#include <QString>

namespace part1 {

constexpr int BasePageId = 1400;
constexpr int LastPage = 57;

struct PageRow {
    QString caption;        // window caption; empty: leave it as it is
    int helpContext = 0;
    int sheet = 0;          // 0 the page text, 1..8 the sheet of that test
    int quiz = 0;           // 0 none, 1..8 the test dealt on this page
    bool submitReset = false;
    bool print = false;
};

// The row of a page number; a number outside 0..57 gets the "any other" row
// (caption unchanged, help context 0, page text, no buttons).
PageRow pageRow(int pageNo);

// The page number of a test (1..8); -1 for any other number.
int quizPage(int quiz);

// The previous button posts to the main window when it lands on one of these
// pages (the page just before a node's first page), and loads the page itself
// otherwise.
bool priorCrossesNode(int pageNo);
// The next button posts when it lands on the first page of a node (or past the
// last page), and loads the page itself otherwise.
bool nextCrossesNode(int pageNo);

// "res" + PageId + ".mp3"
QString narrationFileName(int pageId);

} // namespace part1
