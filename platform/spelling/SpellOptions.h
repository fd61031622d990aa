#pragma once
// The six options of the spelling check, as the settings keep them.

#include <QString>

namespace crix {

struct SpellOptions {
    bool alwaysSuggest = true;           // suggestions shown for every word found
    bool checkAsYouType = true;          // misspelt words underlined while typing
    bool suggestFromMainOnly = false;    // no suggestions from the custom and user word lists
    bool ignoreUpperCase = true;         // words in capitals (CEO, UPS) are not checked
    bool ignoreWordsWithNumbers = true;  // words holding a digit (2nd, w0rd) are not checked
    bool ignoreAddresses = true;         // web and e-mail addresses and file paths are not checked

    // Reads the six settings (a missing or malformed one reads as its
    // packaged default, as every typed setting does).
    static SpellOptions fromSettings();
    // Writes all six settings.
    void save() const;

    bool operator==(const SpellOptions&) const = default;
};

} // namespace crix
