#pragma once
// Business Functions -- Sorted Alphabetically: the critical business
// functions by category (a page per category), each with its operational
// impact, survive time, ranking factor and the key staff responsible.

#include "urFrame.h"

class TfrmBizFunctionA : public TfrmReportFrame {
public:
    explicit TfrmBizFunctionA(const QString& connectionName);

    crix::Dataset* qryFunctions = nullptr;
    crix::Dataset* qryKeyStaff = nullptr;
    crix::reports::ReportItem* lblOperationalImpact = nullptr;
};
