#include "richtext/RtfReader.h"

#include "richtext/Cp1252.h"
#include "richtext/RtfWriter.h"

#include <QStringDecoder>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include <algorithm>
#include <array>
#include <string_view>
#include <unordered_map>

namespace crix::rtf::detail {

namespace {

// Limits that keep hostile input from costing more than its own size.
constexpr int kMaxDepth = 256;          // deeper groups share the innermost state
constexpr int kMaxTableEntries = 4096;  // fonts, colours, fields
constexpr int kMaxFieldInst = kMaxFieldInstruction;
constexpr int kMaxTwips = 31680;        // 22 inches
constexpr int kMaxHalfPoints = 3276;
constexpr int kByteChunk = 4096;        // code page bytes decoded at a time
constexpr double kTwipsPerPixel = 15.0; // 96 dpi

const QString kContinuationName = QStringLiteral("crix-rtf-continuation");

// The pending state of an unfinished read, kept on the document as a child.
class Continuation : public QObject {
public:
    explicit Continuation(QTextDocument* doc) : QObject(doc)
    {
        setObjectName(kContinuationName);
        // Removing text (clearing the view, undo) ends the pending read: what
        // follows belongs to another text.
        // (A change of formats reports as many characters added as removed.)
        connect(doc, &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
            if (removed > added)
                stale = true;
        });
    }
    ReaderState state;
    int position = -1;
    int characterCount = -1;
    bool stale = false;
};

Continuation* findContinuation(QTextDocument* doc)
{
    for (QObject* child : doc->children()) {
        if (child->objectName() == kContinuationName)
            if (auto* c = dynamic_cast<Continuation*>(child))
                return c;
    }
    return nullptr;
}

enum class Kw {
    // destinations
    FontTbl, ColorTbl, Field, FldInst, FldRslt, Pn, PnText, SkipDest,
    // document
    Ansi, AnsiCpg, Deff, Uc, U, Bin,
    // character
    Plain, F, Fs, B, I, Ul, UlNone, Strike, Cf, Cb, V, FCharset,
    Red, Green, Blue,
    // paragraph
    Par, Pard, Ql, Qc, Qr, Qj, Li, Ri, Fi, Sb, Sa, Sl, SlMult, PnLvlBlt, PnLvlBody, Ls,
    Page, Sect, Cell, Row,
    // characters
    Tab, Line, Bullet, Emdash, Endash, Emspace, Enspace, Qmspace, Lquote, Rquote, Ldblquote, Rdblquote,
    Ignore,
};

// The control words read, in an open-addressing table of their own: a text
// holds a control word every few characters, and a general hash map spends
// more on hashing and probing one than the rest of its handling.
class KeywordTable {
public:
    explicit KeywordTable(const std::unordered_map<std::string_view, Kw>& words)
    {
        for (const auto& [word, kw] : words) {
            size_t i = hash(word) & kMask;
            while (!m_slots[i].word.empty())
                i = (i + 1) & kMask;
            m_slots[i] = {word, kw};
        }
    }
    const Kw* find(std::string_view word) const
    {
        for (size_t i = hash(word) & kMask;; i = (i + 1) & kMask) {
            const Slot& s = m_slots[i];
            if (s.word.empty())
                return nullptr;
            if (s.word == word)
                return &s.kw;
        }
    }

private:
    static constexpr size_t kSize = 1024; // well over the words, so probes stay short
    static constexpr size_t kMask = kSize - 1;
    static size_t hash(std::string_view w)
    {
        size_t h = 2166136261u; // FNV-1a
        for (char c : w)
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        return h ^ (h >> 15);
    }
    struct Slot {
        std::string_view word;
        Kw kw = Kw::Ignore;
    };
    Slot m_slots[kSize];
};

const KeywordTable& keywords()
{
    static const KeywordTable table = [] {
        std::unordered_map<std::string_view, Kw> m{
            {"fonttbl", Kw::FontTbl}, {"colortbl", Kw::ColorTbl}, {"field", Kw::Field},
            {"fldinst", Kw::FldInst}, {"fldrslt", Kw::FldRslt}, {"pn", Kw::Pn}, {"pntext", Kw::PnText},
            {"listtext", Kw::PnText},
            {"ansi", Kw::Ansi}, {"ansicpg", Kw::AnsiCpg}, {"deff", Kw::Deff}, {"uc", Kw::Uc}, {"u", Kw::U},
            {"bin", Kw::Bin}, {"plain", Kw::Plain}, {"f", Kw::F}, {"fs", Kw::Fs}, {"b", Kw::B}, {"i", Kw::I},
            {"ulnone", Kw::UlNone}, {"strike", Kw::Strike}, {"striked", Kw::Strike}, {"cf", Kw::Cf},
            {"cb", Kw::Cb}, {"highlight", Kw::Cb}, {"chcbpat", Kw::Cb}, {"v", Kw::V},
            {"fcharset", Kw::FCharset}, {"red", Kw::Red}, {"green", Kw::Green}, {"blue", Kw::Blue},
            {"par", Kw::Par}, {"pard", Kw::Pard}, {"ql", Kw::Ql}, {"qc", Kw::Qc}, {"qr", Kw::Qr},
            {"qj", Kw::Qj}, {"li", Kw::Li}, {"ri", Kw::Ri}, {"fi", Kw::Fi}, {"sb", Kw::Sb}, {"sa", Kw::Sa},
            {"sl", Kw::Sl}, {"slmult", Kw::SlMult}, {"pnlvlblt", Kw::PnLvlBlt}, {"pnlvlbody", Kw::PnLvlBody},
            {"ls", Kw::Ls}, {"page", Kw::Page}, {"sect", Kw::Sect}, {"cell", Kw::Cell},
            {"nestcell", Kw::Cell}, {"row", Kw::Row}, {"nestrow", Kw::Row},
            {"tab", Kw::Tab}, {"line", Kw::Line}, {"bullet", Kw::Bullet}, {"emdash", Kw::Emdash},
            {"endash", Kw::Endash}, {"emspace", Kw::Emspace}, {"enspace", Kw::Enspace},
            {"qmspace", Kw::Qmspace}, {"lquote", Kw::Lquote}, {"rquote", Kw::Rquote},
            {"ldblquote", Kw::Ldblquote}, {"rdblquote", Kw::Rdblquote},
        };
        // Underline kinds: all shown as a plain underline.
        for (const char* w : {"ul", "uld", "uldash", "uldashd", "uldashdd", "uldb", "ulhwave", "ulldash", "ulth",
                              "ulthd", "ulthdash", "ulthdashd", "ulthdashdd", "ulthldash", "ululdbwave", "ulw",
                              "ulwave"})
            m.emplace(w, Kw::Ul);
        // Destinations whose content is never text of the document, also when
        // a writer leaves out the "\*".
        for (const char* w :
             {"stylesheet", "info", "pict", "object", "header", "headerl", "headerr", "headerf", "footer",
              "footerl", "footerr", "footerf", "footnote", "annotation", "atnid", "atnauthor", "xe", "tc", "txe",
              "rxe", "author", "operator", "title", "subject", "keywords", "comment", "doccomm", "company",
              "category", "manager", "hlinkbase", "pntxta", "pntxtb", "listtable", "listoverridetable",
              "revtbl", "rsidtbl", "generator", "themedata", "colorschememapping", "latentstyles", "datastore",
              "xmlnstbl", "filetbl", "falt", "panose", "upr", "nonshppict", "shp", "shpinst", "objdata",
              "bkmkstart", "bkmkend", "fontemb", "fontfile", "template", "userprops", "pgdsctbl", "ftnsep",
              "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn", "printim", "creatim", "revtim", "buptim"})
            m.emplace(w, Kw::SkipDest);
        return KeywordTable(m);
    }();
    return table;
}

// The code page of an \fcharset value; 0: the document's.
int codepageOfCharset(int charset)
{
    switch (charset) {
    case 2: return 42; // symbol
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 0;
    }
}

// True when a byte starts a two-byte character in a double-byte code page.
bool isLeadByte(int codepage, unsigned char b)
{
    switch (codepage) {
    case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936: case 949: case 950: return b >= 0x81 && b <= 0xFE;
    default: return false;
    }
}

// Turns the bytes of one code page into text. The converter of the last code
// page is kept: opening one costs more than decoding a short run.
class ByteDecoder {
public:
    // True for the code pages decoded a byte at a time by our own table
    // (nearly every text): no converter, and nothing held between bytes.
    static bool isTable(int codepage) { return codepage == 1252 || codepage == 0 || codepage == 42; }
    static QChar tableChar(int codepage, unsigned char b)
    {
        // Symbol fonts: only the bullet matters (the marks of old bullet
        // lists); the rest keeps its byte value as cp1252.
        if (codepage == 42 && b == 0xB7)
            return QChar(0x2022);
        return cp1252::decode(b);
    }

