/*
 * Reads a settings file into a list of lines, each keeping its raw bytes, its line break, its kind
 * and, for a setting, its full key and unescaped value; serialize writes the raw bytes back in
 * order. parse sorts every line into a kind, records a problem for each line it cannot read, and
 * then builds m_index, which maps each key to the last line that sets it. value, contains and keys
 * look keys up only through that index. setValue, remove and insertLine change m_lines and must
 * leave m_index pointing at the right positions, either by shifting the positions or by calling
 * reindex. Values are escaped when a line is built and unescaped when one is read.
 */
#include "settings/IniDocument.h"

#include <QStringDecoder>

namespace crix {

namespace {

// A line as the user may be shown it: control characters and broken bytes as
// "?", long lines cut.
QString showable(const QByteArray& raw)
{
    // Only the first 200 bytes are decoded; broken UTF-8 comes out as replacement characters,
    // which the loop turns into '?' along with every control character.
    QString s = QString::fromUtf8(raw.left(200));
    for (QChar& c : s)
        if (c.unicode() < 0x20 || c == QChar::ReplacementCharacter)
            c = QLatin1Char('?');
    s = s.trimmed();
    // Cuts the line to 60 characters in all, 57 of text and three dots: a 100-character line shows
    // as its first 57 characters followed by "...".
    if (s.size() > 60)
        s = s.left(57) + QStringLiteral("...");
    return s;
}

// The text of a line, or nothing when it holds bytes that are not text.
std::optional<QString> decodeLine(const QByteArray& raw)
{
    // A stateless strict decoder reports broken bytes through hasError, so the line can be
    // rejected instead of passing replacement characters on.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = decoder.decode(raw);
    if (decoder.hasError())
        return std::nullopt;
    // Tab is the one control character a line may hold; the carriage return was already chopped
    // before this is called.
    for (QChar c : s)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t'))
            return std::nullopt;
    return s;
}

// Turns a heading's text into the group name used in keys. Any case of "General" is the root group
// (empty), and "%General" is a group literally named General, so [%General] gives keys such as
// "General/Width".
QString sectionName(QStringView heading)
{
    const QString name = heading.trimmed().toString();
    if (name.compare(QLatin1String("General"), Qt::CaseInsensitive) == 0)
        return {};
    if (name == QLatin1String("%General"))
        return QStringLiteral("General");
    return name;
}

// Rejects an empty name and any name holding a bracket, '=' or '"', the characters that would make
// the line read back as a heading, a different setting or a quoted value.
bool validName(QStringView name)
{
    if (name.isEmpty())
        return false;
    for (QChar c : name)
        if (c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('=') || c == QLatin1Char('"'))
            return false;
    return true;
}

} // namespace

// Whitespace outside the value is trimmed first; quotes then toggle a quoted run and are dropped,
// so a raw value of  "  a b  "  gives "  a b  " with its inner spaces kept. Returns nothing for a
// trailing lone backslash, for \x with no hex digit, or for an unclosed quote.
std::optional<QString> IniDocument::unescapeValue(QStringView raw)
{
    QStringView v = raw.trimmed();
    QString out;
    out.reserve(v.size());
    // A leading "@@" stands for one '@'. "@ByteArray(...)" is cut down to the text between the
    // parentheses: 11 is the length of "@ByteArray(", and 12 adds the closing parenthesis.
    if (v.startsWith(QLatin1String("@@"))) {
        v = v.mid(1);
    } else if (v.startsWith(QLatin1String("@ByteArray(")) && v.endsWith(QLatin1Char(')'))) {
        v = v.mid(11, v.size() - 12);
    }
    bool quoted = false;
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c == QLatin1Char('"')) {
            quoted = !quoted;
            continue;
        }
        if (c != QLatin1Char('\\')) {
            out += c;
            continue;
        }
        if (++i >= v.size())
            return std::nullopt; // a lone backslash at the end
        const QChar e = v[i];
        switch (e.unicode()) {
        case 'n': out += QLatin1Char('\n'); break;
        case 'r': out += QLatin1Char('\r'); break;
        case 't': out += QLatin1Char('\t'); break;
        case 'a': out += QLatin1Char('\a'); break;
        case 'b': out += QLatin1Char('\b'); break;
        case 'f': out += QLatin1Char('\f'); break;
        case 'v': out += QLatin1Char('\v'); break;
        // Reads up to four hex digits: "\x41" gives 'A', and "\x00411" gives 'A' followed by '1'.
        case 'x': {
            uint code = 0;
            int digits = 0;
            while (i + 1 < v.size() && digits < 4 && QStringLiteral("0123456789abcdefABCDEF").contains(v[i + 1])) {
                code = code * 16 + QString(v[++i]).toUInt(nullptr, 16);
                ++digits;
            }
            if (digits == 0)
                return std::nullopt;
            out += QChar(char16_t(code));
            break;
        }
        default:
            // Octal takes every following digit 0 to 7, with no limit on their number, so "\101"
            // gives 'A'.
            if (e >= QLatin1Char('0') && e <= QLatin1Char('7')) {
                uint code = e.unicode() - '0';
                while (i + 1 < v.size() && v[i + 1] >= QLatin1Char('0') && v[i + 1] <= QLatin1Char('7'))
                    code = code * 8 + (v[++i].unicode() - '0');
                out += QChar(char16_t(code));
            } else {
                out += e; // \\ \" \' \? and any other character stand for themselves
            }
        }
    }
    if (quoted)
        return std::nullopt; // an opening quote without its closing one
    return out;
}

