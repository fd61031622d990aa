#pragma once
// Key Vendors: one page per vendor, sorted alphabetically.

#include "urContactSheet.h"

class TfrmKeyVendor : public TfrmContactSheet {
public:
    explicit TfrmKeyVendor(const QString& connectionName);
};
