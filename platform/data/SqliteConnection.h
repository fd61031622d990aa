#pragma once
// What the data layer needs of SQLite itself, below what QSQLITE offers: the
// connection's true transaction and read-only state, one waiting budget for
// a whole save when another program holds the file, and text ordering that
// follows the user's language.
//
// The plan database connection rule (database/PlanDatabase) sets these up on
// every connection it opens; the data layer works on any connection, and
// where one lacks them (a test's own file) it behaves as plain SQLite does.

#include <QLocale>
#include <QByteArray>
#include <QSqlError>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace crix {

// The SQLite handle behind an open QSQLITE connection; null otherwise.
sqlite3* sqliteHandle(const QSqlDatabase& db);

// True while the connection is inside BEGIN ... COMMIT (SQLite's own state,
// so a transaction that SQLite ended by itself is seen as ended).
bool inTransaction(const QSqlDatabase& db);

// True when the connection cannot write the main database (opened read-only).
bool isReadOnlyConnection(const QSqlDatabase& db);

// True for the errors that mean another connection holds a lock.
bool isBusyError(const class QSqlError& error);

// Ends the connection's open transaction by force: every statement still
// running on it is reset first (a statement left half-read keeps a
// transaction from ending), then ROLLBACK runs on SQLite itself. True when no
// transaction is open afterwards; *why then holds SQLite's reason otherwise.
bool forceRollback(const QSqlDatabase& db, QString* why = nullptr);

// --- the program's own state of a connection ---

// Sets up an open connection: it waits up to busyTimeoutMs for another
// program's lock (per statement, or once for a whole BusyScope), and keeps
// the statements it prepared for reuse. Replaces an earlier set-up.
void setUpConnection(const QSqlDatabase& db, int busyTimeoutMs);
// Drops that state (the kept statements too); call before the connection
// closes.
void releaseConnection(const QSqlDatabase& db);

// A prepared statement: the query and the names of its ":Name" parameters in
// the order of their positions.
struct PreparedStatement {
    QSqlQuery query;
    QStringList names;
};
// sql prepared as a forward-only query on db, or the same statement prepared
// earlier when the connection was set up (setUpConnection). Throws
// DatasetError when SQLite refuses the statement. The caller binds every
// position and finishes the query after use.
std::shared_ptr<PreparedStatement> prepareStatement(const QSqlDatabase& db, const QString& sql);

// A statement SQLite runs by itself, below Qt's SQL layer: the writes of a
// save and its transaction statements, which would otherwise pay for Qt's
// bound-value bookkeeping, result set-up and error objects on every run.
// On a connection that was set up it is prepared once and kept (apart from
// the statements prepareStatement keeps, so reading a page never pushes a
// save's statements out); elsewhere it goes with its last user. Each run
// resets it, so it never holds a lock or keeps a transaction open after
// it ran. Its failures are reported with the error Qt's driver gives for the
// same failure (text, type and SQLite's code), so the messages users read
// and the test for another program's lock stay as they were.
class NativeStatement {
public:
    ~NativeStatement();
    NativeStatement(const NativeStatement&) = delete;
    NativeStatement& operator=(const NativeStatement&) = delete;

    // The names of its ":Name" parameters in the order of their positions.
    const QStringList& names() const { return m_names; }
    // True for a statement that gives rows (a query): the data layer reads
    // those through Qt.
    bool returnsRows() const { return m_columns > 0; }
    // Its "?" positions, the named ones among them.
    int parameterCount() const;

    // Binds a value by position (0-based) with the binding SQLite has for
    // its type, as Qt's driver chooses it (a null value of any type as NULL,
    // whole numbers as integers, a text as UTF-8, a byte array as a blob,
    // anything else as its text).
    void bind(int position, const QVariant& value);
    void bindInt64(int position, qint64 value);
    // Runs the statement to its end and resets it; false (error() tells why)
    // when SQLite refused it.
    bool exec();
    // Runs it up to its first row: true on a row, whose whole-number columns
    // int64Column reads until reset().
    bool fetch();
    qint64 int64Column(int column) const;
    // Ends a run and clears the bound values.
    void reset();

