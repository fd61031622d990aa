/*
 * Checks words against a main Hunspell dictionary plus custom and user word lists, finds the
 * misspelt spans of a text and proposes corrections. The main dictionary is read on the first call
 * of hasDictionary, which every checking method makes, or earlier on a thread started by
 * readInBackground. readMain reads and validates the files without touching the checker, and take
 * installs its result or the failure message. Codec bridges the dictionary's own encoding, and the
 * main dictionary's verdicts are cached per word. Every change that could alter a verdict bumps
 * m_revision, which tells callers such as an incremental paragraph check when to start over.
 */
#include "spelling/SpellChecker.h"

#include "core/CrixError.h"
#include "settings/Settings.h"
#include "spelling/Dictionaries.h"
#include "spelling/HunspellDictionary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>

#include <cerrno>
#include <system_error>
#include <iconv.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace crix {

namespace {

// Longer than any word of any language; a longer run of letters is not
// looked up (Hunspell's own limit is lower still).
constexpr int kMaxWordLength = 100;
// Suggestions taken from the custom and user lists.
constexpr int kListSuggestions = 5;
// The verdicts kept for words already looked up; dropped when this many.
constexpr int kCacheLimit = 200000;

// The Debian package of each language's dictionary, for the message.
QString packageOf(const QString& dicPath)
{
    // The language is the .dic file's base name, so /x/en_GB.dic gives en_GB; an unknown language
    // gives an empty package and no hint.
    const QString lang = QFileInfo(dicPath).completeBaseName();
    if (lang == QLatin1String("en_US"))
        return QStringLiteral("hunspell-en-us");
    if (lang == QLatin1String("en_GB"))
        return QStringLiteral("hunspell-en-gb");
    if (lang.startsWith(QLatin1String("es")))
        return QStringLiteral("hunspell-es");
    if (lang.startsWith(QLatin1String("fr")))
        return QStringLiteral("hunspell-fr");
    if (lang.startsWith(QLatin1String("de")))
        return QStringLiteral("hunspell-de-de");
    return QString();
}

QString downloadAdvice(const QString& dicPath, const QString& first)
{
    // Read here, not in readMain, because the settings belong to the window's thread.
    const QString page = Settings().value(setting::DictionaryDownloadPage);
    const QString package = packageOf(dicPath);
    QString text = first;
    if (!package.isEmpty())
        text += QStringLiteral(" (on Debian it comes with the package %1)").arg(package);
    // The messages in this file break lines with \r.
    text += QStringLiteral(", or get one from the page named by the DictionaryDownloadPage setting:\r%1").arg(page);
    return text;
}

// Text from a word list: UTF-8, or Latin-1 for a list an older program wrote.
QString decodeList(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // Any invalid UTF-8 sequence makes the whole list read as Latin-1, which accepts every byte.
    if (utf8.hasError())
        text = QString::fromLatin1(bytes);
    return text;
}

int distance(const QString& a, const QString& b)
{
    // Optimal string alignment distance: a swap of two letters costs one.
    const int n = int(a.size()), m = int(b.size());
    // d[i][j] is the distance between the first i characters of a and the first j of b; the first
    // row and column count insertions and deletions from empty.
    std::vector<std::vector<int>> d(size_t(n + 1), std::vector<int>(size_t(m + 1)));
    for (int i = 0; i <= n; ++i)
        d[size_t(i)][0] = i;
    for (int j = 0; j <= m; ++j)
        d[0][size_t(j)] = j;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) {
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            int v = std::min({d[size_t(i - 1)][size_t(j)] + 1, d[size_t(i)][size_t(j - 1)] + 1,
                              d[size_t(i - 1)][size_t(j - 1)] + cost});
            // Adjacent swap: "teh" against "the" reaches d[3][3] = d[1][1] + 1 = 1 instead of 2.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                v = std::min(v, d[size_t(i - 2)][size_t(j - 2)] + 1);
            d[size_t(i)][size_t(j)] = v;
        }
    return d[size_t(n)][size_t(m)];
}