    QString decode(const QByteArray& bytes, int codepage)
    {
        if (isTable(codepage)) {
            QString out;
            out.reserve(bytes.size());
            for (char b : bytes)
                out.append(tableChar(codepage, static_cast<unsigned char>(b)));
            return out;
        }
        if (codepage != m_codepage) {
            m_codepage = codepage;
            m_decoder = QStringDecoder(converterName(codepage).constData(), QStringConverter::Flag::Stateless);
        }
        if (!m_decoder.isValid())
            return decode(bytes, 1252);
        return m_decoder.decode(bytes);
    }

private:
    static QByteArray converterName(int codepage)
    {
        switch (codepage) {
        case 932: return "Shift_JIS";
        case 936: return "GBK";
        case 949: return "EUC-KR";
        case 950: return "Big5";
        case 10000: return "macintosh";
        default: return "windows-" + QByteArray::number(codepage);
        }
    }

    int m_codepage = -1;
    QStringDecoder m_decoder;
};

int clampInt(long long v, int lo, int hi)
{
    return static_cast<int>(std::clamp<long long>(v, lo, hi));
}

// The target of a HYPERLINK field instruction, empty for any other field.
// Only leading blanks go: an instruction cut at its length limit can end
// inside its quoted target, and blanks at the end are then the target's own
// (taking them away would shorten the link at every save).
QString hyperlinkTarget(const QString& inst)
{
    qsizetype lead = 0;
    while (lead < inst.size() && inst[lead].isSpace())
        ++lead;
    const QString s = inst.mid(lead);
    if (!s.startsWith(QLatin1String("HYPERLINK"), Qt::CaseInsensitive))
        return {};
    QString url, location;
    int i = 9;
    const int n = s.size();
    auto readArg = [&]() {
        while (i < n && s[i].isSpace())
            ++i;
        QString arg;
        if (i < n && s[i] == QLatin1Char('"')) {
            ++i;
            while (i < n && s[i] != QLatin1Char('"')) {
                if (s[i] == QLatin1Char('\\') && i + 1 < n && s[i + 1] == QLatin1Char('\\'))
                    ++i;
                arg.append(s[i++]);
            }
            ++i;
        } else {
            while (i < n && !s[i].isSpace())
                arg.append(s[i++]);
        }
        return arg;
    };
    while (i < n) {
        while (i < n && s[i].isSpace())
            ++i;
        if (i >= n)
            break;
        if (s[i] == QLatin1Char('\\') && i + 1 < n) {
            const QChar sw = s[i + 1].toLower();
            i += 2;
            if (sw == QLatin1Char('l'))
                location = readArg();
            else if (sw == QLatin1Char('o') || sw == QLatin1Char('t'))
                readArg();
            continue;
        }
        const QString arg = readArg();
        if (url.isEmpty())
            url = arg;
    }
    if (!location.isEmpty())
        return url.isEmpty() ? location : url + QLatin1Char('#') + location;
    return url;
}

// The family a run's font number (or, in a fragment, its family) gives.
QString resolvedFamily(const CharState& ch, const QHash<int, FontDef>& fonts, int deff)
{
    const int font = ch.font >= 0 ? ch.font : deff;
    if (font >= 0) {
        // A number missing from the font table falls back to the default font.
        auto it = fonts.constFind(font);
        if (it == fonts.cend() && deff >= 0)
            it = fonts.constFind(deff);
        if (it != fonts.cend() && !it->name.isEmpty())
            return it->name;
    }
    return ch.family;
}

QTextCharFormat formatOf(const QString& family, const CharState& ch, const QString& href)
{
    QTextCharFormat f;
    if (!family.isEmpty())
        f.setFontFamilies(QStringList{family});
    f.setFontPointSize(ch.halfPoints / 2.0);
    if (ch.bold)
        f.setFontWeight(QFont::Bold);
    if (ch.italic)
        f.setFontItalic(true);
    if (ch.underline)
        f.setFontUnderline(true);
    if (ch.strike)
        f.setFontStrikeOut(true);
    if (ch.fg.isValid())
        f.setForeground(ch.fg);
    if (ch.bg.isValid())
        f.setBackground(ch.bg);
    if (!href.isEmpty()) {
        f.setAnchor(true);
        f.setAnchorHref(href);
    }
    return f;
}

// Everything a run's character format is made of. A text switches between a
// few formats thousands of times; runs of one key share one QTextCharFormat,
// so it is built once, the document hashes it once, and telling it from the
// format before is a pointer compare.
struct FormatKey {
    QString family;
    QString href;
    QColor fg, bg;
    int halfPoints = 0;
    unsigned flags = 0;
    bool operator==(const FormatKey&) const = default;
};

size_t qHash(const FormatKey& k, size_t seed = 0)
{
    return qHashMulti(seed, k.family, k.href, k.fg.rgba(), k.bg.rgba(), k.halfPoints, k.flags);
}

// The formats of one read. Most texts use one to three (a report reads
// thousands of them, each with a reader of its own), so the first few are
// kept in a short list and looked up one by one: a hash table's first
// insert alone allocates room for dozens. Only a text with more formats
// than that (hostile input: every run a format of its own) fills the table.
class FormatCache {
public:
    const QTextCharFormat* find(const FormatKey& key) const
    {
        for (const auto& [k, f] : m_few)
            if (k == key)
                return &f;
        const auto it = m_many.constFind(key);
        return it == m_many.cend() ? nullptr : &*it;
    }
    const QTextCharFormat& insert(FormatKey key, QTextCharFormat format)
    {
        if (m_few.size() < kFew) {
            if (m_few.empty())
                m_few.reserve(kFew);
            return m_few.emplace_back(std::move(key), std::move(format)).second;
        }
        if (m_many.size() >= kMaxTableEntries)
            m_many.clear();
        return *m_many.insert(std::move(key), std::move(format));
    }

private:
    static constexpr size_t kFew = 8;
    std::vector<std::pair<FormatKey, QTextCharFormat>> m_few;
    QHash<FormatKey, QTextCharFormat> m_many;
};

// The characters of the 7-bit range that are text as they stand: not a
// brace, a backslash or a control character (the tab is text).
constexpr auto kPlainAscii = [] {
    std::array<bool, 0x80> t{};
    for (int u = 0x20; u < 0x80; ++u)
        t[u] = u != '{' && u != '}' && u != '\\';
    t['\t'] = true;
    return t;
}();

// True for a character that ends a run of plain characters in the input:
// a brace, a backslash, a line end or another control character.
inline bool endsPlainRun(char16_t u)
{
    return u < 0x80 && !kPlainAscii[u];
}

// True for a character that output() takes into the text as it stands (not a
// code page byte, a paragraph mark, an object mark or one of Qt's frame marks),
// and that does not end a run of plain characters.
inline bool isPlainText(char16_t u)
{
    if (u < 0x80)
        return kPlainAscii[u];
    return u > 0xFF && u != QChar::ParagraphSeparator && u != QChar::ObjectReplacementCharacter
        && !(u >= 0xFDD0 && u <= 0xFDEF);
}

class Reader {
public:
    Reader(QTextCursor& cursor, ReaderState state) : c(cursor), st(std::move(state)) { pending.reserve(1024); }

