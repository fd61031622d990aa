#pragma once
// Emergency Services: every emergency service with its provider, the number
// to call and the key staff who deal with it, one block after another.

#include "urInfoSheet.h"

class TfrmEServiceA : public TfrmInfoSheet {
public:
    explicit TfrmEServiceA(const QString& connectionName);

    crix::Dataset* qryEServices = nullptr;
    crix::Dataset* qryKeyStaff = nullptr;
};
