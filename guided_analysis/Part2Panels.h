#pragma once
// What each data page of the guided analysis shows, as data: its tabs and,
// on each tab, the items in their order (a bound edit, list, time, check box,
// count with its up-down, document box, notes editor, tree pair, grid ...).
// The blocks that recur (an address, a contact's name and numbers, opening
// hours, a document box) are functions that return their items, named after
// the page and, where a page has two, the contact. Part2PanelBuilder makes
// the widgets from these descriptions; no page has layout code of its own.

#include <QList>
#include <QString>
#include <QStringList>

namespace part2panels {

enum class Item {
    Edit,     // a bound edit box
    Lookup,   // a bound list showing a lookup table's texts and storing its key
    Time,     // a bound time of day, "HH:mm"
    Check,    // a bound Yes/No box
    Count,    // a bound whole number with an up-down beside it that is not bound
    Document, // the document box of a record: edit box with a browse button, in a panel of its own
    Checks,   // a panel of bound Yes/No boxes (the peripherals of a computer)
    Notes,    // a bound rich-text editor with its format bar
    TreePair, // an allocation tree pair, named by its selection tree
    Tree,     // one check tree (the analysis pages)
    List,     // an unbound drop-down list (the criticality page)
    Text,     // a line of text above what follows
    Value,    // a label showing a value, with its caption
    Buttons,  // a row of push buttons
    Grid,     // the read-only table view of a record page
};

struct ItemDesc {
    Item kind;
    QString name;      // the component name (objectName)
    QString field;     // the bound column; Grid: the column shown
    QString caption;   // the label before the control; Check: its text; Grid: the column title
    QString list;      // Lookup: the list's data source; Notes: the format bar's suffix; Count: the up-down
    QString listKey;   // Lookup: the list's key field
    QString listText;  // Lookup: the list's text field
    int maximum = 0;   // Count: the up-down's range 0..maximum
    QString labelName; // the caption's own component name, where it has one (lblOther3)
    QString accessibleName; // read out for a control its label does not name (a second street line)
    QList<ItemDesc> children; // Checks: the boxes; Buttons: the buttons (name, caption)
};

struct TabDesc {
    QString name;    // the tab sheet, "tab80"
    QString caption; // its tab text, "Name"
    QList<ItemDesc> items;
};

struct PanelDesc {
    int page;
    QString pageControl;    // "" when the page has a single sheet without a page control
    bool tabBarHidden = false;
    int helpContext = 0;
    QList<TabDesc> tabs;
};

const QList<PanelDesc>& panels();
const PanelDesc* panel(int page);

// Every component of a panel by name, in description order (tab sheets,
// items, children, the up-downs of counts), without the tool bar's.
QStringList componentNames(const PanelDesc& panel);
// The summary tree beside a selection tree of a pair ("tvKeyStaff12b").
QString pairSummaryName(const QString& selectionTree);

} // namespace part2panels
