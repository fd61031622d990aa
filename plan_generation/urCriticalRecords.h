#pragma once
// Critical Records: one page per record or material the organisation cannot
// lose, with the business functions that need it and the key staff who look
// after it.

#include "urInfoSheet.h"

class TfrmCriticalRecord : public TfrmInfoSheet {
public:
    explicit TfrmCriticalRecord(const QString& connectionName);

    crix::Dataset* qryCriticalRecords = nullptr;
    crix::Dataset* qryFunctions = nullptr;
    crix::Dataset* qryKeyStaff = nullptr;
};
