#pragma once
// Activation Contact List: the people with a part in the plan, those
// responsible for it first, one page each with their numbers and address.

#include "urKeyStaffAlpha.h"

class TfrmActivationContact : public TfrmKeyStaff {
public:
    explicit TfrmActivationContact(const QString& connectionName);
};
