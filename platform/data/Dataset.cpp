#include "data/Dataset.h"

#include "data/DataNotices.h"
#include "data/DataSource.h"
#include "data/GroupedSql.h"
#include "data/SqlStatement.h"
#include "data/SqliteConnection.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>
#include <optional>

namespace crix {

namespace {

const QString kNotEditing = QStringLiteral("Dataset not in edit or insert mode");
const QString kReadOnlyDatabase =
    QStringLiteral("This information cannot be changed now: CRIX can only read the plan database.");

bool isIntegral(QMetaType t)
{
    switch (t.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

// The bare column name of one ORDER BY term ("t.Name COLLATE NOCASE DESC" -> "Name").
QString orderColumn(QString term)
{
    term = term.trimmed();
    const int space = term.indexOf(QLatin1Char(' '));
    if (space > 0)
        term = term.left(space);
    const int dot = term.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0)
        term = term.mid(dot + 1);
    term.remove(QLatin1Char('"'));
    term.remove(QLatin1Char('['));
    term.remove(QLatin1Char(']'));
    return term;
}

// SQLite's order of two values of one ORDER BY term: NULL first, then
// numbers, then text by the term's collation.
int typeClass(const QVariant& v)
{
    if (v.isNull())
        return 0;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Bool:
        return 1;
    case QMetaType::QString:
        return 2;
    default:
        return 3;
    }
}

// What a memo not read yet holds (setMemosOnDemand).
const QVariant& notRead()
{
    return RowStore::notRead();
}

bool isNotRead(const QVariant& v)
{
    return RowStore::isNotRead(v);
}

// A value of the row being recalculated that has not been fetched from the
// stored row yet: the handler reads a few fields of two dozen.
struct NotFetched {
    bool operator==(const NotFetched&) const { return true; }
};

const QVariant& notFetched()
{
    static const QVariant value = QVariant::fromValue(NotFetched{});
    return value;
}

int compareUtf8(const QByteArray& a, const QByteArray& b, bool foldAscii)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        uchar x = uchar(a[i]), y = uchar(b[i]);
        if (foldAscii) {
            if (x >= 'A' && x <= 'Z')
                x = uchar(x + 32);
            if (y >= 'A' && y <= 'Z')
                y = uchar(y + 32);
        }
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The type affinity SQLite gives a column of this declared type.
char columnAffinity(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return 'I';
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return 'T';
    if (t.isEmpty() || t.contains(QLatin1String("BLOB")))
        return 'B';
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return 'R';
    return 'N';
}

} // namespace

int Dataset::OrderKey::compare(const QVariant& a, const QVariant& b) const
{
    const int ca = typeClass(a), cb = typeClass(b);
    int c = 0;
    if (ca != cb) {
        c = ca < cb ? -1 : 1;
    } else if (ca == 1) {
        const double x = a.toDouble(), y = b.toDouble();
        c = x < y ? -1 : (x > y ? 1 : 0);
    } else if (ca == 2) {
        switch (collation) {
        case Collation::Locale: c = compareLocaleText(a.toString(), b.toString()); break;
        case Collation::NoCase: c = compareUtf8(a.toString().toUtf8(), b.toString().toUtf8(), true); break;
        case Collation::Binary: c = compareUtf8(a.toString().toUtf8(), b.toString().toUtf8(), false); break;
        }
    }
    return descending ? -c : c;
}

bool readColumnDefault(const QString& text, QVariant* value)
{
    QString t = text.trimmed();
    while (t.size() >= 2 && t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')')))
        t = t.mid(1, t.size() - 2).trimmed();
    if (t.isEmpty())
        return false;
    const QString upper = t.toUpper();
    if (upper == QLatin1String("NULL")) {
        *value = QVariant();
        return true;
    }
    if (upper == QLatin1String("TRUE") || upper == QLatin1String("FALSE")) {
        *value = qlonglong(upper == QLatin1String("TRUE") ? 1 : 0);
        return true;
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (upper == QLatin1String("CURRENT_TIMESTAMP")) {
        *value = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return true;
    }
    if (upper == QLatin1String("CURRENT_DATE")) {
        *value = now.toString(QStringLiteral("yyyy-MM-dd"));
        return true;
    }
    if (upper == QLatin1String("CURRENT_TIME")) {
        *value = now.toString(QStringLiteral("HH:mm:ss"));
        return true;
    }
    // 'text', with '' for a quote inside; X'hex' for a blob.
    const bool blob = upper.startsWith(QLatin1String("X'"));
    const QString quoted = blob ? t.mid(1) : t;
    if (quoted.startsWith(QLatin1Char('\''))) {
        QString out;
        int i = 1;
        for (; i < quoted.size(); ++i) {
            if (quoted[i] == QLatin1Char('\'')) {
                if (i + 1 < quoted.size() && quoted[i + 1] == QLatin1Char('\'')) {
                    out += QLatin1Char('\'');
                    ++i;
                    continue;
                }
                break;
            }
            out += quoted[i];
        }
        if (i != quoted.size() - 1)
            return false; // something after the closing quote, or none
        if (!blob) {
            *value = out;
            return true;
        }
        static const QRegularExpression hex(QStringLiteral("^(?:[0-9A-Fa-f]{2})*$"));
        if (!hex.match(out).hasMatch())
            return false;
        *value = QByteArray::fromHex(out.toLatin1());
        return true;
    }
    // A number: an optional sign, digits with an optional fraction and
    // exponent, or a hexadecimal integer.
    static const QRegularExpression number(QStringLiteral("^[+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+)(?:[eE][+-]?\\d+)?$"));
    static const QRegularExpression hexNumber(QStringLiteral("^[+-]?0[xX][0-9A-Fa-f]{1,16}$"));
    if (hexNumber.match(t).hasMatch()) {
        const bool negative = t.startsWith(QLatin1Char('-'));
        bool ok = false;
        const qulonglong v = t.mid(t.indexOf(QLatin1Char('x'), 0, Qt::CaseInsensitive) + 1).toULongLong(&ok, 16);
        if (!ok)
            return false;
        *value = negative ? -qlonglong(v) : qlonglong(v);
        return true;
    }
    if (!number.match(t).hasMatch())
        return false;
    bool ok = false;
    const qlonglong i = t.toLongLong(&ok);
    if (ok) {
        *value = i;
        return true;
    }
    const double d = t.toDouble(&ok);
    if (!ok)
        return false;
    *value = d;
    return true;
}

QString datasetEventName(DatasetEvent e)
{
    static const char* const names[] = {
        "BeforeOpen", "AfterOpen", "BeforeClose", "AfterClose",
        "BeforeInsert", "AfterInsert", "BeforeEdit", "AfterEdit",
        "BeforePost", "AfterPost", "BeforeCancel", "AfterCancel",
        "BeforeDelete", "AfterDelete", "BeforeScroll", "AfterScroll",
        "OnNewRecord", "OnCalcFields",
    };
    const int i = int(e);
    return i >= 0 && i < int(DatasetEvent::Count) ? QString::fromLatin1(names[i]) : QString();
}

struct Dataset::Groups {
    GroupedSql form;
    // m_rows holds the rows of every value, a value's rows one after the
    // other in the query's order.
    bool loaded = false;
    QHash<qint64, std::pair<int, int>> ranges; // value -> first row, count
};

Dataset::Dataset(QObject* parent, const QString& name) : QObject(parent)
{
    setObjectName(name);
}

Dataset::~Dataset()
{
    for (const auto& s : m_sources)
        if (s && s->dataset() == this)
            s->setDataset(nullptr);
}

void Dataset::setTableName(const QString& table)
{
    m_table = table;
    m_sql.clear();
}

void Dataset::setSql(const QString& sql)
{
    m_sql = sql;
    m_table.clear();
}

QString Dataset::updateTable() const
{
    return m_updateTable.isEmpty() ? m_table : m_updateTable;
}

void Dataset::addField(const FieldDef& def)
{
    m_defs.append(def);
}

void Dataset::setFields(const QList<FieldDef>& defs)
{
    m_defs = defs;
}

void Dataset::setHandler(DatasetEvent event, Handler handler)
{
    m_handlers[size_t(event)] = std::move(handler);
}

bool Dataset::isReadOnly() const
{
    return updateTable().isEmpty() || isReadOnlyConnection(QSqlDatabase::database(m_connection, false));
}

