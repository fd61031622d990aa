// The spelling engine: the option filters, dictionaries in several encodings
// (tiny ones written here and the system's real ones), a dictionary that is
// missing or damaged, the custom and user word lists, the Dictionary setting,
// and a check run with a scripted prompt.
#include "TestSupport.h"
#include "core/Libraries.h"
#include "settings/Settings.h"
#include "spelling/Dictionaries.h"
#include "spelling/ParagraphCheck.h"
#include "spelling/SpellCheckRun.h"
#include "spelling/SpellChecker.h"
#include "spelling/WordScanner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <iconv.h>

using namespace crix;

namespace {

// Writes the bytes to the path, making any missing parent folders first. A failed open fails the
// current test through QVERIFY, which returns from this helper only, so the caller carries on.
void writeFile(const QString& path, const QByteArray& bytes)
{
    // Callers name folders that do not exist yet, such as prog/dictionaries in programFolderFirst,
    // so the path must be made before the open.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Converts UTF-8 text to the named encoding with iconv, so a .dic can be written in the bytes
// Hunspell expects. For example, "café\n" is six bytes going in and five coming out for ISO8859-1.
QByteArray encoded(const QString& text, const char* encoding)
{
    // Hunspell's name of a Windows code page is not the C library's.
    const QByteArray name = QByteArray(encoding).replace("microsoft-", "");
    // Only iconv gets the stripped name. tinyDictionary still writes the full name, such as
    // microsoft-cp1251, into the SET line, while iconv is opened with cp1251.
    iconv_t cd = iconv_open(name.constData(), "UTF-8");
    QByteArray in = text.toUtf8();
    // Four bytes per input byte plus four leaves room to spare, because UTF-8 and the 8-bit
    // targets used here need no more bytes than the UTF-8 input has.
    QByteArray out(in.size() * 4 + 4, '\0');
    char* src = in.data();
    size_t srcLeft = size_t(in.size());
    char* dst = out.data();
    size_t dstLeft = size_t(out.size());
    // One call converts the whole input. It moves src and dst forward and counts srcLeft and
    // dstLeft down as it goes.
    iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    iconv_close(cd);
    // dstLeft is the unused tail of the buffer, so cutting it off keeps only what was written. In
    // the café example, a 28-byte buffer with 23 bytes left becomes five bytes.
    out.truncate(out.size() - qsizetype(dstLeft));
    return out;
}

// A tiny Hunspell dictionary in the given encoding; returns the .dic path.
QString tinyDictionary(const QString& folder, const char* encoding, const QStringList& words)
{
    // The encoding is part of the file name, such as tiny_KOI8-R, so each encoding row gets its
    // own pair of files. Every call with UTF-8 rewrites the same tiny_UTF-8 files.
    const QString base = folder + QStringLiteral("/tiny_") + QString::fromLatin1(encoding);
    // The .aff is plain ASCII and is written unconverted. Its SET line tells Hunspell how to read
    // the .dic, and its TRY line gives the letters Hunspell tries when it builds suggestions.
    writeFile(base + QStringLiteral(".aff"), QByteArray("SET ") + encoding + "\nTRY esiarntolcdugmphbyfvkwzESIARNTOLCDUGMPHBYFVKWZ\n");
    // A Hunspell .dic begins with the number of words, then one word per line, so kWords gives
    // "9\nthe\nserver\n…upper\n".
    QString dic = QString::number(words.size()) + QLatin1Char('\n') + words.join(QLatin1Char('\n')) + QLatin1Char('\n');
    // Only the word list is converted, so the words reach the file in the encoding its SET line
    // names.
    writeFile(base + QStringLiteral(".dic"), encoded(dic, encoding));
    return base + QStringLiteral(".dic");
}

// The tests build their sentences from these words, so only the token or typo under test can be
// marked.
const QStringList kWords = {QStringLiteral("the"), QStringLiteral("server"), QStringLiteral("room"),
                            QStringLiteral("backup"), QStringLiteral("tape"), QStringLiteral("is"),
                            QStringLiteral("in"), QStringLiteral("word"), QStringLiteral("upper")};

// Turns spans back into the words they cover, in span order, so a failing comparison prints words
// rather than offsets.
QStringList wordsOf(QStringView text, const QList<WordSpan>& spans)
{
    QStringList out;
    for (const WordSpan& s : spans)
        out << text.mid(s.start, s.length).toString();
    return out;
}

// Switches the three token filters together; every other field keeps its SpellOptions default.
SpellOptions allIgnoring(bool on)
{
    SpellOptions o;
    o.ignoreUpperCase = on;
    o.ignoreWordsWithNumbers = on;
    o.ignoreAddresses = on;
    return o;
}

// Answers from a list and records what it was asked.
struct ScriptedPrompt : SpellPrompt {
    // Decisions are handed out front first, one per question. Once the list is empty, every
    // question is answered with Cancel, so a run that asks more than was scripted ends instead of
    // going on.
    QList<SpellDecision> script;
    // Each word the run asks about, in order and with repeats, since a word is asked again after
    // Suggest.
    QStringList asked;
    // Kept in step with asked: entry i holds the suggestions shown with question i.
    QList<QStringList> suggestionsSeen;
    // When unset, the options dialog counts as declined and editOptions returns false. When set,
    // it changes the options in place and editOptions returns true.
    std::function<void(SpellOptions&)> onOptions;
    // Messages the run shows, such as a word list that cannot be written.
    QStringList told;
    SpellDecision ask(const SpellIssue& issue) override
    {
        asked << issue.word;
        suggestionsSeen << issue.suggestions;
        return script.isEmpty() ? SpellDecision{SpellAction::Cancel, {}} : script.takeFirst();
    }
    bool editOptions(SpellOptions& o) override
    {
        if (!onOptions)
            return false;
        onOptions(o);
        return true;
    }
    void tell(const QString& text) override { told << text; }
};

// Shorthands for decisions: change carries the replacement text, act gives an action with none.
SpellDecision change(const QString& to) { return {SpellAction::Change, to}; }
SpellDecision act(SpellAction a) { return {a, {}}; }

} // namespace

class TestSpellChecker : public QObject {
    Q_OBJECT
private:
    // One temporary folder serves all slots. Files written by one test stay until the test object
    // is destroyed, when QTemporaryDir removes the folder.
    QTemporaryDir m_dir;

