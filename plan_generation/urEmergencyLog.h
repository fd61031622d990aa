#pragma once
// Emergency Log & Expense Record: a blank form to print and fill in by hand
// during an incident.

#include "urFrame.h"

class TfrmEmergencyLog : public TfrmReportFrame {
public:
    explicit TfrmEmergencyLog(const QString& connectionName);
};