bool isCapitalised(const QString& w)
{
    // True only for a leading capital followed by no other capital: "Rome" yes, "ROME" and "rome"
    // no.
    if (w.isEmpty() || !w.at(0).isUpper())
        return false;
    for (qsizetype i = 1; i < w.size(); ++i)
        if (w.at(i).isUpper())
            return false;
    return true;
}

bool isAllUpper(const QString& w)
{
    // True when there is no lower-case character and at least one letter: "B2B" counts, "42" does
    // not.
    bool letter = false;
    for (QChar c : w) {
        if (c.isLower())
            return false;
        letter = letter || c.isLetter();
    }
    return letter;
}

// Converts between the program's text and the bytes of a dictionary's
// encoding. UTF-8 and ISO 8859-1 are converted by Qt; any other encoding a
// dictionary names goes through the C library's iconv.
class Codec {
public:
    static std::unique_ptr<Codec> make(const QString& name)
    {
        auto c = std::unique_ptr<Codec>(new Codec);
        // Names are compared trimmed and upper-cased, so "utf-8" and "UTF8" both pick Qt's
        // conversion.
        QString n = name.trimmed().toUpper();
        if (n == QLatin1String("UTF-8") || n == QLatin1String("UTF8")) {
            c->m_kind = Kind::Utf8;
            return c;
        }
        if (n == QLatin1String("ISO8859-1") || n == QLatin1String("ISO-8859-1") || n == QLatin1String("LATIN1")) {
            c->m_kind = Kind::Latin1;
            return c;
        }
        // A "MICROSOFT-" prefix is dropped before iconv sees the name.
        if (n.startsWith(QLatin1String("MICROSOFT-")))
            n = n.mid(10);
        const QByteArray iconvName = n.toLatin1();
        c->m_kind = Kind::Iconv;
        // There is one descriptor for each direction. If either fails the encoding is unusable,
        // and destroying c closes whichever one did open.
        c->m_to = iconv_open(iconvName.constData(), "UTF-8");
        c->m_from = iconv_open("UTF-8", iconvName.constData());
        if (c->m_to == iconv_t(-1) || c->m_from == iconv_t(-1))
            return nullptr;
        return c;
    }

    ~Codec()
    {
        if (m_to != iconv_t(-1))
            iconv_close(m_to);
        if (m_from != iconv_t(-1))
            iconv_close(m_from);
    }

    // False when the text cannot be written in the encoding (then no word of
    // the dictionary can match it).
    bool encode(const QString& text, std::string& out) const
    {
        switch (m_kind) {
        case Kind::Utf8:
            out = text.toStdString();
            return true;
        case Kind::Latin1:
            // A character above 0xFF has no Latin-1 byte; refusing it keeps the word from being
            // turned into different bytes that might match another entry.
            for (QChar c : text)
                if (c.unicode() > 0xFF)
                    return false;
            out = text.toLatin1().toStdString();
            return true;
        case Kind::Iconv:
            return convert(m_to, text.toUtf8(), out);
        }
        return false;
    }

    QString decode(const std::string& bytes) const
    {
        switch (m_kind) {
        case Kind::Utf8:
            return QString::fromStdString(bytes);
        case Kind::Latin1:
            return QString::fromLatin1(bytes.data(), qsizetype(bytes.size()));
        case Kind::Iconv: {
            std::string out;
            // An empty result marks bytes that could not be converted; suggestions drops such
            // entries.
            if (!convert(m_from, QByteArray::fromStdString(bytes), out))
                return QString();
            return QString::fromStdString(out);
        }
        }
        return QString();
    }