void Dataset::checkWritable() const
{
    if (updateTable().isEmpty())
        throw DatasetError(QStringLiteral("Cannot modify a read-only dataset (%1).").arg(objectName()));
    if (isReadOnlyConnection(QSqlDatabase::database(m_connection, false)))
        throw DatasetError(kReadOnlyDatabase);
}

QVariant Dataset::storedValue(int fieldIndex) const
{
    if (m_cur < 0 || m_cur >= recordCount())
        throw DatasetError(QStringLiteral("%1 has no current record.").arg(objectName()));
    return m_rows.value(m_cur, fieldIndex);
}

QSqlDatabase Dataset::database() const
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!db.isValid() || !db.isOpen())
        throw DatasetError(QStringLiteral("%1 cannot be opened: the plan database is not open.").arg(objectName()));
    return db;
}

void Dataset::checkActive() const
{
    if (!isActive())
        throw DatasetError(QStringLiteral("Cannot perform this operation on a closed dataset (%1).").arg(objectName()));
}

void Dataset::fire(DatasetEvent e)
{
    if (const Handler& h = m_handlers[size_t(e)])
        h(*this);
}

bool Dataset::fireBefore(DatasetEvent e)
{
    try {
        fire(e);
        return true;
    } catch (const SilentAbort&) {
        return false;
    }
}

void Dataset::setState(DatasetState s)
{
    if (m_state == s)
        return;
    m_state = s;
    notifyState();
}

void Dataset::notifyState(bool controls)
{
    emit stateChanged();
    const auto sources = m_sources;
    for (const auto& s : sources)
        if (s)
            s->stateChangedByDataset(controls);
}

void Dataset::notifyRecord(Field* changed)
{
    const auto sources = m_sources;
    for (const auto& s : sources)
        if (s)
            s->recordChanged(changed);
}

void Dataset::notifyRows()
{
    emit rowsReset();
    const auto sources = m_sources;
    for (const auto& s : sources)
        if (s)
            s->rowsChanged();
}

void Dataset::notifyRow(int from, int to, quint64 reads, int countBefore, bool stateChanged)
{
    // Anything but that one row changing (every row read again, a row count
    // that does not add up) is told as new rows: the views start again.
    const int expected = countBefore + (from < 0 ? 1 : 0) - (to < 0 ? 1 : 0);
    const bool one = reads == m_reads && (from >= 0 || to >= 0) && from < countBefore && to < recordCount()
        && recordCount() == expected;
    if (!one) {
        notifyRows();
        return;
    }
    emit rowChanged(from, to);
    const auto sources = m_sources;
    for (const auto& s : sources)
        if (s)
            s->rowChangedByDataset(from, to, stateChanged);
}

void Dataset::attachSource(DataSource* source)
{
    if (!m_sources.contains(source))
        m_sources.append(source);
}

void Dataset::detachSource(DataSource* source)
{
    m_sources.removeAll(source);
}

// --- fields ---

