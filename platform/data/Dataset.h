#pragma once
// A dataset over one table or one query of an SQLite connection, with the
// classic record-editing semantics the pages are written against:
//
// - states Inactive, Browse, Edit and Insert; a current record with a record
//   number in the dataset's fixed order (the key is always the last tie-breaker,
//   so numbers are stable);
// - Before/After events around open, close, insert, edit, post, cancel, delete
//   and scrolling, fired in the classic order (see the operations below);
// - a Before handler calls its operation off by throwing SilentAbort: the
//   operation returns false, the state stays and nothing is written;
// - calculated fields filled by the CalcFields handler for every record;
// - updatable queries: a joined query that writes one table by its key.
//
// Opening reads every row into memory (the tables hold hundreds to a few
// thousand rows, a large organisation's key staff tens of thousands), packed
// (RowStore.h); a post or delete writes with bound values only, then reads
// the record back (or all rows) and finds it by its key. Once the database has
// taken a post or delete it counts as done: when the rows cannot be read
// again just then, the record is shown as saved, the rows are read again at
// the next move (refreshPending), and the user is told. Another program
// holding the file makes a post or delete wait at most the busy timeout; it
// then tells the user and returns false, the record still being edited.

#include "data/DataSource.h"
#include "data/Field.h"
#include "data/RowStore.h"
#include "data/SqliteConnection.h"
#include "data/TextIndex.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace crix {

enum class DatasetState { Inactive, Browse, Edit, Insert };

enum class DatasetEvent {
    BeforeOpen, AfterOpen, BeforeClose, AfterClose,
    BeforeInsert, AfterInsert, BeforeEdit, AfterEdit,
    BeforePost, AfterPost, BeforeCancel, AfterCancel,
    BeforeDelete, AfterDelete, BeforeScroll, AfterScroll,
    OnNewRecord, OnCalcFields,
    Count
};

QString datasetEventName(DatasetEvent e);

// The value of a column default as the schema gives it (PRAGMA table_info),
// read as a literal and never run: a number, a quoted text, a blob, NULL,
// TRUE or FALSE, or CURRENT_DATE, CURRENT_TIME or CURRENT_TIMESTAMP (now, in
// UTC, as SQLite writes it), each possibly in parentheses. False for anything
// else (an expression a file of unknown origin could carry).
bool readColumnDefault(const QString& text, QVariant* value);

