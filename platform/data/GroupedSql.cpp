/*
 * Rewrites a per-record detail query into one that reads the rows of all keys at once, or gives
 * up. A tokenizer splits the statement into words, quoted names, string literals, named
 * parameters, positional markers and symbols, each tagged with its parenthesis depth. groupedForm
 * scans the top-level tokens, refuses any structure it cannot rewrite with certainty, and finds
 * the single "column = :parameter" term. It then splices a new statement from slices of the
 * original text, so everything outside the changed spots stays byte for byte as written.
 */
#include "data/GroupedSql.h"

#include <QStringList>

#include <vector>

namespace crix {

namespace {

struct Token {
    // Quoted covers names in double quotes, backticks or brackets; Text is a single-quoted
    // literal.
    enum Kind { Word, Quoted, Text, Parameter, Positional, Symbol };
    Kind kind;
    int start, end; // [start, end) in the statement
    int depth;      // parentheses around it
};

// '$' continues a name but is tested as positional before this, so a word that starts with '$'
// becomes Positional and the statement is refused.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// The statement's tokens; false when it cannot be read (an open quote,
// unbalanced parentheses) or holds a comment.
bool tokenize(const QString& sql, std::vector<Token>& out)
{
    const int n = int(sql.size());
    int depth = 0;
    for (int i = 0; i < n;) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
        } else if ((c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-'))
                   || (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*'))) {
            // A comment could swallow what the rewrite adds after it.
            return false;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('[')) {
            // A bracketed name ends at the first ']'; only quotes treat a doubled closer as part
            // of the text.
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            int j = i + 1;
            // A doubled quote inside is the quote itself.
            for (;;) {
                while (j < n && sql[j] != close)
                    ++j;
                if (j >= n)
                    return false;
                // For example 'it''s' is one token.
                if (close != QLatin1Char(']') && j + 1 < n && sql[j + 1] == close) {
                    j += 2;
                    continue;
                }
                break;
            }
            out.push_back({c == QLatin1Char('\'') ? Token::Text : Token::Quoted, i, j + 1, depth});
            i = j + 1;
        } else if (c == QLatin1Char(':') && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == QLatin1Char('_'))) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_')))
                ++j;
            out.push_back({Token::Parameter, i, j, depth});
            i = j;
        } else if (c == QLatin1Char('?') || c == QLatin1Char('@') || c == QLatin1Char('$') || c == QLatin1Char(':')) {
            out.push_back({Token::Positional, i, i + 1, depth});
            ++i;
        } else if (isNameChar(c)) {
            int j = i;
            while (j < n && isNameChar(sql[j]))
                ++j;
            out.push_back({Token::Word, i, j, depth});
            i = j;
        } else {
            // ')' lowers the depth before it is recorded and '(' raises it after, so both
            // parentheses of a pair carry the depth outside them.
            if (c == QLatin1Char(')') && --depth < 0)
                return false;
            int j = i + 1;
            // The comparisons of two characters are one symbol.
            if (j < n && QStringLiteral("=<>!|").contains(c) && QStringLiteral("=<>|").contains(sql[j]))
                ++j;
            out.push_back({Token::Symbol, i, j, depth});
            if (c == QLatin1Char('('))
                ++depth;
            i = j;
        }
    }
    // An unclosed '(' leaves the depth above zero and the statement is refused.
    return depth == 0;
}

} // namespace