    // True when the bytes are text in this encoding.
    bool validates(const QByteArray& bytes) const
    {
        // Every byte sequence is Latin-1 text.
        if (m_kind == Kind::Latin1)
            return true;
        if (m_kind == Kind::Utf8) {
            QStringDecoder d(QStringDecoder::Utf8);
            const QString text = d.decode(bytes); // the decoder works when its result is taken
            return !d.hasError();
        }
        std::string out;
        return convert(m_from, bytes, out);
    }

private:
    enum class Kind { Utf8, Latin1, Iconv };
    Codec() = default;

    static bool convert(iconv_t cd, const QByteArray& in, std::string& out)
    {
        // Resets any shift state left on this descriptor by an earlier conversion.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        out.clear();
        // The buffer holds four output bytes per input byte plus a margin. When it still fills,
        // iconv reports E2BIG, and the loop keeps what was written and goes on with the rest of
        // the input.
        std::string buffer(size_t(in.size()) * 4 + 16, '\0');
        char* src = const_cast<char*>(in.constData());
        size_t srcLeft = size_t(in.size());
        while (srcLeft > 0) {
            char* dst = buffer.data();
            size_t dstLeft = buffer.size();
            const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
            out.append(buffer.data(), buffer.size() - dstLeft);
            // Any other error, such as an unconvertible or incomplete sequence, fails the whole
            // conversion.
            if (r == size_t(-1) && errno != E2BIG)
                return false;
        }
        return true;
    }

    Kind m_kind = Kind::Utf8;
    iconv_t m_to = iconv_t(-1);
    iconv_t m_from = iconv_t(-1);
};

} // namespace

// The main dictionary as read.
class SpellChecker::Main {
public:
    std::unique_ptr<HunspellDictionary> hunspell;
    std::unique_ptr<Codec> codec;

    bool spell(const QString& word)
    {
        std::string bytes;
        // A word its encoding cannot hold is not in the dictionary.
        if (!codec->encode(word, bytes))
            return false;
        return hunspell->spell(bytes);
    }
};

// What reading the main dictionary gave: the dictionary, or what is wrong
// with it (without the advice on where to get another).
struct SpellChecker::Read {
    std::unique_ptr<Main> main;
    QString failure;
    // A fault of the dictionary, told with where to get another; else the
    // failure says all there is to say.
    bool dictionaryFault = true;
};

SpellChecker::SpellChecker() = default;
SpellChecker::~SpellChecker() = default;

std::unique_ptr<SpellChecker> SpellChecker::fromSettings()
{
    return forProgram(Settings().value(setting::ProgramLocation), dictionaries::language(dictionaries::readSetting()),
                      SpellOptions::fromSettings());
}

std::unique_ptr<SpellChecker> SpellChecker::forProgram(const QString& program, const QString& language,
                                                       const SpellOptions& options)
{
    // The checker is returned even without a dictionary; the failure comes out later through
    // hasDictionary and problem.
    auto checker = std::make_unique<SpellChecker>();
    const QStringList folders = dictionaries::folders(program);
    const QString dic = dictionaries::find(language, folders);
    // With no dictionary found, the message names where the first folder would have held it, such
    // as <folder>/de_DE.dic.
    if (dic.isEmpty())
        checker->setMissingDictionary(QDir(folders.value(0)).filePath(language + QStringLiteral(".dic")));
    else
        checker->openDictionary(dic);
    // The custom list belongs to the program; the user list is the one addWord appends to.
    checker->openCustomDictionary(dictionaries::customPath(program));
    checker->setUserWordList(dictionaries::userWordListPath());
    checker->setOptions(options);
    return checker;
}

void SpellChecker::openDictionary(const QString& dicPath)
{
    // A dictionary being read is waited for and let go.
    if (m_reading.valid())
        m_reading.get();
    m_main.reset();
    m_cache.clear();
    // The cache and main dictionary are cleared and the revision bumped so earlier verdicts are
    // not reused. m_loaded false makes the next hasDictionary read the new path.
    ++m_revision;
    m_dicPath = dicPath;
    m_missingPath.clear();
    m_loaded = false;
    m_problem.clear();
    m_problemTold = false;
}