    // Returns false when the text was malformed.
    bool run(const QString& text);
    ReaderState& state() { return st; }
    bool finishedDocument() const { return docDone; }

private:
    Group& top() { return st.stack.back(); }
    void pushGroup();
    void popGroup();
    void controlWord(std::string_view word, bool hasParam, long long param);
    void controlSymbol(QChar sym);
    void text(QChar ch);
    void textRun(const QChar* from, const QChar* to);
    void appendText(const QChar* from, qsizetype length);
    void output(QChar ch);
    void addByte(unsigned char b);
    void addFont();
    void flushBytes();
    void flushText();
    void beginContent();
    void endParagraph(bool pageBreak);
    void applyBlock();
    void touchFormat() { fmtDirty = true; }
    QTextCharFormat currentFormat();
    int currentCodepage();

    QTextCursor& c;
    ReaderState st;
    QString pending;
    QTextCharFormat pendingFmt;
    QTextCharFormat curFmt;
    bool fmtDirty = true;
    FormatCache formats;
    QByteArray bytes;           // code page bytes not yet decoded
    int bytesCodepage = 1252;
    bool trailPending = false;  // the last byte leads a two-byte character
    ByteDecoder decoder;
    int ucSkip = 0;
    bool starPending = false;
    bool blockTouched = false;
    bool pageBreakBlock = false;
    bool breakBeforeNext = false; // a \page between two paragraphs
    bool docDone = false;
    bool malformed = false;
    QString fontName;        // the font table entry being read
    int fontNumber = -1;
    int fontCharset = 0;
    int red = -1, green = -1, blue = -1;
};

QTextCharFormat Reader::currentFormat()
{
    if (fmtDirty) {
        const CharState& ch = top().ch;
        FormatKey key{resolvedFamily(ch, st.fonts, st.deff), top().href, ch.fg, ch.bg, ch.halfPoints,
                      unsigned(ch.bold) | unsigned(ch.italic) << 1 | unsigned(ch.underline) << 2
                          | unsigned(ch.strike) << 3};
        const QTextCharFormat* known = formats.find(key);
        curFmt = known ? *known : formats.insert(key, formatOf(key.family, ch, key.href));
        fmtDirty = false;
    }
    return curFmt;
}

int Reader::currentCodepage()
{
    if (top().dest == Dest::FontTable) {
        // A font name is in the charset of its own entry.
        const int cp = codepageOfCharset(fontCharset);
        return cp != 0 && cp != 42 ? cp : st.codepage;
    }
    const int f = top().ch.font >= 0 ? top().ch.font : st.deff;
    const auto it = st.fonts.constFind(f);
    if (it != st.fonts.cend() && it->codepage != 0)
        return it->codepage;
    return st.codepage;
}

void Reader::pushGroup()
{
    flushBytes();
    ucSkip = 0;
    if (static_cast<int>(st.stack.size()) >= kMaxDepth) {
        ++st.overflow;
        return;
    }
    Group g = top();
    st.stack.push_back(std::move(g));
    starPending = false;
}

void Reader::popGroup()
{
    flushBytes();
    ucSkip = 0;
    starPending = false;
    if (st.overflow > 0) {
        --st.overflow;
        return;
    }
    if (st.stack.size() <= 1) {
        malformed = true; // a closing brace without its opening one
        return;
    }
    if (st.document && st.stack.size() == 2 && st.overflow == 0) {
        // The document's own group closes: its last paragraph (one without
        // \par) takes the paragraph properties in force inside it.
        flushText();
        if (!st.pendingPar && blockTouched)
            applyBlock();
        blockTouched = false;
    }
    const Group closed = top();
    if (closed.dest == Dest::FontTable && !fontTableName(fontName).isEmpty())
        addFont(); // an entry without its ";"
    if (closed.dest == Dest::FontTable || closed.dest == Dest::ColorTable)
        fontName.clear();
    st.stack.pop_back();
    // Bullet definitions live in a group of their own but apply to the
    // paragraph around them.
    if (closed.dest == Dest::Pn && closed.para.bullet && top().dest != Dest::Pn)
        top().para.bullet = true;
    touchFormat();
    if (st.document && st.stack.size() == 1 && st.overflow == 0)
        docDone = true;
}

// One byte of the text's code page, from a \'hh escape or taken as it stands.
// A long run is decoded a piece at a time, never between the two bytes of a
// double-byte character.
void Reader::addByte(unsigned char b)
{
    const int cp = currentCodepage();
    if (!bytes.isEmpty() && cp != bytesCodepage)
        flushBytes();
    if (bytes.isEmpty() && ByteDecoder::isTable(cp)) {
        // One byte, one character: nothing to gather (the bytes are always
        // taken out before the state changes, so this is the same text).
        trailPending = false;
        text(ByteDecoder::tableChar(cp, b));
        return;
    }
    bytesCodepage = cp;
    trailPending = !trailPending && isLeadByte(cp, b);
    bytes.append(static_cast<char>(b));
    if (bytes.size() >= kByteChunk && !trailPending)
        flushBytes();
}

// Ends the font table entry being read. The name is kept as the writer can
// write it again, so a second save gives the same table.
void Reader::addFont()
{
    if (fontNumber >= 0 && st.fonts.size() < kMaxTableEntries)
        st.fonts.insert(fontNumber, FontDef{fontTableName(fontName), codepageOfCharset(fontCharset)});
}

void Reader::flushBytes()
{
    trailPending = false;
    if (bytes.isEmpty())
        return;
    const QString s = decoder.decode(bytes, bytesCodepage);
    bytes.resize(0);
    for (QChar ch : s)
        text(ch);
}

void Reader::flushText()
{
    if (pending.isEmpty())
        return;
    c.insertText(pending, pendingFmt);
    pending.resize(0); // keeps its capacity for the next run
}

void Reader::beginContent()
{
    if (st.pendingPar) {
        flushText();
        c.insertBlock(QTextBlockFormat(), currentFormat());
        st.pendingPar = false;
        pageBreakBlock = breakBeforeNext;
        breakBeforeNext = false;
    }
    blockTouched = true;
}

void Reader::applyBlock()
{
    const ParaState& p = top().para;
    QTextBlockFormat bf;
    if (p.align != Qt::AlignLeft)
        bf.setAlignment(p.align);
    if (!p.bullet) {
        if (p.li != 0)
            bf.setLeftMargin(p.li / kTwipsPerPixel);
        if (p.fi != 0)
            bf.setTextIndent(p.fi / kTwipsPerPixel);
    }
    if (p.ri != 0)
        bf.setRightMargin(p.ri / kTwipsPerPixel);
    if (p.sb != 0)
        bf.setTopMargin(p.sb / kTwipsPerPixel);
    if (p.sa != 0)
        bf.setBottomMargin(p.sa / kTwipsPerPixel);
    if (p.sl != 0) {
        if (p.slmult)
            bf.setLineHeight(p.sl * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
        else if (p.sl > 0)
            bf.setLineHeight(p.sl / kTwipsPerPixel, QTextBlockFormat::MinimumHeight);
        else
            bf.setLineHeight(-p.sl / kTwipsPerPixel, QTextBlockFormat::FixedHeight);
    }
    if (pageBreakBlock)
        bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.setBlockFormat(bf);
    if (p.bullet) {
        const QTextBlock prev = c.block().previous();
        QTextList* list = prev.isValid() ? prev.textList() : nullptr;
        if (list && list->format().style() == QTextListFormat::ListDisc) {
            list->add(c.block());
        } else {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::ListDisc);
            lf.setIndent(1);
            c.createList(lf);
        }
    }
}

void Reader::endParagraph(bool pageBreak)
{
    flushBytes();
    beginContent();
    flushText();
    applyBlock();
    // An empty line keeps the font in force at its end (the writer writes it
    // just before the \par).
    if (c.block().length() == 1)
        c.setBlockCharFormat(currentFormat());
    st.pendingPar = true;
    blockTouched = false;
    if (pageBreak) {
        // The break belongs to the paragraph that follows.
        c.insertBlock(QTextBlockFormat(), currentFormat());
        st.pendingPar = false;
        pageBreakBlock = true;
        blockTouched = true;
    }
}

void Reader::output(QChar ch)
{
    const char16_t u = ch.unicode();
    if (u == QChar::ParagraphSeparator) {
        endParagraph(false);
        return;
    }
    // Control characters, object marks and Qt's frame marks are never text.
    if ((u < 0x20 && u != '\t') || u == QChar::ObjectReplacementCharacter || (u >= 0xFDD0 && u <= 0xFDEF))
        return;
    appendText(&ch, 1);
}

// Text of the current format: it joins the run being gathered, or ends that
// run when the format changed.
void Reader::appendText(const QChar* from, qsizetype length)
{
    beginContent();
    // Formats are compared only when the state changed, not per character.
    if (fmtDirty) {
        const QTextCharFormat fmt = currentFormat();
        if (!pending.isEmpty() && fmt != pendingFmt)
            flushText();
    }
    if (pending.isEmpty())
        pendingFmt = curFmt;
    pending.append(from, length);
}


// What text() does with each character of a run of plain text, a run at a
// time: the paragraph begun and the format compared once, the characters
// appended together.
void Reader::textRun(const QChar* from, const QChar* to)
{
    const Group& g = top();
    if (g.dest != Dest::Text) {
        for (; from < to; ++from)
            text(*from);
        return;
    }
    if (!g.ch.hidden && from < to)
        appendText(from, to - from);
}

void Reader::text(QChar ch)
{
    Group& g = top();
    switch (g.dest) {
    case Dest::Text:
        if (!g.ch.hidden)
            output(ch);
        break;
    case Dest::FontTable:
        if (ch == QLatin1Char(';')) {
            addFont();
            fontName.clear();
            fontCharset = 0;
        } else if (fontName.size() < 256 && ch.unicode() >= 0x20 && ch != QChar::LineSeparator) {
            fontName.append(ch);
        }
        break;
    case Dest::ColorTable:
        if (ch == QLatin1Char(';')) {
            if (st.colors.size() < kMaxTableEntries) {
                if (red < 0 && green < 0 && blue < 0)
                    st.colors.append(QColor());
                else
                    st.colors.append(QColor(std::max(red, 0), std::max(green, 0), std::max(blue, 0)));
            }
            red = green = blue = -1;
        }
        break;
    case Dest::FieldInst:
        // Control characters separate words like blanks.
        if (g.field >= 0 && st.fields[g.field].size() < kMaxFieldInst)
            st.fields[g.field].append(ch.unicode() < 0x20 || ch == QChar::LineSeparator ? QChar(u' ') : ch);
        break;
    case Dest::Pn:
    case Dest::Skip:
        break;
    }
}

void Reader::controlSymbol(QChar sym)
{
    switch (sym.unicode()) {
    case '~': text(QChar(0x00A0)); break;
    case '-': text(QChar(0x00AD)); break;
    case '_': text(QChar(0x2011)); break;
    case '{': case '}': case '\\': text(sym); break;
    case '\r': case '\n':
        if (top().dest == Dest::Text)
            endParagraph(false);
        break;
    case '\t':
        text(QLatin1Char('\t'));
        break;
    default: break; // \| \: and the rest: index and formula marks
    }
}

void Reader::controlWord(std::string_view word, bool hasParam, long long param)
{
    const Kw* const found = keywords().find(word);
    const bool star = starPending;
    starPending = false;
    if (!found) {
        // An unknown word after "\*" opens a destination we do not read.
        if (star)
            top().dest = Dest::Skip;
        return;
    }
    const Kw kw = *found;
    Group& g = top();
    if (kw == Kw::U) {
        // \uN is a signed 16-bit value; the fallback that follows is skipped,
        // in text, font names and field instructions alike.
        if (!hasParam || g.dest == Dest::Skip)
            return;
        long long v = param;
        if (v < 0)
            v += 65536;
        text(QChar(static_cast<char16_t>(clampInt(v, 0, 0xFFFF))));
        ucSkip = g.uc;
        return;
    }
    const int p = clampInt(param, -kMaxTwips * 64, kMaxTwips * 64);
    const bool on = !hasParam || param != 0;
    auto twips = [&](int& field) { field = clampInt(param, -kMaxTwips, kMaxTwips); };

    // Inside the tables and skipped destinations only a few words matter.
    switch (g.dest) {
    case Dest::Skip:
        return;
    case Dest::FontTable:
        if (kw == Kw::F) {
            fontNumber = p;
            fontName.clear();
            fontCharset = 0;
        } else if (kw == Kw::FCharset) {
            fontCharset = p;
        } else if (kw == Kw::SkipDest) {
            g.dest = Dest::Skip;
        }
        return;
    case Dest::ColorTable:
        if (kw == Kw::Red) red = clampInt(param, 0, 255);
        else if (kw == Kw::Green) green = clampInt(param, 0, 255);
        else if (kw == Kw::Blue) blue = clampInt(param, 0, 255);
        return;
    case Dest::Pn:
        if (kw == Kw::PnLvlBlt || kw == Kw::PnLvlBody)
            g.para.bullet = true;
        else if (kw == Kw::SkipDest)
            g.dest = Dest::Skip;
        return;
    case Dest::FieldInst:
        if (kw == Kw::SkipDest || kw == Kw::FldRslt)
            g.dest = Dest::Skip;
        return;
    case Dest::Text:
        break;
    }

    switch (kw) {
    case Kw::FontTbl:
        flushBytes();
        g.dest = Dest::FontTable;
        fontName.clear();
        fontNumber = -1;
        break;
    case Kw::ColorTbl:
        g.dest = Dest::ColorTable;
        st.colors.clear();
        red = green = blue = -1;
        break;
    case Kw::Field:
        if (st.fields.size() < kMaxTableEntries) {
            g.field = static_cast<int>(st.fields.size());
            st.fields.append(QString());
        } else {
            g.field = -1;
        }
        break;
    case Kw::FldInst:
        g.dest = g.field >= 0 ? Dest::FieldInst : Dest::Skip;
        break;
    case Kw::FldRslt:
        if (g.field >= 0) {
            const QString target = linkTargetThatFits(hyperlinkTarget(st.fields[g.field]));
            if (!target.isEmpty())
                g.href = target;
        }
        touchFormat();
        break;
    case Kw::Pn:
        g.dest = Dest::Pn;
        break;
    case Kw::PnText:
    case Kw::SkipDest:
        g.dest = Dest::Skip;
        break;
    case Kw::Ansi: st.codepage = 1252; break;
    case Kw::AnsiCpg:
        if (hasParam && param > 0 && param < 70000)
            st.codepage = static_cast<int>(param);
        break;
    case Kw::Deff:
        st.deff = p;
        touchFormat();
        break;
    case Kw::Uc: g.uc = clampInt(param, 0, 16); break;
    case Kw::U: break; // handled above
    case Kw::Plain:
        g.ch = CharState();
        touchFormat();
        break;
    case Kw::F: g.ch.font = p; g.ch.family.clear(); touchFormat(); break;
    case Kw::Fs:
        g.ch.halfPoints = hasParam ? clampInt(param, 2, kMaxHalfPoints) : 24;
        touchFormat();
        break;
    case Kw::B: g.ch.bold = on; touchFormat(); break;
    case Kw::I: g.ch.italic = on; touchFormat(); break;
    case Kw::Ul: g.ch.underline = on; touchFormat(); break;
    case Kw::UlNone: g.ch.underline = false; touchFormat(); break;
    case Kw::Strike: g.ch.strike = on; touchFormat(); break;
    case Kw::V: g.ch.hidden = on; break;
    case Kw::Cf:
    case Kw::Cb: {
        QColor col;
        if (p >= 0 && p < st.colors.size())
            col = st.colors.at(p);
        (kw == Kw::Cf ? g.ch.fg : g.ch.bg) = col;
        touchFormat();
        break;
    }
    case Kw::FCharset: case Kw::Red: case Kw::Green: case Kw::Blue: break;
    case Kw::Par: case Kw::Sect: case Kw::Row: endParagraph(false); break;
    case Kw::Page:
        // Right after a \par (as word processors write it) the break goes
        // before the paragraph that follows; inside a paragraph it ends it.
        if (st.pendingPar)
            breakBeforeNext = true;
        else
            endParagraph(true);
        break;
    case Kw::Cell: text(QLatin1Char('\t')); break;
    case Kw::Pard: g.para = ParaState(); break;
    case Kw::Ql: g.para.align = Qt::AlignLeft; break;
    case Kw::Qc: g.para.align = Qt::AlignHCenter; break;
    case Kw::Qr: g.para.align = Qt::AlignRight; break;
    case Kw::Qj: g.para.align = Qt::AlignJustify; break;
    case Kw::Li: twips(g.para.li); break;
    case Kw::Ri: twips(g.para.ri); break;
    case Kw::Fi: twips(g.para.fi); break;
    case Kw::Sb: twips(g.para.sb); break;
    case Kw::Sa: twips(g.para.sa); break;
    case Kw::Sl: twips(g.para.sl); break;
    case Kw::SlMult: g.para.slmult = on; break;
    case Kw::PnLvlBlt: case Kw::PnLvlBody: g.para.bullet = true; break;
    case Kw::Ls: g.para.bullet = hasParam && param > 0; break;
    case Kw::Tab: text(QLatin1Char('\t')); break;
    case Kw::Line: text(QChar(QChar::LineSeparator)); break;
    case Kw::Bullet: text(QChar(0x2022)); break;
    case Kw::Emdash: text(QChar(0x2014)); break;
    case Kw::Endash: text(QChar(0x2013)); break;
    case Kw::Emspace: text(QChar(0x2003)); break;
    case Kw::Enspace: text(QChar(0x2002)); break;
    case Kw::Qmspace: text(QChar(0x2005)); break;
    case Kw::Lquote: text(QChar(0x2018)); break;
    case Kw::Rquote: text(QChar(0x2019)); break;
    case Kw::Ldblquote: text(QChar(0x201C)); break;
    case Kw::Rdblquote: text(QChar(0x201D)); break;
    case Kw::Bin: case Kw::Ignore: break;
    }
}

bool Reader::run(const QString& input)
{
    const QChar* p = input.constData();
    const QChar* const end = p + input.size();
    while (p < end && !docDone) {
        const char16_t ch = p->unicode();
        if (ch == '{') {
            pushGroup();
            ++p;
            continue;
        }
        if (ch == '}') {
            popGroup();
            ++p;
            continue;
        }
        if (ch == '\r' || ch == '\n' || ch == 0) {
            ++p;
            continue;
        }
        if (ch != '\\') {
            // Plain characters: a run at a time.
            if (endsPlainRun(ch)) { // another control character: not text
                ++p;
                continue;
            }
            while (ucSkip > 0 && p < end && !endsPlainRun(p->unicode())) {
                --ucSkip;
                ++p;
            }
            while (p < end && !endsPlainRun(p->unicode())) {
                // RTF is 8-bit text: a character of 0x80..0xFF is a byte of
                // the code page, as some converters write it unescaped, and
                // reads as \'hh does. (Text decoded as Latin-1 keeps the bytes
                // one to one.) So does the second byte of a double-byte
                // character, which writers leave unescaped in 0x40..0x7E.
                const char16_t u = p->unicode();
                if ((u >= 0x80 && u <= 0xFF) || (trailPending && u >= 0x40 && u < 0x80)) {
                    addByte(static_cast<unsigned char>(u));
                    ++p;
                    continue;
                }
                flushBytes();
                const QChar* r = p;
                while (r < end && isPlainText(r->unicode()))
                    ++r;
                if (r > p) {
                    textRun(p, r);
                    p = r;
                } else {
                    text(*p++);
                }
            }
            continue;
        }
        // A control word or symbol.
        ++p;
        if (p >= end) {
            malformed = true; // truncated after the backslash
            break;
        }
        const char16_t c0 = p->unicode();
        if (c0 == '\'') {
            ++p;
            int value = 0, digits = 0;
            while (digits < 2 && p < end) {
                const int d = QChar(*p).isDigit() && p->unicode() < 0x80 ? p->unicode() - '0'
                    : (p->unicode() >= 'a' && p->unicode() <= 'f') ? p->unicode() - 'a' + 10
                    : (p->unicode() >= 'A' && p->unicode() <= 'F') ? p->unicode() - 'A' + 10 : -1;
                if (d < 0)
                    break;
                value = value * 16 + d;
                ++digits;
                ++p;
            }
            if (digits < 2) {
                if (p >= end)
                    malformed = true;
                continue;
            }
            if (ucSkip > 0) {
                --ucSkip;
                continue;
            }
            addByte(static_cast<unsigned char>(value));
            continue;
        }
        if (!(c0 >= 'a' && c0 <= 'z') && !(c0 >= 'A' && c0 <= 'Z')) {
            ++p;
            if (c0 == '*') {
                starPending = true;
                continue;
            }
            if (ucSkip > 0) {
                --ucSkip;
                continue;
            }
            flushBytes();
            controlSymbol(QChar(c0));
            continue;
        }
        char word[33];
        int len = 0;
        while (p < end && ((p->unicode() >= 'a' && p->unicode() <= 'z') || (p->unicode() >= 'A' && p->unicode() <= 'Z'))) {
            if (len < 32)
                word[len++] = static_cast<char>(p->unicode());
            ++p;
        }
        bool hasParam = false, negative = false;
        long long param = 0;
        if (p < end && p->unicode() == '-' && p + 1 < end && p[1].unicode() >= '0' && p[1].unicode() <= '9') {
            negative = true;
            ++p;
        }
        while (p < end && p->unicode() >= '0' && p->unicode() <= '9') {
            hasParam = true;
            if (param < 100000000000LL)
                param = param * 10 + (p->unicode() - '0');
            ++p;
        }
        if (negative)
            param = -param;
        if (p < end && p->unicode() == ' ')
            ++p;
        const std::string_view w(word, len);
        if (w == "bin") {
            // Binary data: skipped, whatever it holds.
            const long long n = std::clamp<long long>(param, 0, end - p);
            p += n;
            continue;
        }
        if (ucSkip > 0) {
            --ucSkip;
            continue;
        }
        flushBytes();
        controlWord(w, hasParam, param);
    }
    flushBytes();
    flushText();
    if (!st.pendingPar && blockTouched)
        applyBlock();
    // Anything but blanks after the document's closing brace: a stray brace
    // or text cut off from its document.
    for (; docDone && p < end; ++p) {
        if (!p->isSpace() && p->unicode() != 0) {
            malformed = true;
            break;
        }
    }
    return !malformed;
}

} // namespace

