#pragma once
// Every setting of the program, in one table: its key in the settings file,
// its type, the value the program ships with and the range it must lie in.
// The first start fills in missing values from this table, the typed readers
// of Settings fall back to it, and the preferences pages edit what it lists.
//
//   crix::Settings s;
//   if (s.value(crix::setting::SaveMenuLocation)) ...
//   s.setValue(crix::setting::Menu(2), 2408);
//
// Packaged defaults may hold placeholders, expanded by expandDefault():
//   ${PROGRAM}    the program's data folder (ends with "/")
//   ${DATA}       the user's data folder of the program (no trailing "/")
//   ${DOCUMENTS}  the user's documents folder
//   ${DOWNLOADS}  the user's downloads folder
//   ${DICTIONARY} the spelling dictionary of the user's language (0..4)
//   ${PAPERSIZE}  9 (A4), or 1 (Letter) where the locale uses Letter paper
//                 (its paper locale: LC_ALL, LC_PAPER or LANG, as the C
//                 library reads them)
// and the maker's contact details as every text names them, %CONTACT_EMAIL%
// and its sisters (resources/ContactDetails.h).

#include <QLatin1StringView>
#include <QString>

#include <climits>
#include <span>

namespace crix {

enum class SettingType { String, Bool, Integer };

struct SettingDef {
    const char* key;
    SettingType type;
    const char* packagedDefault; // as text, placeholders unexpanded
    int minimum;                 // integers only
    int maximum;

    QString name() const { return QString::fromLatin1(key); }
};

// X(key, type, packaged default, minimum, maximum); the order is the order of
// a new settings file. Booleans are stored as 0 and 1 (any whole number other
// than 0 reads as on); folders end with "/" except BackupLocation.
#define CRIX_SETTINGS_TABLE(X)                                                \
    X(ProgramLocation, String, "${PROGRAM}", 0, 0)                            \
    X(Organization, String, "", 0, 0)                                         \
    X(DatabaseLocation, String, "${DATA}/", 0, 0)                             \
    X(ReportLocation, String, "${DOCUMENTS}/CRIX Reports/", 0, 0)             \
    X(MP3Location, String, "${PROGRAM}mp3/", 0, 0)                            \
    X(UpdateLocation, String, "${DOWNLOADS}/", 0, 0)                          \
    X(BackupLocation, String, "${DATA}/backups", 0, 0)                        \
    X(RestoreLocation, String, "", 0, 0)                                      \
    X(SaveMenuLocation, Bool, "1", INT_MIN, INT_MAX)                          \
    X(AutoEdit, Bool, "0", INT_MIN, INT_MAX)                                  \
    X(FullCheck, Bool, "1", INT_MIN, INT_MAX)                                 \
    X(ShowHint, Bool, "1", INT_MIN, INT_MAX)                                  \
    X(Dictionary, Integer, "${DICTIONARY}", 0, 4)                             \
    X(NumLogSheets, Integer, "1", 1, 50)                                      \
    X(AlwaysSuggest, Bool, "1", INT_MIN, INT_MAX)                             \
    X(CheckSpellingAsYouType, Bool, "1", INT_MIN, INT_MAX)                    \
    X(SuggestFromMainDictionaryOnly, Bool, "0", INT_MIN, INT_MAX)             \
    X(IgnoreUpperCase, Bool, "1", INT_MIN, INT_MAX)                           \
    X(IgnoreAlphaNumeric, Bool, "1", INT_MIN, INT_MAX)                        \
    X(IgnoreInternetAddresses, Bool, "1", INT_MIN, INT_MAX)                   \
    X(PartNo, Integer, "1", 1, 5)                                             \
    X(Menu1, Integer, "1400", 1400, 1457)                                     \
    X(Menu2, Integer, "2400", 2400, 2430)                                     \
    X(Menu3, Integer, "3400", 3400, 3435)                                     \
    X(Menu4, Integer, "4400", 4400, 4419)                                     \
    X(Menu5, Integer, "5400", 5400, 5419)                                     \
    X(PrinterName, String, "", 0, 0)                                          \
    X(PrinterIndex, Integer, "0", -1, INT_MAX)                                \
    X(PaperSize, Integer, "${PAPERSIZE}", 0, INT_MAX)                         \
    X(Orientation, Integer, "0", 0, 1)                                        \
    X(PaperSource, Integer, "15", 0, INT_MAX)                                 \
    X(DVCountry, Integer, "0", 0, INT_MAX)                                    \
    X(MainTel5, String, "", 0, 0)                                             \
    X(Play, Integer, "3", 1, 3)                                               \
    X(SupportMailAddress, String, "%CONTACT_EMAIL%", 0, 0)                    \
    X(VersionInfoPage, String, "%CONTACT_VERSIONPAGE%", 0, 0)                 \
    X(ReaderDownloadPage, String, "%CONTACT_READERPAGE%", 0, 0)               \
    X(DictionaryDownloadPage, String, "https://wiki.debian.org/Hunspell", 0, 0)

namespace setting {

// A key with the C++ type of its value: QString, bool or int.
template <class T>
struct Key {
    const SettingDef* def;
    QString name() const { return def->name(); }
};

namespace detail {
template <SettingType> struct ValueType;
template <> struct ValueType<SettingType::String> { using type = QString; };
template <> struct ValueType<SettingType::Bool> { using type = bool; };
template <> struct ValueType<SettingType::Integer> { using type = int; };

enum Index {
#define CRIX_SETTING_INDEX(key, kind, def, lo, hi) key##Index,
    CRIX_SETTINGS_TABLE(CRIX_SETTING_INDEX)
#undef CRIX_SETTING_INDEX
    Count
};

inline constexpr SettingDef kTable[] = {
#define CRIX_SETTING_ROW(key, kind, def, lo, hi) {#key, SettingType::kind, def, lo, hi},
    CRIX_SETTINGS_TABLE(CRIX_SETTING_ROW)
#undef CRIX_SETTING_ROW
};
} // namespace detail

#define CRIX_SETTING_KEY(key, kind, def, lo, hi)                                                     \
    inline constexpr Key<detail::ValueType<SettingType::kind>::type> key{&detail::kTable[detail::key##Index]};
CRIX_SETTINGS_TABLE(CRIX_SETTING_KEY)
#undef CRIX_SETTING_KEY

// The page setting of a part (Menu1..Menu5); a part outside 1..5 counts as 1.
const Key<int>& Menu(int part);

} // namespace setting

// The whole table, in file order.
std::span<const SettingDef> allSettings();
// The row of a key (exact spelling), nullptr when the program has no such setting.
const SettingDef* findSetting(const QString& key);

// The packaged default of a setting with its placeholders expanded for the
// program folder (ending with "/").
QString expandDefault(const QString& value, const QString& programFolder);

} // namespace crix
