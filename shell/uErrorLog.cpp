#include "uErrorLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace {

const QString kLogFile = QStringLiteral("logs/errorlog.txt");

QByteArray entry(const QString& time, const QString& className, int part, int pageId, const QString& message)
{
    const QStringList lines{time,
                            className,
                            QStringLiteral("Part %1").arg(part),
                            QStringLiteral("Page %1").arg(pageId),
                            message,
                            QStringLiteral(" ")};
    // The file is read on other systems too: CR LF whatever this one uses.
    return (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

// One write of the whole entry, so a failure leaves no half entry behind in
// the common cases (missing folder, no permission).
bool appendTo(const QString& path, const QByteArray& bytes)
{
    if (path.isEmpty())
        return false;
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return false;
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    const bool written = f.write(bytes) == bytes.size();
    const bool flushed = f.flush();
    f.close();
    return written && flushed;
}

} // namespace

QString ErrorLogTime(const QDateTime& when)
{
    return QLocale().toString(when, QStringLiteral("hh:mm, dd MMMM yyyy"));
}

QString ErrorLogPath(const QString& programLocation)
{
    // Without a program folder the name would be relative to whatever the
    // current folder is; the user's data folder is the better place then.
    if (programLocation.isEmpty())
        return {};
    QString folder = programLocation;
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + kLogFile;
}

QString FallbackErrorLogPath()
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (data.isEmpty())
        return {};
    return data + QLatin1Char('/') + kLogFile;
}

QString WriteErrorLog(const QString& programLocation, const QString& className, int part, int pageId,
                      const QString& message, const QDateTime& when)
{
    try {
        const QByteArray bytes = entry(ErrorLogTime(when), className, part, pageId, message);
        for (const QString& path : {ErrorLogPath(programLocation), FallbackErrorLogPath()}) {
            if (appendTo(path, bytes))
                return path;
        }
    } catch (...) {
        // Running inside the exception handler: a second error would have
        // nowhere to go.
    }
    return {};
}
