#pragma once
// Internet Technology Summary: one page per Internet resource (connection,
// hosting, online service), sorted by activation time, with its addresses,
// provider and the business functions that depend on it.

#include "urInfoSheet.h"

class TfrmInternetTechnology : public TfrmInfoSheet {
public:
    explicit TfrmInternetTechnology(const QString& connectionName);

    crix::Dataset* qryInternetResources = nullptr;
    crix::Dataset* qryFunctions = nullptr;
    crix::reports::ReportItem* mAddress = nullptr;
};
