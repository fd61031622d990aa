#pragma once
// Workstation List: one page per workstation, sorted by activation time,
// with its hardware, installed software and supported business functions.

#include "urInfoSheet.h"

class TfrmWorkstation : public TfrmInfoSheet {
public:
    explicit TfrmWorkstation(const QString& connectionName);

    crix::Dataset* qryWorkstations = nullptr;
    crix::Dataset* qrySoftware = nullptr;
    crix::Dataset* qryFunctions = nullptr;
};