QTextCharFormat charFormat(const CharState& ch, const QString& href, const QHash<int, FontDef>& fonts, int deff)
{
    return formatOf(resolvedFamily(ch, fonts, deff), ch, href);
}

namespace {

// The state a fragment without a pending read starts from: the formatting at
// the cursor, so "\b more" goes on in the font already there.
ReaderState stateFromCursor(const QTextCursor& cursor)
{
    ReaderState st;
    Group g;
    const QTextCharFormat f = cursor.charFormat();
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        g.ch.family = families.first();
    const double size = f.fontPointSize() > 0 ? f.fontPointSize() : cursor.document()->defaultFont().pointSizeF();
    if (size > 0)
        g.ch.halfPoints = clampInt(qRound(size * 2), 2, kMaxHalfPoints);
    g.ch.bold = f.fontWeight() >= QFont::DemiBold;
    g.ch.italic = f.fontItalic();
    g.ch.underline = f.fontUnderline();
    g.ch.strike = f.fontStrikeOut();
    if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
        g.ch.fg = f.foreground().color();
    if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
        g.ch.bg = f.background().color();
    const QTextBlockFormat b = cursor.blockFormat();
    const Qt::Alignment h = b.alignment() & Qt::AlignHorizontal_Mask;
    g.para.align = (h & Qt::AlignHCenter) ? Qt::AlignHCenter
        : (h & Qt::AlignRight) ? Qt::AlignRight
        : (h & Qt::AlignJustify) ? Qt::AlignJustify : Qt::AlignLeft;
    g.para.bullet = cursor.currentList() != nullptr;
    st.stack.push_back(g);
    return st;
}

} // namespace

