#pragma once
// The data pages of the guided analysis as one table: what opening a page
// does (its caption, the datasets it opens, its tool bar and first state, the
// editor the spelling check follows, the inner page control and its first
// tab, the page's own loader) and what leaving it does (the tabs whose
// editors are switched off). TfrmPart2's LoadData, LoadPage and
// DisableControls read nothing else.
//
// The text pages (0, 1, 2, 6, 14, 21, 30) are not in this table: they are
// the part table's (uPartTable.h).

#include <QList>
#include <QString>

enum class Part2Toolbar {
    None,   // page 25: no tool bar state, no Edit button
    Record, // the record tool bar: UpdateButtons with the page's table
    Short,  // Edit, Undo, Save: UpdateButtons3
};

// What a page runs of its own once its datasets are open, before the tool
// bar state is set.
enum class Part2Loader {
    None,
    KeyManager9,    // LoadTreeView9
    IMPersonnel10,  // LoadTreeView10
    Spinners13,     // the two up-downs take the site counts of the current record
    Review15,       // LoadTreeView15
    Criticality16,  // LoadFunctions16
    PCSummary25,    // LoadPCSummary, then both summary queries are closed again
};

// The editor the spelling check follows: on the tab of that index, or on any
// tab (kAnyTab) when no entry names the shown tab.
inline constexpr int kAnyTab = -1;
struct Part2SpellTarget {
    int tab;
    const char* editor;
};

// One row of the table, written with its fields named; a field left out is
// one the page does not have.
struct Part2DataPage {
    int page;
    const char* caption;
    // Opened in this order: lookup lists first, so a bound list already
    // holds its texts when the record is shown.
    QList<const char*> datasets;
    Part2Toolbar toolbar;
    const char* table = "";             // the tool bar's dataset (the record or selection table)
    const char* dataSource = "";        // the source the page's editors are bound to ("" none)
    const char* pageControl = nullptr;  // inner page control set to its first tab; null for none
    QList<Part2SpellTarget> spellTargets = {};
    Part2Loader loader = Part2Loader::None;
    // The editors enabled when the page opens: its first tab's (a tab sheet
    // name), or on page 16 its two lists.
    QList<const char*> enabledOnOpen = {};
    // The tabs (or controls) whose editors are disabled when the page is
    // left, and all together when the window is created.
    QList<const char*> disabledOnLeave = {};
    int tableViewTab = -1;              // the hidden table-view tab of a record page (-1 none)
    const char* toolbarTitle = nullptr;
    const char* recordTitle = nullptr;  // record pages: the kind of record in the hints ("Key Staff Record")
    const char* shortWhat = nullptr;    // short tool bars: what the page holds, for the hints
    bool saveBeforeUndo = false;        // a short tool bar with Save before Undo
    // Leaving the inner page control's tabs by Tab for a control outside it
    // hands the focus to the navigation tree.
    bool tabsExitToTree = false;
};

const QList<Part2DataPage>& part2DataPages();
// The row of a data page; null for a text page or a page outside 0..30.
const Part2DataPage* part2DataPage(int page);
bool isPart2DataPage(int page);

// The editor the spelling check follows on a page with the given tab shown;
// "" where the page (or that tab) leaves it as it was.
QString part2SpellTarget(int page, int tab);
