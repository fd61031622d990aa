#pragma once
// The business function sheets: the critical business functions, each with
// its operational impact, survive time, ranking factor and the key staff
// responsible. Sorted alphabetically they come a page per category; sorted
// by ranking factor a page per operational impact, with the category on
// each function.

#include "urInfoSheet.h"

struct TBizFunctionSheet {
    int reportId;
    const char* order;          // ORDER BY terms of qryFunctions
    bool byImpact;              // a page per ImpactID, the category on each function
    const char* introduction;
};

class TfrmBizFunctions : public TfrmInfoSheet {
public:
    TfrmBizFunctions(const TBizFunctionSheet& sheet, const QString& connectionName);

    crix::Dataset* qryFunctions = nullptr;
    crix::Dataset* qryKeyStaff = nullptr;
    crix::reports::ReportItem* lblOperationalImpact = nullptr;
};

// Business Functions -- Sorted Alphabetically.
class TfrmBizFunctionA : public TfrmBizFunctions {
public:
    explicit TfrmBizFunctionA(const QString& connectionName);
};
