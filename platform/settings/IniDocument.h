#pragma once
// The settings file as lines: an INI file in the form Qt's QSettings writes
// ("[General]" for the keys without a group, quotes and backslash escapes in
// values, UTF-8). Reading is forgiving: a line that is not a setting, a
// section heading, a comment or blank is noted as a problem and skipped, and
// every good line around it is read. Writing changes only the lines of the
// values set or removed; every other line, the bad ones included, is written
// back byte for byte, so nothing the user put in the file is lost.

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace crix {

class IniDocument {
public:
    struct Problem {
        int line = 0;   // 1-based
        QString text;   // the line as far as it can be shown
        QString reason; // in words for the user
    };

    static IniDocument parse(const QByteArray& bytes);

    // The value of a key ("Group/Key" outside the root group); the last line
    // wins when a key appears twice.
    std::optional<QString> value(const QString& key) const;
    bool contains(const QString& key) const { return m_index.contains(key); }
    QStringList keys() const;
    // The first problems of the file (at most kKeptProblems), and how many
    // there are in all.
    const QList<Problem>& problems() const { return m_problems; }
    int problemCount() const { return m_problemCount; }
    static constexpr int kKeptProblems = 100;

    void setValue(const QString& key, const QString& value);
    void remove(const QString& key);

    QByteArray serialize() const;

    // Value escaping as the file holds it.
    static QString escapeValue(const QString& value);
    static std::optional<QString> unescapeValue(QStringView raw);

private:
    enum class Kind { Blank, Comment, Section, Entry, Bad };
    struct Line {
        QByteArray raw;  // without the line break
        bool crlf = false;
        Kind kind = Kind::Blank;
        QString section; // the group the line belongs to ("" for the root)
        QString key;     // full key of a setting line
        QString value;
    };
    static Line settingLine(const QString& section, const QString& localKey, const QString& value, bool crlf);
    void reindex();
    void insertLine(int at, const Line& line);
    void addProblem(int line, const QByteArray& raw, const QString& reason);
    int insertionPoint(const QString& section);

    QList<Line> m_lines;
    QHash<QString, int> m_index; // key -> line of its effective value
    QList<Problem> m_problems;
    int m_problemCount = 0;
    bool m_crlf = false;         // the file's own line breaks
};

} // namespace crix
