/*
 * Maps the Dictionary setting to a Hunspell language name and builds the paths searched for
 * dictionaries: the program's dictionaries folder first, then the system folders, which a test may
 * replace. find checks each folder in order and returns the first .dic whose .aff sits beside it.
 */
#include "spelling/Dictionaries.h"

#include "core/CrixError.h"
#include "settings/Settings.h"

#include <QDir>
#include <QFileInfo>

namespace crix::dictionaries {

namespace {

QStringList g_systemFolders;

QStringList systemFolders()
{
    // An empty list means no test override, so the built-in folders are used.
    if (!g_systemFolders.isEmpty())
        return g_systemFolders;
    return {QStringLiteral("/usr/share/hunspell"), QStringLiteral("/usr/share/myspell"),
            QStringLiteral("/usr/share/myspell/dicts")};
}

} // namespace

QString language(int dictionary)
{
    switch (dictionary) {
    case 0: return QStringLiteral("en_US");
    case 2: return QStringLiteral("es_ES");
    case 3: return QStringLiteral("fr_FR");
    case 4: return QStringLiteral("de_DE");
    default: return QStringLiteral("en_GB");
    }
}

int readSetting()
{
    Settings s;
    // Read as it is stored: the typed reader would replace a value outside
    // 0..4 by the default, and such a value must stay and mean UK English.
    try {
        return s.readInteger(setting::Dictionary.name());
    } catch (const SettingsError&) {
        // Missing or not a number: the 1 goes into the pending changes of s and reaches the file
        // when s is destroyed on return.
        s.setValue(setting::Dictionary, 1);
        return 1;
    }
}

QStringList folders(const QString& programLocation)
{
    QStringList list;
    if (!programLocation.isEmpty())
        list << QDir(programLocation).filePath(QStringLiteral("dictionaries"));
    list << systemFolders();
    return list;
}

QString find(const QString& language, const QStringList& folders)
{
    for (const QString& folder : folders) {
        const QDir dir(folder);
        const QFileInfo dic(dir.filePath(language + QStringLiteral(".dic")));
        const QFileInfo aff(dir.filePath(language + QStringLiteral(".aff")));
        // Both files must be present; a lone .dic is skipped and the search goes on to the next
        // folder.
        if (dic.isFile() && aff.isFile())
            return dic.filePath();
    }
    return QString();
}

QString customPath(const QString& programLocation)
{
    return QDir(programLocation).filePath(QStringLiteral("dictionaries/CRIX.dic"));
}

QString userWordListPath()
{
    return expandDefault(QStringLiteral("${DATA}/dictionaries/user.dic"), Settings::programFolder());
}

void setSystemFoldersForTesting(const QStringList& folders)
{
    g_systemFolders = folders;
}

} // namespace crix::dictionaries
