#pragma once
// Which rows of a dataset hold a text, found without a walk of the rows.
//
// The text of a row is made from some of its fields: their texts joined by
// the separators, a null value reading as empty. It is compared exactly, or
// trimmed and without regard to case. The index maps each text to the keys
// of the rows holding it; the dataset keeps it up to date as it reads, posts
// and deletes, so a lookup costs the same on a table of ten rows as on one of
// fifty thousand.

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

namespace crix {

struct TextIndexDef {
    QStringList fields;     // field names, in the order their texts are joined
    QStringList separators; // the text between two fields (one fewer than fields)
    bool caseless = false;  // trimmed, and without regard to case

    bool operator==(const TextIndexDef& other) const = default;
};

class TextIndex {
public:
    explicit TextIndex(TextIndexDef def) : m_def(std::move(def)) {}

    const TextIndexDef& def() const { return m_def; }

    // The text as the index compares it (made in place of the text given
    // where that text is not shared).
    QString normalised(QString text) const;
    // The text of a row; value(i) is the row's value of the i-th field of
    // the definition.
    QString rowText(const std::function<const QVariant&(int)>& value) const;

    bool isBuilt() const { return m_built; }
    // Forgets every row: the next lookup builds the index again.
    void drop();
    // Starts again from no rows (the caller then adds every row, about
    // rows of them).
    void startBuild(qsizetype rows = 0);
    void add(const QString& rowText, const QVariant& key);
    void remove(const QString& rowText, const QVariant& key);

    // The keys of the rows whose text is text (normalised here).
    QList<QVariant> keys(const QString& text) const;

    // The fields of the definition as indexes of the dataset's fields, once
    // the dataset has fields; -1 for one it lacks.
    std::vector<int>& fieldIndexes() { return m_fieldIndexes; }
    const std::vector<int>& fieldIndexes() const { return m_fieldIndexes; }

private:
    TextIndexDef m_def;
    std::vector<int> m_fieldIndexes;
    QMultiHash<QString, QVariant> m_keys;
    bool m_built = false;
};

} // namespace crix