void SpellChecker::setMissingDictionary(const QString& expectedPath)
{
    // Clears any open dictionary first. The next read then tries expectedPath and reports it as
    // not found when it is absent.
    openDictionary(QString());
    m_missingPath = expectedPath;
}

// Reads and checks the main dictionary. Runs on any thread: it touches
// nothing but the files and what it returns (the settings that the advice of a
// failure names are read by the caller, on the window's thread).
std::unique_ptr<SpellChecker::Read> SpellChecker::readMain(const QString& dicPath)
{
    auto read = std::make_unique<Read>();
    // The .aff sits beside the .dic with the same base name: /d/en_US.dic pairs with /d/en_US.aff.
    const QString affPath = QFileInfo(dicPath).path() + QLatin1Char('/') + QFileInfo(dicPath).completeBaseName()
        + QStringLiteral(".aff");
    // fail moves the Read out, so each call site returns at once and read is not used afterwards.
    const auto fail = [&](const QString& text) {
        read->failure = text;
        return std::move(read);
    };
    const auto damaged = [&](const QString& file, const QString& why) {
        return fail(QStringLiteral("CRIX cannot check spelling, because the dictionary file\r%1\r"
                                   "is damaged (%2).\r\rInstall the dictionary again")
                        .arg(QDir::toNativeSeparators(file), why));
    };
    // An empty path, or a missing file of either pair, is reported as not found rather than
    // damaged.
    if (dicPath.isEmpty() || !QFileInfo(dicPath).isFile() || !QFileInfo(affPath).isFile())
        return fail(QStringLiteral("CRIX cannot check spelling, because the dictionary file\r%1\r"
                                   "could not be found.\r\rInstall the dictionary")
                        .arg(QDir::toNativeSeparators(dicPath.isEmpty() ? affPath : dicPath)));
    QFile dicFile(dicPath), affFile(affPath);
    if (!dicFile.open(QIODevice::ReadOnly))
        return damaged(dicPath, dicFile.errorString());
    if (!affFile.open(QIODevice::ReadOnly))
        return damaged(affPath, affFile.errorString());
    QByteArray dic = dicFile.readAll();
    const QByteArray aff = affFile.readAll();
    // A leading three-byte marker is removed so it does not spoil the count line or the encoding
    // check.
    if (dic.startsWith("\xEF\xBB\xBF"))
        dic.remove(0, 3);
    // A NUL byte is taken as the sign of a file that is not text.
    if (aff.contains('\0'))
        return damaged(affPath, QStringLiteral("it is not a text file"));
    if (dic.contains('\0'))
        return damaged(dicPath, QStringLiteral("it is not a text file"));
    const qsizetype eol = dic.indexOf('\n');
    bool countOk = false;
    // The first line must be a positive integer; only its form is checked, not whether it matches
    // the number of entries.
    const int count = dic.left(eol < 0 ? dic.size() : eol).trimmed().toInt(&countOk);
    if (!countOk || count <= 0)
        return damaged(dicPath, QStringLiteral("its first line does not give the number of words"));

    // The encoding the .aff names (Hunspell's own default when it names none).
    QString encoding = QStringLiteral("ISO8859-1");
    // The first SET line wins; any later one is ignored.
    for (const QByteArray& rawLine : aff.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith("SET ") || line.startsWith("SET\t")) {
            encoding = QString::fromLatin1(line.mid(4).trimmed());
            break;
        }
    }
    auto main = std::make_unique<Main>();
    main->codec = Codec::make(encoding);
    if (!main->codec)
        return fail(QStringLiteral("CRIX cannot check spelling, because the dictionary file\r%1\r"
                                   "is written in an encoding (%2) that CRIX cannot read.\r\r"
                                   "Install the dictionary again")
                        .arg(QDir::toNativeSeparators(affPath), encoding));
    // The whole .dic must be valid in the named encoding before Hunspell is given the files.
    if (!main->codec->validates(dic))
        return damaged(dicPath, QStringLiteral("its words are not written in %1, the encoding its .aff file names")
                                    .arg(encoding));
    try {
        // A failure here belongs to the library, not the dictionary: dictionaryFault false keeps
        // the download advice out of the message.
        main->hunspell = HunspellDictionary::open(QFile::encodeName(affPath), QFile::encodeName(dicPath));
    } catch (const Error& e) {
        read->dictionaryFault = false;
        return fail(e.message());
    }
    // A dictionary that knows none of its own first words was not understood
    // (a damaged .aff, or a .dic that is not a word list).
    const QList<QByteArray> lines = dic.left(64 * 1024).split('\n');
    bool known = false;
    int tried = 0;
    for (qsizetype i = 1; i < lines.size() && tried < 50 && !known; ++i) {
        // An entry such as "word/FLAGS\tpo:noun" is cut to "word"; entries holding a backslash are
        // skipped.
        QByteArray entry = lines[i].trimmed();
        const qsizetype cut = entry.indexOf('/');
        if (cut >= 0)
            entry.truncate(cut);
        const qsizetype blank = entry.indexOf('\t') >= 0 ? entry.indexOf('\t') : entry.indexOf(' ');
        if (blank >= 0)
            entry.truncate(blank);
        if (entry.isEmpty() || entry.contains('\\'))
            continue;
        ++tried;
        // The bytes go to Hunspell unconverted, being already in the dictionary's encoding; one
        // known word ends the probe.
        known = main->hunspell->spell(entry.toStdString());
    }
    // A .dic with no usable entry in the probe is accepted; only one where every tried entry fails
    // is rejected.
    if (tried > 0 && !known)
        return damaged(dicPath, QStringLiteral("it does not know its own words"));
    read->main = std::move(main);
    return read;
}


