/*
 * Formats report values as fixed English text: times as "5:30 pm", Yes/No flags, and long dates.
 * All of them go through one United Kingdom English locale, so month names and am/pm do not follow
 * the machine's language.
 */
#include "reports/Formatters.h"

#include <QLocale>
#include <QTime>

namespace crix::reports {

namespace {

const QLocale& english()
{
    static const QLocale locale(QLocale::English, QLocale::UnitedKingdom);
    return locale;
}

QTime toTime(const QVariant& value)
{
    if (value.typeId() == QMetaType::QTime)
        return value.toTime();
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime().time();
    const QString text = value.toString().trimmed();
    // Each format is tried first as a bare time, then as a date-time, and the first valid parse
    // wins. "17:30" gives 5:30 pm, and "08:00:00" fails the first two formats before matching
    // "hh:mm:ss".
    for (const char* format : {"hh:mm", "h:mm", "hh:mm:ss", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss"}) {
        const QTime t = QTime::fromString(text, QLatin1String(format));
        if (t.isValid())
            return t;
        const QDateTime dt = QDateTime::fromString(text, QLatin1String(format));
        if (dt.isValid())
            return dt.time();
    }
    return {};
}

} // namespace

QString formatTime(const QVariant& value)
{
    if (value.isNull())
        return {};
    const QTime t = toTime(value);
    return t.isValid() ? english().toString(t, QStringLiteral("h:mm ap")) : QString();
}

QString formatYesNo(const QVariant& value)
{
    bool ok = false;
    // Text such as "true" fails the number conversion and so prints "No".
    const qlonglong n = value.toLongLong(&ok);
    return ok && n != 0 ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString formatLongDate(const QDate& date)
{
    return english().toString(date, QStringLiteral("dd MMMM yyyy"));
}

} // namespace crix::reports
