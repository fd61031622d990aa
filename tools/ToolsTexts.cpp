#include "ToolsTexts.h"

#include "core/CrixError.h"
#include "settings/Settings.h"

#include <QAbstractButton>
#include <QDir>
#include <QFileInfo>

namespace tools {

const QString kBackupMemo = QStringLiteral(
    "Your plan database holds everything you have entered in CRIX. Back it up here as well as in your usual "
    "backups: a copy made by CRIX is always complete and consistent, even while CRIX is open.\n\n"
    "Choose a destination away from this computer if you can: a network or server drive, a USB stick or "
    "external disk, or a folder that is copied off-site. Each backup gets its own name with the date and time, "
    "so earlier backups are never overwritten.\n\n"
    "Compact and Repair rewrites the database without its unused space and checks every page of it. Use the "
    "button at the end of the destination box to browse to a folder.");
const QString kRestoreMemo = QStringLiteral(
    "Restoring replaces all of the data in your current CRIX database with the data in the backup file. "
    "No merging is performed.\n\n"
    "Be certain that the backup holds your most current data: anything entered since it was made is lost. "
    "The restore is permanent and cannot be undone, so back up the current database first if you may need it.\n\n"
    "CRIX checks the backup file before it changes anything. Use the button at the end of the file box to browse "
    "to the backup.");

namespace {

QStringList& systemFolders()
{
    static QStringList folders;
    return folders;
}

} // namespace

void updateSettingsBar(int mode, QAbstractButton* edit, QAbstractButton* undo, QAbstractButton* save,
                       QAbstractButton* action)
{
    if (mode != 1 && mode != 2)
        return;
    const bool idle = mode == 2;
    edit->setEnabled(idle);
    if (action)
        action->setEnabled(idle);
    undo->setEnabled(!idle);
    save->setEnabled(!idle);
}

int storedDictionary(crix::Settings& settings)
{
    // Read as stored: the typed reader would replace an odd value by the
    // default of the user's language, and the list must show UK English.
    int value = 1;
    try {
        value = settings.readInteger(crix::setting::Dictionary.name());
    } catch (const crix::SettingsError&) {
        settings.setValue(crix::setting::Dictionary, 1);
        return 1;
    }
    return value >= 0 && value <= 4 ? value : 1;
}

QString dictionaryLanguage(int entry)
{
    static const char* const languages[] = {"en_US", "en_GB", "es_ES", "fr_FR", "de_DE"};
    return QLatin1String(languages[entry >= 0 && entry <= 4 ? entry : 1]);
}

QStringList dictionaryFolders(const QString& programLocation)
{
    QStringList folders;
    if (!programLocation.isEmpty())
        folders << QDir(programLocation).filePath(QStringLiteral("dictionaries"));
    if (!systemFolders().isEmpty())
        folders << systemFolders();
    else
        folders << QStringLiteral("/usr/share/hunspell") << QStringLiteral("/usr/share/myspell");
    return folders;
}

bool dictionaryAvailable(int entry, const QString& programLocation)
{
    const QString language = dictionaryLanguage(entry);
    for (const QString& folder : dictionaryFolders(programLocation)) {
        const QDir dir(folder);
        if (QFileInfo(dir.filePath(language + QStringLiteral(".aff"))).isFile()
            && QFileInfo(dir.filePath(language + QStringLiteral(".dic"))).isFile())
            return true;
    }
    return false;
}

void setSystemDictionaryFoldersForTesting(const QStringList& folders)
{
    systemFolders() = folders;
}

QString normalisedFolder(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return {};
    QString path = QDir::cleanPath(QDir::isAbsolutePath(typed) ? typed : QDir::home().filePath(typed));
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

} // namespace tools