// Escapes backslash, quote and the common control characters, and writes any other control
// character as \x with four hex digits (0x01 becomes \x0001). The whole value is wrapped in quotes
// when it has leading or trailing whitespace or holds ',', ';', '=' or '#'.
QString IniDocument::escapeValue(const QString& value)
{
    QString out;
    bool needsQuotes = value != value.trimmed();
    for (QChar c : value) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case ',':
        case ';':
        case '=':
        case '#':
            needsQuotes = true;
            out += c;
            break;
        default:
            if (c.unicode() < 0x20)
                out += QStringLiteral("\\x%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    // A leading '@' is doubled so an unquoted value is not read as the @ByteArray form;
    // unescapeValue drops one '@' from a leading "@@".
    if (out.startsWith(QLatin1Char('@')))
        out.prepend(QLatin1Char('@'));
    return needsQuotes ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

// Splits on '\n' and turns a trailing '\r' into the line's CRLF flag. A final '\n' makes no empty
// last line, because the loop stops once start reaches the end. Empty input gives no lines and no
// problems.
IniDocument IniDocument::parse(const QByteArray& bytes)
{
    IniDocument doc;
    // One line per '\n', plus a possible last line without one.
    doc.m_lines.reserve(bytes.count('\n') + 1);
    QString section;
    int crlfLines = 0;
    qsizetype start = 0;
    int number = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        const bool last = end < 0;
        if (last)
            end = bytes.size();
        Line line;
        line.raw = bytes.mid(start, end - start);
        if (line.raw.endsWith('\r')) {
            line.raw.chop(1);
            line.crlf = true;
            ++crlfLines;
        }
        start = end + 1;
        ++number;

        // Marks the line Bad and records it under its 1-based number; its raw bytes stay, so
        // serialize writes it back unchanged.
        auto bad = [&](const QString& reason) {
            line.kind = Kind::Bad;
            doc.addProblem(number, line.raw, reason);
        };
        std::optional<QString> text = decodeLine(line.raw);
        // The mark is stripped from the decoded text only; raw keeps it, so it is written back as
        // it was.
        if (number == 1 && text && text->startsWith(QChar(0xFEFF)))
            text->remove(0, 1); // a byte-order mark some editors write
        // Every line, comments and bad lines included, records the group it sits in;
        // insertionPoint depends on this.
        line.section = section;
        if (!text) {
            bad(QStringLiteral("it holds characters that are not text"));
        } else {
            const QString t = text->trimmed();
            if (t.isEmpty()) {
                line.kind = Kind::Blank;
            } else if (t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'))) {
                line.kind = Kind::Comment;
            } else if (t.startsWith(QLatin1Char('['))) {
                // For "[Colors]" this is "Colors"; the closing bracket is checked on the next line
                // before the name is used.
                const QStringView name = QStringView(t).mid(1, t.size() - 2);
                if (t.endsWith(QLatin1Char(']')) && validName(name.trimmed())) {
                    line.kind = Kind::Section;
                    section = sectionName(name);
                    line.section = section;
                } else {
                    // The lines after a broken heading stay in the group they
                    // were in: they are still read.
                    bad(QStringLiteral("it is not a complete group heading"));
                }
            } else {
                const qsizetype eq = t.indexOf(QLatin1Char('='));
                // eq > 0 needs a name before '='; "=5" has eq 0 and so fails the name check below.
                const QString localKey = eq > 0 ? t.left(eq).trimmed() : QString();
                const std::optional<QString> value =
                    eq > 0 ? unescapeValue(QStringView(t).mid(eq + 1)) : std::nullopt;
                if (eq < 0) {
                    bad(QStringLiteral("it is not of the form name=value"));
                } else if (!validName(localKey)) {
                    bad(QStringLiteral("the setting has no proper name"));
                } else if (!value) {
                    bad(QStringLiteral("its value is not complete (a quote or a backslash is left open)"));
                } else {
                    line.kind = Kind::Entry;
                    // Keys outside the root group take the form "Group/Key", which is the form
                    // value and setValue expect.
                    line.key = section.isEmpty() ? localKey : section + QLatin1Char('/') + localKey;
                    line.value = *value;
                }
            }
        }
        doc.m_lines.append(std::move(line));
        if (last)
            break;
    }
    // The file's line break counts as CRLF when more than half its lines had one: 3 CRLF lines out
    // of 5 give 6 > 5.
    doc.m_crlf = crlfLines * 2 > number;
    doc.reindex();

    // A key set twice to different values: the later line counts; say so.
    QHash<QString, int> first;
    // first keeps the earliest line of each key. A later line with a different value is reported
    // only when the index holds it, so the lines a=1, a=2, a=3 give one problem, on the third
    // line, naming the first.
    for (int i = 0; i < doc.m_lines.size(); ++i) {
        const Line& l = doc.m_lines[i];
        if (l.kind != Kind::Entry)
            continue;
        auto it = first.find(l.key);
        if (it == first.end()) {
            first.insert(l.key, i);
        } else if (doc.m_lines[*it].value != l.value && doc.m_index.value(l.key) == i) {
            doc.addProblem(i + 1, l.raw,
                           QStringLiteral("it sets %1 again (line %2 sets it too); this later line is used")
                               .arg(l.key)
                               .arg(*it + 1));
        }
    }
    // Duplicate-key problems are added after the line problems, so sorting puts them back in file
    // order; the kKeptProblems cap was already applied in the order they were reported.
    std::sort(doc.m_problems.begin(), doc.m_problems.end(),
              [](const Problem& a, const Problem& b) { return a.line < b.line; });
    return doc;
}

// Counts every problem but keeps at most kKeptProblems of them, in the order they are reported.
void IniDocument::addProblem(int line, const QByteArray& raw, const QString& reason)
{
    ++m_problemCount;
    if (m_problems.size() < kKeptProblems)
        m_problems.append({line, showable(raw), reason});
}

// QHash::insert replaces an existing entry, so a key found on several lines ends up at its last
// line, the one whose value counts.
void IniDocument::reindex()
{
    m_index.clear();
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Kind::Entry)
            m_index.insert(m_lines[i].key, i);
}