bool SpellChecker::hasDictionary()
{
    // A background read, if any, is collected first.
    if (m_reading.valid())
        take(m_reading.get());
    // Reading happens once per openDictionary: after a failure m_loaded stays true, and the read
    // is not retried until a dictionary is opened again.
    if (!m_loaded)
        take(readMain(m_dicPath.isEmpty() ? m_missingPath : m_dicPath));
    // The word lists alone do not count as a dictionary.
    return m_main != nullptr;
}

void SpellChecker::take(std::unique_ptr<Read> read)
{
    m_loaded = true;
    // A read changes verdicts, hence the revision bump that incremental checks compare.
    ++m_revision;
    m_main = std::move(read->main);
    // A dictionary fault gets advice on where to find another dictionary; a library failure keeps
    // its own text.
    if (!read->failure.isEmpty())
        m_problem = read->dictionaryFault
            ? downloadAdvice(m_dicPath.isEmpty() ? m_missingPath : m_dicPath, read->failure)
            : read->failure;
}

void SpellChecker::readInBackground()
{
    // Nothing to do when the read is already done or under way.
    if (m_loaded || m_reading.valid())
        return;
    try {
        // The path is passed by value, so the thread shares no member with the checker.
        m_reading = std::async(std::launch::async, &SpellChecker::readMain,
                               m_dicPath.isEmpty() ? m_missingPath : m_dicPath);
    } catch (const std::system_error&) {
        // No thread to be had: the dictionary is read when first needed.
    }
}

bool SpellChecker::isReading() const
{
    // True while the background read is still running; false when none was started, or when it has
    // finished and waits to be taken.
    return m_reading.valid() && m_reading.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

QString SpellChecker::problem()
{
    // Forces the read so that any problem is known; the result is empty when the dictionary was
    // read.
    hasDictionary();
    return m_problem;
}

bool SpellChecker::openCustomDictionary(const QString& path)
{
    QFile f(path);
    // A missing list is no error; an unreadable one returns false.
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // At most 16 MiB are read.
    const QString text = decodeList(f.read(16 * 1024 * 1024));
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString w = lines[i].trimmed();
        if (w.isEmpty() || w.startsWith(QLatin1Char('#')))
            continue;
        bool number = false;
        w.toInt(&number);
        // A number on the first line is a count header; a number on a later line is kept as a
        // word.
        if (number && i == 0)
            continue; // a Hunspell-style count line
        addToLists(w);
    }
    return true;
}