    // Each call writes the UTF-8 tiny dictionary afresh and opens it before the options are set,
    // so every test gets its own checker over the same nine words.
    std::unique_ptr<SpellChecker> tinyChecker(const SpellOptions& o = SpellOptions())
    {
        auto c = std::make_unique<SpellChecker>();
        c->openDictionary(tinyDictionary(m_dir.path(), "UTF-8", kWords));
        c->setOptions(o);
        return c;
    }

private slots:
    // Runs before any other slot; every test that writes dictionaries into m_dir depends on it.
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    // Each filter leaves its kind of token out when on and lets it be
    // checked (and found misspelt) when off.
    void optionFilters_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("flaggedWhenOff");
        QTest::newRow("upper case") << QStringLiteral("DRP") << QStringLiteral("DRP");
        QTest::newRow("digits") << QStringLiteral("w0rd") << QStringLiteral("w0rd");
        QTest::newRow("web address") << QStringLiteral("www.example.com") << QStringLiteral("www example com");
        QTest::newRow("url") << QStringLiteral("(https://example.org/dr-plan).") << QStringLiteral("https example org dr plan");
        QTest::newRow("e-mail") << QStringLiteral("a@b.c") << QStringLiteral("a b c");
        QTest::newRow("unix path") << QStringLiteral("/usr/bin") << QStringLiteral("usr bin");
        QTest::newRow("windows path") << QStringLiteral("C:\\Temp") << QStringLiteral("C Temp");
    }
    void optionFilters()
    {
        QFETCH(QString, token);
        QFETCH(QString, flaggedWhenOff);
        // The token sits among known words. The checker with the filters on must therefore mark
        // nothing, and the one with the filters off only the token's pieces.
        const QString text = QStringLiteral("the server ") + token + QStringLiteral(" is in the room");
        auto on = tinyChecker(allIgnoring(true));
        QCOMPARE(wordsOf(text, on->misspelledWords(text)), QStringList());
        auto off = tinyChecker(allIgnoring(false));
        QCOMPARE(wordsOf(text, off->misspelledWords(text)).join(QLatin1Char(' ')), flaggedWhenOff);
    }

    void wordsAndNumbers()
    {
        // With the filters off, the numbers 0800 and 555 are not words but "2b" is. Straight and
        // curly apostrophes and the hyphen keep don’t-list and l'eau whole, and the trailing
        // comma, semicolon and full stop are dropped.
        const QString text = QStringLiteral("Call 0800 555 about the don\u2019t-list, item 2b; l'eau.");
        QCOMPARE(wordsOf(text, checkableWords(text, allIgnoring(false))),
                 QStringList({QStringLiteral("Call"), QStringLiteral("about"), QStringLiteral("the"),
                              QStringLiteral("don\u2019t-list"), QStringLiteral("item"), QStringLiteral("2b"),
                              QStringLiteral("l'eau")}));
        // Capitalised at a sentence start, in capitals with the filter off.
        auto c = tinyChecker(allIgnoring(false));
        // The dictionary lists only lower-case "server", yet its capitalised and all-capital forms
        // pass; "sever" is not among kWords.
        QVERIFY(c->isCorrect(QStringLiteral("Server")));
        QVERIFY(c->isCorrect(QStringLiteral("SERVER")));
        QVERIFY(!c->isCorrect(QStringLiteral("sever")));
        // A compound is as good as its parts: only the unknown part is marked.
        const QString compound = QStringLiteral("tape-rooom");
        // "tape" is known and "rooom" is not, so the single span starts after the hyphen and
        // covers "rooom" alone.
        QCOMPARE(wordsOf(compound, c->misspelledWords(compound)), QStringList{QStringLiteral("rooom")});
    }

