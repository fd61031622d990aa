/*
 * Builds the key-staff sheets from a TKeyStaffSheet. Its where and order texts shape the master
 * query, its introduction heads the report, and its notesAndFunctions flag decides whether notes
 * and the business-function list follow each person. Each sheet is a record block per KeyStaffID
 * over one detail band of lines. TfrmKeyStaffA supplies the alphabetical sheet; TfrmKeyStaffR
 * reuses the same constructor with its own sheet.
 */
#include "urKeyStaffAlpha.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;

TfrmKeyStaff::TfrmKeyStaff(const TKeyStaffSheet& s, const QString& connectionName)
    : TfrmInfoSheet(s.reportId, connectionName)
{
    // A person whose country is missing still prints, with it empty.
    const QString where = *s.where ? QStringLiteral("WHERE ") + QString::fromLatin1(s.where) + QLatin1Char(' ') : QString();
    // The where text arrives with a trailing space, or empty, so "%2ORDER" needs no space of its
    // own. A filter f gives "... %2" as "WHERE f ORDER BY ...". The multi-argument arg fills %1 to
    // %3 in one pass, so a % in the filter is not substituted again. The LEFT JOIN on Timings also
    // keeps people with no timing.
    qryKeyStaff = addQuery(
        QStringLiteral("qryKeyStaff"),
        QStringLiteral("SELECT KeyStaff.KeyStaffID, %1 AS StaffName, KeyStaff.Title, Timings.Timing, KeyStaff.BizTel1, "
                       "KeyStaff.BizTel2, KeyStaff.HomeTel, KeyStaff.Mobile, KeyStaff.Pager, KeyStaff.Email1, "
                       "KeyStaff.Email2, KeyStaff.OtherTitle, KeyStaff.Other, KeyStaff.Address1, KeyStaff.Address2, "
                       "KeyStaff.Address3, KeyStaff.City, KeyStaff.State, KeyStaff.Zipcode, Countries.Country, "
                       "KeyStaff.Notes, KeyStaff.TimingID, KeyStaff.DRResponsibility FROM KeyStaff "
                       "LEFT JOIN Countries ON Countries.CountryID = KeyStaff.CountryID "
                       "LEFT JOIN Timings ON Timings.TimingID = KeyStaff.TimingID %2ORDER BY %3")
            .arg(personNameSql(QStringLiteral("KeyStaff")), where, timeOrdered(QString::fromLatin1(s.order))));
    setIntroduction(QString::fromUtf8(s.introduction));

    DataBand& level = QuickRep1.master();
    level.dataset = qryKeyStaff;
    // Each KeyStaffID gets its own block, so namesakes never merge; StaffName is the field the
    // block shows.
    addRecordBlock(level, QStringLiteral("KeyStaffID"), true, qryKeyStaff, QStringLiteral("StaffName"));

    ReportBand& detail = level.detail(QStringLiteral("DetailBand1"), 0);
    TRecordLines lines(detail, 4);
    lines.data(QStringLiteral("Name:"), qryKeyStaff, QStringLiteral("StaffName"));
    lines.data(QStringLiteral("Title:"), qryKeyStaff, QStringLiteral("Title"));
    lines.timing(QStringLiteral("Activation Time:"), qryKeyStaff);
    // The phone numbers and the address go into the same group as the name, title and activation
    // time.
    lines.numbers(qryKeyStaff);
    mAddress = &lines.address(qryKeyStaff);
    // Sheets without notes and functions stop here and leave qryFunctions null, so code that reads
    // it must allow for that.
    if (!s.notesAndFunctions)
        return;
    addLines(detail).rich(QStringLiteral("Notes:"), qryKeyStaff, QStringLiteral("Notes"));
    qryFunctions = addFunctionsList(level, qryKeyStaff, QStringLiteral("qryFunctions"), QStringLiteral("KeyStaffBizFunction"),
                                    QStringLiteral("KeyStaffID"), TFunctionsCaption::OwnLine)
                       .dataset;
}

namespace {
// With an empty where, every key employee is listed. KeyStaffID ends the order, so people with
// identical names keep a fixed order.
const TKeyStaffSheet kAlphabetical = {
    13, "",
    "KeyStaff.LastName COLLATE LOCALE, KeyStaff.FirstName COLLATE LOCALE, KeyStaff.Initials COLLATE LOCALE, "
    "KeyStaff.KeyStaffID",
    true,
    "The people the organisation relies on to respond to an incident, with their numbers, their addresses and "
    "the business functions each supports. One person per page, sorted alphabetically by last name.",
};
} // namespace

TfrmKeyStaffA::TfrmKeyStaffA(const QString& connectionName) : TfrmKeyStaff(kAlphabetical, connectionName) {}
