#pragma once
// Maintenance Log: a blank form recording each update of the plan.

#include "urFrame.h"

class TfrmMaintenanceLog : public TfrmReportFrame {
public:
    explicit TfrmMaintenanceLog(const QString& connectionName);
};
