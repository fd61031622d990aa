#pragma once
// The two database writers of a generation run: the operational impact of
// the business functions and the activation times of the resources that
// depend on them, recalculated before every run; and the date on which a
// report was last generated, which the report tree shows.

#include <QDate>
#include <QString>

// The value that marks a function or resource as not applicable (not
// critical); it sorts after every real value.
inline constexpr qint64 kNotApplicable = 10000;

// The recovery hours of a Timings key: -1 and 0 stand for themselves, 1 to 6
// give 1, 12, 24, 48, 72 and 96 hours, the sentinel 10000 stays 10000, and
// every other key (7, "More than 7 Days", included) 192 hours.
qint64 TimingHours(qint64 timingId);

// The operational impact of a critical function: the recovery hours of its
// timing times its impact weight; a product below 1 (no timing or no impact
// assessed) becomes 10000.
qint64 CalcOperationalImpact(qint64 timingId, qint64 impactId);

// In one transaction on the named connection: every critical business
// function gets its operational impact, every other one 10000 in TimingID,
// ImpactID and OperationalImpact; each workstation, network server,
// outsourced resource, key staff member, Internet resource and
// communications technology gets the smallest TimingID of the functions
// linked to it (0 when it has none, or when one of them has none); each
// backup the TimingID of the most urgent server it covers (kept when it
// covers none), lowered to its most urgent workstation's when that is
// smaller. Throws crix::DatasetError with a plain message; nothing is written
// then.
void SaveOperationalImpact(const QString& connectionName);

// Stores date as the report's GenerationDate; a report ID that is not in
// the catalogue changes nothing. Throws crix::Error for an invalid date and
// crix::DatasetError when the database refuses.
void UpdateReportGenerationDate(const QString& connectionName, int reportId, const QDate& date);