    // Dictionaries in 8-bit encodings: words go in and suggestions come back
    // in the dictionary's own encoding.
    void encodings_data()
    {
        // Each row puts its word into a tiny dictionary in its own encoding, and the typo is a
        // near miss that is not in it. The microsoft-cp1251 row also goes through the name
        // stripping in encoded.
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("typo");
        QTest::newRow("UTF-8") << QByteArray("UTF-8") << QStringLiteral("\u0159\u00EDzen\u00ED") << QStringLiteral("\u0159\u00EDzeni");
        QTest::newRow("ISO8859-1") << QByteArray("ISO8859-1") << QStringLiteral("caf\u00E9") << QStringLiteral("cafe");
        QTest::newRow("ISO8859-15") << QByteArray("ISO8859-15") << QStringLiteral("\u0153uvre") << QStringLiteral("oeuvre");
        QTest::newRow("KOI8-R") << QByteArray("KOI8-R") << QStringLiteral("\u0441\u0435\u0440\u0432\u0435\u0440")
                                << QStringLiteral("\u0441\u0435\u0440\u0432\u0435\u0440\u0440");
        QTest::newRow("microsoft-cp1251") << QByteArray("microsoft-cp1251") << QStringLiteral("\u0434\u0438\u0441\u043A")
                                          << QStringLiteral("\u0434\u0438\u0441\u043A\u043A");
    }
    void encodings()
    {
        QFETCH(QByteArray, encoding);
        QFETCH(QString, word);
        QFETCH(QString, typo);
        SpellChecker c;
        // The dictionary holds the row's word and "tape", converted by encoded into the row's
        // encoding.
        c.openDictionary(tinyDictionary(m_dir.path(), encoding.constData(), {word, QStringLiteral("tape")}));
        QVERIFY2(c.hasDictionary(), qPrintable(c.problem()));
        QVERIFY(c.isCorrect(word));
        QVERIFY(!c.isCorrect(typo));
        // Finding the word among the suggestions shows that it came back out of the dictionary's
        // encoding intact.
        QVERIFY(c.suggestions(typo).contains(word));
        // A letter the encoding cannot hold is simply not in the dictionary.
        QVERIFY(!c.isCorrect(QStringLiteral("\u4E2D\u6587")));
    }

    // The system's dictionaries of the five languages, one word with a
    // letter beyond ASCII each.
    void realDictionaries_data()
    {
        // The index that dictionaries::language maps to a language: 0 to 4 here, as the row tags
        // name them.
        QTest::addColumn<int>("dictionary");
        QTest::addColumn<QString>("good");
        QTest::addColumn<QString>("bad");
        QTest::addColumn<QString>("suggested");
        // The US list has no accented words: the accented form is marked and
        // the plain one suggested, and a curly apostrophe is understood.
        QTest::newRow("0 US") << 0 << QStringLiteral("don\u2019t") << QStringLiteral("caf\u00E9") << QStringLiteral("cafe");
        QTest::newRow("1 UK") << 1 << QStringLiteral("caf\u00E9") << QStringLiteral("colur") << QStringLiteral("colour");
        QTest::newRow("2 Spanish") << 2 << QStringLiteral("a\u00F1o") << QStringLiteral("a\u00F1oo") << QStringLiteral("a\u00F1o");
        QTest::newRow("3 French") << 3 << QStringLiteral("\u00E9l\u00E8ve") << QStringLiteral("\u00E9l\u00E8vee")
                                  << QStringLiteral("\u00E9l\u00E8ve");
        QTest::newRow("4 German") << 4 << QStringLiteral("Stra\u00DFe") << QStringLiteral("Strase") << QStringLiteral("Stra\u00DFe");
    }
    void realDictionaries()
    {
        QFETCH(int, dictionary);
        QFETCH(QString, good);
        QFETCH(QString, bad);
        QFETCH(QString, suggested);
        // The .dic is looked up by language name in the folders that dictionaries::folders gives
        // for an empty program folder.
        const QString dic = dictionaries::find(dictionaries::language(dictionary), dictionaries::folders(QString()));
        // A missing system dictionary fails the row rather than skipping it.
        QVERIFY2(!dic.isEmpty(), "the system dictionary is installed");
        // Read when first needed, or on another thread from the start.
        for (const bool background : {false, true}) {
            SpellChecker c;
            c.openDictionary(dic);
            if (background)
                c.readInBackground();
            QVERIFY2(c.hasDictionary(), qPrintable(c.problem()));
            QVERIFY(c.isCorrect(good));
            QVERIFY(!c.isCorrect(bad));
            // On failure, the message lists the suggestions that came back.
            QVERIFY2(c.suggestions(bad).contains(suggested), qPrintable(c.suggestions(bad).join(QLatin1Char(','))));
        }
        // Another dictionary asked for while one is being read replaces it.
        SpellChecker c;
        c.openDictionary(dic);
        c.readInBackground();
        // A missing file is opened while the first dictionary is still being read. The later
        // request must win, so there is no dictionary and the problem names none.dic.
        c.openDictionary(m_dir.path() + QStringLiteral("/none.dic"));
        QVERIFY(!c.hasDictionary());
        QVERIFY2(c.problem().contains(QStringLiteral("none.dic")), qPrintable(c.problem()));
    }

