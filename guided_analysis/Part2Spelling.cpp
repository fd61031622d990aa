// The spelling check of the guided analysis window: one checker for the
// window, given to the format bar of every notes editor. Each bar's Spelling
// button (and F7, which clicks the button of the tab shown) checks that bar's
// own editor; a correction puts the record into edit before it changes the
// text, through the same edit as a typed change, so Save stores it.
#include "uPart2.h"

#include "FormatBar.h"
#include "KeyboardDispatcher.h"
#include "Part2PanelBuilder.h"

#include "app/Guard.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellOptions.h"
#include "spellui/SpellHighlighter.h"

namespace {

crix::SpellOptions optionsOf(const Part2SpellSettings& s)
{
    crix::SpellOptions o;
    o.alwaysSuggest = s.alwaysSuggest;
    o.checkAsYouType = s.checkSpellingAsYouType;
    o.suggestFromMainOnly = s.suggestFromMainDictionaryOnly;
    o.ignoreUpperCase = s.ignoreUpperCase;
    o.ignoreWordsWithNumbers = s.ignoreAlphaNumeric;
    o.ignoreAddresses = s.ignoreInternetAddresses;
    return o;
}

} // namespace

void TfrmPart2::setupSpelling()
{
    // A missing dictionary is told (once) when a note is first checked or
    // underlined, naming the file in the program's own folder.
    m_spellChecker = crix::SpellChecker::forProgram(FProgramLocation, FSpell.mainDictionary, optionsOf(FSpell));
    // Checking as you type underlines the notes of the first record page
    // shown: the dictionary (a tenth of a second and more) is read meanwhile.
    if (FSpell.checkSpellingAsYouType)
        m_spellChecker->readInBackground();
}

void TfrmPart2::connectSpelling(Part2Panel& p)
{
    if (!p.panel || !m_spellChecker)
        return;
    for (FormatBar* bar : p.panel->findChildren<FormatBar*>()) {
        bar->setSpellChecker(m_spellChecker.get());
        connect(bar, &FormatBar::spellingChecked, this, crix::guard(this, &TfrmPart2::followSpellOptions));
    }
}

void TfrmPart2::followSpellOptions()
{
    // The options dialog of a check wrote the settings on OK and gave the
    // checker its new options; the window's copy follows.
    if (!m_spellChecker)
        return;
    const crix::SpellOptions& o = m_spellChecker->options();
    FSpell.alwaysSuggest = o.alwaysSuggest;
    FSpell.checkSpellingAsYouType = o.checkAsYouType;
    FSpell.suggestFromMainDictionaryOnly = o.suggestFromMainOnly;
    FSpell.ignoreUpperCase = o.ignoreUpperCase;
    FSpell.ignoreAlphaNumeric = o.ignoreWordsWithNumbers;
    FSpell.ignoreInternetAddresses = o.ignoreAddresses;
}

void TfrmPart2::shutDownSpellingAndKeyboard()
{
    m_keyboard.reset();
    m_keyHost.reset();
    // The bars' underliners hold the checker: they go first.
    for (FormatBar* bar : findChildren<FormatBar*>())
        bar->setSpellChecker(nullptr);
    m_spellChecker.reset();
}
