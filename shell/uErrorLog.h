#pragma once
// The error log: a text file of six-line entries, one per error that reached
// the exception handler. It is written from inside that handler, so it never
// raises an error of its own.

#include <QDateTime>
#include <QString>

// The time line of an entry: "hh:mm, dd MMMM yyyy", 24-hour clock, the month's
// full name in the user's locale.
QString ErrorLogTime(const QDateTime& when);

// The log file in the program folder: programLocation + "logs/errorlog.txt"
// ("" when no program folder is known).
QString ErrorLogPath(const QString& programLocation);
// The log file in the user's data folder, used when the program folder cannot
// be written (an installed program folder is read-only).
QString FallbackErrorLogPath();

// Appends one entry (time, class name, "Part n", "Page id", message, " "),
// CR LF line ends, UTF-8, to the program folder's log, creating its folder
// when missing; when that fails, to the user's data folder's log. Returns the
// path written, or "" when neither could be written (the entry is dropped).
QString WriteErrorLog(const QString& programLocation, const QString& className, int part, int pageId,
                      const QString& message, const QDateTime& when);