void SpellChecker::setUserWordList(const QString& path)
{
    // Kept for addWord, which appends new words to this file.
    m_userPath = path;
    openCustomDictionary(path);
}

void SpellChecker::addToLists(const QString& word)
{
    // Words over the length limit, duplicates and words holding blanks or control characters are
    // not added.
    if (word.size() > kMaxWordLength || m_words.contains(word))
        return;
    for (QChar c : word)
        if (c.isSpace() || c.category() == QChar::Other_Control)
            return;
    m_words.insert(word);
    ++m_revision;
    const QString lower = word.toLower();
    // m_lowerWords holds only words listed all in lower case, m_foldedWords holds the lower-case
    // form of every word, and m_listOrder keeps the order of first listing for suggestions.
    if (lower == word)
        m_lowerWords.insert(lower);
    m_foldedWords.insert(lower);
    m_listOrder.append(word);
}

bool SpellChecker::inWordLists(const QString& word) const
{
    if (m_words.contains(word))
        return true;
    // As a dictionary does: a word listed in lower case may start a sentence
    // or be written in capitals; one listed with capitals may be written in
    // capitals only.
    const QString lower = word.toLower();
    // Listed "colour" accepts "Colour" and "COLOUR"; listed "Paris" accepts "PARIS" through the
    // folded set, but not "paris".
    if ((isCapitalised(word) || isAllUpper(word)) && m_lowerWords.contains(lower))
        return true;
    return isAllUpper(word) && m_foldedWords.contains(lower);
}

bool SpellChecker::isCorrect(const QString& word)
{
    // With no dictionary every word passes, so nothing is marked.
    if (!hasDictionary())
        return true;
    // Ignored words and the lists are consulted before the cache, so additions take effect
    // although the cache is not cleared.
    if (word.isEmpty() || word.size() > kMaxWordLength || m_ignored.contains(word) || inWordLists(word))
        return true;
    const auto it = m_cache.constFind(word);
    if (it != m_cache.cend())
        return *it;
    bool ok = m_main->spell(word);
    // When the main dictionary rejects a word holding the character 0x2019, the word is tried
    // again, in the dictionary and the lists, with that character turned into a plain apostrophe.
    if (!ok && word.contains(QChar(0x2019))) {
        QString plain = word;
        plain.replace(QChar(0x2019), QLatin1Char('\''));
        ok = m_main->spell(plain) || inWordLists(plain);
    }
    // When full, the whole cache is dropped rather than trimmed.
    if (m_cache.size() >= kCacheLimit)
        m_cache.clear();
    m_cache.insert(word, ok);
    return ok;
}

QList<WordSpan> SpellChecker::misspelledWords(QStringView text)
{
    QList<WordSpan> out;
    if (!hasDictionary())
        return out;
    // checkableWords chooses the spans to check, following the options.
    const QList<WordSpan> words = checkableWords(text, m_options);
    const auto check = [&](const WordSpan& w) {
        const QString word = text.mid(w.start, w.length).toString();
        if (isCorrect(word))
            return true;
        // Abbreviations are listed with their full stop (etc., e.g.).
        const int end = w.start + w.length;
        // So "etc" directly followed by a full stop passes when "etc." is listed.
        return end < text.size() && text[end] == QLatin1Char('.') && isCorrect(word + QLatin1Char('.'));
    };
    for (const WordSpan& w : words) {
        if (check(w))
            continue;
        const QStringView word = text.mid(w.start, w.length);
        if (!word.contains(QLatin1Char('-'))) {
            out.append(w);
            continue;
        }
        // A compound the dictionaries do not know whole is as good as its
        // parts.
        int start = w.start;
        // Each part keeps its own position: "well-knwon" at 10 fails whole and yields only "knwon"
        // at 15 when "well" is correct. Parts the options exclude are skipped.
        for (const QStringView part : word.split(QLatin1Char('-'))) {
            const WordSpan p{start, int(part.size())};
            if (isCheckable(part, m_options) && !check(p))
                out.append(p);
            start += int(part.size()) + 1;
        }
    }
    return out;
}