    // After exec: the rows it inserted, updated or deleted, and the row id
    // of the row it inserted last (null when none), as Qt reports them.
    int rowsChanged() const { return m_changes; }
    QVariant lastInsertId() const { return m_lastId ? QVariant(m_lastId) : QVariant(); }
    QSqlError error() const;

    // Its connection is closing: finalized, and every later run fails.
    void detach();

private:
    friend std::shared_ptr<NativeStatement> prepareNativeStatement(const QSqlDatabase& db, const QString& sql);
    NativeStatement() = default;
    bool failed(int code);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    QStringList m_names;
    int m_columns = 0;
    // The UTF-8 of the texts bound, held until the statement is cleared
    // (SQLite reads them in place).
    std::vector<QByteArray> m_texts;
    int m_changes = 0;
    qint64 m_lastId = 0;
    int m_errorCode = 0;
    QSqlError::ErrorType m_errorType = QSqlError::NoError;
    QString m_errorText;
    QString m_errorDriverText;
};
// sql (":Name" or "?" placeholders) prepared on SQLite itself, or the one
// kept from an earlier run when the connection was set up. Throws
// DatasetError with the text Qt's driver gives when SQLite refuses it.
std::shared_ptr<NativeStatement> prepareNativeStatement(const QSqlDatabase& db, const QString& sql);
// True for a statement that gives rows as its first word shows (SELECT,
// WITH, VALUES): read through Qt without asking SQLite first.
bool looksLikeQuery(const QString& sql);

// While one exists, every statement on the connection shares one waiting
// budget (the busy timeout, counted from the scope's start), and the wait
// indicator is on for as long as a statement waits. Scopes nest: an inner
// scope uses the outer one's budget.
class BusyScope {
public:
    explicit BusyScope(const QSqlDatabase& db);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    // True when a statement in the scope waited for a lock at all.
    bool waited() const;

private:
    struct BusyState* m_state = nullptr;
    bool m_outer = false;
};

// What shows that the program is waiting (the wait cursor). The default
// sets the application's wait cursor when there is a GUI; tests install a
// recorder. on = true when waiting begins, false when it ends.
using WaitIndicator = std::function<void(bool on)>;
// The line the status bar shows while the program waits.
QString waitingForLockText();
void setWaitIndicator(WaitIndicator indicator);
void resetWaitIndicator();

// --- what a connection changed ---

// A table's state as a connection set up by setUpConnection sees it: the
// rows its own statements inserted into, deleted from and updated in the
// table so far (SQLite reports each one; the program never empties a table
// with a bare DELETE, the one way SQLite does not), and SQLite's data version, which moves
// when another connection, of this program or another, commits. Two marks
// of a table tell whether anything but known changes happened to it between
// them. On a connection that was not set up a mark is never valid.
struct TableMark {
    bool valid = false;
    quint64 connection = 0;  // which set-up of the connection counted
    quint64 rowsChanged = 0;
    qint64 dataVersion = 0;
    quint64 rowsUpdated = 0; // rows of the table its statements updated
};
// The table's mark now; withDataVersion reads the data version with a
// statement of its own, else it is left 0.
TableMark tableMark(const QSqlDatabase& db, const QString& table, bool withDataVersion);
// SQLite's data version of the connection's main database, by a statement
// kept prepared; false on a connection that was not set up, or when it
// cannot be read. Inside a transaction it tells what other connections had
// committed when the transaction began.
bool readDataVersion(const QSqlDatabase& db, qint64* version);
// The data version as a column of another query: "(SELECT data_version FROM
// pragma_data_version)", read in the query's own transaction.
QString dataVersionColumn();

// --- text order ---

// The collation that orders text as the user's language does, case-
// insensitively ("ORDER BY Country COLLATE LOCALE"). It lives on the
// connection only: the schema and its indexes keep NOCASE, so any sqlite3
// still opens and checks the file.
QString localeCollationName();
// "Name" -> "Name COLLATE LOCALE".
QString localeOrder(const QString& column);
void registerLocaleCollation(const QSqlDatabase& db);

// The language text is ordered in: the system's, or English where the system
// names none (the C locale). Tests set one.
QLocale collationLocale();
void setCollationLocale(const QLocale& locale);
void resetCollationLocale();

// Compares two texts as the LOCALE collation does.
int compareLocaleText(QStringView a, QStringView b);

} // namespace crix
