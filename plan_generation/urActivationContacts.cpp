/*
 * Activation Contact List as a key-staff sheet, report 29, for staff with DRResponsibility above
 * 0. It sorts by that value, then by name, with KeyStaffID last so that equal names keep a fixed
 * order.
 */
#include "urActivationContacts.h"

namespace {
const TKeyStaffSheet kActivationContacts = {
    29, "KeyStaff.DRResponsibility > 0",
    "KeyStaff.DRResponsibility, KeyStaff.LastName COLLATE LOCALE, KeyStaff.FirstName COLLATE LOCALE, "
    "KeyStaff.Initials COLLATE LOCALE, KeyStaff.KeyStaffID",
    false,
    "The people to call when the plan is activated: first those responsible for the plan, then those who "
    "support it, each sorted alphabetically by last name. One person per page.",
};
} // namespace

TfrmActivationContact::TfrmActivationContact(const QString& connectionName)
    : TfrmKeyStaff(kActivationContacts, connectionName)
{
}