bool readRtf(const QString& text, QTextCursor& cursor, bool fragment)
{
    QTextDocument* doc = cursor.document();
    if (!doc)
        return false;
    Continuation* cont = findContinuation(doc);
    ReaderState start;
    if (fragment && cont && hasContinuation(cursor))
        start = std::move(cont->state);
    else if (fragment)
        start = stateFromCursor(cursor);
    else {
        start.stack.push_back(Group());
        start.document = true;
    }
    delete cont;

    cursor.beginEditBlock();
    Reader reader(cursor, std::move(start));
    bool ok = true;
    if (!fragment) {
        // Skip to the document's opening brace; leading blanks do not count.
        const int at = text.indexOf(QLatin1Char('{'));
        ok = reader.run(text.mid(at));
    } else {
        ok = reader.run(text);
    }
    cursor.endEditBlock();

    ReaderState& st = reader.state();
    const bool open = !reader.finishedDocument() && (st.stack.size() > 1 || st.overflow > 0);
    if (open) {
        auto* next = new Continuation(doc);
        next->state = std::move(st);
        next->position = cursor.position();
        next->characterCount = doc->characterCount();
        return false; // groups left open: not loaded (yet)
    }
    return ok;
}

bool hasContinuation(const QTextCursor& cursor)
{
    QTextDocument* doc = cursor.document();
    const Continuation* cont = doc ? findContinuation(doc) : nullptr;
    return cont && !cont->stale && cont->position == cursor.position()
        && cont->characterCount == doc->characterCount();
}

void continueAfter(QTextCursor& cursor)
{
    QTextDocument* doc = cursor.document();
    if (Continuation* cont = doc ? findContinuation(doc) : nullptr) {
        cont->position = cursor.position();
        cont->characterCount = doc->characterCount();
        cont->state.pendingPar = false;
    }
}

void dropContinuation(QTextDocument* document)
{
    if (document)
        delete findContinuation(document);
}

} // namespace crix::rtf::detail