Field* Dataset::findField(const QString& name) const
{
    // The bound controls look their fields up on every notification, nearly
    // always spelt as declared: the exact spelling is the cheap first try.
    for (const auto& f : m_fields)
        if (f->name() == name)
            return f.get();
    for (const auto& f : m_fields)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

Field& Dataset::fieldByName(const QString& name) const
{
    if (Field* f = findField(name))
        return *f;
    throw DatasetError(QStringLiteral("%1: field '%2' not found.").arg(objectName(), name));
}

QStringList Dataset::fieldNames() const
{
    QStringList names;
    for (const auto& f : m_fields)
        names << f->name();
    return names;
}

QVariant Dataset::keyValue() const
{
    if (m_keyField.isEmpty())
        return {};
    const Field* f = findField(m_keyField);
    return f ? f->value() : QVariant();
}

QVariant Dataset::currentValue(int index) const
{
    if (m_calcRow || isEditing()) {
        Row& row = m_calcRow ? *m_calcRow : const_cast<Row&>(m_buffer);
        if (index < 0 || index >= int(row.size()))
            return {};
        if (m_calcRow && m_calcSource >= 0 && row[size_t(index)].metaType() == notFetched().metaType())
            row[size_t(index)] = cell(m_calcSource, index);
        if (size_t(index) < m_isDeferred.size() && m_isDeferred[size_t(index)] && isNotRead(row[size_t(index)]))
            readMemos(row);
        return row[size_t(index)];
    }
    if (m_cur < 0 || m_cur >= recordCount() || index < 0 || index >= fieldCount())
        return {};
    return cell(m_cur, index);
}

void Dataset::setCurrentValue(Field* field, const QVariant& logical)
{
    const size_t i = size_t(field->index());
    if (m_calcRow) {
        if (!field->isCalculated())
            throw DatasetError(QStringLiteral("Field '%1' cannot be changed while fields are calculated.").arg(field->name()));
        (*m_calcRow)[i] = logical;
        return;
    }
    if (!isEditing())
        throw DatasetError(kNotEditing);
    if (field->isReadOnly() || field->isCalculated())
        throw DatasetError(QStringLiteral("Field '%1' cannot be modified.").arg(field->name()));
    m_buffer[i] = logical;
    m_changed[i] = true;
    m_modified = true;
    if (m_writingControls)
        m_calcPending = true;
    else
        calculate(m_buffer);
    notifyRecord(field);
}

QVariant Dataset::rowValue(int row, int fieldIndex) const
{
    if (row < 0 || row >= recordCount() || fieldIndex < 0 || fieldIndex >= fieldCount())
        return {};
    return cell(row, fieldIndex);
}

QVariant Dataset::cell(int row, int fieldIndex) const
{
    if (size_t(fieldIndex) < m_isDeferred.size() && m_isDeferred[size_t(fieldIndex)] && m_rows.isNotRead(row, fieldIndex))
        readMemos(row);
    return m_rows.value(row, fieldIndex);
}

bool Dataset::memosDeferred() const
{
    return m_memosOnDemand && !m_table.isEmpty() && !m_keyField.isEmpty()
           && updateTable().compare(m_table, Qt::CaseInsensitive) == 0;
}

bool Dataset::hasUnread(int row) const
{
    for (int i : m_deferred)
        if (m_rows.isNotRead(row, i))
            return true;
    return false;
}

void Dataset::readMemos(Row& row) const
{
    const Field* k = findField(m_keyField);
    const Row values = memoValues(k ? row[size_t(k->index())] : QVariant());
    for (size_t j = 0; j < m_deferred.size(); ++j)
        row[size_t(m_deferred[j])] = values[j];
}

void Dataset::readMemos(int row) const
{
    const Field* k = findField(m_keyField);
    const Row values = memoValues(k ? m_rows.value(row, k->index()) : QVariant());
    Row r = m_rows.row(row);
    for (size_t j = 0; j < m_deferred.size(); ++j)
        r[size_t(m_deferred[j])] = values[j];
    m_rows.setRow(row, r);
}

// The deferred memos of the record with the key, in the order of m_deferred
// (empty when there is no such record).
Dataset::Row Dataset::memoValues(const QVariant& key) const
{
    const Field* k = findField(m_keyField);
    if (!k || key.isNull())
        return Row(m_deferred.size());
    QStringList columns;
    for (int i : m_deferred)
        columns << quoteIdentifier(m_fields[size_t(i)]->name());
    QSqlDatabase db = database();
    BusyScope busy(db);
    BoundQuery q(db, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                         .arg(columns.join(QStringLiteral(", ")), quoteIdentifier(m_table), quoteIdentifier(m_keyField)));
    q.bind(0, k->toStored(key));
    execOrThrow(q.query(), objectName());
    // A record another program deleted meanwhile has no text left to show;
    // saving it again is refused as for any record that is gone.
    const bool found = q->next();
    if (!found && q->lastError().isValid())
        throw DatasetError(QStringLiteral("%1: %2").arg(objectName(), q->lastError().text()));
    Row values(m_deferred.size());
    for (size_t j = 0; j < m_deferred.size(); ++j)
        if (found)
            values[j] = m_fields[size_t(m_deferred[j])]->fromStored(q->value(int(j)));
    return values;
}

QVariant Dataset::lookup(const QString& keyField, const QVariant& key, const QString& resultField) const
{
    const Field* k = findField(keyField);
    const Field* r = findField(resultField);
    if (!k || !r || key.isNull())
        return {};
    QVariant wanted;
    try {
        wanted = k->convert(key);
    } catch (const DatasetError&) {
        return {};
    }
    for (int row = 0; row < recordCount(); ++row)
        if (m_rows.equals(row, k->index(), wanted))
            return cell(row, r->index());
    return {};
}

int Dataset::findRow(int fieldIndex, const std::function<bool(const QVariant&)>& match, int from) const
{
    if (fieldIndex < 0 || fieldIndex >= fieldCount())
        return -1;
    const bool deferred = size_t(fieldIndex) < m_isDeferred.size() && m_isDeferred[size_t(fieldIndex)];
    QVariant v = QString();
    for (int r = std::max(from, 0); r < recordCount(); ++r) {
        if (deferred && m_rows.isNotRead(r, fieldIndex))
            readMemos(r);
        m_rows.valueInto(r, fieldIndex, v);
        if (match(v))
            return r;
    }
    return -1;
}

// --- text indexes ---

int Dataset::addTextIndex(const TextIndexDef& def)
{
    for (size_t i = 0; i < m_textIndexes.size(); ++i)
        if (m_textIndexes[i]->def() == def)
            return int(i);
    m_textIndexes.push_back(std::make_unique<TextIndex>(def));
    return int(m_textIndexes.size()) - 1;
}

QString Dataset::indexText(const TextIndex& index, const Row& row) const
{
    static const QVariant none;
    return index.rowText([&](int i) -> const QVariant& {
        const int f = index.fieldIndexes()[size_t(i)];
        return f >= 0 && size_t(f) < row.size() ? row[size_t(f)] : none;
    });
}

QString Dataset::indexText(const TextIndex& index, const RowStore& rows, int row) const
{
    QVariant held; // rowText reads each value before it asks for the next
    return index.rowText([&](int i) -> const QVariant& {
        const int f = index.fieldIndexes()[size_t(i)];
        held = f >= 0 && f < rows.fieldCount() ? rows.value(row, f) : QVariant();
        return held;
    });
}

void Dataset::buildTextIndex(TextIndex& index) const
{
    const Field* key = findField(m_keyField);
    if (!key)
        throw DatasetError(QStringLiteral("%1 cannot find rows by their text: it has no key.").arg(objectName()));
    index.fieldIndexes().clear();
    for (const QString& name : index.def().fields) {
        const Field* f = findField(name);
        // A memo read on demand holds no text yet: not something to look up by.
        if (f && size_t(f->index()) < m_isDeferred.size() && m_isDeferred[size_t(f->index())])
            throw DatasetError(QStringLiteral("%1 cannot find rows by %2.").arg(objectName(), name));
        index.fieldIndexes().push_back(f ? f->index() : -1);
    }
    const RowStore& rows = m_indexRows ? *m_indexRows : m_rows;
    index.startBuild(rows.size());
    for (int i = 0; i < rows.size(); ++i)
        index.add(indexText(index, rows, i), rows.value(i, key->index()));
}

QList<QVariant> Dataset::keysWithText(int index, const QString& text) const
{
    // Also while open() reads the rows, before the dataset is active.
    if (index < 0 || size_t(index) >= m_textIndexes.size() || m_fields.empty())
        return {};
    TextIndex& ix = *m_textIndexes[size_t(index)];
    if (!ix.isBuilt())
        buildTextIndex(ix);
    return ix.keys(text);
}

void Dataset::dropTextIndexes()
{
    for (const auto& ix : m_textIndexes)
        ix->drop();
}

int Dataset::rowOfKey(const QVariant& key) const
{
    // Rows that belong together (one name) stand near each other in the
    // order, and near the record just saved: looked for outwards from the
    // current row.
    const Field* k = findField(m_keyField);
    if (!k || key.isNull())
        return -1;
    const int ki = k->index();
    const int n = recordCount();
    const int from = std::clamp(m_cur, 0, std::max(n - 1, 0));
    for (int d = 0; d < n; ++d) {
        const int up = from + d, down = from - d - 1;
        if (up >= n && down < 0)
            break;
        if (up < n && m_rows.equals(up, ki, key))
            return up;
        if (down >= 0 && m_rows.equals(down, ki, key))
            return down;
    }
    return -1;
}

bool Dataset::recalculate(const QList<QVariant>& keys)
{
    checkActive();
    if (isEditing() || !m_handlers[size_t(DatasetEvent::OnCalcFields)])
        return false;
    // Each row is calculated on a copy first: a handler that throws leaves
    // it as it was.
    std::vector<int> changed;
    for (const QVariant& key : keys) {
        const int at = rowOfKey(key);
        if (at < 0)
            continue;
        const Row was = m_rows.row(at);
        Row r = was;
        calculate(r);
        if (r == was)
            continue;
        m_rows.setRow(at, r);
        changed.push_back(at);
    }
    for (int at : changed)
        notifyRow(at, at, m_reads, recordCount());
    return !changed.empty();
}

void Dataset::calculate(Row& row)
{
    if (!m_handlers[size_t(DatasetEvent::OnCalcFields)])
        return;
    for (const auto& f : m_fields)
        if (f->isCalculated())
            row[size_t(f->index())] = QVariant();
    m_calcRow = &row;
    try {
        fire(DatasetEvent::OnCalcFields);
    } catch (...) {
        m_calcRow = nullptr;
        throw;
    }
    m_calcRow = nullptr;
}

// --- reading ---

QStringList Dataset::orderTerms() const
{
    QStringList terms;
    for (const QString& t : m_orderBy.split(QLatin1Char(','), Qt::SkipEmptyParts))
        terms << t.trimmed();
    // Only a table or an explicit order gets the key as the last tie-breaker;
    // a query with its own ORDER BY keeps it.
    if (!m_keyField.isEmpty() && (!m_table.isEmpty() || !terms.isEmpty())) {
        bool hasKey = false;
        for (const QString& t : terms)
            hasKey = hasKey || orderColumn(t).compare(m_keyField, Qt::CaseInsensitive) == 0;
        if (!hasKey)
            terms << quoteIdentifier(m_keyField);
    }
    return terms;
}

bool Dataset::deferredColumn(const QString& column) const
{
    if (!memosDeferred() || column.compare(m_keyField, Qt::CaseInsensitive) == 0)
        return false;
    for (const QString& t : orderTerms())
        if (orderColumn(t.split(QLatin1Char(' '), Qt::SkipEmptyParts).value(0)).compare(column, Qt::CaseInsensitive) == 0)
            return false;
    for (const FieldDef& d : m_defs)
        if (!d.calculated && d.type == FieldType::Memo && d.name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString Dataset::selectStatement() const
{
    QString columns = QStringLiteral("*");
    if (memosDeferred() && !m_updateColumns.empty()) {
        // The table's columns in their own order, so every field keeps the
        // place it has in the whole record; a deferred memo is a NULL there.
        QStringList list;
        for (const Column& c : m_updateColumns)
            list << (deferredColumn(c.name) ? QStringLiteral("NULL AS ") : QString()) + quoteIdentifier(c.name);
        columns = list.join(QStringLiteral(", "));
    }
    QString sql = m_table.isEmpty() ? m_sql : QStringLiteral("SELECT %1 FROM ").arg(columns) + quoteIdentifier(m_table);
    const QStringList terms = orderTerms();
    if (!terms.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
    return sql;
}

bool Dataset::memoryOrder(std::vector<OrderKey>& order) const
{
    // Only plain columns with a collation SQLite and this code agree on; any
    // other term leaves the placing to the database.
    order.clear();
    for (const QString& term : orderTerms()) {
        const QStringList words = term.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.isEmpty())
            return false;
        const Field* f = findField(orderColumn(words.first()));
        if (!f || f->isCalculated()
            || !(f->type() == FieldType::Long || f->type() == FieldType::Text || f->type() == FieldType::Memo))
            return false;
        OrderKey k{f->index(), OrderKey::Collation::Binary, false};
        for (int i = 1; i < words.size(); ++i) {
            const QString w = words[i].toUpper();
            if (w == QLatin1String("COLLATE") && i + 1 < words.size()) {
                const QString c = words[++i].toUpper();
                if (c == QLatin1String("NOCASE"))
                    k.collation = OrderKey::Collation::NoCase;
                else if (c == localeCollationName())
                    k.collation = OrderKey::Collation::Locale;
                else if (c != QLatin1String("BINARY"))
                    return false;
            } else if (w == QLatin1String("DESC")) {
                k.descending = true;
            } else if (w != QLatin1String("ASC")) {
                return false;
            }
        }
        order.push_back(k);
    }
    return !order.empty();
}

bool Dataset::refreshPosted(const Row& posted, const QVariant& key, bool inserted, const Written& written)
{
    // A table with a key: the record alone is taken as written, or read back,
    // and placed among the rows by the dataset's order, which the rows in memory already follow.
    // Anything unexpected (another window added or removed rows, an order
    // this code cannot follow) reads everything.
    const Field* keyField = findField(m_keyField);
    const std::vector<OrderKey>& order = m_order;
    if (m_table.isEmpty() || !keyField || key.isNull() || order.empty())
        return false;
    const int keyIndex = keyField->index();
    int old = -1;
    if (!inserted) {
        // The record saved is nearly always the current row.
        if (m_cur >= 0 && m_cur < recordCount() && m_rows.equals(m_cur, keyIndex, key))
            old = m_cur;
        for (int i = 0; i < recordCount() && old < 0; ++i)
            if (m_rows.equals(i, keyIndex, key))
                old = i;
        if (old < 0)
            return false;
    }
    // The rows in memory are still the table's but for this post when this
    // connection inserted or deleted no other row of the table since they
    // were read, and no other connection committed meanwhile (the data
    // version). On a connection that does not count its changes the table's
    // row count must come out as expected instead. Where the record is read
    // back, it and those figures come in one statement: one read of the file.
    // They come after the table's columns, so the columns keep the places the
    // fields know them by.
    const TableMark now = written.mark.valid ? written.mark : tableMark(database(), m_table, false);
    const bool counted = m_mark.valid && now.valid && now.connection == m_mark.connection;
    if (counted && now.rowsChanged - m_mark.rowsChanged != (inserted ? 1u : 0u))
        return false;
    qint64 dataVersion = 0;
    Row r(static_cast<size_t>(fieldCount()), QVariant());
    // Nothing but this post changed the table since its rows were read (the
    // post's own transaction saw the data version and the counts): the
    // stored record is what the post wrote, and nothing need be read back.
    // Anything else a statement, a trigger or another program did to the
    // table, or a value SQLite converts, reads it.
    // (A column the table does not list, a generated one, is never known.)
    bool known = counted && written.mark.valid && written.exact && written.mark.dataVersion == m_mark.dataVersion
                 && now.rowsUpdated - m_mark.rowsUpdated == (written.updated ? 1u : 0u);
    for (int i = 0; i < fieldCount() && known; ++i)
        known = m_columnOfField[size_t(i)] < 0 || m_updateColumnOfField[size_t(i)] >= 0;
    if (known) {
        dataVersion = written.mark.dataVersion;
        for (int i = 0; i < fieldCount(); ++i) {
            if (m_columnOfField[size_t(i)] < 0)
                continue;
            if (written.wrote[size_t(i)])
                r[size_t(i)] = m_fields[size_t(i)]->fromStored(written.values[size_t(i)]);
            else if (i == keyIndex)
                r[size_t(i)] = key;
            else if (!inserted)
                r[size_t(i)] = posted[size_t(i)];
        }
    } else {
        const QString table = quoteIdentifier(m_table);
        const QString figures = counted ? dataVersionColumn()
                                        : QStringLiteral("%1, (SELECT COUNT(*) FROM %2)").arg(dataVersionColumn(), table);
        BoundQuery rec(database(), QStringLiteral("SELECT *, %1 FROM %2 WHERE %3 = ?").arg(figures, table, quoteIdentifier(m_keyField)));
        rec.bind(0, keyField->toStored(key));
        if (!rec->exec() || !rec->next())
            return false;
        const int last = rec->record().count() - 1;
        dataVersion = rec->value(counted ? last : last - 1).toLongLong();
        if (counted ? dataVersion != m_mark.dataVersion : rec->value(last).toInt() != recordCount() + (inserted ? 1 : 0))
            return false;
        for (int i = 0; i < fieldCount(); ++i) {
            const int col = m_columnOfField[size_t(i)];
            if (col >= 0)
                r[size_t(i)] = m_fields[size_t(i)]->fromStored(rec->value(col));
        }
    }
    calculate(r); // before any row changes: a handler that throws leaves them as they were

    // The first of the other rows that sorts after the record. The other
    // row's value is read into the one variant, so the search makes no text
    // of its own for each row it looks at.
    QVariant held;
    auto before = [&](const Row& a, int b) {
        for (const OrderKey& k : order) {
            m_rows.valueInto(b, k.field, held);
            if (const int c = k.compare(a[size_t(k.field)], held))
                return c < 0;
        }
        return false;
    };
    const int others = recordCount() - (old >= 0 ? 1 : 0);
    auto other = [&](int i) { return old >= 0 && i >= old ? i + 1 : i; };
    int lo = 0, hi = others;
    // An edited record nearly always stays where it was: its neighbours say
    // so, or on which side of them to look.
    if (old >= 0 && old < others) {
        if (!before(r, other(old)))
            lo = old + 1;
        else if (old == 0 || !before(r, other(old - 1)))
            lo = hi = old;
        else
            hi = old - 1;
    } else if (old > 0 && !before(r, other(old - 1))) {
        lo = old;
    }
    while (lo < hi) {
        const int mid = (lo + hi) / 2;
        if (before(r, other(mid)))
            hi = mid;
        else
            lo = mid + 1;
    }
    for (const auto& ix : m_textIndexes) {
        if (!ix->isBuilt())
            continue;
        if (old >= 0)
            ix->remove(indexText(*ix, m_rows, old), m_rows.value(old, keyIndex));
        ix->add(indexText(*ix, r), r[size_t(keyIndex)]);
    }
    if (old >= 0) {
        // An edited record moves only past the rows between its old place
        // and its new one, nearly always none.
        m_rows.setRow(old, r);
        m_rows.moveRow(old, lo);
    } else {
        m_rows.insert(lo, r);
    }
    m_cur = lo;
    m_bof = m_cur == 0;
    m_eof = false;
    m_mark = now;
    m_mark.dataVersion = dataVersion;
    return true;
}

bool Dataset::removeDeleted(int at, const QVariant& key)
{
    // The rows in memory are the table's but for the deleted one when this
    // connection deleted that one row of the table and changed no other
    // since they were read, and no other connection committed meanwhile
    // (the data version, which a commit of this connection leaves as it
    // is). A trigger or a cascade that changed other rows of the table,
    // or another program's commit, reads them all.
    const Field* keyField = findField(m_keyField);
    if (m_table.isEmpty() || !keyField || m_groups || !m_mark.valid || at < 0 || at >= recordCount()
        || !m_rows.equals(at, keyField->index(), key))
        return false;
    const TableMark now = tableMark(database(), m_table, true);
    if (!now.valid || now.connection != m_mark.connection || now.rowsChanged - m_mark.rowsChanged != 1
        || now.rowsUpdated != m_mark.rowsUpdated || now.dataVersion != m_mark.dataVersion)
        return false;
    for (const auto& ix : m_textIndexes)
        if (ix->isBuilt())
            ix->remove(indexText(*ix, m_rows, at), key);
    m_rows.erase(at);
    m_cur = m_rows.empty() ? -1 : std::min(at, recordCount() - 1);
    m_bof = m_cur <= 0;
    m_eof = m_rows.empty();
    m_changed.assign(size_t(fieldCount()), false);
    m_mark = now;
    return true;
}

void Dataset::placeLocally(Row posted, bool inserted)
{
    dropTextIndexes();
    if (!inserted && m_cur >= 0 && m_cur < recordCount()) {
        m_rows.setRow(m_cur, posted);
        return;
    }
    m_rows.append(posted);
    m_cur = recordCount() - 1;
    m_bof = m_cur == 0;
    m_eof = false;
}

bool Dataset::refreshSaved(Row posted, const QVariant& key, bool inserted, const Written& written)
{
    try {
        if (!refreshPosted(posted, key, inserted, written))
            readRows(key, m_cur);
        m_refreshPending = false;
        return true;
    } catch (...) {
        // The record is in the file whatever happened here: show it as it was
        // saved, and read the rows again at the next move.
        placeLocally(std::move(posted), inserted);
        m_refreshPending = true;
        return false;
    }
}

void Dataset::retryPendingRefresh()
{
    if (!m_refreshPending)
        return;
    try {
        readRows(keyValue(), m_cur);
        m_refreshPending = false;
        notifyRows();
    } catch (const DatasetError&) {
        // Still locked: carry on with the rows as saved; the next move tries again.
    }
}

void Dataset::buildFields(const QSqlRecord& record)
{
    static quint64 generations = 0;
    m_fieldsGeneration = ++generations;
    m_fields.clear();
    m_columnOfField.clear();
    m_writeSql.clear();
    QList<bool> covered(record.count(), false);
    auto add = [this](FieldDef def, int column) {
        m_fields.push_back(std::make_unique<Field>(this, def, int(m_fields.size())));
        m_columnOfField.push_back(column);
    };
    // The key names the stored row a post writes: it never changes by editing.
    auto isKey = [this](const QString& name) { return !m_keyField.isEmpty() && name.compare(m_keyField, Qt::CaseInsensitive) == 0; };
    for (FieldDef def : m_defs) {
        if (def.calculated)
            continue;
        const int col = record.indexOf(def.name);
        if (col < 0)
            throw DatasetError(QStringLiteral("%1: field '%2' not found.").arg(objectName(), def.name));
        covered[col] = true;
        def.readOnly = def.readOnly || isKey(def.name);
        add(def, col);
    }
    for (int col = 0; col < record.count(); ++col) {
        if (covered[col])
            continue;
        const QSqlField sf = record.field(col);
        FieldDef def;
        def.name = sf.name();
        def.type = isIntegral(sf.metaType()) ? FieldType::Long : FieldType::Text;
        def.readOnly = isKey(def.name);
        // An undeclared text column takes its size from the schema's table of sizes.
        if (def.type == FieldType::Text)
            for (const Column& c : m_updateColumns)
                if (c.name.compare(def.name, Qt::CaseInsensitive) == 0)
                    def.size = c.size;
        add(def, col);
    }
    for (const FieldDef& def : m_defs)
        if (def.calculated)
            add(def, -1);
    m_deferred.clear();
    m_isDeferred.assign(m_fields.size(), false);
    for (const auto& f : m_fields)
        if (!f->isCalculated() && deferredColumn(f->name())) {
            m_deferred.push_back(f->index());
            m_isDeferred[size_t(f->index())] = true;
        }
    m_updateColumnOfField.assign(m_fields.size(), -1);
    for (const auto& f : m_fields) {
        if (f->isCalculated())
            continue;
        for (size_t c = 0; c < m_updateColumns.size(); ++c)
            if (m_updateColumns[c].name.compare(f->name(), Qt::CaseInsensitive) == 0) {
                m_updateColumnOfField[size_t(f->index())] = int(c);
                break;
            }
    }
}

void Dataset::loadUpdateColumns()
{
    m_updateColumns.clear();
    m_writeSql.clear();
    const QString table = updateTable();
    if (table.isEmpty())
        return;
    QSqlDatabase db = database();
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(quoteIdentifier(table))))
        throw DatasetError(QStringLiteral("%1: the table %2 cannot be read: %3").arg(objectName(), table, q.lastError().text()));
    while (q.next()) {
        Column c;
        c.name = q.value(1).toString();
        c.notNull = q.value(3).toInt() != 0;
        c.affinity = columnAffinity(q.value(2).toString());
        const QVariant dflt = q.value(4);
        if (!dflt.isNull() && !readColumnDefault(dflt.toString(), &c.defaultValue))
            throw DatasetError(QStringLiteral("%1: the column %2 of the table %3 has a default that is not a plain value (%4); "
                                              "CRIX does not use a database file with such a table.")
                                   .arg(objectName(), c.name, table, dflt.toString().left(80)));
        m_updateColumns.push_back(c);
    }
    if (m_updateColumns.empty())
        throw DatasetError(QStringLiteral("%1: the table %2 does not exist.").arg(objectName(), table));
    // The plan database lists its text sizes in a table; a database without
    // that table (a test's own) limits nothing beyond the declared fields.
    QSqlQuery sizes(db);
    sizes.setForwardOnly(true);
    if (sizes.prepare(QStringLiteral("SELECT ColumnName, Size FROM ColumnSizes WHERE TableName = ? COLLATE NOCASE"))) {
        sizes.addBindValue(table);
        if (sizes.exec())
            while (sizes.next())
                for (Column& c : m_updateColumns)
                    if (c.name.compare(sizes.value(0).toString(), Qt::CaseInsensitive) == 0)
                        c.size = sizes.value(1).toInt();
    }
}

RowStore Dataset::emptyRows() const
{
    // Short texts that repeat down a column are held once for all the rows
    // that have them; the texts of a query's computed columns and the
    // calculated ones hardly repeat.
    std::vector<bool> pooled(m_fields.size(), false);
    for (size_t i = 0; i < m_fields.size(); ++i)
        pooled[i] = m_columnOfField[i] >= 0 && m_fields[i]->type() == FieldType::Text;
    return RowStore(fieldCount(), std::move(pooled));
}

void Dataset::readRows(const QVariant& keyToFind, int fallbackRow)
{
    if (m_groups && readGroup(keyToFind, fallbackRow))
        return;
    // Everything is read and calculated first; only then do the rows and
    // the position change, so a failure leaves the dataset as it was.
    RowStore rows;
    std::vector<OrderKey> order;
    // Taken before the rows are read: a commit of another connection in
    // between makes the mark older than the rows, never newer.
    const TableMark mark = m_table.isEmpty() ? TableMark{} : tableMark(database(), m_table, true);
    {
        BoundQuery q(database(), selectStatement(), m_params, m_paramSource);
        execOrThrow(q.query(), objectName());
        if (m_fields.empty())
            buildFields(q->record());
        if (!memoryOrder(order))
            order.clear();
        rows = emptyRows();
        const int n = fieldCount();
        Row r(static_cast<size_t>(n), QVariant());
        while (q->next()) {
            for (int i = 0; i < n; ++i) {
                const int col = m_columnOfField[size_t(i)];
                if (col >= 0)
                    r[size_t(i)] = m_fields[size_t(i)]->fromStored(q->value(col));
            }
            for (int i : m_deferred)
                r[size_t(i)] = notRead();
            rows.append(r);
        }
        if (q->lastError().isValid())
            throw DatasetError(QStringLiteral("%1: %2").arg(objectName(), q->lastError().text()));
    }
    // A handler that looks rows up by their text finds the rows being read.
    dropTextIndexes();
    if (m_handlers[size_t(DatasetEvent::OnCalcFields)]) {
        m_indexRows = &rows;
        try {
            for (int i = 0; i < rows.size(); ++i) {
                Row r = rows.row(i);
                calculate(r);
                rows.setRow(i, r);
            }
        } catch (...) {
            m_indexRows = nullptr;
            dropTextIndexes();
            throw;
        }
        m_indexRows = nullptr;
    }

    m_rows = std::move(rows);
    m_order = std::move(order);
    m_mark = mark;
    if (m_groups)
        m_groups->loaded = false;
    settle(keyToFind, fallbackRow);
}

// The record to stand on after a read: the one with that key, else the
// nearest to the row it stood on.
void Dataset::settle(const QVariant& keyToFind, int fallbackRow)
{
    int target = -1;
    if (!keyToFind.isNull()) {
        if (const Field* k = findField(m_keyField)) {
            for (int i = 0; i < m_rows.size(); ++i)
                if (m_rows.equals(i, k->index(), keyToFind)) {
                    target = i;
                    break;
                }
        }
    }
    if (target < 0)
        target = std::min(std::max(fallbackRow, 0), m_rows.size() - 1);
    ++m_reads;
    m_changed.assign(size_t(fieldCount()), false);
    m_cur = m_rows.empty() ? -1 : target;
    m_bof = m_cur <= 0;
    m_eof = m_rows.empty();
}

// --- grouped reads ---

bool Dataset::beginGroupedReads()
{
    m_groups.reset();
    if (!m_table.isEmpty() || m_sql.isEmpty() || !m_updateTable.isEmpty() || !m_paramSource
        || m_handlers[size_t(DatasetEvent::OnCalcFields)] || !m_textIndexes.empty() || isEditing())
        return false;
    std::optional<GroupedSql> form = groupedForm(selectStatement());
    if (!form)
        return false;
    QVariant value;
    bool explicitValue = false;
    if (parameterValue(form->parameter, &value, &explicitValue) && explicitValue)
        return false;
    m_groups = std::make_unique<Groups>();
    m_groups->form = std::move(*form);
    return true;
}

void Dataset::endGroupedReads()
{
    if (!m_groups)
        return;
    const bool windowed = m_groups->loaded && m_rows.hasWindow();
    m_groups.reset();
    if (!windowed)
        return;
    // The rows shown stay, held on their own as a read would hold them.
    RowStore rows = emptyRows();
    rows.reserve(m_rows.size());
    for (int i = 0; i < m_rows.size(); ++i)
        rows.append(m_rows.row(i));
    m_rows = std::move(rows);
}

// The value a query would bind to the parameter: an explicit one, else the
// same-named field of the parameter source's record (as BoundQuery binds).
bool Dataset::parameterValue(const QString& name, QVariant* value, bool* explicitValue) const
{
    *explicitValue = false;
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it) {
        QStringView key = it.key();
        if (key.startsWith(QLatin1Char(':')))
            key = key.mid(1);
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            *value = it.value();
            *explicitValue = true;
            return true;
        }
    }
    if (m_paramSource && m_paramSource->dataset() && m_paramSource->dataset()->isActive())
        if (const Field* f = m_paramSource->dataset()->findField(name)) {
            *value = f->toStored(f->value());
            return true;
        }
    return false;
}

