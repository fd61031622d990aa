#pragma once
// Key Employees -- Sorted by Activation Time: the people needed first after
// an incident come first.

#include "urKeyStaffAlpha.h"

class TfrmKeyStaffR : public TfrmKeyStaff {
public:
    explicit TfrmKeyStaffR(const QString& connectionName);
};