    // The Dictionary setting: 0..4 pick a language, any other value UK and
    // stays stored; a value that cannot be read becomes 1.
    void dictionarySetting_data()
    {
        // A stored value of "-" means the key is not written at all.
        QTest::addColumn<QString>("stored"); // "-" = missing
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("storedAfter");
        QTest::newRow("US") << QStringLiteral("0") << QStringLiteral("en_US") << QStringLiteral("0");
        QTest::newRow("German") << QStringLiteral("4") << QStringLiteral("de_DE") << QStringLiteral("4");
        // 9 and -1 are out of range: the UK dictionary is used, but the stored value stays as it
        // was. A value that is not a number, such as "French", or no value at all, is stored back
        // as 1.
        QTest::newRow("9 means UK") << QStringLiteral("9") << QStringLiteral("en_GB") << QStringLiteral("9");
        QTest::newRow("-1 means UK") << QStringLiteral("-1") << QStringLiteral("en_GB") << QStringLiteral("-1");
        QTest::newRow("unreadable") << QStringLiteral("French") << QStringLiteral("en_GB") << QStringLiteral("1");
        QTest::newRow("missing") << QStringLiteral("-") << QStringLiteral("en_GB") << QStringLiteral("1");
    }
    void dictionarySetting()
    {
        QFETCH(QString, stored);
        QFETCH(QString, language);
        QFETCH(QString, storedAfter);
        test::IsolatedSettings settings;
        if (stored != QLatin1String("-"))
            settings.set({{QStringLiteral("Dictionary"), stored}});
        // readSetting gives the index and language turns it into the dictionary name, so 4 becomes
        // de_DE.
        QCOMPARE(dictionaries::language(dictionaries::readSetting()), language);
        Settings::resetForTesting();
        // Reads the raw stored string to show what readSetting left in the settings.
        QCOMPARE(Settings().readString(QStringLiteral("Dictionary")), storedAfter);
        // The checker the settings make uses that language.
        Settings::resetForTesting();
        auto c = SpellChecker::fromSettings();
        // completeBaseName strips the folder and extension, so a path ending in en_GB.dic gives
        // en_GB.
        QCOMPARE(QFileInfo(c->dictionaryPath()).completeBaseName(), language);
    }

    // The program's own dictionaries folder comes before the system's.
    void programFolderFirst()
    {
        // The tiny files are renamed to en_GB below, because lookup goes by language name.
        const QString program = m_dir.path() + QStringLiteral("/prog/");
        const QString own = tinyDictionary(program + QStringLiteral("dictionaries"), "UTF-8", kWords);
        QFile::rename(own, program + QStringLiteral("dictionaries/en_GB.dic"));
        // own is const, so the .aff path is made by replacing the extension in a copy.
        QFile::rename(QString(own).replace(QStringLiteral(".dic"), QStringLiteral(".aff")),
                      program + QStringLiteral("dictionaries/en_GB.aff"));
        // An en_GB dictionary in the program's folder is found ahead of any in the system's
        // folders.
        QCOMPARE(dictionaries::find(QStringLiteral("en_GB"), dictionaries::folders(program)),
                 QDir(program).filePath(QStringLiteral("dictionaries/en_GB.dic")));
        // The program's folder has no fr_FR, so the lookup falls through to /usr/share/hunspell,
        // which must hold one.
        QCOMPARE(dictionaries::find(QStringLiteral("fr_FR"), dictionaries::folders(program)),
                 QStringLiteral("/usr/share/hunspell/fr_FR.dic"));
    }

