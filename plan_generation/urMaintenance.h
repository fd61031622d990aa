#pragma once
// Regular & Ongoing Procedures: the backups grouped by how often they run,
// then the monthly, quarterly and annual procedures that keep the plan
// current.

#include "urFrame.h"

class TfrmMaintenance : public TfrmReportFrame {
public:
    explicit TfrmMaintenance(const QString& connectionName);

    crix::Dataset* qryBackups = nullptr;
};
