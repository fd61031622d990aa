#pragma once
// The criticality ranking of a business function: how long the organisation
// can do without it (survival hours) times how badly its loss hurts (the
// operational impact weight).

#include <QString>

namespace uCommon2 {

// Survival hours of a timing key: 1..7 give 1, 12, 24, 48, 72, 96 and 192;
// anything else (not chosen, not applicable) gives 0.
qint32 CalcSurvivalHours(qint32 timingID);
// Hours x impact; 0 when the impact is not assessed (10 or more).
qint32 CalcRankingValue(qint32 hours, qint32 impactID);
// The ranking as shown: its digits, or "Not Yet Assigned" for 0 or less.
QString CalcRankingText(qint32 value);
// The survival time in words ("1 Day", ...); empty for 0 and -1. Every key
// outside 1..7 (10000, not applicable, among them) reads "More than 7 Days".
QString SurvivalTimeText(qint32 timingID);

} // namespace uCommon2
