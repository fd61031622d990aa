#include "data/SqliteConnection.h"

#include "data/Field.h"
#include "data/SqlStatement.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>
#include <QDateTime>
#include <QUuid>

#include "data/SqliteApi.h"
#include <unicode/ucol.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>

namespace crix {

sqlite3* sqliteHandle(const QSqlDatabase& db)
{
    if (!db.isValid() || !db.isOpen() || !db.driver())
        return nullptr;
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(v.constData());
}

bool inTransaction(const QSqlDatabase& db)
{
    sqlite3* h = sqliteHandle(db);
    return h && sqlite3_get_autocommit(h) == 0;
}

bool isReadOnlyConnection(const QSqlDatabase& db)
{
    sqlite3* h = sqliteHandle(db);
    return h && sqlite3_db_readonly(h, "main") == 1;
}

bool isBusyError(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    return ok && (code == SQLITE_BUSY || code == SQLITE_LOCKED);
}

bool forceRollback(const QSqlDatabase& db, QString* why)
{
    sqlite3* h = sqliteHandle(db);
    if (!h)
        return true;
    for (sqlite3_stmt* st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
        if (sqlite3_stmt_busy(st))
            sqlite3_reset(st);
    if (sqlite3_get_autocommit(h) == 0) {
        char* error = nullptr;
        if (sqlite3_exec(h, "ROLLBACK", nullptr, nullptr, &error) != SQLITE_OK && why)
            *why = QString::fromUtf8(error ? error : sqlite3_errmsg(h));
        sqlite3_free(error);
    }
    return sqlite3_get_autocommit(h) != 0;
}

// --- the program's own state of a connection ---

struct BusyState {
    int timeoutMs = 0;
    int scopes = 0;              // BusyScopes open on the connection
    QDeadlineTimer deadline;     // of the outermost scope, or of the waiting statement
    bool waited = false;         // a statement of the current scope waited
    bool indicatorOn = false;
    // Statements prepared on the connection, by their text, with when each
    // was last used; the one used longest ago goes first when there are too
    // many.
    struct Kept {
        std::shared_ptr<PreparedStatement> statement;
        quint64 used = 0;
    };
    QHash<QString, Kept> statements;
    // The statements SQLite runs by itself, kept the same way.
    struct KeptNative {
        std::shared_ptr<NativeStatement> statement;
        quint64 used = 0;
    };
    QHash<QString, KeptNative> natives;
    quint64 uses = 0;
    // Rows inserted or deleted, and rows updated, by the connection, per
    // table (as SQLite names it), and which set-up counts them.
    QHash<QByteArray, quint64> rowsChanged;
    QHash<QByteArray, quint64> rowsUpdated;
    quint64 serial = 0;
};

namespace {

QHash<sqlite3*, BusyState*>& busyStates()
{
    static QHash<sqlite3*, BusyState*> states;
    return states;
}

WaitIndicator& waitIndicator()
{
    static WaitIndicator indicator;
    return indicator;
}

void showWaiting(bool on)
{
    if (const WaitIndicator& w = waitIndicator()) {
        w(on);
        return;
    }
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    if (on)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    else
        QGuiApplication::restoreOverrideCursor();
}

// SQLite calls this while a lock it needs is held elsewhere: 0 gives up
// (the statement fails with "database is locked"), anything else retries.
int onBusy(void* p, int count)
{
    auto* s = static_cast<BusyState*>(p);
    if (s->scopes == 0 && count == 0)
        s->deadline = QDeadlineTimer(s->timeoutMs);
    const qint64 left = s->deadline.remainingTime();
    if (left == 0)
        return 0;
    if (s->scopes > 0) {
        s->waited = true;
        if (!s->indicatorOn) {
            s->indicatorOn = true;
            showWaiting(true);
        }
    }
    static const int steps[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    const int step = steps[std::min<size_t>(size_t(count), std::size(steps) - 1)];
    QThread::msleep(ulong(left < 0 ? step : std::min<qint64>(step, left)));
    return 1;
}

// SQLite calls this for every row a statement of the connection inserts,
// updates or deletes in a table with row ids (all the plan's record tables).
void onRowChange(void* p, int op, const char*, const char* table, sqlite3_int64)
{
    auto* s = static_cast<BusyState*>(p);
    auto& counts = op == SQLITE_UPDATE ? s->rowsUpdated : s->rowsChanged;
    auto it = counts.find(QByteArray::fromRawData(table, int(std::strlen(table))));
    if (it == counts.end())
        it = counts.insert(QByteArray(table), 0);
    ++*it;
}

BusyState* stateOf(const QSqlDatabase& db)
{
    sqlite3* h = sqliteHandle(db);
    return h ? busyStates().value(h, nullptr) : nullptr;
}

// Every statement SQLite runs for the program by itself, by connection: a
// connection that closes takes them all with it.
QHash<sqlite3*, QSet<NativeStatement*>>& liveNatives()
{
    static QHash<sqlite3*, QSet<NativeStatement*>> live;
    return live;
}

// The connection's own statements and state go: SQLite closes no connection
// that still has statements, so a connection closed without
// releaseConnection (Qt's close finalizes only its own) would stay open
// behind the program's back, its transaction and locks with it.
void forgetConnection(sqlite3* h)
{
    for (NativeStatement* st : liveNatives().take(h))
        st->detach();
    if (BusyState* s = busyStates().take(h)) {
        sqlite3_busy_handler(h, nullptr, nullptr);
        sqlite3_update_hook(h, nullptr, nullptr);
        delete s;
    }
}

// SQLite tells of a close before it checks for statements still open.
int onTrace(unsigned type, void*, void* p, void*)
{
    if (type == SQLITE_TRACE_CLOSE)
        forgetConnection(static_cast<sqlite3*>(p));
    return 0;
}

} // namespace

void setUpConnection(const QSqlDatabase& db, int busyTimeoutMs)
{
    sqlite3* h = sqliteHandle(db);
    if (!h)
        return;
    // A handle of a connection closed without releaseConnection may come back
    // at the same address: its old state is simply replaced.
    forgetConnection(h);
    auto* s = new BusyState;
    s->timeoutMs = busyTimeoutMs;
    static quint64 serials = 0;
    s->serial = ++serials;
    busyStates().insert(h, s);
    sqlite3_busy_handler(h, &onBusy, s);
    sqlite3_update_hook(h, &onRowChange, s);
    sqlite3_trace_v2(h, SQLITE_TRACE_CLOSE, &onTrace, nullptr);
}

void releaseConnection(const QSqlDatabase& db)
{
    if (sqlite3* h = sqliteHandle(db))
        forgetConnection(h);
}

std::shared_ptr<PreparedStatement> prepareStatement(const QSqlDatabase& db, const QString& sql)
{
    BusyState* state = nullptr;
    if (sqlite3* h = sqliteHandle(db))
        state = busyStates().value(h, nullptr);
    if (state) {
        // One still in use (a statement run while another of the same text
        // is being read) gets a fresh one of its own.
        if (auto it = state->statements.find(sql); it != state->statements.end() && it->statement.use_count() == 1) {
            it->used = ++state->uses;
            return it->statement;
        }
    }
    const ParsedSql parsed = parseNamedParameters(sql);
    auto st = std::make_shared<PreparedStatement>(PreparedStatement{QSqlQuery(db), parsed.names});
    st->query.setForwardOnly(true);
    if (!st->query.prepare(parsed.sql))
        throw DatasetError(QStringLiteral("The statement cannot be prepared: %1").arg(st->query.lastError().text()));
    if (state && !state->statements.contains(sql)) {
        constexpr int kKept = 64;
        if (state->statements.size() >= kKept) {
            auto oldest = state->statements.begin();
            for (auto it = state->statements.begin(); it != state->statements.end(); ++it)
                if (it->used < oldest->used && it->statement.use_count() == 1)
                    oldest = it;
            state->statements.erase(oldest);
        }
        state->statements.insert(sql, BusyState::Kept{st, ++state->uses});
    }
    return st;
}

// --- statements SQLite runs by itself ---

namespace {

// Null as Qt's driver takes it: an empty value, or a null or invalid one of
// the types that can be null without the value being empty.
bool isNullForSql(const QVariant& v)
{
    if (v.isNull())
        return true;
    switch (v.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString*>(v.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray*>(v.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime*>(v.constData())->isValid();
    case QMetaType::QDate:
        return !static_cast<const QDate*>(v.constData())->isValid();
    case QMetaType::QTime:
        return !static_cast<const QTime*>(v.constData())->isValid();
    case QMetaType::QUuid:
        return static_cast<const QUuid*>(v.constData())->isNull();
    default:
        return false;
    }
}

// The words Qt's driver puts after SQLite's own message.
QString driverText(const char* text)
{
    return QCoreApplication::translate("QSQLiteResult", text);
}

} // namespace

NativeStatement::~NativeStatement()
{
    if (m_statement)
        liveNatives()[m_db].remove(this);
    sqlite3_finalize(m_statement);
}

void NativeStatement::detach()
{
    sqlite3_finalize(m_statement);
    m_statement = nullptr;
    m_db = nullptr;
}

void NativeStatement::bind(int position, const QVariant& value)
{
    if (!m_statement)
        return;
    const int i = position + 1;
    if (isNullForSql(value)) {
        sqlite3_bind_null(m_statement, i);
        return;
    }
    auto bindText = [&](QByteArray utf8) {
        if (m_texts.size() <= size_t(position))
            m_texts.resize(size_t(position) + 1);
        m_texts[size_t(position)] = std::move(utf8);
        const QByteArray& t = m_texts[size_t(position)];
        // Never a null pointer: SQLite would take that for NULL.
        sqlite3_bind_text(m_statement, i, t.isNull() ? "" : t.constData(), int(t.size()), SQLITE_STATIC);
    };
    switch (value.typeId()) {
    case QMetaType::QByteArray: {
        if (m_texts.size() <= size_t(position))
            m_texts.resize(size_t(position) + 1);
        m_texts[size_t(position)] = *static_cast<const QByteArray*>(value.constData());
        const QByteArray& b = m_texts[size_t(position)];
        sqlite3_bind_blob(m_statement, i, b.constData(), int(b.size()), SQLITE_STATIC);
        break;
    }
    case QMetaType::Int:
    case QMetaType::Bool:
        sqlite3_bind_int(m_statement, i, value.toInt());
        break;
    case QMetaType::Double:
        sqlite3_bind_double(m_statement, i, value.toDouble());
        break;
    case QMetaType::UInt:
    case QMetaType::LongLong:
        sqlite3_bind_int64(m_statement, i, value.toLongLong());
        break;
    case QMetaType::QDateTime:
        bindText(value.toDateTime().toString(Qt::ISODateWithMs).toUtf8());
        break;
    case QMetaType::QTime:
        bindText(value.toTime().toString(u"hh:mm:ss.zzz").toUtf8());
        break;
    case QMetaType::QString:
        bindText(static_cast<const QString*>(value.constData())->toUtf8());
        break;
    default:
        bindText(value.toString().toUtf8());
        break;
    }
}

void NativeStatement::bindInt64(int position, qint64 value)
{
    if (m_statement)
        sqlite3_bind_int64(m_statement, position + 1, value);
}

bool NativeStatement::failed(int code)
{
    // As Qt's driver reports a statement that failed: SQLite's message, then
    // its own words, with SQLite's code; a generic error takes the specific
    // one the reset gives.
    if (code == SQLITE_ERROR || code == SQLITE_CONSTRAINT) {
        code = sqlite3_reset(m_statement);
        m_errorText = QString::fromUtf8(sqlite3_errmsg(m_db));
    } else {
        m_errorText = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_reset(m_statement);
    }
    m_errorCode = code;
    m_errorType = QSqlError::ConnectionError;
    m_errorDriverText = driverText("Unable to fetch row");
    return false;
}

bool NativeStatement::exec()
{
    if (!m_statement) {
        m_errorText = driverText("No query");
        m_errorDriverText = driverText("Unable to fetch row");
        m_errorType = QSqlError::ConnectionError;
        m_errorCode = -1;
        return false;
    }
    const int rc = sqlite3_step(m_statement);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        return failed(rc);
    m_changes = sqlite3_changes(m_db);
    m_lastId = sqlite3_last_insert_rowid(m_db);
    sqlite3_reset(m_statement);
    return true;
}

bool NativeStatement::fetch()
{
    if (!m_statement)
        return false;
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        return failed(rc);
    sqlite3_reset(m_statement);
    return false;
}

qint64 NativeStatement::int64Column(int column) const
{
    return m_statement ? sqlite3_column_int64(m_statement, column) : 0;
}

void NativeStatement::reset()
{
    if (!m_statement)
        return;
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
    m_texts.clear();
}

int NativeStatement::parameterCount() const
{
    return m_statement ? sqlite3_bind_parameter_count(m_statement) : 0;
}

QSqlError NativeStatement::error() const
{
    return QSqlError(m_errorDriverText, m_errorText, m_errorType, m_errorCode < 0 ? QString() : QString::number(m_errorCode));
}

bool looksLikeQuery(const QString& sql)
{
    QStringView s = QStringView(sql).trimmed();
    for (const char* word : {"SELECT", "WITH", "VALUES"}) {
        const auto n = qsizetype(std::strlen(word));
        if (s.size() > n && s.left(n).compare(QLatin1String(word), Qt::CaseInsensitive) == 0 && !s[n].isLetterOrNumber()
            && s[n] != QLatin1Char('_'))
            return true;
    }
    return false;
}

std::shared_ptr<NativeStatement> prepareNativeStatement(const QSqlDatabase& db, const QString& sql)
{
    sqlite3* h = sqliteHandle(db);
    if (!h)
        throw DatasetError(QStringLiteral("The statement cannot be prepared: the database is not open."));
    BusyState* state = busyStates().value(h, nullptr);
    if (state) {
        // One still in use (run again while another of the same text is
        // bound) gets a fresh one of its own.
        if (auto it = state->natives.find(sql); it != state->natives.end() && it->statement.use_count() == 1) {
            it->used = ++state->uses;
            return it->statement;
        }
    }
    const ParsedSql parsed = parseNamedParameters(sql);
    std::shared_ptr<NativeStatement> st(new NativeStatement);
    st->m_db = h;
    st->m_names = parsed.names;
    const QByteArray text = parsed.sql.toUtf8();
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v3(h, text.constData(), int(text.size()), state ? SQLITE_PREPARE_PERSISTENT : 0,
                                      &st->m_statement, &tail);
    // Refused as Qt's driver refuses it, in its words.
    auto refuse = [&](const char* words, int code) {
        const QSqlError e(driverText(words), QString::fromUtf8(sqlite3_errmsg(h)), QSqlError::StatementError, QString::number(code));
        throw DatasetError(QStringLiteral("The statement cannot be prepared: %1").arg(e.text()));
    };
    if (rc != SQLITE_OK)
        refuse("Unable to execute statement", rc);
    if (tail && !QString::fromUtf8(tail).trimmed().isEmpty())
        refuse("Unable to execute multiple statements at a time", SQLITE_MISUSE);
    st->m_columns = st->m_statement ? sqlite3_column_count(st->m_statement) : 0;
    if (st->m_statement)
        liveNatives()[h].insert(st.get());
    if (state && !state->natives.contains(sql)) {
        constexpr int kKept = 64;
        if (state->natives.size() >= kKept) {
            auto oldest = state->natives.end();
            for (auto it = state->natives.begin(); it != state->natives.end(); ++it)
                if (it->statement.use_count() == 1 && (oldest == state->natives.end() || it->used < oldest->used))
                    oldest = it;
            if (oldest != state->natives.end())
                state->natives.erase(oldest);
        }
        state->natives.insert(sql, BusyState::KeptNative{st, ++state->uses});
    }
    return st;
}

bool readDataVersion(const QSqlDatabase& db, qint64* version)
{
    if (!stateOf(db))
        return false;
    const std::shared_ptr<NativeStatement> st = prepareNativeStatement(db, QStringLiteral("PRAGMA data_version"));
    const bool read = st->fetch();
    if (read)
        *version = st->int64Column(0);
    st->reset();
    return read;
}

TableMark tableMark(const QSqlDatabase& db, const QString& table, bool withDataVersion)
{
    const BusyState* state = stateOf(db);
    if (!state)
        return {};
    TableMark mark{true, state->serial, 0, 0, 0};
    const QByteArray name = table.toUtf8();
    auto countOf = [&name](const QHash<QByteArray, quint64>& counts) -> quint64 {
        if (auto it = counts.constFind(name); it != counts.constEnd())
            return *it;
        // SQLite names the table as the schema spells it.
        for (auto i = counts.constBegin(); i != counts.constEnd(); ++i)
            if (qstricmp(i.key().constData(), name.constData()) == 0)
                return *i;
        return 0;
    };
    mark.rowsChanged = countOf(state->rowsChanged);
    mark.rowsUpdated = countOf(state->rowsUpdated);
    if (withDataVersion)
        mark.valid = readDataVersion(db, &mark.dataVersion);
    return mark;
}

QString dataVersionColumn()
{
    return QStringLiteral("(SELECT data_version FROM pragma_data_version)");
}

BusyScope::BusyScope(const QSqlDatabase& db)
{
    sqlite3* h = sqliteHandle(db);
    if (!h)
        return;
    m_state = busyStates().value(h, nullptr);
    if (!m_state)
        return;
    m_outer = m_state->scopes == 0;
    if (m_outer) {
        m_state->deadline = QDeadlineTimer(m_state->timeoutMs);
        m_state->waited = false;
    }
    ++m_state->scopes;
}

BusyScope::~BusyScope()
{
    if (!m_state)
        return;
    --m_state->scopes;
    if (m_outer && m_state->indicatorOn) {
        m_state->indicatorOn = false;
        showWaiting(false);
    }
}

bool BusyScope::waited() const
{
    return m_state && m_state->waited;
}

QString waitingForLockText()
{
    return QStringLiteral("Waiting for the plan database: another program is using it...");
}

void setWaitIndicator(WaitIndicator indicator)
{
    waitIndicator() = std::move(indicator);
}

void resetWaitIndicator()
{
    waitIndicator() = nullptr;
}

// --- text order ---

namespace {

std::optional<QLocale>& chosenLocale()
{
    static std::optional<QLocale> l;
    return l;
}

// ICU's collator for the language, case-insensitive (secondary strength),
// with canonical normalisation, digits compared one by one and punctuation
// counted, as Qt's own collator sets it up. SQLite hands the collation the
// UTF-8 it stores, and ICU compares that directly: no text is converted or
// copied per comparison.
class LocaleCollator {
public:
    explicit LocaleCollator(const QLocale& locale)
    {
        UErrorCode status = U_ZERO_ERROR;
        m_collator = ucol_open(locale.bcp47Name().replace(QLatin1Char('-'), QLatin1Char('_')).toLatin1().constData(), &status);
        if (U_FAILURE(status)) {
            m_collator = nullptr;
            return;
        }
        ucol_setAttribute(m_collator, UCOL_NORMALIZATION_MODE, UCOL_ON, &status);
        ucol_setAttribute(m_collator, UCOL_STRENGTH, UCOL_SECONDARY, &status);
        ucol_setAttribute(m_collator, UCOL_NUMERIC_COLLATION, UCOL_OFF, &status);
        ucol_setAttribute(m_collator, UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE, &status);
    }
    ~LocaleCollator()
    {
        if (m_collator)
            ucol_close(m_collator);
    }
    LocaleCollator(const LocaleCollator&) = delete;
    LocaleCollator& operator=(const LocaleCollator&) = delete;

    int compare(QStringView a, QStringView b) const
    {
        if (a.isEmpty() || b.isEmpty())
            return a.isEmpty() ? (b.isEmpty() ? 0 : -1) : 1;
        if (!m_collator)
            return a.compare(b, Qt::CaseInsensitive);
        return ucol_strcoll(m_collator, reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                            reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size()));
    }
    int compareUtf8(const char* a, int na, const char* b, int nb) const
    {
        if (na == 0 || nb == 0)
            return na == 0 ? (nb == 0 ? 0 : -1) : 1;
        if (na == nb && std::memcmp(a, b, size_t(na)) == 0)
            return 0;
        UErrorCode status = U_ZERO_ERROR;
        if (m_collator) {
            const UCollationResult r = ucol_strcollUTF8(m_collator, a, na, b, nb, &status);
            if (U_SUCCESS(status))
                return r;
        }
        return compare(QString::fromUtf8(a, na), QString::fromUtf8(b, nb));
    }

private:
    UCollator* m_collator = nullptr;
};

std::unique_ptr<LocaleCollator>& cachedCollator()
{
    static std::unique_ptr<LocaleCollator> c;
    return c;
}

// Made once per language: SQLite calls the comparison for every pair it
// orders, so it must not build anything per call.
const LocaleCollator& collator()
{
    auto& c = cachedCollator();
    if (!c)
        c = std::make_unique<LocaleCollator>(collationLocale());
    return *c;
}

int compareUtf8Text(void*, int n1, const void* s1, int n2, const void* s2)
{
    return collator().compareUtf8(static_cast<const char*>(s1), n1, static_cast<const char*>(s2), n2);
}

} // namespace

QString localeCollationName()
{
    return QStringLiteral("LOCALE");
}

QString localeOrder(const QString& column)
{
    return column + QStringLiteral(" COLLATE ") + localeCollationName();
}

void registerLocaleCollation(const QSqlDatabase& db)
{
    // A new connection picks up a language the user changed meanwhile.
    cachedCollator().reset();
    if (sqlite3* h = sqliteHandle(db))
        sqlite3_create_collation_v2(h, "LOCALE", SQLITE_UTF8, nullptr, &compareUtf8Text, nullptr);
}

QLocale collationLocale()
{
    if (chosenLocale())
        return *chosenLocale();
    const QLocale l;
    // The C locale orders by character codes ("Åland" after "Zimbabwe"); a
    // system that names no language gets the program's own, English.
    return l.language() == QLocale::C ? QLocale(QLocale::English, QLocale::UnitedKingdom) : l;
}

void setCollationLocale(const QLocale& locale)
{
    chosenLocale() = locale;
    cachedCollator().reset();
}

void resetCollationLocale()
{
    chosenLocale().reset();
    cachedCollator().reset();
}

int compareLocaleText(QStringView a, QStringView b)
{
    return collator().compare(a, b);
}

} // namespace crix
