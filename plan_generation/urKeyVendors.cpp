/*
 * Defines the key vendors sheet (ID 19) as one TContactSheet value, from which the shared
 * contact-sheet constructor builds the whole layout.
 */
#include "urKeyVendors.h"

namespace {
const TContactSheet kKeyVendors = {
    19, "KeyVendors", "KeyVendorID", "qryKeyVendors", "Vendor:", "Vendor", "Comments:",
    "The suppliers the organisation cannot work without, with the people to call, their opening hours and their "
    "addresses, so that supplies can be restarted or rerouted quickly after an incident. One vendor per page, "
    "sorted alphabetically by name.",
};
} // namespace

// ID 19 is the key under which the layout table creates this class.
TfrmKeyVendor::TfrmKeyVendor(const QString& connectionName) : TfrmContactSheet(kKeyVendors, connectionName) {}
