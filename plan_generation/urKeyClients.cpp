/*
 * Defines the key customers sheet (ID 12) as one TContactSheet value; the shared contact-sheet
 * constructor builds the whole layout from it.
 */
#include "urKeyClients.h"

namespace {
const TContactSheet kKeyClients = {
    12, "KeyClients", "KeyClientID", "qryKeyClients", "Customer:", "Customer", "Notes:",
    "The customers whose business matters most, with the people to call, their opening hours and their "
    "addresses, so that each can be told promptly how an incident affects them. One customer per page, "
    "sorted alphabetically by name.",
};
} // namespace

// ID 12 is the key under which the layout table creates this class.
TfrmKeyClient::TfrmKeyClient(const QString& connectionName) : TfrmContactSheet(kKeyClients, connectionName) {}
