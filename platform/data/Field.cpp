/*
 * Converts field values between three forms: whatever a caller passes in (convert), the logical
 * value kept in the dataset's record buffer, and the column value written to the database
 * (toStored and fromStored). Each Field holds only its definition and a column index and reads and
 * writes through its Dataset, so every accessor reflects the dataset's current record.
 * parseFieldList turns the compact definition text into FieldDef values. The time helpers are
 * shared by reading, writing and the accessors, so all of them agree on one text form.
 */
#include "data/Field.h"

#include "data/Dataset.h"

#include <QDateTime>

namespace crix {

// An invalid time gives an empty string rather than "00:00".
QString timeToText(const QTime& t)
{
    return t.isValid() ? t.toString(QStringLiteral("HH:mm")) : QString();
}

QTime timeFromText(const QString& text)
{
    const QString s = text.trimmed();
    if (s.isEmpty())
        return {};
    // "hh:nn" is what the program writes; seconds and a leading date (a value
    // carried over from a date-time column) are read too.
    for (const char* fmt : {"H:mm", "H:mm:ss", "H:mm:ss.zzz"}) {
        const QTime t = QTime::fromString(s, QLatin1String(fmt));
        if (t.isValid())
            return t;
    }
    // A full ISO date-time string keeps only its time part; anything still unreadable gives an
    // invalid QTime, which callers treat as null or as an error.
    const QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
    return dt.isValid() ? dt.time() : QTime();
}

QList<FieldDef> parseFieldList(const QString& definition)
{
    QList<FieldDef> out;
    // Runs of spaces are skipped, so an empty or blank definition gives an empty list.
    for (const QString& item : definition.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        auto bad = [&item](const char* why) {
            return DatasetError(QStringLiteral("The field definition '%1' is not valid: %2.").arg(item, QLatin1String(why)));
        };
        // A result of -1 (no colon) and 0 (empty name) are both refused; only the first colon
        // splits, so a second colon ends up in the type text and is refused there as an unknown
        // flag.
        const qsizetype colon = item.indexOf(QLatin1Char(':'));
        if (colon <= 0)
            throw bad("it needs a name, a colon and a type");
        FieldDef d;
        d.name = item.left(colon);
        const QString t = item.mid(colon + 1);
        if (t.isEmpty())
            throw bad("the type is missing");
        // The digits right after the type letter are the size: for "T50r" the scan stops at 3, the
        // size is 50 and the flag loop starts at 'r'; "T" alone gives size 0, meaning no limit.
        qsizetype i = 1;
        while (i < t.size() && t[i].isDigit())
            ++i;
        const int size = t.mid(1, i - 1).toInt();
        const bool sized = i > 1;
        switch (t[0].unicode()) {
        case 'K': d.type = FieldType::Long; d.readOnly = true; break;
        case 'L': d.type = FieldType::Long; break;
        case 'T': d.type = FieldType::Text; d.size = size; break;
        case 'M': d.type = FieldType::Memo; break;
        case 'Y': d.type = FieldType::YesNo; break;
        case 'H': d.type = FieldType::Time; break;
        case 'D': d.type = FieldType::Date; break;
        case 'C': d.type = FieldType::Text; d.size = size; d.calculated = true; break;
        default: throw bad("unknown type letter");
        }
        // The size is checked after the switch, so "L5" is refused even though 'L' itself is
        // known.
        if (sized && t[0] != QLatin1Char('T') && t[0] != QLatin1Char('C'))
            throw bad("only text fields take a size");
        // Flags may come in any order and may repeat.
        for (; i < t.size(); ++i) {
            if (t[i] == QLatin1Char('r'))
                d.readOnly = true;
            else if (t[i] == QLatin1Char('!'))
                d.required = true;
            else
                throw bad("unknown flag");
        }
        out << d;
    }
    return out;
}

Field::Field(Dataset* dataset, const FieldDef& def, int index) : m_dataset(dataset), m_def(def), m_index(index) {}

QVariant Field::value() const
{
    return m_dataset->currentValue(m_index);
}

bool Field::isNull() const
{
    return value().isNull();
}

// Null always gives "", whatever the type.
QString Field::asString() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    switch (m_def.type) {
    case FieldType::Time:
        return timeToText(v.toTime());
    case FieldType::Date:
        return v.toDate().toString(Qt::ISODate);
    case FieldType::YesNo:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    default:
        return v.toString();
    }
}

int Field::asInteger() const
{
    const QVariant v = value();
    if (v.isNull())
        return 0;
    // Yes is -1, the same number toStored writes.
    if (m_def.type == FieldType::YesNo)
        return v.toBool() ? -1 : 0;
    bool ok = false;
    const int i = v.toInt(&ok);
    // Text that is not a whole number gives 0 rather than an error.
    return ok ? i : 0;
}

