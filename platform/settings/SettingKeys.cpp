/*
 * Gives access to the table of setting definitions, both as a list and by name, and turns a
 * definition's default text into a real value. expandDefault always applies contact::expand. When
 * the text holds "${", it also replaces the placeholders with the program folder, standard user
 * folders and numbers chosen from the system locale and from the paper locale.
 */
#include "settings/SettingKeys.h"

#include "resources/ContactDetails.h"

#include <QHash>
#include <QLocale>
#include <QStandardPaths>

namespace crix {

namespace {

// Picks the number from the language, and for English from the territory too: en_US gives 0, while
// en_GB and any language not listed give 1.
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

// The locale that decides the paper, in the order the C library reads it
// for its paper category: LC_ALL, LC_PAPER, LANG; the system's locale when
// none is set. "de_DE.UTF-8@euro" names the locale de_DE.
QLocale paperLocale()
{
    // The first non-empty variable wins. The encoding after '.' and the modifier after '@' are cut
    // off before QLocale reads the name.
    for (const char* variable : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const QString name = QString::fromLocal8Bit(qgetenv(variable));
        if (!name.isEmpty())
            return QLocale(name.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0));
    }
    return QLocale::system();
}

int paperSizeForLocale(const QLocale& locale)
{
    // Only the territory counts, so fr_CA and en_CA both give Letter, and en_GB gives A4.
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

} // namespace

// Parts 2 to 5 pick their own key; any other number, 0 and negatives included, falls back to
// Menu1.
const setting::Key<int>& setting::Menu(int part)
{
    switch (part) {
    case 2: return Menu2;
    case 3: return Menu3;
    case 4: return Menu4;
    case 5: return Menu5;
    default: return Menu1;
    }
}

std::span<const SettingDef> allSettings()
{
    return setting::detail::kTable;
}

const SettingDef* findSetting(const QString& key)
{
    // The name map is built once, on the first call; a name that is not in it gives nullptr.
    static const QHash<QString, const SettingDef*> byName = [] {
        QHash<QString, const SettingDef*> h;
        for (const SettingDef& def : allSettings())
            h.insert(def.name(), &def);
        return h;
    }();
    return byName.value(key, nullptr);
}

QString expandDefault(const QString& value, const QString& programFolder)
{
    // Text without "${" only goes through contact::expand; in any other text the placeholders are
    // replaced after that step.
    if (!value.contains(QLatin1String("${")))
        return contact::expand(value);
    QString v = contact::expand(value);
    const QLocale locale = QLocale::system();
    v.replace(QLatin1String("${PROGRAM}"), programFolder);
    v.replace(QLatin1String("${DATA}"),
              QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Harbex/CRIX"));
    v.replace(QLatin1String("${DOCUMENTS}"), QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    v.replace(QLatin1String("${DOWNLOADS}"), QStandardPaths::writableLocation(QStandardPaths::DownloadLocation));
    v.replace(QLatin1String("${DICTIONARY}"), QString::number(dictionaryForLocale(locale)));
    v.replace(QLatin1String("${PAPERSIZE}"), QString::number(paperSizeForLocale(paperLocale())));
    return v;
}

} // namespace crix