// Shows the rows of the parameter's value from the grouped rows, reading
// them first when they are not held. False when the value's rows have to
// be read by the query itself.
bool Dataset::readGroup(const QVariant& keyToFind, int fallbackRow)
{
    QVariant value;
    bool explicitValue = false;
    // Without a value the query's own read gives its error.
    if (!parameterValue(m_groups->form.parameter, &value, &explicitValue))
        return false;
    // The grouped rows hold whole numbers only: any other value is compared
    // by the database's own rules, by the query.
    if (explicitValue || (!value.isNull() && !isIntegral(value.metaType()))) {
        m_groups.reset();
        return false;
    }
    // The first read is the query's own: the fields are what it makes them.
    if (m_fields.empty())
        return false;
    if (!m_groups->loaded && !loadGroups()) {
        m_groups.reset();
        return false;
    }
    std::pair<int, int> range{0, 0};
    if (!value.isNull())
        range = m_groups->ranges.value(value.toLongLong(), range);
    m_rows.setWindow(range.first, range.second);
    settle(keyToFind, fallbackRow);
    return true;
}

bool Dataset::loadGroups()
{
    RowStore rows = emptyRows();
    QHash<qint64, std::pair<int, int>> ranges;
    {
        BoundQuery q(database(), m_groups->form.sql);
        execOrThrow(q.query(), objectName());
        const QSqlRecord record = q->record();
        // The query's columns, then the value's.
        const int valueColumn = record.count() - 1;
        for (size_t i = 0; i < m_fields.size(); ++i) {
            const int col = m_columnOfField[i];
            if (col >= valueColumn || (col >= 0 && record.fieldName(col).compare(m_fields[i]->name(), Qt::CaseInsensitive) != 0))
                return false;
        }
        const int n = fieldCount();
        Row r(static_cast<size_t>(n), QVariant());
        qint64 current = 0;
        int start = -1;
        while (q->next()) {
            const QVariant v = q->value(valueColumn);
            if (v.isNull() || !isIntegral(v.metaType()))
                return false;
            const qint64 key = v.toLongLong();
            if (start < 0 || key != current) {
                if (start >= 0)
                    ranges.insert(current, {start, rows.size() - start});
                if (ranges.contains(key))
                    return false;
                current = key;
                start = rows.size();
            }
            for (int i = 0; i < n; ++i) {
                const int col = m_columnOfField[size_t(i)];
                if (col >= 0)
                    r[size_t(i)] = m_fields[size_t(i)]->fromStored(q->value(col));
            }
            rows.append(r);
        }
        if (q->lastError().isValid())
            throw DatasetError(QStringLiteral("%1: %2").arg(objectName(), q->lastError().text()));
        if (start >= 0)
            ranges.insert(current, {start, rows.size() - start});
    }
    m_rows = std::move(rows);
    m_groups->ranges = std::move(ranges);
    m_groups->loaded = true;
    return true;
}

