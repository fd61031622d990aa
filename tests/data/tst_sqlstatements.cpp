// The statements a save runs on SQLite itself, beside the same statements
// run through Qt's driver: the values stored, the errors reported, and a
// failed save undone with no lock or statement left behind.
#include "DataFixture.h"
#include "data/DataNotices.h"
#include "data/SqlStatement.h"
#include "data/SqliteConnection.h"

#include <QDateTime>
#include <QtTest>

#include <sqlite3.h>

using namespace crix;
using crix::test::TempDatabase;

namespace {

// Values has no declared type, so SQLite keeps each value as it was bound.
const QStringList kSchema = {
    QStringLiteral("CREATE TABLE Bound (Side TEXT, Value)"),
    QStringLiteral("CREATE TABLE Owners (OwnerID INTEGER PRIMARY KEY AUTOINCREMENT, Name TEXT NOT NULL UNIQUE, "
                   "Size INTEGER CHECK (Size < 100))"),
    QStringLiteral("CREATE TABLE OwnerItems (OwnerID INTEGER NOT NULL REFERENCES Owners (OwnerID), ItemID INTEGER NOT NULL, "
                   "PRIMARY KEY (OwnerID, ItemID))"),
};

// What a statement's failure told, through Qt or on SQLite itself.
struct Told {
    // Left empty when the run threw nothing, so the tests compare it with QString() to mean
    // success.
    QString message;
    // Set only when the failure was caught as DatabaseBusyError.
    bool busy = false;
};

// Runs the statement and turns the two data-layer errors into a Told. The busy clause comes first,
// so a busy failure is reported as busy even if it would also match the second clause. Any other
// exception leaves this function and reaches the test.
Told told(const std::function<void()>& run)
{
    try {
        run();
    } catch (const DatabaseBusyError& e) {
        return {e.message(), true};
    } catch (const DatasetError& e) {
        return {e.message(), false};
    }
    // Nothing was thrown: the message is empty and busy is false.
    return {};
}

// Through Qt's driver, as every statement ran before.
Told throughQt(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    // A failed prepare is thrown as DatasetError, so it reaches told like any other failure.
    // Values are bound by position from 0, the same way onSqlite binds them. Both paths pass the
    // name "tblOwners", so their messages can be compared word for word.
    return told([&] {
        QSqlQuery q(db);
        if (!q.prepare(sql))
            throw DatasetError(QStringLiteral("The statement cannot be prepared: %1").arg(q.lastError().text()));
        for (int i = 0; i < values.size(); ++i)
            q.bindValue(i, values[i]);
        execOrThrow(q, QStringLiteral("tblOwners"));
    });
}

Told onSqlite(const QSqlDatabase& db, const QString& sql, const QVariantList& values)
{
    return told([&] {
        // Binds the same positions as throughQt and runs under the same name. The only difference
        // between the two paths is the statement class.
        BoundQuery q(db, sql);
        for (int i = 0; i < values.size(); ++i)
            q.bind(i, values[i]);
        q.exec(QStringLiteral("tblOwners"));
    });
}

// No statement of the connection is half run, and no transaction is open.
bool idle(const QSqlDatabase& db)
{
    // sqlite3_next_stmt walks every prepared statement of the connection, starting from nullptr.
    // sqlite3_stmt_busy is true for a statement that has stepped and was neither reset nor run to
    // its end. A statement that is kept prepared but is not stepping counts as idle.
    sqlite3* h = sqliteHandle(db);
    for (sqlite3_stmt* st = sqlite3_next_stmt(h, nullptr); st; st = sqlite3_next_stmt(h, st))
        if (sqlite3_stmt_busy(st))
            return false;
    // Both checks are needed: a statement that was reset still leaves the file locked while a
    // transaction stays open.
    return !inTransaction(db);
}

QSqlDatabase openSecond(const QString& name, const QString& path, const QString& options = {})
{
    // A second named connection on the same file, so one test can hold a lock that another
    // connection meets. The options go to setConnectOptions, for example QSQLITE_OPEN_READONLY. A
    // failed open ends the whole test program.
    QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    other.setDatabaseName(path);
    other.setConnectOptions(options);
    if (!other.open())
        qFatal("cannot open %s", qPrintable(path));
    return other;
}

void dropSecond(QSqlDatabase& other)
{
    // The name is read before the handle is emptied. removeDatabase expects no QSqlDatabase object
    // to still refer to the connection, so the caller's copy is cleared first.
    const QString name = other.connectionName();
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

} // namespace

class TestSqlStatements : public QObject {
    Q_OBJECT
private slots:
    // Each type of value is stored as Qt's driver stored it: the same
    // storage class and the same bytes.
    void valuesAreStoredAsThroughQt_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::newRow("int") << QVariant(42);
        QTest::newRow("negative long long") << QVariant(qint64(-5000000000LL));
        // Too large for an int.
        QTest::newRow("unsigned") << QVariant(4000000000U);
        // Above the largest qint64.
        QTest::newRow("unsigned long long") << QVariant(quint64(18000000000000000000ULL));
        QTest::newRow("true") << QVariant(true);
        QTest::newRow("double") << QVariant(2.5);
        QTest::newRow("text") << QVariant(QStringLiteral("Zoë's café — 東京"));
        QTest::newRow("empty text") << QVariant(QString(QLatin1String("")));
        QTest::newRow("null text") << QVariant(QString());
        // A nul character inside the text; a binding that stopped at the first nul would store
        // only "a".
        QTest::newRow("text with a nul") << QVariant(QString::fromUtf16(u"a\0b", 3));
        QTest::newRow("bytes") << QVariant(QByteArray("\x01\x00\x02", 3));
        // A null QByteArray, as opposed to an empty one.
        QTest::newRow("null bytes") << QVariant(QByteArray());
        QTest::newRow("date") << QVariant(QDate(2026, 12, 16));
        QTest::newRow("invalid date") << QVariant(QDate());
        QTest::newRow("time") << QVariant(QTime(8, 30, 15, 250));
        QTest::newRow("invalid time") << QVariant(QTime());
        QTest::newRow("date and time") << QVariant(QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6), Qt::UTC));
        QTest::newRow("no value") << QVariant();
        // A variant of type int that holds no value.
        QTest::newRow("null int") << QVariant(QMetaType::fromType<int>());
    }
    void valuesAreStoredAsThroughQt()
    {
        QFETCH(QVariant, value);
        TempDatabase db(kSchema);
        const QSqlDatabase c = QSqlDatabase::database(db.connection());
        setUpConnection(c, 100);
        const QString sql = QStringLiteral("INSERT INTO Bound (Side, Value) VALUES (?, ?)");
        // Both paths must succeed before their stored rows are compared.
        QCOMPARE(throughQt(c, sql, {QStringLiteral("qt"), value}).message, QString());
        QCOMPARE(onSqlite(c, sql, {QStringLiteral("own"), value}).message, QString());
        auto stored = [&](const char* side) {
            // typeof gives the storage class and quote gives the literal value, so the type and
            // the bytes are checked in a single comparison.
            return db.scalar(QStringLiteral("SELECT typeof(Value) || ':' || quote(Value) FROM Bound WHERE Side = '%1'")
                                 .arg(QLatin1String(side)))
                .toString();
        };
        QCOMPARE(stored("own"), stored("qt"));
        releaseConnection(c);
    }

    // A statement SQLite refuses reads as it did through Qt, word for word,
    // and another program's lock is still told apart from other failures.
    void failuresAreToldAsThroughQt_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("setUp");
        QTest::addColumn<bool>("busy");
        const QString insert = QStringLiteral("INSERT INTO Owners (Name, Size) VALUES (?, ?)");
        // A NULL Name breaks NOT NULL.
        QTest::newRow("not null") << insert << QVariantList{QVariant(), 1} << QString() << false;
        QTest::newRow("unique") << insert << QVariantList{QStringLiteral("Ann"), 1} << QString() << false;
        // 500 breaks CHECK (Size < 100).
        QTest::newRow("check") << insert << QVariantList{QStringLiteral("Bea"), 500} << QString() << false;
        // There is no owner 77 for the reference to point at.
        QTest::newRow("foreign key") << QStringLiteral("INSERT INTO OwnerItems (OwnerID, ItemID) VALUES (?, ?)")
                                     << QVariantList{77, 1} << QString() << false;
        QTest::newRow("no such table") << QStringLiteral("DELETE FROM Nowhere WHERE ID = ?") << QVariantList{1} << QString()
                                       << false;
        QTest::newRow("two statements") << QStringLiteral("DELETE FROM Owners; DELETE FROM OwnerItems") << QVariantList{}
                                        << QString() << false;
        QTest::newRow("disk full") << QStringLiteral("INSERT INTO Bound (Side, Value) VALUES ('big', zeroblob(200000))")
                                   << QVariantList{} << QStringLiteral("full") << false;
        QTest::newRow("read-only") << insert << QVariantList{QStringLiteral("Cy"), 1} << QStringLiteral("read-only") << false;
        QTest::newRow("held by another program") << QStringLiteral("BEGIN IMMEDIATE") << QVariantList{}
                                                 << QStringLiteral("locked") << true;
        QTest::newRow("commit without a transaction") << QStringLiteral("COMMIT") << QVariantList{} << QString() << false;
    }
    void failuresAreToldAsThroughQt()
    {
        QFETCH(QString, sql);
        QFETCH(QVariantList, values);
        QFETCH(QString, setUp);
        QFETCH(bool, busy);
        TempDatabase db(kSchema);
        db.exec(QStringLiteral("INSERT INTO Owners (Name, Size) VALUES ('Ann', 1)"));
        QSqlDatabase c = QSqlDatabase::database(db.connection());
        QSqlDatabase other;
        if (setUp == QLatin1String("full")) {
            // With no room for new pages, any write that needs more space fails.
            db.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(db.scalar(QStringLiteral("PRAGMA page_count")).toInt()));
        } else if (setUp == QLatin1String("read-only")) {
            // c is replaced by a read-only connection under another name, which is why it is
            // dropped at the end.
            c = openSecond(QStringLiteral("read-only"), db.path(), QStringLiteral("QSQLITE_OPEN_READONLY"));
        } else if (setUp == QLatin1String("locked")) {
            other = openSecond(QStringLiteral("other program"), db.path());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE")));
        }
        setUpConnection(c, 50);
        const Told qt = throughQt(c, sql, values);
        // The Qt path has to fail first; otherwise the comparison below would be between two empty
        // messages.
        QVERIFY(!qt.message.isEmpty());
        // Twice on SQLite itself: the kept statement fails the same way again.
        for (int run = 0; run < 2; ++run) {
            const Told own = onSqlite(c, sql, values);
            QCOMPARE(own.message, qt.message);
            QCOMPARE(own.busy, qt.busy);
            QCOMPARE(own.busy, busy);
            // After each failure no statement is left stepping and no transaction is open.
            QVERIFY(idle(c));
        }
        releaseConnection(c);
        if (other.isValid())
            dropSecond(other);
        // Only the read-only case opened c under a name of its own; the fixture's connection stays
        // registered.
        if (c.connectionName() != db.connection())
            dropSecond(c);
    }

    // A save that fails at any of its statements is undone as a whole and
    // tells the same message, and the next save on the kept statements goes
    // through; afterwards nothing holds the file.
    void failedSaveIsUndone_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("item");
        QTest::addColumn<QString>("message");
        QTest::newRow("record refused") << QStringLiteral("Ann") << 1 << 1
                                        << QStringLiteral("tblOwners: UNIQUE constraint failed: Owners.Name Unable to fetch row");
        QTest::newRow("check refused") << QStringLiteral("Bea") << 500 << 1
                                       << QStringLiteral("tblOwners: CHECK constraint failed: Size < 100 Unable to fetch row");
        // An item of -1 makes the link writer bind NULL. The link fails after the Owners row was
        // already inserted, so the undo has to take that row back as well.
        QTest::newRow("link refused") << QStringLiteral("Cy") << 1 << -1
                                      << QStringLiteral("links: NOT NULL constraint failed: OwnerItems.ItemID Unable to fetch row");
    }
    void failedSaveIsUndone()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(int, item);
        QFETCH(QString, message);
        TempDatabase db(kSchema);
        db.exec(QStringLiteral("INSERT INTO Owners (Name, Size) VALUES ('Ann', 1)"));
        const QSqlDatabase c = QSqlDatabase::database(db.connection());
        setUpConnection(c, 50);
        // The name "tblOwners" is the prefix that the expected messages carry.
        Dataset ds(nullptr, QStringLiteral("tblOwners"));
        ds.setConnectionName(db.connection());
        ds.setTableName(QStringLiteral("Owners"));
        ds.setKeyField(QStringLiteral("OwnerID"));
        ds.setOrderBy(QStringLiteral("Name"));
        ds.setFields({{QStringLiteral("OwnerID"), FieldType::Long, 0, true},
                      {QStringLiteral("Name"), FieldType::Text, 20},
                      {QStringLiteral("Size"), FieldType::Long}});
        SqlStatement links(nullptr, QStringLiteral("links"));
        links.setConnectionName(db.connection());
        int linkItem = item;
        // post calls this with the record's key. It deletes the owner's old links and then inserts
        // one, inside a Transaction of its own that is committed only if both statements succeed.
        ds.setLinkWriter([&](Dataset&, const QVariant& key) {
            Transaction t(db.connection());
            links.setSql(QStringLiteral("DELETE FROM OwnerItems WHERE OwnerID = :Owner"));
            links.exec({{QStringLiteral("Owner"), key}});
            links.setSql(QStringLiteral("INSERT INTO OwnerItems (OwnerID, ItemID) VALUES (:Owner, :Item)"));
            links.exec({{QStringLiteral("Owner"), key}, {QStringLiteral("Item"), linkItem < 0 ? QVariant() : QVariant(linkItem)}});
            t.commit();
        });
        ds.open();
        // Records the names as stored, so the comparison after the failed post can show that
        // nothing stayed.
        const QString before = db.scalar(QStringLiteral("SELECT group_concat(Name) FROM Owners")).toString();

        ds.insert();
        ds.setValue(QStringLiteral("Name"), name);
        ds.setValue(QStringLiteral("Size"), size);
        QString said;
        try {
            ds.post();
        } catch (const DatasetError& e) {
            said = e.message();
        }
        QCOMPARE(said, message);
        // The record is still in Insert state and keeps the value that was entered, so it can be
        // corrected and posted again.
        QCOMPARE(ds.state(), DatasetState::Insert);
        QCOMPARE(ds.value(QStringLiteral("Name")).toString(), name);
        // The owner names are unchanged, even in "link refused" where the Owners insert had
        // already run.
        QCOMPARE(db.scalar(QStringLiteral("SELECT group_concat(Name) FROM Owners")).toString(), before);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM OwnerItems")).toInt(), 0);
        QVERIFY(idle(c));

        // Put right, the same save goes through on the same statements.
        ds.setValue(QStringLiteral("Name"), QStringLiteral("Dee"));
        ds.setValue(QStringLiteral("Size"), 2);
        // A real item, so the link insert meets NOT NULL this time.
        linkItem = 5;
        QVERIFY(ds.post());
        // Exactly one link row: the writer's delete-then-insert ran once.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM OwnerItems WHERE ItemID = 5")).toInt(), 1);
        QVERIFY(idle(c));
        // Nothing of the save holds even a read lock: another program may
        // take the file for itself at once.
        QSqlDatabase other = openSecond(QStringLiteral("other program"), db.path());
        {
            QSqlQuery q(other);
            QVERIFY2(q.exec(QStringLiteral("BEGIN EXCLUSIVE")), qPrintable(q.lastError().text()));
            QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        }
        dropSecond(other);
        ds.close();
        releaseConnection(c);
    }

    // A connection closed behind the data layer's back (without
    // releaseConnection) really closes, the kept statements and an open
    // transaction with it: the file is free for the next connection.
    void closedConnectionTakesItsStatements()
    {
        TempDatabase db(kSchema);
        // A connection of its own, so the test can close it directly instead of through
        // releaseConnection.
        QSqlDatabase c = openSecond(QStringLiteral("closing"), db.path());
        setUpConnection(c, 50);
        SqlStatement s(nullptr, QStringLiteral("owners"));
        s.setConnectionName(c.connectionName());
        auto t = std::make_unique<Transaction>(c.connectionName());
        s.setSql(QStringLiteral("INSERT INTO Owners (Name) VALUES (:Name)"));
        // exec returns the number of rows changed: one here.
        QCOMPARE(s.exec({{QStringLiteral("Name"), QStringLiteral("Eve")}}), 1);
        // The first row of the AUTOINCREMENT key gets id 1.
        QCOMPARE(s.lastInsertId().toLongLong(), 1);
        c.close();
        // Closing with a statement kept and a transaction open reports no error.
        QVERIFY(!c.lastError().isValid());
        QVERIFY(c.open());
        setUpConnection(c, 50);
        {
            QSqlQuery q(c);
            // BEGIN IMMEDIATE succeeds on the reopened connection, which shows the old transaction
            // no longer holds the file.
            QVERIFY2(q.exec(QStringLiteral("BEGIN IMMEDIATE")), qPrintable(q.lastError().text()));
            QVERIFY(q.exec(QStringLiteral("ROLLBACK")));
        }
        // Zero rows: Eve's uncommitted insert went away with the close.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Owners")).toInt(), 0);
        // The Transaction is ended only now, after its connection was reopened.
        t.reset();
        // The statement runs again on the new connection.
        QCOMPARE(s.exec({{QStringLiteral("Name"), QStringLiteral("Eve")}}), 1);
        releaseConnection(c);
        dropSecond(c);
        // One row: the second insert ran outside any transaction and stays after the connection is
        // dropped.
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Owners")).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSqlStatements)
#include "tst_sqlstatements.moc"
