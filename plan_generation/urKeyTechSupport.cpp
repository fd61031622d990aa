/*
 * Defines the technical support providers sheet (ID 30) as one TContactSheet value, which the
 * shared contact-sheet constructor turns into the layout.
 */
#include "urKeyTechSupport.h"

namespace {
const TContactSheet kTechSupport = {
    30, "KeyTechSupport", "KeyTechSupportID", "qryTechSupport", "Provider:", "Vendor", "Comments:",
    "The companies that support the organisation's computers, network, telephones and programs, with the people "
    "to call and when they can be reached. One provider per page, sorted alphabetically by name.",
};
} // namespace

// ID 30 is the key under which the layout table creates this class.
TfrmKeyTechSupport::TfrmKeyTechSupport(const QString& connectionName) : TfrmContactSheet(kTechSupport, connectionName) {}
