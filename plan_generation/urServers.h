#pragma once
// Network Equipment List: one page per server or network device, sorted by
// activation time, with its hardware, installed software and the business
// functions that depend on it.

#include "urInfoSheet.h"

class TfrmServer : public TfrmInfoSheet {
public:
    explicit TfrmServer(const QString& connectionName);

    crix::Dataset* qryLanServers = nullptr;
    crix::Dataset* qrySoftware = nullptr;
    crix::Dataset* qryFunctions = nullptr;
};