// --- lifecycle ---

void Dataset::open()
{
    if (isActive())
        return;
    if (!fireBefore(DatasetEvent::BeforeOpen))
        return;
    m_fields.clear();
    m_refreshPending = false;
    try {
        BusyScope busy(database());
        loadUpdateColumns();
        readRows(QVariant(), 0);
    } catch (...) {
        m_fields.clear();
        m_rows = RowStore();
        if (m_groups)
            m_groups->loaded = false;
        m_cur = -1;
        throw;
    }
    m_modified = false;
    setState(DatasetState::Browse);
    notifyRows();
    fire(DatasetEvent::AfterOpen);
    if (!isEmpty())
        fire(DatasetEvent::AfterScroll);
}

void Dataset::close()
{
    if (!isActive())
        return;
    if (!fireBefore(DatasetEvent::BeforeClose))
        return;
    m_buffer.clear();
    m_modified = false;
    m_refreshPending = false;
    m_rows = RowStore();
    if (m_groups)
        m_groups->loaded = false;
    dropTextIndexes();
    m_cur = -1;
    m_bof = m_eof = true;
    setState(DatasetState::Inactive);
    notifyRows();
    m_fields.clear();
    m_columnOfField.clear();
    m_deferred.clear();
    m_isDeferred.clear();
    m_writeSql.clear();
    m_order.clear();
    fire(DatasetEvent::AfterClose);
}

