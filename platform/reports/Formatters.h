#pragma once
// Value formats of the reports. The locale is pinned to English: the plan's
// dates and times read the same whatever the machine's language.

#include <QDate>
#include <QString>
#include <QVariant>

namespace crix::reports {

// "8:00 am", "5:30 pm", "12:15 pm": hour without a leading zero, lower-case
// am/pm. Takes a QTime or the "hh:nn" text the plan database stores; anything
// else prints as "".
QString formatTime(const QVariant& value);

// "Yes" for a true Yes/No value (any non-zero number), "No" otherwise.
QString formatYesNo(const QVariant& value);

// "05 March 2025": two-digit day, full English month name, four-digit year.
QString formatLongDate(const QDate& date);

} // namespace crix::reports
