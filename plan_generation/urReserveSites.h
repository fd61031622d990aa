#pragma once
// Emergency Operating Sites: every site the organisation can move to, one
// block after another, with its address, numbers, directions, capacity and
// how it is opened.

#include "urInfoSheet.h"

class TfrmReserveSite : public TfrmInfoSheet {
public:
    explicit TfrmReserveSite(const QString& connectionName);

    crix::Dataset* qryReserveSites = nullptr;
    crix::reports::ReportItem* mAddress = nullptr;
};
