#pragma once
// Key Customers: one page per customer, sorted alphabetically.

#include "urContactSheet.h"

class TfrmKeyClient : public TfrmContactSheet {
public:
    explicit TfrmKeyClient(const QString& connectionName);
};
