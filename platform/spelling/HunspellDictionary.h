#pragma once
// The main dictionary's words as Hunspell knows them. Hunspell is called from
// a library of its own (crixhunspell, hunspell/HunspellLibrary.cpp) that is
// opened when a dictionary is first read: the program does not map Hunspell
// at start, and a session that never checks spelling never loads it.

#include <QByteArray>

#include <memory>
#include <string>
#include <vector>

namespace crix {

class HunspellDictionary {
public:
    virtual ~HunspellDictionary();
    // Words in the dictionary's own encoding.
    virtual bool spell(const std::string& word) = 0;
    virtual std::vector<std::string> suggest(const std::string& word) = 0;

    // Reads the .aff/.dic pair (paths in the file system's encoding). Throws
    // Error, saying what could not be loaded, when the library cannot be
    // opened. Safe on any thread.
    static std::unique_ptr<HunspellDictionary> open(const QByteArray& affPath, const QByteArray& dicPath);
};

} // namespace crix