    // A dictionary that cannot be used is never used: no word is marked, the
    // problem names the file and where to get one, and a check run reports
    // that it checked nothing.
    void unusableDictionary_data()
    {
        QTest::addColumn<QByteArray>("aff");
        QTest::addColumn<QByteArray>("dic"); // "-" = no file
        QTest::addColumn<QString>("says");
        QTest::newRow("missing") << QByteArray("SET UTF-8\n") << QByteArray("-") << QStringLiteral("could not be found");
        // The explicit length keeps the NUL and the bytes after it, which a plain C string would
        // cut off at the NUL.
        QTest::newRow("binary") << QByteArray("SET UTF-8\n") << QByteArray("2\nab\0\x01\xff\n", 9) << QStringLiteral("not a text file");
        QTest::newRow("no count") << QByteArray("SET UTF-8\n") << QByteArray("server\nroom\n") << QStringLiteral("number of words");
        // The lone byte 0xE9 followed by a newline is not valid UTF-8, although the SET line names
        // UTF-8.
        QTest::newRow("not the named encoding") << QByteArray("SET UTF-8\n") << QByteArray("1\ncaf\xe9\n")
                                                << QStringLiteral("not written in UTF-8");
        QTest::newRow("unknown encoding") << QByteArray("SET X-NOPE-7\n") << QByteArray("1\nroom\n") << QStringLiteral("X-NOPE-7");
        // FORBIDDENWORD makes F the flag for forbidden words, and both words carry it, so the
        // dictionary rejects every word it lists.
        QTest::newRow("words it cannot read") << QByteArray("SET UTF-8\nFORBIDDENWORD F\n") << QByteArray("2\nroom/F\nserver/F\n")
                                              << QStringLiteral("does not know its own words");
    }
    void unusableDictionary()
    {
        QFETCH(QByteArray, aff);
        QFETCH(QByteArray, dic);
        QFETCH(QString, says);
        test::IsolatedSettings settings;
        // Row tags become file names with underscores, such as bad_no_count, so rows do not share
        // files and the problem can be checked for that name.
        const QString base = m_dir.path() + QStringLiteral("/bad_") + QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
        writeFile(base + QStringLiteral(".aff"), aff);
        // The missing row writes no .dic, leaving only the .aff.
        if (dic != "-")
            writeFile(base + QStringLiteral(".dic"), dic);
        // c reads when it is first asked, while early starts reading at once on another thread;
        // both must report the same problem.
        SpellChecker c;
        c.openDictionary(base + QStringLiteral(".dic"));
        SpellChecker early;
        early.openDictionary(base + QStringLiteral(".dic"));
        early.readInBackground();
        QVERIFY(!c.hasDictionary());
        const QString problem = c.problem();
        // Read on another thread, the same problem is told.
        QVERIFY(!early.hasDictionary());
        QCOMPARE(early.problem(), problem);
        QVERIFY2(problem.contains(says), qPrintable(problem));
        QVERIFY(problem.contains(QFileInfo(base).fileName()));
        // The problem names the DictionaryDownloadPage setting and its current value, so the user
        // can find where to get a dictionary.
        QVERIFY(problem.contains(QStringLiteral("DictionaryDownloadPage")));
        QVERIFY(problem.contains(Settings().value(setting::DictionaryDownloadPage)));
        // With no usable dictionary, no word is marked, not even plain misspellings.
        QVERIFY(c.misspelledWords(QStringLiteral("teh sevrer")).isEmpty());
        QTextDocument doc(QStringLiteral("teh sevrer"));
        ScriptedPrompt prompt;
        // The run ends at once with NoDictionary and never asks the prompt about a word.
        QCOMPARE(runSpellCheck(&doc, c, prompt).outcome, SpellOutcome::NoDictionary);
        QVERIFY(prompt.asked.isEmpty());
    }

    // Without its Hunspell library the checker marks nothing and says what
    // is missing, instead of advice on dictionaries; once the library is
    // there again, the next dictionary read works.
    void missingSpellingLibrary()
    {
        test::IsolatedSettings settings;
        const QString dic = tinyDictionary(m_dir.path(), "UTF-8", kWords);
        // The folder is never created, so loading the Hunspell library from it fails.
        setLibraryFolderForTesting(m_dir.path() + QStringLiteral("/no-libraries"));
        SpellChecker c;
        c.openDictionary(dic);
        // The answer is taken while the library folder still points nowhere, since the dictionary
        // is read when the checker is first asked.
        const bool loaded = c.hasDictionary();
        // Restored before any QVERIFY, which would return early and leave the empty folder in
        // force for later tests.
        setLibraryFolderForTesting({});
        QVERIFY(!loaded);
        // The first sentence ends with a carriage return before the advice that follows it.
        QVERIFY2(c.problem().startsWith(QStringLiteral("CRIX could not load the spelling checker.\r")),
                 qPrintable(c.problem()));
        QVERIFY(c.problem().contains(QStringLiteral("install CRIX again")));
        // Advice on downloading dictionaries is left out, as the dictionary is not what is
        // missing.
        QVERIFY(!c.problem().contains(QStringLiteral("DictionaryDownloadPage")));
        QVERIFY(c.misspelledWords(QStringLiteral("teh sevrer")).isEmpty());
        // A new checker made after the folder is restored reads the same dictionary, so the failed
        // load is not remembered.
        SpellChecker again;
        again.openDictionary(dic);
        QVERIFY2(again.hasDictionary(), qPrintable(again.problem()));
        QVERIFY(!again.isCorrect(QStringLiteral("sevrer")));
    }

    void missingDictionaryFromSettings()
    {
        test::IsolatedSettings settings;
        // The system folders point at a folder that does not exist and there is no Dictionary
        // setting, so fromSettings looks for en_GB and finds nothing. The folders are restored at
        // once, before any check can return early.
        dictionaries::setSystemFoldersForTesting({m_dir.path() + QStringLiteral("/nothing-here")});
        auto c = SpellChecker::fromSettings();
        dictionaries::setSystemFoldersForTesting({});
        QVERIFY(!c->hasDictionary());
        // The problem names the missing file and also the text hunspell-en-gb.
        QVERIFY2(c->problem().contains(QStringLiteral("en_GB.dic")), qPrintable(c->problem()));
        QVERIFY(c->problem().contains(QStringLiteral("hunspell-en-gb")));
    }