std::optional<QString> IniDocument::value(const QString& key) const
{
    auto it = m_index.find(key);
    if (it == m_index.end())
        return std::nullopt;
    return m_lines[*it].value;
}

// Lists each key once, at the position of its effective line, and skips the earlier lines that set
// the same key.
QStringList IniDocument::keys() const
{
    QStringList k;
    for (int i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].kind == Kind::Entry && m_index.value(m_lines[i].key) == i)
            k << m_lines[i].key;
    return k;
}

// raw is "localKey=escaped value" in UTF-8, without the group, since the group comes from the
// heading above the line.
IniDocument::Line IniDocument::settingLine(const QString& section, const QString& localKey, const QString& value,
                                           bool crlf)
{
    Line line;
    line.kind = Kind::Entry;
    line.section = section;
    line.key = section.isEmpty() ? localKey : section + QLatin1Char('/') + localKey;
    line.value = value;
    line.raw = (localKey + QLatin1Char('=') + escapeValue(value)).toUtf8();
    line.crlf = crlf;
    return line;
}

// Where a new key of a group goes: after the group's last setting, else right
// after its heading; -1 when the group has no heading yet.
int IniDocument::insertionPoint(const QString& section)
{
    // heading is the group's first heading and lastEntry its last setting. Bad and comment lines
    // count for neither, so a new key goes right after the last setting, ahead of any trailing
    // comments.
    int heading = -1;
    int lastEntry = -1;
    for (int i = 0; i < m_lines.size(); ++i) {
        const Line& l = m_lines[i];
        if (l.section != section)
            continue;
        if (l.kind == Kind::Section && heading < 0)
            heading = i;
        if (l.kind == Kind::Entry)
            lastEntry = i;
    }
    if (lastEntry >= 0)
        return lastEntry + 1;
    if (heading >= 0)
        return heading + 1;
    return -1;
}

