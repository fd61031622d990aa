#pragma once
// One typed field of a dataset. A field holds no value itself: it reads and
// writes the dataset's current record (the edit buffer while editing or
// inserting). Values are kept in their logical form (int, QString, bool,
// QTime, QDate); the dataset converts them to the stored form (Yes/No as -1/0,
// times as "hh:nn" text, dates as ISO text) when it writes.

#include "core/CrixError.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>

namespace crix {

// A data access error: an operation in the wrong state, a value a field cannot
// take, a required field left empty, or the database refusing a statement.
CRIX_ERROR_CLASS(DatasetError)

// The database refused because another program holds the file (locked, busy).
class DatabaseBusyError : public DatasetError {
public:
    using DatasetError::DatasetError;
    QString className() const override { return QStringLiteral("DatabaseBusyError"); }
};

class Dataset;

enum class FieldType { Text, Memo, Long, YesNo, Time, Date };

struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;           // characters of a Text field; 0 = no limit
    bool readOnly = false;  // keys and columns computed by a query
    bool required = false;  // a post with the field empty is refused
    bool calculated = false; // filled by the dataset's CalcFields handler, never stored
};

class Field {
public:
    Field(Dataset* dataset, const FieldDef& def, int index);

    Dataset* dataset() const { return m_dataset; }
    const QString& name() const { return m_def.name; }
    FieldType type() const { return m_def.type; }
    int size() const { return m_def.size; }
    bool isReadOnly() const { return m_def.readOnly; }
    bool isRequired() const { return m_def.required; }
    bool isCalculated() const { return m_def.calculated; }
    int index() const { return m_index; }

    QVariant value() const;
    bool isNull() const;
    QString asString() const;  // "" for null; times as "hh:nn", dates ISO
    int asInteger() const;     // 0 for null or not a number
    bool asBool() const;       // any non-zero value is true
    QTime asTime() const;      // invalid for null
    QDate asDate() const;

    // Only while the dataset is editing or inserting (calculated fields also
    // while the CalcFields handler runs). Converts and checks the value; an
    // empty text clears the field.
    void setValue(const QVariant& value);
    void clear() { setValue(QVariant()); }

    // Conversions between the logical value and the stored column value.
    QVariant fromStored(const QVariant& stored) const;
    QVariant toStored(const QVariant& logical) const;
    // The logical value a QVariant of any type stands for, or an error.
    QVariant convert(const QVariant& value) const;

private:
    Dataset* m_dataset;
    FieldDef m_def;
    int m_index;
};

// A list of field definitions written compactly, separated by spaces:
// "Name:Type" with the types
//   K  the AutoNumber key (Long, read-only)     L  Long
//   Tn Text(n) (T alone: no limit)              M  Memo
//   Y  Yes/No                                   H  time of day ("hh:nn")
//   D  date                                     Cn calculated text of n characters
// and the flags r (read-only) and ! (required) after the type. Anything else
// (an unknown type letter or flag, a missing name or type) throws
// DatasetError: a mistyped definition must not quietly become a text field.
QList<FieldDef> parseFieldList(const QString& definition);

// Text forms used in the database.
QString timeToText(const QTime& t);
QTime timeFromText(const QString& text);

} // namespace crix