    // The shipped custom dictionary is read and its words are not suggested
    // when the options say main dictionary only; the user's additions
    // persist in their own list.
    void wordLists()
    {
        // Uses the default settings, the installed en_GB dictionary and the shipped custom list,
        // so all of them must be present.
        test::IsolatedSettings settings;
        auto c = SpellChecker::fromSettings();
        QVERIFY(c->hasDictionary());
        // Words from the custom list, including mixed case and a hyphen; the word itself is the
        // failure message.
        for (const char* w : {"failback", "Failback", "RTO", "CRIX", "Wi-Fi", "colocation"})
            QVERIFY2(c->isCorrect(QString::fromLatin1(w)), w);
        // Unlike a lower-case entry such as server, whose capitalised form passes, this entry
        // accepts no other case than its own.
        QVERIFY(!c->isCorrect(QStringLiteral("Rto"))); // listed in capitals only
        // The options are copied out, changed and set back on the same checker. Suggestions from
        // the custom list come only while suggestFromMainOnly is false.
        SpellOptions o = c->options();
        o.suggestFromMainOnly = false;
        c->setOptions(o);
        QVERIFY(c->suggestions(QStringLiteral("failbak")).contains(QStringLiteral("failback")));
        o.suggestFromMainOnly = true;
        c->setOptions(o);
        QVERIFY(!c->suggestions(QStringLiteral("failbak")).contains(QStringLiteral("failback")));

        QVERIFY(!c->isCorrect(QStringLiteral("Zorbex")));
        QString error;
        // addWord fills error on failure; on success the word passes at once.
        QVERIFY(c->addWord(QStringLiteral("Zorbex"), &error));
        QVERIFY(c->isCorrect(QStringLiteral("Zorbex")));
        // The user's list lives under the generic data location.
        QVERIFY(c->userWordList().startsWith(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)));
        // A new checker made from the settings reads the user's list back and accepts the
        // all-capital form as well.
        auto next = SpellChecker::fromSettings();
        QVERIFY(next->isCorrect(QStringLiteral("Zorbex")));
        QVERIFY(next->isCorrect(QStringLiteral("ZORBEX")));
        // Removes the list so a later run starts without Zorbex.
        QFile::remove(c->userWordList());
    }

    void userListNotWritable()
    {
        SpellChecker c;
        c.openDictionary(tinyDictionary(m_dir.path(), "UTF-8", kWords));
        const QString folder = m_dir.path() + QStringLiteral("/a-folder.dic");
        // A folder with the list's name stands where the file should be, so writing the list
        // fails.
        QDir().mkpath(folder);
        c.setUserWordList(folder); // a folder where the file should be
        QString error;
        QVERIFY(!c.addWord(QStringLiteral("zorbex"), &error));
        // The error names both the word and the list's file.
        QVERIFY2(error.contains(QStringLiteral("zorbex")) && error.contains(QStringLiteral("a-folder.dic")), qPrintable(error));
        // The word is still accepted by this checker even though it could not be saved.
        QVERIFY(c.isCorrect(QStringLiteral("zorbex")));
    }

    // A run over a document with a scripted prompt: corrections keep the
    // format, Change All and Ignore All cover the later words, the hook runs
    // once before the first correction.
    void checkRun()
    {
        // The words outside kWords here are sevrer, tpae and rom, then on the second line tpae,
        // rom, xyzzy, qqq and xyzzy again.
        auto c = tinyChecker(allIgnoring(false));
        QTextDocument doc;
        QTextCursor cur(&doc);
        cur.insertText(QStringLiteral("the sevrer "));
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        cur.insertText(QStringLiteral("tpae"), bold);
        // The empty format stops the bold of "tpae" from running on into the rest of the text.
        cur.insertText(QStringLiteral(" is in the rom\nthe tpae rom xyzzy qqq xyzzy"), QTextCharFormat());
        ScriptedPrompt prompt;
        // Traced through the run: sevrer is changed to server. tpae gets Change All, so the second
        // tpae changes without a question. Each rom needs its own Ignore, Ignore All on xyzzy
        // skips its second use, and qqq is ignored. That makes six questions and three changes.
        prompt.script = {change(QStringLiteral("server")), {SpellAction::ChangeAll, QStringLiteral("tape")},
                         act(SpellAction::Ignore), act(SpellAction::Ignore), act(SpellAction::IgnoreAll),
                         act(SpellAction::Ignore)};
        int hooks = 0;
        // The hook runs once, before the first correction; returning true lets the run go on.
        const SpellRunResult r = runSpellCheck(&doc, *c, prompt, [&] {
            ++hooks;
            return true;
        });
        QCOMPARE(r.outcome, SpellOutcome::Completed);
        QCOMPARE(hooks, 1);
        QCOMPARE(r.changes, 3);
        QCOMPARE(prompt.asked, QStringList({QStringLiteral("sevrer"), QStringLiteral("tpae"), QStringLiteral("rom"),
                                            QStringLiteral("rom"), QStringLiteral("xyzzy"), QStringLiteral("qqq")}));
        QCOMPARE(doc.toPlainText(), QStringLiteral("the server tape is in the rom\nthe tape rom xyzzy qqq xyzzy"));
        // "sevrer" and "server" are the same length, so "tape" still begins at index 11, after
        // "the server ".
        QCOMPARE(doc.begin().text().mid(11, 4), QStringLiteral("tape"));
        // The corrected word keeps its bold.
        QTextCursor probe(&doc);
        // charFormat gives the format of the character before the cursor, here index 12, which is
        // inside "tape".
        probe.setPosition(13);
        QCOMPARE(probe.charFormat().fontWeight(), int(QFont::Bold));
        // The first question, about sevrer, came with server among its suggestions.
        QVERIFY(prompt.suggestionsSeen.first().contains(QStringLiteral("server")));
    }

    void runStopsWhenTheHookRefusesOrTheUserCancels()
    {
        auto c = tinyChecker();
        QTextDocument doc(QStringLiteral("the sevrer rom"));
        ScriptedPrompt prompt;
        prompt.script = {change(QStringLiteral("server"))};
        // A hook that returns false stops the run at the first correction, so Refused is reported
        // and the text is unchanged.
        QCOMPARE(runSpellCheck(&doc, *c, prompt, [] { return false; }).outcome, SpellOutcome::Refused);
        QCOMPARE(doc.toPlainText(), QStringLiteral("the sevrer rom"));

        // Ignore on sevrer, then Cancel at rom ends the run. asked is cleared first because the
        // earlier run already recorded sevrer.
        prompt.script = {act(SpellAction::Ignore), act(SpellAction::Cancel)};
        prompt.asked.clear();
        QCOMPARE(runSpellCheck(&doc, *c, prompt).outcome, SpellOutcome::Cancelled);
        QCOMPARE(prompt.asked.size(), 2);
    }

    // Options changed in the middle of a run apply to the word on show;
    // without always suggest, suggestions come only when asked for.
    void optionsAndSuggestInARun()
    {
        SpellOptions o = allIgnoring(false);
        // With alwaysSuggest off, a word is shown without suggestions until Suggest is picked.
        o.alwaysSuggest = false;
        auto c = tinyChecker(o);
        QTextDocument doc(QStringLiteral("SEVRER rom"));
        ScriptedPrompt prompt;
        prompt.onOptions = [](SpellOptions& opts) { opts.ignoreUpperCase = true; };
        // Traced through the run: SEVRER is asked, and Options turns on ignoreUpperCase, so SEVRER
        // is passed over. rom is asked without suggestions, Suggest asks rom again with them, and
        // room replaces it.
        prompt.script = {act(SpellAction::Options), act(SpellAction::Suggest), change(QStringLiteral("room"))};
        QCOMPARE(runSpellCheck(&doc, *c, prompt).outcome, SpellOutcome::Completed);
        QCOMPARE(prompt.asked, QStringList({QStringLiteral("SEVRER"), QStringLiteral("rom"), QStringLiteral("rom")}));
        // Entry 0 is SEVRER, entry 1 the first rom, and entry 2 the rom asked after Suggest.
        QVERIFY(prompt.suggestionsSeen[1].isEmpty());
        QVERIFY(prompt.suggestionsSeen[2].contains(QStringLiteral("room")));
        QCOMPARE(doc.toPlainText(), QStringLiteral("SEVRER room"));
    }

    // Checking again only where a paragraph changed finds what a whole check
    // finds: each edit (typed, deleted, pasted, a blank that joins or splits
    // words, a full stop after an abbreviation, an address made or unmade)
    // is compared with a check of the whole text, then a long run of edits
    // at random places.
    void paragraphCheckAfterEdits_data()
    {
        // Each row replaces removed characters at position at with inserted, in the base text
        // below.
        QTest::addColumn<int>("at");
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("inserted");
        const QString base = QStringLiteral("the sevrer room, etc. www.exmple.org tape-rooom the bakup is in the room");
        // Inserting at three characters past the start of sevrer gives "sevxrer".
        QTest::newRow("letter typed into a misspelt word") << int(base.indexOf(QLatin1String("sevrer")) + 3) << 0 << QStringLiteral("x");
        QTest::newRow("misspelling corrected") << int(base.indexOf(QLatin1String("sevrer")) + 3) << 2 << QStringLiteral("ve");
        // Removing the blank before "room," gives "sevrerroom,".
        QTest::newRow("blank joins two words") << int(base.indexOf(QLatin1String(" room,"))) << 1 << QString();
        QTest::newRow("blank splits a word") << int(base.indexOf(QLatin1String("bakup")) + 2) << 0 << QStringLiteral(" ");
        // Dropping the full stop leaves "etc", which the ignored "etc." does not cover.
        QTest::newRow("full stop after an abbreviation taken away") << int(base.indexOf(QLatin1String("etc.")) + 3) << 1 << QString();
        QTest::newRow("address unmade") << int(base.indexOf(QLatin1String("www."))) << 4 << QString();
        QTest::newRow("address made") << int(base.indexOf(QLatin1String("sevrer"))) << 0 << QStringLiteral("www.");
        QTest::newRow("compound split at its hyphen") << int(base.indexOf(QLatin1String("-rooom"))) << 1 << QStringLiteral(" ");
        QTest::newRow("at the start") << 0 << 0 << QStringLiteral("zz");
        // Appending at the end turns the last "room" into "rooms" and adds "bakup".
        QTest::newRow("at the end") << int(base.size()) << 0 << QStringLiteral("s bakup");
        QTest::newRow("paste of several words") << 4 << 0 << QStringLiteral("tapp roum ");
        // Everything is removed, leaving an empty paragraph; the next row puts in different text
        // altogether.
        QTest::newRow("all taken away") << 0 << int(base.size()) << QString();
        QTest::newRow("another paragraph") << 0 << int(base.size()) << QStringLiteral("in the rom");
    }
    void paragraphCheckAfterEdits()
    {
        QFETCH(int, at);
        QFETCH(int, removed);
        QFETCH(QString, inserted);
        auto c = tinyChecker(allIgnoring(true));
        // ignoreAll takes "etc." together with its full stop.
        c->ignoreAll(QStringLiteral("etc.")); // an abbreviation known with its full stop
        QString text = QStringLiteral("the sevrer room, etc. www.exmple.org tape-rooom the bakup is in the room");
        ParagraphCheck check;
        // The first call sets up check with the unedited text; the call after the edit is the one
        // that can reuse earlier results.
        QCOMPARE(check.misspelledWords(*c, text), c->misspelledWords(text));
        text.replace(at, removed, inserted);
        // Words are compared first so that a failure prints them; then the spans themselves must
        // match.
        QCOMPARE(wordsOf(text, check.misspelledWords(*c, text)), wordsOf(text, c->misspelledWords(text)));
        QCOMPARE(check.misspelledWords(*c, text), c->misspelledWords(text));
    }

    void paragraphCheckAfterManyEdits()
    {
        auto c = tinyChecker(allIgnoring(true));
        const QStringList pieces{QStringLiteral("the"), QStringLiteral("sevrer"), QStringLiteral("room."),
                                 QStringLiteral("a@b.c"), QStringLiteral("tape-rooom"), QStringLiteral(" "),
                                 QStringLiteral("x"), QStringLiteral("-"), QStringLiteral(" "), QStringLiteral("is")};
        QString text;
        // 7 and 10 share no factor, so i*7 % 10 runs through every piece: 0, 7, 4, 1, 8, 5, 2, 9,
        // 6, 3, and then again.
        for (int i = 0; i < 200; ++i)
            text += pieces[i * 7 % pieces.size()] + QLatin1Char(' ');
        ParagraphCheck check;
        // A fixed seed makes the same 500 edits on every run.
        quint32 seed = 7;
        auto next = [&seed](int below) {
            // The multiply and add wrap modulo 2^32 in quint32. Shifting out the low 8 bits and
            // taking the remainder gives a value under below, and max with 1 keeps the divisor
            // from being zero.
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 8) % quint32(std::max(1, below)));
        };
        for (int i = 0; i < 500; ++i) {
            // at runs from 0 to the text's length, so an edit can also append at the end.
            const int at = next(int(text.size()) + 1);
            // Up to three characters are removed, cut down to what is left after at, so the
            // replace stays inside the text.
            text.replace(at, std::min(next(4), int(text.size()) - at), pieces[next(int(pieces.size()))]);
            if (i == 250)
                c->ignoreAll(QStringLiteral("sevrer")); // a verdict changed: nothing stale is kept
            QCOMPARE(check.misspelledWords(*c, text), c->misspelledWords(text));
        }
    }

    void addInARunTellsWhenTheListCannotBeWritten()
    {
        auto c = tinyChecker();
        const QString folder = m_dir.path() + QStringLiteral("/folder2.dic");
        QDir().mkpath(folder);
        // The list's path is a folder, so the Add below cannot be saved.
        c->setUserWordList(folder);
        QTextDocument doc(QStringLiteral("zorbex and zorbex"));
        ScriptedPrompt prompt;
        // Add on zorbex fails to save and is told once. The second zorbex is not asked again, and
        // the next question is "and", which is not in kWords.
        prompt.script = {act(SpellAction::Add), act(SpellAction::Ignore)};
        runSpellCheck(&doc, *c, prompt);
        QCOMPARE(prompt.told.size(), 1);
        QCOMPARE(prompt.asked, QStringList({QStringLiteral("zorbex"), QStringLiteral("and")}));
    }
};

// QTEST_MAIN builds main for the test class, and the .moc include is needed because the Q_OBJECT
// class is defined in this .cpp.
QTEST_MAIN(TestSpellChecker)
#include "tst_spellchecker.moc"