// An existing key is rewritten in place at its effective line, keeping that line's group and line
// break; an unchanged value leaves the raw bytes as they are. A new key is placed through
// insertionPoint, with a root group or a group that has no heading handled separately.
void IniDocument::setValue(const QString& key, const QString& value)
{
    auto it = m_index.find(key);
    const qsizetype slash = key.lastIndexOf(QLatin1Char('/'));
    const QString section = slash < 0 ? QString() : key.left(slash);
    const QString localKey = key.mid(slash + 1);
    if (it != m_index.end()) {
        const int at = *it;
        Line& l = m_lines[at];
        if (l.value != value || l.raw.isEmpty())
            m_lines[at] = settingLine(l.section, localKey, value, l.crlf);
        // Earlier lines of the same key no longer count for anything.
        int earlier = 0;
        // Counts the earlier lines of this key. Only when there are some is the list filtered and
        // the whole index rebuilt, since removing lines shifts every later position.
        for (int i = 0; i < at; ++i)
            earlier += m_lines[i].kind == Kind::Entry && m_lines[i].key == key ? 1 : 0;
        if (earlier > 0) {
            int i = 0;
            // The counter i numbers the lines as the predicate visits them, which limits removal
            // to positions before at.
            m_lines.removeIf([&](const Line& line) { return i++ < at && line.kind == Kind::Entry && line.key == key; });
            reindex();
        }
        return;
    }
    const Line line = settingLine(section, localKey, value, m_crlf);
    int at = insertionPoint(section);
    // The root group may have no heading; its keys are then the lines before the first heading,
    // and insertionPoint cannot find a place for them when there are none yet.
    if (at < 0 && section.isEmpty()) {
        // No root heading: root keys are those before the first heading.
        int firstHeading = -1;
        for (int i = 0; i < m_lines.size() && firstHeading < 0; ++i)
            if (m_lines[i].kind == Kind::Section)
                firstHeading = i;
        bool anything = false;
        for (const Line& l : m_lines)
            anything = anything || l.kind != Kind::Blank;
        // A file holding only blank lines is replaced by a [General] heading followed by the new
        // line.
        if (!anything) {
            // A new file starts with the root heading, as Qt writes it.
            m_lines.clear();
            Line heading;
            heading.kind = Kind::Section;
            heading.raw = "[General]";
            heading.crlf = m_crlf;
            m_lines.append(heading);
            m_lines.append(line);
            reindex();
            return;
        }
        // With no headings at all, the key goes at the end but before the trailing empty lines, so
        // those stay last.
        if (firstHeading < 0) {
            at = m_lines.size();
            while (at > 0 && m_lines[at - 1].kind == Kind::Blank && m_lines[at - 1].raw.isEmpty())
                --at;
        } else {
            Line heading;
            heading.kind = Kind::Section;
            heading.raw = "[General]";
            heading.crlf = m_crlf;
            Line blank;
            blank.crlf = m_crlf;
            // Each insert at firstHeading pushes the earlier ones down, so the order ends up as
            // heading, setting, blank line, then the old first heading.
            m_lines.insert(firstHeading, blank);
            m_lines.insert(firstHeading, line);
            m_lines.insert(firstHeading, heading);
            reindex();
            return;
        }
    }
    // For a group with no heading yet, a blank line is added if the last line has text, and then
    // the group's heading and the setting are appended at the end.
    if (at < 0) {
        if (!m_lines.isEmpty() && !m_lines.last().raw.isEmpty()) {
            Line blank;
            blank.crlf = m_crlf;
            blank.section = m_lines.last().section;
            m_lines.append(blank);
        }
        Line heading;
        heading.kind = Kind::Section;
        heading.section = section;
        heading.raw = (QLatin1Char('[') + section + QLatin1Char(']')).toUtf8();
        heading.crlf = m_crlf;
        m_lines.append(heading);
        at = m_lines.size();
    }
    insertLine(at, line);
}

// Shifts every index position at or after at by one instead of rebuilding the index from all
// lines.
void IniDocument::insertLine(int at, const Line& line)
{
    m_lines.insert(at, line);
    // The index holds one line per key: moving its entries on is cheaper
    // than reading every line again.
    for (auto it = m_index.begin(); it != m_index.end(); ++it)
        if (*it >= at)
            ++*it;
    if (line.kind == Kind::Entry)
        m_index.insert(line.key, at);
}

// Removes every line of the key, earlier duplicates included; the group's heading stays even when
// the group is left empty.
void IniDocument::remove(const QString& key)
{
    if (!m_index.contains(key))
        return;
    m_lines.removeIf([&](const Line& line) { return line.kind == Kind::Entry && line.key == key; });
    reindex();
}

// Joins the raw bytes with each line's own break, so every line ends with a break, the last one
// included.
QByteArray IniDocument::serialize() const
{
    QByteArray out;
    for (const Line& l : m_lines) {
        out += l.raw;
        out += l.crlf ? "\r\n" : "\n";
    }
    return out;
}

} // namespace crix