bool Field::asBool() const
{
    const QVariant v = value();
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    // Text such as "yes" converts through toLongLong to 0 and so reads as false.
    return v.toLongLong() != 0;
}

QTime Field::asTime() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QTime)
        return v.toTime();
    // A value still in text form, such as one read from a date-time column, is parsed as a time.
    return timeFromText(v.toString());
}

QDate Field::asDate() const
{
    const QVariant v = value();
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

void Field::setValue(const QVariant& value)
{
    // Conversion runs first, so a value that fails to convert throws before the dataset is called.
    m_dataset->setCurrentValue(this, convert(value));
}

QVariant Field::convert(const QVariant& value) const
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (m_def.type) {
    case FieldType::Text:
    case FieldType::Memo: {
        const QString s = value.toString();
        // An empty text becomes null, so setting "" and clearing the field leave the same value.
        if (s.isEmpty())
            return {};
        // The limit counts QString characters: with size 5, "abcdef" (6) throws.
        if (m_def.size > 0 && s.size() > m_def.size)
            throw DatasetError(QStringLiteral("The text for %1 is %2 characters long; it can hold at most %3.")
                                   .arg(m_def.name).arg(s.size()).arg(m_def.size));
        return s;
    }
    case FieldType::Long: {
        if (value.typeId() == QMetaType::Bool)
            return value.toBool() ? -1 : 0;
        const QString s = value.toString().trimmed();
        if (s.isEmpty())
            return {};
        bool ok = false;
        // Fractions such as "3.5" and numbers outside the int range fail here and throw.
        const int i = s.toInt(&ok);
        if (!ok)
            throw DatasetError(QStringLiteral("'%1' is not a valid whole number for %2.").arg(s, m_def.name));
        return i;
    }
    case FieldType::YesNo:
        if (value.typeId() == QMetaType::QString) {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return {};
            if (s.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0)
                return true;
            if (s.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || s.compare(QLatin1String("no"), Qt::CaseInsensitive) == 0)
                return false;
            // Other text counts as yes when it is a non-zero number: "2" is yes, "maybe" reads as
            // 0 and so as no.
            return s.toLongLong() != 0;
        }
        return value.typeId() == QMetaType::Bool ? value.toBool() : value.toLongLong() != 0;
    case FieldType::Time: {
        QTime t;
        if (value.typeId() == QMetaType::QTime)
            t = value.toTime();
        else if (value.typeId() == QMetaType::QDateTime)
            t = value.toDateTime().time();
        else {
            const QString s = value.toString().trimmed();
            if (s.isEmpty())
                return {};
            t = timeFromText(s);
            if (!t.isValid())
                throw DatasetError(QStringLiteral("'%1' is not a valid time for %2.").arg(s, m_def.name));
        }
        // The program keeps hours and minutes only.
        return t.isValid() ? QTime(t.hour(), t.minute()) : QVariant();
    }
    case FieldType::Date: {
        if (value.typeId() == QMetaType::QDate)
            return value.toDate();
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().date();
        const QString s = value.toString().trimmed();
        if (s.isEmpty())
            return {};
        // Only the first ten characters are read, so an ISO date-time keeps its date.
        const QDate d = QDate::fromString(s.left(10), Qt::ISODate);
        if (!d.isValid())
            throw DatasetError(QStringLiteral("'%1' is not a valid date for %2.").arg(s, m_def.name));
        return d;
    }
    }
    return value;
}

// Stored values that cannot be read become null or stay unchanged instead of throwing, unlike
// convert.
QVariant Field::fromStored(const QVariant& stored) const
{
    if (stored.isNull())
        return {};
    switch (m_def.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return stored.toString();
    case FieldType::Long: {
        bool ok = false;
        const int i = stored.toInt(&ok);
        // A value that is not an integer is passed on unchanged.
        return ok ? QVariant(i) : stored;
    }
    case FieldType::YesNo:
        // Any non-zero number is yes, so both -1 and 1 read as true.
        return stored.toLongLong() != 0;
    case FieldType::Time: {
        const QTime t = timeFromText(stored.toString());
        return t.isValid() ? QVariant(t) : QVariant();
    }
    case FieldType::Date: {
        const QDate d = QDate::fromString(stored.toString().left(10), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant();
    }
    }
    return stored;
}

// Text, Memo and Long go to the database as they are.
QVariant Field::toStored(const QVariant& logical) const
{
    if (logical.isNull())
        return {};
    switch (m_def.type) {
    case FieldType::YesNo:
        return logical.toBool() ? -1 : 0;
    case FieldType::Time:
        return timeToText(logical.toTime());
    case FieldType::Date:
        return logical.toDate().toString(Qt::ISODate);
    default:
        return logical;
    }
}

} // namespace crix
