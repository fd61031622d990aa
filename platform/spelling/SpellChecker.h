#pragma once
// The spelling engine: one main dictionary (Hunspell), the shipped custom
// dictionary and the user's own word list (plain word lists, one word a line),
// the words ignored for this session, and the six options.
//
// A dictionary that is missing, damaged or in an encoding this machine cannot
// convert is not used: the checker then finds no misspelt words at all (never
// every word), hasDictionary() is false and problem() says what is wrong, in
// words for the user, naming the file and where to get a dictionary.
//
// The main dictionary is read when it is first needed, so a window can make
// its checker at once and pay for reading only when a note is checked; or,
// where a note will soon be checked, on another thread from the moment the
// window asks (readInBackground), so that the first check finds it read.

#include "spelling/SpellOptions.h"
#include "spelling/WordScanner.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <future>
#include <memory>

namespace crix {

class SpellChecker {
public:
    SpellChecker();
    ~SpellChecker();
    SpellChecker(const SpellChecker&) = delete;
    SpellChecker& operator=(const SpellChecker&) = delete;

    // A checker as the settings say: the Dictionary setting's language from
    // the program's dictionaries folder or the system's, the custom
    // dictionary of the program folder, the user's word list and the six
    // options.
    static std::unique_ptr<SpellChecker> fromSettings();
    // The same from given values: the main dictionary of the language (the
    // program's dictionaries folder first, then the system's), the program's
    // custom dictionary, the user's word list and the options.
    static std::unique_ptr<SpellChecker> forProgram(const QString& programLocation, const QString& language,
                                                    const SpellOptions& options);

    // The main dictionary by the path of its .dic file (the .aff beside it).
    // It is read when first needed; problem() tells whether that worked.
    void openDictionary(const QString& dicPath);
    // The main dictionary was looked for and not found: problem() names the
    // file that was looked for.
    void setMissingDictionary(const QString& expectedPath);
    // The shipped custom dictionary (read only). A missing file is no error:
    // the check goes on without it. False when it exists but cannot be read.
    bool openCustomDictionary(const QString& path);
    // The user's own word list: read now when it exists; Add appends to it.
    void setUserWordList(const QString& path);
    QString userWordList() const { return m_userPath; }

    const SpellOptions& options() const { return m_options; }
    void setOptions(const SpellOptions& options)
    {
        m_options = options;
        ++m_revision;
    }
    // Grows whenever a verdict may have changed: the options, the word lists,
    // the ignored words or the dictionary (so a check kept from before is
    // known to be stale).
    quint64 revision() const { return m_revision; }

    // Reads the main dictionary now if it has not been read (or waits for
    // the reading started by readInBackground). True when it can be used.
    bool hasDictionary();
    // Starts reading the main dictionary on another thread, unless it is
    // read or being read; hasDictionary() takes the result.
    void readInBackground();
    // True while that reading is under way (hasDictionary() would wait).
    bool isReading() const;
    // "" while the dictionary can be used; otherwise what is wrong, for the
    // user.
    QString problem();
    QString dictionaryPath() const { return m_dicPath; }
    // True once the problem has been told (for the checks that tell it once).
    bool problemTold() const { return m_problemTold; }
    void setProblemTold() { m_problemTold = true; }

    // True for a word the dictionaries know, or that was added or ignored.
    // Without a usable dictionary every word counts as correct.
    bool isCorrect(const QString& word);
    // The words of the text that are checked and not correct.
    QList<WordSpan> misspelledWords(QStringView text);
    // Suggestions for a misspelt word: the main dictionary's, then those of
    // the custom and user lists unless the options say main only.
    QStringList suggestions(const QString& word);

    // The word counts as correct for the rest of this session.
    void ignoreAll(const QString& word);
    // Adds the word to the user's list (and so to every later session). When
    // the list cannot be written the word is still accepted this session and
    // error says why; false then.
    bool addWord(const QString& word, QString* error = nullptr);

private:
    class Main;
    struct Read;
    static std::unique_ptr<Read> readMain(const QString& dicPath);
    void take(std::unique_ptr<Read> read);
    bool inWordLists(const QString& word) const;
    void addToLists(const QString& word);
    QStringList listSuggestions(const QString& word) const;

    std::unique_ptr<Main> m_main;
    QString m_dicPath;
    QString m_missingPath;
    bool m_loaded = false;
    QString m_problem;
    bool m_problemTold = false;
    SpellOptions m_options;
    QString m_userPath;
    QSet<QString> m_words;          // custom and user words as written
    QSet<QString> m_lowerWords;     // entries written in lower case
    QSet<QString> m_foldedWords;    // every entry in lower case
    QStringList m_listOrder;        // the list words, for suggestions
    QSet<QString> m_ignored;
    QHash<QString, bool> m_cache;   // main dictionary verdicts
    quint64 m_revision = 0;
    // Declared last, so that it is waited for first when the checker goes.
    std::future<std::unique_ptr<Read>> m_reading;
};

} // namespace crix
