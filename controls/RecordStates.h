#pragma once
// The numbered states of the record tool bars and the record labels; the
// pages pass them by name (ToolbarStates.h).
//
// Record tool bar (UpdateButtons), with n the current record number and RC
// the record count; "kept" leaves a button as it is:
//
//   state        used when                       New  Edit,Del     Undo,Save First,Prior Next,Last  View  flag
//   1 Inserted   a record was inserted           off  off          on        off         off        off   set
//   2 Editing    a record was put into edit      off  off          on        off         off        off   cleared
//   3 Opened     page opened, changes cancelled  on   RC>0         off       n>=2        0<=n<RC    on    cleared
//   4 Saved      a record was saved              on   on           off       n>=2        n<RC       on    cleared
//   5 Deleted    a record was deleted            on   RC>0         off       n>=2        n<RC       kept  kept
//   6 Browsing   record changed while browsing   on   RC>0 / kept  off       n>=2        n<RC       kept  cleared
//   7 TableView  table view shown                on   Edit off,    off       kept        kept       kept  kept
//                                                     Del kept
//
// With a plan database that can only be read, New, Edit, Undo, Save and
// Delete stay off in every state: the records can be browsed, not changed.
//
// In state 2 the flag is cleared here and set again by the edit handler that
// made the call. Any other state changes nothing, the flag included.
//
// Short tool bar (UpdateButtons3): Edit, Undo and Save by role, wherever they
// stand; states 1 to 6 as above (Edit like Edit of the record bar, Undo and
// Save like theirs); any other state, 7 included, changes nothing.

#include "RecordToolbar.h"
#include "ToolbarStates.h"

#include <QString>

class CheckTree;
class QLabel;

namespace crix {
class Dataset;
}

namespace uCommon2 {

// The enabled buttons of a tool bar, by role.
struct ToolbarButtons {
    bool on[RecordToolbar::RoleCount] = {};
    bool operator==(const ToolbarButtons&) const = default;
};

// The states as functions of the buttons, the record number and count.
ToolbarButtons RecordButtonsFor(ToolbarButtons buttons, int state, int n, int rc, bool& editFlag);
ToolbarButtons ShortButtonsFor(ToolbarButtons buttons, int state, int rc, bool& editFlag);

// The buttons of a tool bar as they are, and set from a ToolbarButtons (roles
// the bar lacks are left out both ways).
ToolbarButtons ButtonsOf(const RecordToolbar& toolbar);
void SetButtons(RecordToolbar& toolbar, const ToolbarButtons& buttons);

// The routines the pages call: n and RC come from the dataset (0 and 0 for
// none, a closed one, or one being inserted into).
void UpdateButtons(RecordToolbar& toolbar, const crix::Dataset* dataset, int state, bool& editFlag);
void UpdateButtons3(RecordToolbar& toolbar, const crix::Dataset* dataset, int state, bool& editFlag);

// The record label: the given text when there is one, else "" when RC <= 0,
// else "Record n of RC".
QString RecordSetLabelText(const QString& text, int n, int rc);
void UpdateRecordSetLabel(QLabel* label, const crix::Dataset* dataset, const QString& text = QString());

// The place of the selected item among the items of a tree whose records are
// its level-2 nodes (items of the categories before its own, plus its place
// in its own); 0 when nothing or no level-2 node is selected.
int TreeRecordOrdinal(const CheckTree& tree);
// "Record " + ordinal + " of " + total, or "" when TreeRecordOrdinal is 0.
void UpdateRecordSetLabel16(QLabel* label, const CheckTree* tree, const QString& total);

} // namespace uCommon2