void Dataset::recalculate()
{
    checkActive();
    if (isEditing() || !m_handlers[size_t(DatasetEvent::OnCalcFields)])
        return;
    // Every row first, then the changes: a handler that throws leaves the
    // rows as they were. Only the rows whose calculated values changed are
    // packed again (a save changes one or two names).
    std::vector<int> calculated;
    for (const auto& f : m_fields)
        if (f->isCalculated())
            calculated.push_back(f->index());
    std::vector<std::pair<int, Row>> changed;
    for (int i = 0; i < recordCount(); ++i) {
        Row r(size_t(fieldCount()), notFetched());
        m_calcSource = i;
        try {
            calculate(r);
        } catch (...) {
            m_calcSource = -1;
            throw;
        }
        m_calcSource = -1;
        bool differs = false;
        for (int f : calculated)
            differs = differs || !(m_rows.value(i, f) == r[size_t(f)]) || m_rows.value(i, f).metaType() != r[size_t(f)].metaType();
        if (!differs)
            continue;
        Row whole = m_rows.row(i);
        for (int f : calculated)
            whole[size_t(f)] = r[size_t(f)];
        changed.emplace_back(i, std::move(whole));
    }
    for (auto& [i, whole] : changed)
        m_rows.setRow(i, whole);
    notifyRows();
    notifyRecord(nullptr);
}

void Dataset::requery()
{
    checkActive();
    const QVariant key = isEditing() && m_state == DatasetState::Insert ? QVariant() : keyValue();
    // Rows already held need no wait for the database.
    if (!(m_groups && m_groups->loaded && readGroup(key, m_cur))) {
        BusyScope busy(database());
        readRows(key, m_cur);
    }
    m_buffer.clear();
    m_modified = false;
    m_refreshPending = false;
    setState(DatasetState::Browse);
    notifyRows();
}

// --- position ---

int Dataset::recNo() const
{
    if (m_state == DatasetState::Insert || m_cur < 0)
        return 0;
    return m_cur + 1;
}

bool Dataset::checkBrowseMode()
{
    if (isEditing()) {
        updateRecord();
        if (!(m_modified ? post() : cancel()))
            return false;
    }
    retryPendingRefresh();
    return true;
}

bool Dataset::moveTo(int row)
{
    m_cur = m_rows.empty() ? -1 : std::min(std::max(row, 0), recordCount() - 1);
    notifyRecord(nullptr);
    fire(DatasetEvent::AfterScroll);
    return true;
}

bool Dataset::first()
{
    checkActive();
    if (!checkBrowseMode() || !fireBefore(DatasetEvent::BeforeScroll))
        return false;
    m_bof = true;
    m_eof = m_rows.empty();
    return moveTo(0);
}

