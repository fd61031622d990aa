#pragma once
// The key employee sheets: one page per person with title, activation time,
// numbers and address; the two employee lists add the notes and the
// business functions the person supports, the activation contact list only
// the people with a part in the plan. They differ in their order (and the
// contact list in its filter and its shorter block).

#include "urInfoSheet.h"

struct TKeyStaffSheet {
    int reportId;
    const char* where;          // filter of the master query ("" for none)
    const char* order;          // its ORDER BY terms
    bool notesAndFunctions;
    const char* introduction;
};

class TfrmKeyStaff : public TfrmInfoSheet {
public:
    TfrmKeyStaff(const TKeyStaffSheet& sheet, const QString& connectionName);

    crix::Dataset* qryKeyStaff = nullptr;
    crix::Dataset* qryFunctions = nullptr;
    crix::reports::ReportItem* mAddress = nullptr;
};

// Key Employees -- Sorted Alphabetically.
class TfrmKeyStaffA : public TfrmKeyStaff {
public:
    explicit TfrmKeyStaffA(const QString& connectionName);
};
