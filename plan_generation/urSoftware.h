#pragma once
// Software List: one page per program the organisation uses, sorted
// alphabetically, with its licence, version and platform.

#include "urInfoSheet.h"

class TfrmSoftware : public TfrmInfoSheet {
public:
    explicit TfrmSoftware(const QString& connectionName);

    crix::Dataset* qrySoftware = nullptr;
};