QStringList SpellChecker::suggestions(const QString& word)
{
    QStringList out;
    if (!hasDictionary() || word.isEmpty() || word.size() > kMaxWordLength)
        return out;
    std::string bytes;
    // A word the encoding cannot hold gets no suggestions from the main dictionary, only from the
    // lists.
    if (m_main->codec->encode(word, bytes)) {
        for (const std::string& s : m_main->hunspell->suggest(bytes)) {
            const QString text = m_main->codec->decode(s);
            // Suggestions that fail to decode come back empty and are dropped; duplicates are kept
            // once, in Hunspell's order.
            if (!text.isEmpty() && !out.contains(text))
                out.append(text);
        }
    }
    // List suggestions follow the main ones unless the options restrict suggestions to the main
    // dictionary.
    if (!m_options.suggestFromMainOnly)
        for (const QString& s : listSuggestions(word))
            if (!out.contains(s))
                out.append(s);
    return out;
}

QStringList SpellChecker::listSuggestions(const QString& word) const
{
    const QString lower = word.toLower();
    // One edit is allowed up to four letters and two for longer words: "teh" finds "the",
    // "recieve" finds "receive".
    const int limit = lower.size() <= 4 ? 1 : 2;
    QList<std::pair<int, QString>> found;
    for (const QString& w : m_listOrder) {
        // A length gap beyond the limit cannot fall within the distance, so the costly comparison
        // is skipped.
        if (std::abs(int(w.size() - lower.size())) > limit)
            continue;
        const int d = distance(lower, w.toLower());
        if (d <= limit)
            found.append({d, w});
    }
    // Stable sort: closer words come first, and equal distances keep list order.
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList out;
    for (const auto& f : found) {
        // Keep the capital of a word that starts a sentence.
        QString s = f.second;
        if (isCapitalised(word) && s == s.toLower())
            s[0] = s[0].toUpper();
        out.append(s);
        // At most kListSuggestions words are returned.
        if (out.size() == kListSuggestions)
            break;
    }
    return out;
}

void SpellChecker::ignoreAll(const QString& word)
{
    m_ignored.insert(word);
    // The bump makes the next incremental check a whole one, so the word's other occurrences are
    // seen again.
    ++m_revision;
}

bool SpellChecker::addWord(const QString& word, QString* error)
{
    const QString w = word.trimmed();
    if (w.isEmpty())
        return true;
    addToLists(w);
    // Also ignored, so the word is accepted even when addToLists refuses it.
    m_ignored.insert(w);
    ++m_revision;
    // With no user list the word lasts only for the session.
    if (m_userPath.isEmpty())
        return true;
    QString why;
    // Creates the list's folder if needed; the word is appended as one UTF-8 line.
    QDir().mkpath(QFileInfo(m_userPath).path());
    QFile f(m_userPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        why = f.errorString();
    else if (f.write((w + QLatin1Char('\n')).toUtf8()) < 0 || !f.flush())
        why = f.errorString();
    if (why.isEmpty())
        return true;
    if (error)
        *error = QStringLiteral("The word \"%1\" could not be added to your word list\r%2\r(%3).\r\r"
                                "CRIX accepts the word until it is closed.")
                     .arg(w, QDir::toNativeSeparators(m_userPath), why);
    // False only when the file could not be written; the word stays accepted in memory.
    return false;
}

} // namespace crix
