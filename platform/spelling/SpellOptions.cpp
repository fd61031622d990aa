/*
 * Moves the six spelling options between a SpellOptions value and the program's settings.
 * fromSettings reads each one through a Settings object, and save writes each one back under the
 * same key, so a field added to one of the two functions must be added to the other as well.
 */
#include "spelling/SpellOptions.h"

#include "settings/Settings.h"

namespace crix {

SpellOptions SpellOptions::fromSettings()
{
    const Settings s;
    SpellOptions o;
    o.alwaysSuggest = s.value(setting::AlwaysSuggest);
    o.checkAsYouType = s.value(setting::CheckSpellingAsYouType);
    o.suggestFromMainOnly = s.value(setting::SuggestFromMainDictionaryOnly);
    o.ignoreUpperCase = s.value(setting::IgnoreUpperCase);
    o.ignoreWordsWithNumbers = s.value(setting::IgnoreAlphaNumeric);
    o.ignoreAddresses = s.value(setting::IgnoreInternetAddresses);
    return o;
}

void SpellOptions::save() const
{
    Settings s;
    s.setValue(setting::AlwaysSuggest, alwaysSuggest);
    s.setValue(setting::CheckSpellingAsYouType, checkAsYouType);
    s.setValue(setting::SuggestFromMainDictionaryOnly, suggestFromMainOnly);
    s.setValue(setting::IgnoreUpperCase, ignoreUpperCase);
    s.setValue(setting::IgnoreAlphaNumeric, ignoreWordsWithNumbers);
    s.setValue(setting::IgnoreInternetAddresses, ignoreAddresses);
}

} // namespace crix
