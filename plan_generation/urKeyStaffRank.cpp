/*
 * Defines the key employees sheet in activation-time order (ID 14) for the shared key-staff
 * constructor, with no filter and with notes and functions.
 */
#include "urKeyStaffRank.h"

namespace {
// "{time}" goes through timeOrdered in that constructor; the names and then KeyStaffID break ties
// within one time.
const TKeyStaffSheet kByActivationTime = {
    14, "",
    "{time}, KeyStaff.LastName COLLATE LOCALE, KeyStaff.FirstName COLLATE LOCALE, "
    "KeyStaff.Initials COLLATE LOCALE, KeyStaff.KeyStaffID",
    true,
    "The people the organisation relies on to respond to an incident, with their numbers, their addresses and "
    "the business functions each supports. One person per page, sorted by activation time: the people needed "
    "first after an incident come first.",
};
} // namespace

TfrmKeyStaffR::TfrmKeyStaffR(const QString& connectionName) : TfrmKeyStaff(kByActivationTime, connectionName) {}
