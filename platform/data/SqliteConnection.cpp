#include "data/SqliteConnection.h"

#include "data/Field.h"
#include "data/SqlStatement.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QCursor>
#include <QGuiApplication>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QThread>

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

} // namespace

void setUpConnection(const QSqlDatabase& db, int busyTimeoutMs)
{
    sqlite3* h = sqliteHandle(db);
    if (!h)
        return;
    auto& states = busyStates();
    // A handle of a connection closed without releaseConnection may come back
    // at the same address: its old state is simply replaced (its statements
    // were invalidated with their connection).
    delete states.take(h);
    auto* s = new BusyState;
    s->timeoutMs = busyTimeoutMs;
    static quint64 serials = 0;
    s->serial = ++serials;
    states.insert(h, s);
    sqlite3_busy_handler(h, &onBusy, s);
    sqlite3_update_hook(h, &onRowChange, s);
}

void releaseConnection(const QSqlDatabase& db)
{
    sqlite3* h = sqliteHandle(db);
    if (!h)
        return;
    sqlite3_busy_handler(h, nullptr, nullptr);
    sqlite3_update_hook(h, nullptr, nullptr);
    delete busyStates().take(h);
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

bool readDataVersion(const QSqlDatabase& db, qint64* version)
{
    if (!stateOf(db))
        return false;
    const std::shared_ptr<PreparedStatement> st = prepareStatement(db, QStringLiteral("PRAGMA data_version"));
    const bool read = st->query.exec() && st->query.next();
    if (read)
        *version = st->query.value(0).toLongLong();
    st->query.finish();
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