bool Dataset::last()
{
    checkActive();
    if (!checkBrowseMode() || !fireBefore(DatasetEvent::BeforeScroll))
        return false;
    m_eof = true;
    m_bof = m_rows.empty();
    return moveTo(recordCount() - 1);
}

bool Dataset::next()
{
    checkActive();
    if (!checkBrowseMode() || !fireBefore(DatasetEvent::BeforeScroll))
        return false;
    if (m_cur + 1 >= recordCount()) {
        m_eof = true;
        return false;
    }
    m_bof = false;
    m_eof = false;
    return moveTo(m_cur + 1);
}

bool Dataset::prior()
{
    checkActive();
    if (!checkBrowseMode() || !fireBefore(DatasetEvent::BeforeScroll))
        return false;
    if (m_cur <= 0) {
        m_bof = true;
        return false;
    }
    m_bof = false;
    m_eof = false;
    return moveTo(m_cur - 1);
}

bool Dataset::setRecNo(int recNo)
{
    checkActive();
    if (recNo < 1 || recNo > recordCount())
        return false;
    if (recNo == this->recNo() && !isEditing())
        return true;
    if (!checkBrowseMode() || !fireBefore(DatasetEvent::BeforeScroll))
        return false;
    m_bof = recNo == 1;
    m_eof = false;
    return moveTo(recNo - 1);
}

bool Dataset::locate(const QVariant& key)
{
    return locate(m_keyField, key);
}

bool Dataset::locate(const QString& fieldName, const QVariant& value)
{
    checkActive();
    if (!checkBrowseMode() || !fireBefore(DatasetEvent::BeforeScroll))
        return false;
    const Field* f = findField(fieldName);
    if (!f || value.isNull())
        return false;
    QVariant wanted;
    try {
        wanted = f->convert(value);
    } catch (const DatasetError&) {
        return false;
    }
    for (int i = 0; i < recordCount(); ++i) {
        const QVariant& v = cell(i, f->index());
        const bool match = v.typeId() == QMetaType::QString && wanted.typeId() == QMetaType::QString
            ? v.toString().compare(wanted.toString(), Qt::CaseInsensitive) == 0
            : v == wanted;
        if (match) {
            m_bof = m_eof = false;
            return moveTo(i);
        }
    }
    return false;
}

// --- editing ---

bool Dataset::insert()
{
    checkActive();
    checkWritable();
    if (!checkBrowseMode())
        return false;
    if (!fireBefore(DatasetEvent::BeforeInsert) || !fireBefore(DatasetEvent::BeforeScroll))
        return false;

    // A blank record with the table's column defaults.
    m_buffer.assign(size_t(fieldCount()), QVariant());
    m_changed.assign(size_t(fieldCount()), false);
    for (const auto& f : m_fields) {
        if (f->isCalculated())
            continue;
        for (const Column& c : m_updateColumns)
            if (c.name.compare(f->name(), Qt::CaseInsensitive) == 0 && !c.defaultValue.isNull())
                m_buffer[size_t(f->index())] = f->fromStored(c.defaultValue);
    }
    setState(DatasetState::Insert);
    try {
        fire(DatasetEvent::OnNewRecord);
    } catch (...) {
        m_buffer.clear();
        setState(DatasetState::Browse);
        notifyRecord(nullptr);
        throw;
    }
    m_modified = false;
    calculate(m_buffer);
    notifyRecord(nullptr);
    fire(DatasetEvent::AfterInsert);
    fire(DatasetEvent::AfterScroll);
    return true;
}

bool Dataset::edit()
{
    checkActive();
    if (isEditing())
        return true;
    checkWritable();
    if (isEmpty())
        return insert();
    // The whole record is edited: its memos are read before anything
    // happens, so a failure leaves it as it was and nothing typed is lost.
    if (m_cur < 0 || m_cur >= recordCount())
        throw DatasetError(QStringLiteral("%1 has no current record.").arg(objectName()));
    if (hasUnread(m_cur))
        readMemos(m_cur);
    if (!fireBefore(DatasetEvent::BeforeEdit))
        return false;
    m_buffer = m_rows.row(m_cur);
    m_changed.assign(size_t(fieldCount()), false);
    m_modified = false;
    setState(DatasetState::Edit);
    notifyRecord(nullptr);
    fire(DatasetEvent::AfterEdit);
    return true;
}

void Dataset::updateRecord()
{
    if (!isEditing())
        throw DatasetError(kNotEditing);
    // Each control that holds a change writes it; the calculated fields are
    // worked out once for all of them rather than after each one.
    struct Writing {
        Dataset& ds;
        explicit Writing(Dataset& d) : ds(d) { ds.m_writingControls = true; ds.m_calcPending = false; }
        ~Writing() { ds.m_writingControls = false; }
    } writing(*this);
    const auto sources = m_sources;
    for (const auto& s : sources)
        if (s)
            s->updateRecord();
    if (m_calcPending && isEditing()) {
        m_calcPending = false;
        calculate(m_buffer);
    }
}

const QString& Dataset::writeSql(bool insert, const std::vector<bool>& fields)
{
    // Building the text costs more than the rest of the statement's way to
    // SQLite: a page writes the same few sets of fields again and again.
    for (const WriteSql& w : m_writeSql)
        if (w.insert == insert && w.fields == fields)
            return w.sql;
    const QString table = quoteIdentifier(updateTable());
    QStringList cols;
    for (size_t i = 0; i < fields.size(); ++i)
        if (fields[i])
            cols << quoteIdentifier(m_updateColumns[size_t(m_updateColumnOfField[i])].name);
    QString sql;
    if (!insert)
        sql = QStringLiteral("UPDATE %1 SET %2=? WHERE %3=?").arg(table, cols.join(QStringLiteral("=?,")), quoteIdentifier(m_keyField));
    else if (cols.isEmpty())
        sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    else
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(table, cols.join(QLatin1Char(',')), QStringList(cols.size(), QStringLiteral("?")).join(QLatin1Char(',')));
    // A handful of sets in practice; a page that writes ever other ones
    // starts again rather than keep them all.
    constexpr size_t kKept = 16;
    if (m_writeSql.size() >= kKept)
        m_writeSql.clear();
    m_writeSql.push_back(WriteSql{insert, fields, sql});
    return m_writeSql.back().sql;
}

