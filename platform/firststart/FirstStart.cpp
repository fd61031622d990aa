#include "firststart/FirstStart.h"

#include "database/PlanDatabase.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>

namespace crix {

namespace {

int dictionaryForLocale(const QLocale& locale)
{
    switch (locale.language()) {
    case QLocale::English: return locale.territory() == QLocale::UnitedStates ? 0 : 1;
    case QLocale::Spanish: return 2;
    case QLocale::French: return 3;
    case QLocale::German: return 4;
    default: return 1;
    }
}

int paperSizeForLocale(const QLocale& locale)
{
    switch (locale.territory()) {
    case QLocale::UnitedStates:
    case QLocale::Canada:
    case QLocale::Mexico:
    case QLocale::Philippines:
        return 1; // Letter
    default:
        return 9; // A4
    }
}

QString dataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Harbex/CRIX");
}

// The country of the user's locale in the plan database, for new records;
// else the United Kingdom, else the first country there; 0 when there is none.
int defaultCountry(const QString& databaseFile)
{
    int id = 0;
    const QString name = QStringLiteral("crix-first-start");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.setDatabaseName(databaseFile);
        if (QFileInfo::exists(databaseFile) && db.open()) {
            QSqlQuery q(db);
            q.prepare(QStringLiteral("SELECT CountryID FROM Countries WHERE Country = :name COLLATE NOCASE"));
            q.bindValue(QStringLiteral(":name"), QLocale::territoryToString(QLocale::system().territory()));
            if (q.exec() && q.next())
                id = q.value(0).toInt();
            // Without a country in the locale, the country of the default
            // dictionary (English, UK).
            if (id == 0) {
                q.bindValue(QStringLiteral(":name"), QStringLiteral("United Kingdom"));
                if (q.exec() && q.next())
                    id = q.value(0).toInt();
            }
            if (id == 0 && q.exec(QStringLiteral("SELECT MIN(CountryID) FROM Countries")) && q.next())
                id = q.value(0).toInt();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return id;
}

} // namespace

QString FirstStart::programFolderFor(const QString& binFolder)
{
    return QDir::cleanPath(binFolder + QStringLiteral("/../share/crix")) + QLatin1Char('/');
}

QString FirstStart::expand(const QString& value, const QString& programFolder)
{
    QString v = value;
    const QLocale locale = QLocale::system();
    v.replace(QLatin1String("${PROGRAM}"), programFolder);
    v.replace(QLatin1String("${DATA}"), dataFolder());
    v.replace(QLatin1String("${DOCUMENTS}"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    v.replace(QLatin1String("${DOWNLOADS}"), QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    v.replace(QLatin1String("${DICTIONARY}"), QString::number(dictionaryForLocale(locale)));
    v.replace(QLatin1String("${PAPERSIZE}"), QString::number(paperSizeForLocale(locale)));
    return v;
}

FirstStartResult FirstStart::run(const QString& programFolder)
{
    FirstStartResult result;
    Settings settings;
    if (!settings.isOpen()) {
        result.problems << QStringLiteral("Your settings file could not be opened:\r%1").arg(Settings::fileName());
        return result;
    }

    QSettings defaults(programFolder + QStringLiteral("defaults.ini"), QSettings::IniFormat);
    const QStringList keys = defaults.allKeys();
    if (keys.isEmpty())
        result.problems << QStringLiteral("The default settings could not be read from:\r%1defaults.ini").arg(programFolder);
    for (const QString& key : keys) {
        if (settings.valueExists(key))
            continue;
        settings.writeString(key, expand(defaults.value(key).toString(), programFolder));
        result.filled << key;
    }

    auto makeFolder = [&result](const QString& folder) {
        if (!folder.isEmpty() && !QDir().mkpath(folder))
            result.problems << QStringLiteral("The folder could not be created:\r%1").arg(folder);
    };
    const QString databaseFolder = settings.readString(QStringLiteral("DatabaseLocation"));
    makeFolder(databaseFolder);
    makeFolder(settings.readString(QStringLiteral("ReportLocation")));
    makeFolder(settings.readString(QStringLiteral("BackupLocation")));

    if (!databaseFolder.isEmpty()) {
        const QString problem =
            installDeliveredDatabase(databaseFolder, programFolder + QStringLiteral("database/") + planDatabaseFileName());
        if (!problem.isEmpty())
            result.problems << problem;
    }
    if (!settings.valueExists(QStringLiteral("DVCountry"))) {
        const int country = defaultCountry(databaseFolder + QStringLiteral("crix2.mdb"));
        if (country != 0) {
            settings.writeInteger(QStringLiteral("DVCountry"), country);
            result.filled << QStringLiteral("DVCountry");
        }
    }
    if (!settings.flush())
        result.problems << QStringLiteral("Your settings could not be saved to:\r%1").arg(Settings::fileName());
    return result;
}

} // namespace crix