class Dataset : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(Dataset&)>;
    // Writes the rows that belong with the record (its link rows) inside the
    // post's transaction, after the record itself; the key is the record's key
    // (new for an insert). Throwing rolls the whole post back.
    using LinkWriter = std::function<void(Dataset&, const QVariant& key)>;

    explicit Dataset(QObject* parent = nullptr, const QString& name = QString());
    ~Dataset() override;

    // --- definition (while inactive) ---
    void setConnectionName(const QString& name) { m_connection = name; }
    QString connectionName() const { return m_connection; }
    void setTableName(const QString& table);            // a whole table
    QString tableName() const { return m_table; }
    void setSql(const QString& sql);                    // a query; ":Name" parameters allowed
    QString sql() const { return m_sql; }
    // The fixed order: SQL ORDER BY terms; the key is appended when missing.
    void setOrderBy(const QString& orderBy) { m_orderBy = orderBy; }
    QString orderBy() const { return m_orderBy; }
    void setKeyField(const QString& key) { m_keyField = key; }
    QString keyField() const { return m_keyField; }
    // The table an edit of a query writes (a table dataset writes its table).
    void setUpdateTable(const QString& table) { m_updateTable = table; }
    QString updateTable() const;
    // Declared fields; any other column of the result is added with the type
    // its values have. A declared field missing from the result is an error.
    void addField(const FieldDef& def);
    void setFields(const QList<FieldDef>& defs);

    // Parameters of a query: an explicit value, else the same-named field of
    // the current record of the parameter source.
    void setParam(const QString& name, const QVariant& value) { m_params.insert(name, value); }
    void clearParams() { m_params.clear(); }
    void setParamSource(DataSource* source) { m_paramSource = source; }
    // A table whose memo fields (notes, descriptions) are read only for the
    // records that are shown, edited or asked for, not for every row a page
    // lists: their text is most of what the rows would hold. A memo field the
    // order names is always read.
    void setMemosOnDemand(bool on) { m_memosOnDemand = on; }

    void setHandler(DatasetEvent event, Handler handler);
    void setLinkWriter(LinkWriter writer) { m_linkWriter = std::move(writer); }
    const LinkWriter& linkWriter() const { return m_linkWriter; }

    // --- lifecycle ---
    void open();              // BeforeOpen, read, Browse, AfterOpen, AfterScroll when not empty
    void close();             // drops a pending edit without asking
    bool isActive() const { return m_state != DatasetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    // Reads the rows again and returns to the same record by key (or the
    // nearest position). Any pending edit is dropped.
    void requery();
    // Fills the calculated fields of every row again without reading them,
    // for a handler whose text depends on the other records (two alike names
    // told apart): after a post or delete changed them. Browse state only.
    void recalculate();
    // The same for the rows with these keys only (a post changed whether
    // their names are shared); true when a calculated value changed.
    bool recalculate(const QList<QVariant>& keys);

    DatasetState state() const { return m_state; }
    bool isEditing() const { return m_state == DatasetState::Edit || m_state == DatasetState::Insert; }
    bool modified() const { return m_modified; }
    // A query without a table to write, or a database that can only be read:
    // insert, edit and delete are errors.
    bool isReadOnly() const;
    // A post or delete was saved but the rows could not be read again; the
    // next move tries again.
    bool refreshPending() const { return m_refreshPending; }

    // --- position ---
    int recNo() const;        // 1-based; 0 when empty or inserting
    int recordCount() const { return int(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool first();
    bool last();
    bool next();
    bool prior();
    bool setRecNo(int recNo);
    bool locate(const QVariant& key);                          // by the key field
    bool locate(const QString& fieldName, const QVariant& value); // first match, case-insensitive text

    // --- editing (each returns false when a handler called it off) ---
    bool insert();
    bool append() { return insert(); }
    bool edit();              // on an empty dataset it inserts
    bool post();
    bool cancel();
    bool deleteRecord();
    // Every bound control writes its pending change into the record.
    void updateRecord();

    // --- fields ---
    // Fields are made when the dataset opens and dropped when it closes: keep
    // a name, not a Field pointer, across a close.
    int fieldCount() const { return int(m_fields.size()); }
    Field* fieldAt(int i) const { return m_fields[size_t(i)].get(); }
    Field* findField(const QString& name) const; // case-insensitive; null when missing
    // Which fields the dataset has: a number no other set of fields of any
    // dataset ever had, taken when the fields are made (0 before that). A
    // field found by name stays that field while the number stays.
    quint64 fieldsGeneration() const { return m_fieldsGeneration; }
    Field& fieldByName(const QString& name) const; // throws when missing
    QVariant value(const QString& fieldName) const { return fieldByName(fieldName).value(); }
    void setValue(const QString& fieldName, const QVariant& v) { fieldByName(fieldName).setValue(v); }
    QVariant keyValue() const;
    QStringList fieldNames() const;

    // Another row's value without moving (lookup lists, grids): row is 0-based.
    QVariant rowValue(int row, int fieldIndex) const;
    // The value of resultField in the first row whose keyField equals key;
    // null when none.
    QVariant lookup(const QString& keyField, const QVariant& key, const QString& resultField) const;
    // The first row from `from` on (0-based) whose value of the field match
    // accepts, without moving and without copying values; -1 when none.
    int findRow(int fieldIndex, const std::function<bool(const QVariant&)>& match, int from = 0) const;

    // --- grouped reads (a detail list that follows its master) ---
    // Until endGroupedReads, the rows for each value of the query's one
    // parameter come from one read of the rows of every value (GroupedSql.h)
    // instead of a query per value: requery shows the rows the query gives
    // for the parameter's value now, in its order. The rows are those of that
    // one read, so the database must not change meanwhile (a report reads
    // one state of it). Only for a query that cannot be edited, takes its
    // parameter from a parameter source and has no calculated fields or text
    // indexes, and whose statement has the grouped form; false, and reads
    // stay per value, for any other. A value the grouped rows cannot stand
    // for (not a whole number) also turns them off until the next begin.
    bool beginGroupedReads();
    void endGroupedReads();
    bool groupedReads() const { return m_groups != nullptr; }

    // Bytes the rows in memory take (for the benchmarks).
    qint64 bytesHeld() const { return m_rows.bytesHeld(); }

    // --- text indexes (TextIndex.h) ---
    // An index of the rows by a text made from some of their fields; the
    // same definition twice gives the same index. The dataset needs a key.
    int addTextIndex(const TextIndexDef& def);
    // The keys of the stored rows whose text is text (the record being
    // edited counts with its stored values); while a read calculates its
    // rows, the keys among those rows.
    QList<QVariant> keysWithText(int index, const QString& text) const;

    // --- used by fields and data sources ---
    QVariant currentValue(int index) const;
    void setCurrentValue(Field* field, const QVariant& logical);
    void attachSource(DataSource* source);
    void detachSource(DataSource* source);
    QSqlDatabase database() const;

signals:
    void stateChanged();
    // The rows in memory were read again or dropped (open, close, requery, a
    // save or delete that had to read every row). The data sources pass it
    // on as rowsReloaded.
    void rowsReset();
    // One row changed and the others stayed as they were, only shifted by
    // it: a post placed the record saved from row `from` at row `to` (the
    // same row when it kept its place, `from` -1 for a new record), a delete
    // removed row `from` (`to` -1), a recalculation changed row `from` ==
    // `to`. Rows are 0-based; emitted once the rows have changed, before the
    // data sources pass it on as their rowChanged.
    void rowChanged(int from, int to);

private:
    using Row = std::vector<QVariant>;
    struct Column {
        QString name;
        bool notNull = false;
        QVariant defaultValue;
        int size = 0; // from a CHECK (length(name) <= n) of the schema
        char affinity = 'B'; // SQLite's: 'T'ext, 'I'nteger, 'N'umeric, 'R'eal, 'B'lob (none)
    };
    // What a post wrote, so the record need not be read back: the stored
    // value of each field it wrote, and the table's mark taken inside the
    // post's transaction.
    struct Written {
        std::vector<QVariant> values;
        std::vector<bool> wrote;
        bool updated = false;  // an edit that changed the stored row
        bool exact = true;     // SQLite keeps every value as it was given
        TableMark mark;
    };

    struct OrderKey {
        enum class Collation { Binary, NoCase, Locale };
        int field;
        Collation collation;
        bool descending;
        int compare(const QVariant& a, const QVariant& b) const;
    };
    // The text of the INSERT or UPDATE a post runs for one set of fields
    // written; the statement itself is kept by the connection under its text.
    struct WriteSql {
        bool insert = false;
        std::vector<bool> fields;
        QString sql;
    };

    void checkActive() const;
    void checkWritable() const;
    // A value of the current record as read; throws when there is none.
    QVariant storedValue(int fieldIndex) const;
    bool checkBrowseMode();
    bool fireBefore(DatasetEvent e);
    void fire(DatasetEvent e);
    void setState(DatasetState s);
    void readRows(const QVariant& keyToFind, int fallbackRow);
    void settle(const QVariant& keyToFind, int fallbackRow);
    bool readGroup(const QVariant& keyToFind, int fallbackRow);
    bool loadGroups();
    bool parameterValue(const QString& name, QVariant* value, bool* explicitValue) const;
    RowStore emptyRows() const;
    void buildFields(const class QSqlRecord& record);
    void loadUpdateColumns();
    void calculate(Row& row);
    bool memosDeferred() const;
    bool deferredColumn(const QString& column) const;
    bool hasUnread(int row) const;
    Row memoValues(const QVariant& key) const;
    void readMemos(Row& row) const;
    void readMemos(int row) const;
    QVariant cell(int row, int fieldIndex) const;
    bool moveTo(int row);
    void writeRecord(QVariant& newKey, Written& written);
    QString selectStatement() const;
    QStringList orderTerms() const;
    bool memoryOrder(std::vector<OrderKey>& order) const;
    const QString& writeSql(bool insert, const std::vector<bool>& fields);
    bool refreshPosted(const Row& posted, const QVariant& key, bool inserted, const Written& written);
    bool refreshSaved(Row posted, const QVariant& key, bool inserted, const Written& written);
    void placeLocally(Row posted, bool inserted);
    // After a delete: takes row `at` (the record with that key) out of the
    // rows in memory when nothing else changed the table; false when the
    // rows are to be read again.
    bool removeDeleted(int at, const QVariant& key);
    void retryPendingRefresh();
    void buildTextIndex(TextIndex& index) const;
    QString indexText(const TextIndex& index, const Row& row) const;
    QString indexText(const TextIndex& index, const RowStore& rows, int row) const;
    void dropTextIndexes();
    int rowOfKey(const QVariant& key) const;
    void notifyRecord(class Field* changed);
    void notifyRows();
    // A row notice when the rows in memory changed by that one row since
    // reads, countBefore were taken; else the whole rows' notice. With
    // stateChanged, the bound controls hear of a new state with it (the
    // state's own notice left them out).
    void notifyRow(int from, int to, quint64 reads, int countBefore, bool stateChanged = false);
    // controls: whether the bound controls hear of it now.
    void notifyState(bool controls = true);
    void beginFieldsDefinition();

    QString m_connection;
    QString m_table;
    QString m_sql;
    QString m_orderBy;
    QString m_keyField;
    QString m_updateTable;
    QList<FieldDef> m_defs;
    QVariantMap m_params;
    QPointer<DataSource> m_paramSource;
    std::array<Handler, size_t(DatasetEvent::Count)> m_handlers;
    LinkWriter m_linkWriter;

    std::vector<std::unique_ptr<Field>> m_fields;
    quint64 m_fieldsGeneration = 0;
    std::vector<int> m_columnOfField; // result column of each field, -1 for calculated
    std::vector<Column> m_updateColumns; // columns of the table edits write
    std::vector<int> m_updateColumnOfField; // index into m_updateColumns of each field, -1 for none
    // Built from the fields and columns above: dropped whenever they are.
    std::vector<WriteSql> m_writeSql;
    // The order the rows in memory follow, from the read that gave them;
    // empty when a post cannot place a record among them itself.
    std::vector<OrderKey> m_order;
    // mutable: a memo read on demand is kept with its row.
    mutable RowStore m_rows;
    bool m_memosOnDemand = false;
    std::vector<int> m_deferred; // fields whose values are read when a record needs them
    std::vector<bool> m_isDeferred; // by field index
    int m_cur = -1;
    Row m_buffer;
    std::vector<bool> m_changed; // fields set in the edit buffer
    Row* m_calcRow = nullptr;
    // While the controls write their changes into the record (updateRecord):
    // the calculated fields follow once, after the last.
    bool m_writingControls = false;
    bool m_calcPending = false;
    // While recalculate() runs: the stored row the values of the calculated
    // row not fetched yet come from, -1 otherwise.
    int m_calcSource = -1;
    DatasetState m_state = DatasetState::Inactive;
    bool m_modified = false;
    bool m_refreshPending = false;
    quint64 m_reads = 0; // reads of every row, so a save can tell whether it read them all
    // The table as it stood when the rows in memory last matched it.
    TableMark m_mark;
    bool m_bof = true;
    bool m_eof = true;
    QList<QPointer<DataSource>> m_sources;
    // Built when first asked for, then kept up to date by each post; read
    // from the rows a read is calculating while it does.
    mutable std::vector<std::unique_ptr<TextIndex>> m_textIndexes;
    const RowStore* m_indexRows = nullptr;
    // While grouped reads are on; m_rows then holds the rows of every value
    // once loaded, and shows those of one.
    struct Groups;
    std::unique_ptr<Groups> m_groups;
};

} // namespace crix
