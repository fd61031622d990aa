#include "CheckTreeRanking.h"

#include <QtGlobal>

#include <algorithm>
#include <limits>

namespace uCommon2 {

namespace {

struct Timing {
    qint32 hours;
    const char16_t* text;
};

// By timing key 1..7.
constexpr Timing kTimings[] = {
    {1, u"Less than 1 hour"}, {12, u"Less than \u00BD Day"}, {24, u"1 Day"}, {48, u"2 Days"},
    {72, u"3 Days"},          {96, u"4-7 Days"},            {192, u"More than 7 Days"},
};

bool known(qint32 timingID)
{
    return timingID >= 1 && timingID <= 7;
}

} // namespace

qint32 CalcSurvivalHours(qint32 timingID)
{
    return known(timingID) ? kTimings[timingID - 1].hours : 0;
}

qint32 CalcRankingValue(qint32 hours, qint32 impactID)
{
    // A negative impact cannot be assessed either; it would only ever read
    // "Not Yet Assigned", and must not overflow on the way.
    if (impactID >= 10 || impactID <= 0)
        return 0;
    const qint64 v = qint64(hours) * impactID;
    return qint32(std::clamp<qint64>(v, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}

QString CalcRankingText(qint32 value)
{
    return value <= 0 ? QStringLiteral("Not Yet Assigned") : QString::number(value);
}

QString SurvivalTimeText(qint32 timingID)
{
    if (timingID == 0 || timingID == -1)
        return QString();
    return QString::fromUtf16(known(timingID) ? kTimings[timingID - 1].text : kTimings[6].text);
}

} // namespace uCommon2