std::optional<GroupedSql> groupedForm(const QString& sql)
{
    std::vector<Token> t;
    if (!tokenize(sql, t) || t.empty())
        return std::nullopt;
    auto text = [&](size_t k) { return QStringView(sql).mid(t[k].start, t[k].end - t[k].start); };
    // The bounds check lets callers test k + 1 past the last token.
    auto isWord = [&](size_t k, const char* w) {
        return k < t.size() && t[k].kind == Token::Word && text(k).compare(QLatin1String(w), Qt::CaseInsensitive) == 0;
    };
    if (!isWord(0, "SELECT"))
        return std::nullopt;

    // The clauses at the top level, and the one parameter.
    size_t from = 0, where = 0, orderBy = 0, parameter = 0;
    // Parameters are counted at every depth, so a second one inside a subquery also refuses the
    // rewrite.
    int parameters = 0;
    for (size_t k = 0; k < t.size(); ++k) {
        if (t[k].kind == Token::Positional)
            return std::nullopt;
        if (t[k].kind == Token::Parameter) {
            ++parameters;
            parameter = k;
        }
        // Keywords inside parentheses, as in subqueries, are not clauses of this statement.
        if (t[k].depth > 0)
            continue;
        if (t[k].kind == Token::Symbol && text(k) == QLatin1String(";"))
            return std::nullopt;
        if (t[k].kind != Token::Word)
            continue;
        for (const char* w : {"DISTINCT", "GROUP", "HAVING", "LIMIT", "OFFSET", "UNION", "INTERSECT", "EXCEPT", "WINDOW",
                              "WITH", "VALUES"})
            if (isWord(k, w))
                return std::nullopt;
        if (k > 0 && isWord(k, "SELECT"))
            return std::nullopt;
        if (isWord(k, "FROM")) {
            if (from)
                return std::nullopt;
            from = k;
        } else if (isWord(k, "WHERE")) {
            // A WHERE before FROM is refused.
            if (where || !from)
                return std::nullopt;
            where = k;
        } else if (isWord(k, "ORDER") && isWord(k + 1, "BY")) {
            if (orderBy)
                return std::nullopt;
            orderBy = k;
        } else if (where && !orderBy && (isWord(k, "OR") || isWord(k, "BETWEEN") || isWord(k, "CASE"))) {
            // The terms of the WHERE must be joined by AND alone.
            return std::nullopt;
        }
    }
    // Without an order the rows of one key come as the database happens to
    // read them, which one read of every key need not repeat.
    if (parameters != 1 || !from || !where || !orderBy || t[parameter].depth != 0 || parameter < where
        || parameter > orderBy)
        return std::nullopt;

    // "column = :Parameter", a term of its own.
    if (parameter < 2 || t[parameter - 1].kind != Token::Symbol
        || !(text(parameter - 1) == QLatin1String("=") || text(parameter - 1) == QLatin1String("==")))
        return std::nullopt;
    // Walks back over a dotted name: in "Link.MasterID = :MasterID" it steps from MasterID over
    // '.' to Link, so first points at Link.
    size_t first = parameter - 2;
    for (;;) {
        if (t[first].kind != Token::Word && t[first].kind != Token::Quoted)
            return std::nullopt;
        // A part that starts with a digit, such as a number literal, is refused.
        if (t[first].kind == Token::Word && !(sql[t[first].start].isLetter() || sql[t[first].start] == QLatin1Char('_')))
            return std::nullopt;
        if (first >= 2 && t[first - 1].kind == Token::Symbol && text(first - 1) == QLatin1String("."))
            first -= 2;
        else
            break;
    }
    // The column must start the term, so "x + Link.ID = :p" is refused.
    if (first == 0 || !(isWord(first - 1, "WHERE") || isWord(first - 1, "AND")))
        return std::nullopt;
    // A single bare word must not be a keyword, such as "WHERE NOT = :p".
    if (first == parameter - 2) {
        for (const char* w : {"NOT", "AND", "WHERE", "NULL", "EXISTS"})
            if (isWord(first, w))
                return std::nullopt;
    }
    const size_t after = parameter + 1;
    // The term ends at the next AND or at ORDER BY.
    if (!isWord(after, "AND") && after != orderBy)
        return std::nullopt;

    GroupedSql out;
    out.parameter = sql.mid(t[parameter].start + 1, t[parameter].end - t[parameter].start - 1);
    out.column = sql.mid(t[first].start, t[parameter - 2].end - t[first].start);
    // For "SELECT a FROM Link WHERE Link.MasterID = :MasterID ORDER BY a" the pieces join to
    // "SELECT a, Link.MasterID FROM Link WHERE Link.MasterID IS NOT NULL ORDER BY Link.MasterID,
    // a".
    QString s = sql.left(t[from].start).trimmed() + QStringLiteral(", ") + out.column + QLatin1Char(' ');
    s += QStringView(sql).mid(t[from].start, t[first].start - t[from].start);
    s += out.column + QStringLiteral(" IS NOT NULL");
    // The token after ORDER is BY, so its end is where the key is inserted.
    const int by = t[orderBy + 1].end;
    s += QStringView(sql).mid(t[parameter].end, by - t[parameter].end);
    s += QLatin1Char(' ') + out.column + QLatin1Char(',');
    s += QStringView(sql).mid(by);
    out.sql = s;
    return out;
}

} // namespace crix
