#pragma once
// Outsourced Services: one page per service bought in from another
// company, sorted by activation time, with its contacts, address and the
// business functions that depend on it.

#include "urInfoSheet.h"

class TfrmOutsourcedService : public TfrmInfoSheet {
public:
    explicit TfrmOutsourcedService(const QString& connectionName);

    crix::Dataset* qryServices = nullptr;
    crix::Dataset* qryFunctions = nullptr;
    crix::reports::ReportItem* mAddress = nullptr;
};
