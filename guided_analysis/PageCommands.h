#pragma once
// What the record pages' commands need to know, as data: per record page its
// table-view tab and grid, its first field, its document editor and what is
// special about it; the looks of the View button; the document picker's
// dialog; the reserve sites that cannot be deleted; the spinners of the
// reserve sites; the New menu with Duplicate of the network equipment and
// workstation pages. The few decisions on top (which look the View button
// takes, whether a delete is allowed, what a spinner click writes) are plain
// functions, so the pages and the tests share them.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace pagecommands {

struct RecordPageDef {
    int page;
    const char* dataset;
    int tableViewTab;      // the hidden last tab with the grid
    const char* gridColumn;
    const char* gridTitle; // "" where the column has no title (page 22)
    const char* firstField;
    const char* documentEditor; // null when the page has none
    const char* undoOnEdit;     // the notes editor whose undo history Edit clears first; null: none
    const char* undoOnUndo;     // the notes editor Undo takes back first; null: none
};

const QList<RecordPageDef>& recordPages();
const RecordPageDef* recordPage(int page);

// The View button's looks.
struct ViewLook {
    int image;
    const char* hint;
};
extern const ViewLook kViewDesigned;     // at design time: "Table View|View all records in a table."
extern const ViewLook kViewTableShown;   // while the table view is shown
extern const ViewLook kViewBackByButton; // the View button brought the data view back
extern const ViewLook kViewBackByGrid;   // a double-click in the grid brought it back

// What the View toggle does from where it is: the tab to show, the look and
// the toolbar state (Browsing back in the data view on tab 0, TableView in
// the table view).
struct ViewStep {
    int tab;
    ViewLook look;
    int state;
};
ViewStep viewToggle(const RecordPageDef& page, int currentTab);
// A record opened from the grid: tab 0, the grid's look, TableView.
ViewStep gridOpened();

// The document picker.
const QString& documentDialogTitle();  // "Locate PDF Document"
const QString& documentDialogFilter(); // "Adobe PDF Files (*.pdf)"
const QString& documentDefaultSuffix(); // "pdf"
// The document box of a page: a record page's, or the organisation's on the
// address page; null when the page has none.
const char* documentEditor(int page);

// The reserve sites that cannot be deleted: the primary and the secondary
// site, by key, whatever their place in the list.
bool isProtectedReserveSite(const QVariant& key);
const QString& protectedReserveSiteWarning();

// The spinners of the reserve sites: beside their count editors, not bound.
struct SpinnerDef {
    const char* name;
    const char* editor;
    const char* field;
    int minimum;
    int maximum;
};
const QList<SpinnerDef>& reserveSiteSpinners();
// What a spinner click writes into its editor: the count shown in the editor
// (0 when it holds none) one up or down, kept in the spinner's range. The
// count is taken from the editor at the click, so it always follows the
// record shown.
QString spinnerClick(const SpinnerDef& spinner, const QString& editorText, bool up);

// The New menu of pages 23 and 24.
struct DuplicateItems {
    int page;
    const char* menu;
    QString newCaption;
    QString newHint;
    QString duplicateCaption;
    QString duplicateHint;
    int newImage;
    int duplicateImage;
    QStringList clearedChecks; // cleared by New
    QStringList columns;       // copied by Duplicate (the key is left to the database)
};
const DuplicateItems* duplicateItems(int page);

} // namespace pagecommands

using pagecommands::DuplicateItems;
using pagecommands::duplicateItems;
