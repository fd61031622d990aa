#pragma once
// The states of the record and short tool bars by name (what each one
// enables is told in RecordStates.h). The state routines take a plain
// number, and a number that is no state changes nothing, so the names
// convert to int.

namespace uCommon2 {

struct ToolbarState {
    enum Value : int {
        Inserted = 1,  // a record was inserted
        Editing = 2,   // a record was put into edit
        Opened = 3,    // the page was opened, or its changes were cancelled
        Saved = 4,     // a record was saved
        Deleted = 5,   // a record was deleted
        Browsing = 6,  // another record is shown while browsing
        TableView = 7, // the table view is shown
    };
};

} // namespace uCommon2
