/*
 * Holds the memo texts of the backup and restore pages and small helpers for the tools window's
 * settings pages. The helpers set the state of the Edit, Undo, Save and action buttons by mode,
 * read and check the spelling dictionary setting, turn a typed destination into an absolute folder
 * path, and find a file that stands where that folder should be.
 */
#include "ToolsTexts.h"

#include "core/CrixError.h"
#include "settings/Settings.h"
#include "spelling/Dictionaries.h"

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

void updateSettingsBar(int mode, QAbstractButton* edit, QAbstractButton* undo, QAbstractButton* save,
                       QAbstractButton* action)
{
    // Only modes 1 and 2 change anything; any other mode leaves the buttons as they are. Mode 2
    // enables Edit and the optional action button and disables Undo and Save, and mode 1 does the
    // reverse.
    if (mode != 1 && mode != 2)
        return;
    const bool idle = mode == 2;
    edit->setEnabled(idle);
    if (action)
        action->setEnabled(idle);
    undo->setEnabled(!idle);
    save->setEnabled(!idle);
}

int storedDictionary()
{
    const int value = crix::dictionaries::readSetting();
    // A stored value outside 0..4 falls back to entry 1.
    return value >= 0 && value <= 4 ? value : 1;
}

bool dictionaryAvailable(int entry, const QString& programLocation)
{
    namespace d = crix::dictionaries;
    // The entry counts as available when the dictionary search over the program's folders finds
    // something for its language.
    return !d::find(d::language(entry), d::folders(programLocation)).isEmpty();
}

QString normalisedFolder(const QString& typed)
{
    const QString t = typed.trimmed();
    if (t.isEmpty())
        return {};
    // A relative entry is taken from the home folder, so with home /home/u, "backups" becomes
    // "/home/u/backups/". The result always ends in "/".
    QString path = QDir::cleanPath(QDir::isAbsolutePath(typed) ? typed : QDir::home().filePath(typed));
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

QString fileInTheWay(const QString& folder)
{
    if (folder.trimmed().isEmpty())
        return {};
    // A trailing "/" would make the file look missing rather than a file.
    QString path = QDir::cleanPath(folder);
    // Walks up to the nearest existing path. For "/d/a/b" where "/d/a" is a file, the result is
    // "/d/a"; an existing directory, or no existing path at all, gives "".
    while (!path.isEmpty()) {
        const QFileInfo info(path);
        if (info.exists())
            return info.isDir() ? QString() : path;
        const QString parent = info.path();
        // At the root, info.path() returns the path itself, which ends the walk.
        if (parent == path)
            break;
        path = parent;
    }
    return {};
}

} // namespace tools
