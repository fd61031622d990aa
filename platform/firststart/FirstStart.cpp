#include "firststart/FirstStart.h"

#include "database/PlanDatabase.h"
#include "settings/Settings.h"
#include "settings/SettingKeys.h"
#include "settings/UserNotices.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace crix {

namespace {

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

// A folder as the settings keep it: clean, with one "/" at the end.
QString asFolder(const QString& path)
{
    return path.isEmpty() ? QString() : QDir::cleanPath(path) + QLatin1Char('/');
}

// Points ProgramLocation at the running program's folder, and every setting
// still at its default under the old folder at the same place under the new
// one. Values the user chose elsewhere stay as they are.
void followTheProgram(Settings& settings, const QString& programFolder, QStringList& moved)
{
    const QString stored = asFolder(settings.value(setting::ProgramLocation));
    if (stored == asFolder(programFolder))
        return;
    if (FirstStart::holdsProgramFiles(stored) && !FirstStart::holdsProgramFiles(programFolder))
        return;
    for (const SettingDef& def : allSettings()) {
        const QString packaged = QString::fromLatin1(def.packagedDefault);
        if (!packaged.startsWith(QLatin1String("${PROGRAM}")))
            continue;
        const QString value = settings.readString(def.name());
        if (&def != setting::ProgramLocation.def && asFolder(value) != asFolder(expandDefault(packaged, stored)))
            continue;
        settings.writeString(def.name(), expandDefault(packaged, programFolder));
        moved << def.name();
    }
}

} // namespace

bool FirstStart::holdsProgramFiles(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString f = asFolder(folder);
    return QFileInfo(f + QStringLiteral("help")).isDir() && QFileInfo(f + QStringLiteral("database/") + planDatabaseFileName()).isFile();
}

QString FirstStart::programFolderFor(const QString& binFolder)
{
    return QDir::cleanPath(binFolder + QStringLiteral("/../share/crix")) + QLatin1Char('/');
}

QString FirstStart::expand(const QString& value, const QString& programFolder)
{
    return expandDefault(value, programFolder);
}

FirstStartResult FirstStart::run(const QString& programFolder)
{
    FirstStartResult result;
    Settings::setProgramFolder(programFolder);
    Settings settings;
    for (const SettingDef& def : allSettings()) {
        // The country is the plan database's, known once the database is in place.
        if (&def == setting::DVCountry.def || settings.contains(def))
            continue;
        settings.writeString(def.name(), Settings::packagedDefault(def));
        result.filled << def.name();
    }
    followTheProgram(settings, programFolder, result.moved);

    auto tell = [&result](const QString& problem) {
        result.problems << problem;
        UserNotices::add(QStringLiteral("first-start:") + problem, problem);
    };
    auto makeFolder = [&tell](const QString& folder) {
        if (!folder.isEmpty() && !QDir().mkpath(folder))
            tell(QStringLiteral("CRIX could not create the folder\r%1\rThe parts that keep their files there will "
                                "report them missing. You can choose another folder in Part T, File Locations.")
                     .arg(folder));
    };
    const QString databaseFolder = settings.value(setting::DatabaseLocation);
    makeFolder(databaseFolder);
    makeFolder(settings.value(setting::ReportLocation));
    makeFolder(settings.value(setting::BackupLocation));
    // The update folder too: File Locations asks about every folder that
    // does not exist each time it is saved.
    makeFolder(settings.value(setting::UpdateLocation));

    if (!databaseFolder.isEmpty()) {
        const QString problem =
            installDeliveredDatabase(databaseFolder, programFolder + QStringLiteral("database/") + planDatabaseFileName());
        if (!problem.isEmpty())
            tell(problem);
    }
    if (!settings.contains(*setting::DVCountry.def)) {
        const int country = defaultCountry(databaseFolder + planDatabaseFileName());
        if (country != 0) {
            settings.setValue(setting::DVCountry, country);
            result.filled << setting::DVCountry.name();
        }
    }
    // Settings that cannot be saved stay in memory for this session; the
    // settings layer tells the user once.
    if (!settings.flush())
        result.problems << Settings::tellWriteFailure();
    return result;
}

} // namespace crix
