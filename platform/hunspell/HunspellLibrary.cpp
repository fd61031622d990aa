// The spell checker's calls to Hunspell; the program opens this library when
// a dictionary is first read (spelling/HunspellDictionary.h).

#include "spelling/HunspellDictionary.h"

#include <hunspell/hunspell.hxx>

namespace {

class HunspellWords final : public crix::HunspellDictionary {
public:
    HunspellWords(const char* aff, const char* dic) : m_hunspell(aff, dic) {}
    bool spell(const std::string& word) override { return m_hunspell.spell(word); }
    std::vector<std::string> suggest(const std::string& word) override { return m_hunspell.suggest(word); }

private:
    Hunspell m_hunspell;
};

} // namespace

extern "C" __attribute__((visibility("default"))) crix::HunspellDictionary* crix_open_hunspell(const char* aff,
                                                                                              const char* dic)
{
    return new HunspellWords(aff, dic);
}
