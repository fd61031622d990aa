#pragma once
// The event handlers several layouts share, one function per family: a
// layout attaches the ones its table entry names. Each is the same code in
// every layout that uses it.

#include "uCommon3.h"

#include "reports/Report.h"

#include <QString>
#include <QStringList>
#include <QVariant>

namespace crix {
class Dataset;
}

namespace families {

using crix::Dataset;
using crix::reports::Report;
using crix::reports::ReportBand;

// F1: the page footer's page-number label is emptied each time the footer
// prints (page numbers are stamped into the finished PDF instead).
void clearPageNumber(ReportBand& footer, bool& print);

// F2: element (record number - 1) of the document array := [the report's page
// now, the record's Document column]. Attached to the record footer's
// AfterPrint in every layout: the page the block's tail ended on, so the
// document is inserted after the record's last page.
void captureDocument(TDocumentArray& documents, const Report& report, const Dataset& master);

// F3: the address lines: Address1; Address2 and Address3 only when not
// empty; City; State only when not empty; Country; Zipcode.
QStringList addressLines(const Dataset& record);

// F4: "8:00 am to 5:30 pm" from StartHours and CloseHours.
QString openingHours(const Dataset& record);

// F5: the secondary-contact band prints only when the record names a second
// contact (FirstName2 or LastName2 not empty).
bool hasSecondContact(const Dataset& record);

// F6: lblCDROM, lblModem, lblNetwork, lblWiFi := "Yes" or "No".
void setYesNoFlags(ReportBand& band, const Dataset& computer);

// F7: the category header over the supported business functions: on the
// functions' first row 44 px high with the caption lblFunctionsSupported
// shown and the category at 23 px; on later categories 22 px, caption
// hidden, category at 1 px. The category item is named FunctionCat.
void categorySubHeader(ReportBand& header, const Dataset& functions);

// F8: a band prints only when the named query has at least one record.
bool hasRecords(const Dataset& query);

// F9: a function without key staff shows lblUnassignedHeader, lblUnassigned
// ("No Staff Assigned") and the rule shpUnassigned in a 53 px band; one with
// staff hides the three in a 22 px band (the staff list carries the caption).
void keyStaffBlock(ReportBand& band, const Dataset& staff);

// What prints for a value nobody has assessed yet (an activation time, an
// impact, a ranking factor): never a blank or a 0 that reads as a value.
inline constexpr const char* kNotAssigned = "Not Assigned";

// F10: the ranking factor, OperationalImpact as decimal text from 1 to 9999;
// anything else (not worked out, 10000 for a function without a usable
// activation time or impact) is "Not Assigned".
QString operationalImpactText(const QVariant& operationalImpact);

// The "Operational Impact:" value: ImpactID 1 to 9; 0 (not chosen), null and
// 10 and above (not assessed, 10000 not critical) are "Not Assigned".
QString impactText(const QVariant& impactId);

// An activation (or survive) time, Timings.Timing through its outer join:
// "Not Assigned" when the record has none (0, 10000 or an unknown key).
QString timingText(const QVariant& timing);

// F11: the caption lblSoftware shows on the first installed-software row only.
void firstSoftwareRow(ReportBand& band, const Dataset& software);

// The caption at the top of a page a record's block goes on to: the
// record's name and "(continued)" (only "(continued)" for a record without
// a name).
QString continuedCaption(const QString& recordName);

// The caption of the "Other" number line: one blank when OtherTitle (with
// the suffix: OtherTitle2) is empty, else OtherTitle + ":".
QString otherCaption(const Dataset& record, const QString& suffix = QString());

} // namespace families