void Dataset::writeRecord(QVariant& newKey, Written& written)
{
    QSqlDatabase db = database();
    auto columnOf = [this](const Field* f) -> const Column* {
        const int c = m_updateColumnOfField[size_t(f->index())];
        return c < 0 ? nullptr : &m_updateColumns[size_t(c)];
    };
    auto stored = [](const Field* f, const Column* c, const QVariant& logical) {
        QVariant v = f->toStored(logical);
        if (v.isNull() && c->notNull) {
            // A column that takes no NULL gets its default, or an empty value.
            if (!c->defaultValue.isNull())
                v = c->defaultValue;
            else if (f->type() == FieldType::Text || f->type() == FieldType::Memo || f->type() == FieldType::Time || f->type() == FieldType::Date)
                v = QString(QLatin1String(""));
            else
                v = 0;
        }
        return v;
    };
    written.values.assign(m_fields.size(), QVariant());
    written.wrote.assign(m_fields.size(), false);
    written.updated = false;
    written.exact = true;
    // Whether SQLite stores the value as it is given, so what was written is
    // what a read would give back.
    auto keep = [&written](const Field* f, const Column* c, const QVariant& v) {
        written.values[size_t(f->index())] = v;
        written.wrote[size_t(f->index())] = true;
        if (v.isNull())
            return;
        bool kept = c->affinity == 'B';
        switch (v.typeId()) {
        case QMetaType::QString:
            kept = kept || c->affinity == 'T';
            break;
        case QMetaType::Int:
        case QMetaType::LongLong:
        case QMetaType::Bool:
            kept = kept || c->affinity == 'I' || c->affinity == 'N';
            break;
        case QMetaType::Double:
            kept = kept || c->affinity == 'R';
            break;
        default:
            break;
        }
        written.exact = written.exact && kept;
    };

    // The values go in the fields' order, as the statement names them.
    auto bindWritten = [&written, this](NativeStatement& st) {
        int position = 0;
        for (size_t i = 0; i < m_fields.size(); ++i)
            if (written.wrote[i])
                st.bind(position++, written.values[i]);
        return position;
    };
    // The record's own statement runs on SQLite itself, kept by the
    // connection under its text, and is cleared again however this ends.
    struct Run {
        std::shared_ptr<NativeStatement> st;
        ~Run() { st->reset(); }
        void exec(const QString& what) const
        {
            if (!st->exec())
                throwStatementError(st->error(), what);
        }
    };

    if (m_state == DatasetState::Insert) {
        for (const auto& f : m_fields) {
            const Column* c = columnOf(f.get());
            const QVariant& v = m_buffer[size_t(f->index())];
            if (!c)
                continue;
            if ((v.isNull() && !m_changed[size_t(f->index())])
                || (v.isNull() && f->name().compare(m_keyField, Qt::CaseInsensitive) == 0)) {
                // SQLite fills a column left out with its default.
                written.exact = written.exact && c->defaultValue.isNull();
                continue;
            }
            keep(f.get(), c, stored(f.get(), c, v));
        }
        const Run q{prepareNativeStatement(db, writeSql(true, written.wrote))};
        bindWritten(*q.st);
        q.exec(objectName());
        const QVariant given = keyValue();
        newKey = given.isNull() ? q.st->lastInsertId() : given;
        if (Field* k = findField(m_keyField); k && !newKey.isNull())
            newKey = k->fromStored(newKey);
        return;
    }

    // Edit: only the fields that were changed, by the key of the row as it
    // was read (the edit buffer's copy is not what names the row).
    const Field* keyField = findField(m_keyField);
    const QVariant key = keyField ? storedValue(keyField->index()) : QVariant();
    if (!keyField || key.isNull())
        throw DatasetError(QStringLiteral("%1: the record cannot be saved because it has no key.").arg(objectName()));
    bool any = false;
    for (const auto& f : m_fields) {
        if (!m_changed[size_t(f->index())] || f.get() == keyField)
            continue;
        if (const Column* c = columnOf(f.get())) {
            keep(f.get(), c, stored(f.get(), c, m_buffer[size_t(f->index())]));
            any = true;
        }
    }
    newKey = key;
    if (!any)
        return;
    written.updated = true;
    const Run q{prepareNativeStatement(db, writeSql(false, written.wrote))};
    q.st->bind(bindWritten(*q.st), keyField->toStored(key));
    q.exec(objectName());
    if (q.st->rowsChanged() == 0)
        throw DatasetError(QStringLiteral("The record could not be saved: it is no longer in the database."));
}

bool Dataset::post()
{
    checkActive();
    if (!isEditing())
        throw DatasetError(kNotEditing);
    updateRecord();
    if (!fireBefore(DatasetEvent::BeforePost))
        return false;
    for (const auto& f : m_fields)
        if (f->isRequired() && m_buffer[size_t(f->index())].isNull())
            throw DatasetError(QStringLiteral("Field '%1' must have a value.").arg(f->name()));
    checkWritable();

    const bool inserting = m_state == DatasetState::Insert;
    Field* keyField = findField(m_keyField);
    const QVariant keyBefore = keyField ? m_buffer[size_t(keyField->index())] : QVariant();
    QVariant key;
    Written written;
    // Rows that follow the table's changes (a table with a key on a
    // connection that counts them) learn inside the post's transaction
    // whether anything else changed the table; that needs the transaction
    // even for the record alone.
    const bool marked = !m_table.isEmpty() && keyField && m_mark.valid;
    // One waiting budget for each attempt of the whole save, the re-read
    // included.
    std::optional<BusyScope> busy;
    for (;;) {
        busy.emplace(database());
        try {
            std::unique_ptr<Transaction> t;
            if (m_linkWriter || marked)
                t = std::make_unique<Transaction>(m_connection);
            writeRecord(key, written);
            if (m_linkWriter) {
                // The link rows see the record's key, new or old, through the
                // record itself (named parameters read it from there).
                if (keyField)
                    m_buffer[size_t(keyField->index())] = key;
                m_linkWriter(*this, key);
            }
            written.mark = {};
            if (marked) {
                const QSqlDatabase db = database();
                written.mark = tableMark(db, m_table, false);
                written.mark.valid = written.mark.valid && readDataVersion(db, &written.mark.dataVersion);
            }
            if (t)
                t->commit();
            break;
        } catch (const DatabaseBusyError&) {
            // Nothing was written: the user keeps everything typed, is told
            // why, and may try again.
            if (keyField && inserting)
                m_buffer[size_t(keyField->index())] = keyBefore;
            busy.reset();
            if (reportDataNoticeWithRetry(inUseNotice(DataAction::Save)))
                continue;
            return false;
        } catch (...) {
            if (keyField && inserting)
                m_buffer[size_t(keyField->index())] = keyBefore;
            throw;
        }
    }

    // Saved. From here on nothing may turn it into a failed save.
    Row posted = std::move(m_buffer);
    if (keyField)
        posted[size_t(keyField->index())] = key;
    m_buffer.clear();
    m_modified = false;
    // Browsing again; the bound controls hear of it with the saved row's
    // notice, once, not before it as well.
    m_state = DatasetState::Browse;
    const int from = inserting ? -1 : m_cur;
    const int countBefore = recordCount();
    const quint64 reads = m_reads;
    const bool refreshed = refreshSaved(std::move(posted), key, inserting, written);
    notifyState(false);
    notifyRow(from, m_cur, reads, countBefore, true);
    fire(DatasetEvent::AfterPost);
    if (!refreshed)
        reportDataNotice(savedNotRefreshedNotice(DataAction::Save));
    return true;
}

bool Dataset::cancel()
{
    checkActive();
    if (!isEditing())
        return true;
    const bool wasInsert = m_state == DatasetState::Insert;
    if (!fireBefore(DatasetEvent::BeforeCancel))
        return false;
    if (wasInsert && !fireBefore(DatasetEvent::BeforeScroll))
        return false;
    m_buffer.clear();
    m_modified = false;
    setState(DatasetState::Browse);
    notifyRecord(nullptr);
    fire(DatasetEvent::AfterCancel);
    if (wasInsert)
        fire(DatasetEvent::AfterScroll);
    return true;
}

bool Dataset::deleteRecord()
{
    checkActive();
    if (m_state == DatasetState::Insert)
        return cancel();
    if (isEmpty())
        throw DatasetError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    checkWritable();
    if (!fireBefore(DatasetEvent::BeforeDelete) || !fireBefore(DatasetEvent::BeforeScroll))
        return false;
    const Field* keyField = findField(m_keyField);
    const QVariant key = keyField ? storedValue(keyField->index()) : QVariant();
    if (key.isNull())
        throw DatasetError(QStringLiteral("%1: the record cannot be deleted because it has no key.").arg(objectName()));
    std::optional<BusyScope> busy;
    for (bool deleted = false; !deleted;) {
        busy.emplace(database());
        BoundQuery q(database(), QStringLiteral("DELETE FROM %1 WHERE %2=?").arg(quoteIdentifier(updateTable()), quoteIdentifier(m_keyField)));
        q.bind(0, keyField->toStored(key));
        try {
            q.exec(objectName());
            deleted = true;
        } catch (const DatabaseBusyError&) {
            busy.reset();
            if (!reportDataNoticeWithRetry(inUseNotice(DataAction::Delete)))
                return false;
        }
    }

    // Deleted: whatever the re-read does, the record is gone.
    const int at = m_cur;
    const int countBefore = recordCount();
    const quint64 reads = m_reads;
    m_buffer.clear();
    m_modified = false;
    const bool stateChanged = m_state != DatasetState::Browse;
    m_state = DatasetState::Browse; // told with the row's notice
    bool refreshed = true;
    try {
        if (!removeDeleted(at, key))
            readRows(QVariant(), at);
        m_refreshPending = false;
    } catch (...) {
        m_rows.erase(at);
        dropTextIndexes();
        m_cur = m_rows.empty() ? -1 : std::min(at, recordCount() - 1);
        m_bof = m_cur <= 0;
        m_eof = m_rows.empty();
        m_refreshPending = true;
        refreshed = false;
    }
    if (stateChanged)
        notifyState(false);
    notifyRow(at, -1, reads, countBefore, stateChanged);
    fire(DatasetEvent::AfterDelete);
    fire(DatasetEvent::AfterScroll);
    if (!refreshed)
        reportDataNotice(savedNotRefreshedNotice(DataAction::Delete));
    return true;
}

} // namespace crix
