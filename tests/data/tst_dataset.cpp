// The dataset layer against a real SQLite file: event order, silent aborts,
// stored forms of values, ordering and re-location, updatable queries,
// parameters and transactions.
#include "DataFixture.h"
#include "core/MessageDlg.h"
#include "data/DataNotices.h"
#include "data/DataSource.h"
#include "data/SqlStatement.h"
#include "data/SqliteConnection.h"

#include <QCollator>
#include <QElapsedTimer>
#include <random>

#include <QtTest>

using namespace crix;
using crix::test::EventLog;
using crix::test::TempDatabase;

namespace {

const QStringList kSchema = {
    QStringLiteral("CREATE TABLE Countries (CountryID INTEGER PRIMARY KEY AUTOINCREMENT, Country TEXT)"),
    QStringLiteral("CREATE TABLE Staff (StaffID INTEGER PRIMARY KEY AUTOINCREMENT, LastName TEXT, FirstName TEXT, "
                   "Initials TEXT, CountryID INTEGER, CEO INTEGER NOT NULL DEFAULT 0, TimingID INTEGER DEFAULT 0, "
                   "StartHours TEXT, Reviewed TEXT, Notes TEXT)"),
    QStringLiteral("CREATE TABLE StaffItem (StaffID INTEGER NOT NULL, ItemID INTEGER NOT NULL, PRIMARY KEY (StaffID, ItemID))"),
};

QList<FieldDef> staffFields()
{
    return {
        {QStringLiteral("StaffID"), FieldType::Long, 0, true},
        {QStringLiteral("LastName"), FieldType::Text, 25},
        {QStringLiteral("FirstName"), FieldType::Text, 25},
        {QStringLiteral("Initials"), FieldType::Text, 10},
        {QStringLiteral("CountryID"), FieldType::Long},
        {QStringLiteral("CEO"), FieldType::YesNo},
        {QStringLiteral("TimingID"), FieldType::Long},
        {QStringLiteral("StartHours"), FieldType::Time},
        {QStringLiteral("Reviewed"), FieldType::Date},
        {QStringLiteral("Notes"), FieldType::Memo},
        {QStringLiteral("ListView"), FieldType::Text, 70, false, false, true},
    };
}

void setupStaff(Dataset& ds, const QString& connection)
{
    ds.setObjectName(QStringLiteral("tblStaff"));
    ds.setConnectionName(connection);
    ds.setTableName(QStringLiteral("Staff"));
    ds.setKeyField(QStringLiteral("StaffID"));
    ds.setOrderBy(QStringLiteral("LastName COLLATE NOCASE, FirstName COLLATE NOCASE"));
    ds.setFields(staffFields());
}

// Every notice of the data layer, by kind.
class NoticeLog {
public:
    NoticeLog() { setDataNoticeHandler([this](const DataNoticeMessage& m) { notices << m.notice; texts << m.text; }); }
    ~NoticeLog() { clearDataNoticeHandler(); }
    QList<DataNotice> notices;
    QStringList texts;
};

QList<QVariant> keysInOrder(const Dataset& ds)
{
    QList<QVariant> keys;
    const int k = ds.fieldByName(ds.keyField()).index();
    for (int i = 0; i < ds.recordCount(); ++i)
        keys << ds.rowValue(i, k);
    return keys;
}

// The rows' notices of a dataset: each one-row notice applied to the keys
// the rows had must give the keys they have.
class RowNotices {
public:
    explicit RowNotices(Dataset& ds) : m_ds(ds), m_keys(keysInOrder(ds))
    {
        QObject::connect(&ds, &Dataset::rowChanged, &m_context, [this](int from, int to) {
            changes << qMakePair(from, to);
            if (from >= 0)
                m_keys.removeAt(from);
            if (to >= 0)
                m_keys.insert(to, m_ds.rowValue(to, m_ds.fieldByName(m_ds.keyField()).index()));
        });
        QObject::connect(&ds, &Dataset::rowsReset, &m_context, [this] {
            ++resets;
            m_keys = keysInOrder(m_ds);
        });
    }
    bool followed() const { return m_keys == keysInOrder(m_ds); }
    void clear() { changes.clear(), resets = 0; }

    QList<QPair<int, int>> changes;
    int resets = 0;

private:
    Dataset& m_ds;
    QList<QVariant> m_keys;
    QObject m_context;
};

// Runs the statements on a connection of their own to the same file, as
// another program would; false when one fails.
bool runOnAnotherConnection(const TempDatabase& db, const QStringList& statements)
{
    const QString name = db.connection() + QStringLiteral("-other");
    bool ok = true;
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        other.setDatabaseName(db.path());
        ok = other.open();
        for (const QString& sql : statements)
            ok = ok && QSqlQuery(other).exec(sql);
        other.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

void addStaff(const TempDatabase& db, int n)
{
    static const char* const names[] = {"Brown", "Clarke", "Dunn", "Evans", "Foster"};
    for (int i = 0; i < n; ++i)
        db.exec(QStringLiteral("INSERT INTO Staff (LastName, FirstName) VALUES ('%1', 'Sam')").arg(QLatin1String(names[i % 5])));
}

} // namespace

class TestDataset : public QObject {
    Q_OBJECT
private slots:
    // Each operation's events in order, with the state each handler saw.
    void eventOrder_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("op");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<QString>("stateAfter");

        QTest::newRow("open") << 2 << "open"
                              << QStringList{"BeforeOpen:Inactive", "AfterOpen:Browse", "AfterScroll:Browse"} << "Browse";
        QTest::newRow("open empty: no scroll") << 0 << "open" << QStringList{"BeforeOpen:Inactive", "AfterOpen:Browse"} << "Browse";
        QTest::newRow("insert: scroll after insert, still inserting")
            << 2 << "insert"
            << QStringList{"BeforeInsert:Browse", "BeforeScroll:Browse", "OnNewRecord:Insert", "AfterInsert:Insert", "AfterScroll:Insert"}
            << "Insert";
        QTest::newRow("edit on an empty table inserts")
            << 0 << "edit"
            << QStringList{"BeforeInsert:Browse", "BeforeScroll:Browse", "OnNewRecord:Insert", "AfterInsert:Insert", "AfterScroll:Insert"}
            << "Insert";
        QTest::newRow("edit") << 2 << "edit" << QStringList{"BeforeEdit:Browse", "AfterEdit:Edit"} << "Edit";
        QTest::newRow("edit while editing does nothing") << 2 << "edit,edit" << QStringList{"BeforeEdit:Browse", "AfterEdit:Edit"} << "Edit";
        QTest::newRow("cancel of an insert scrolls in browse")
            << 2 << "insert|cancel"
            << QStringList{"BeforeCancel:Insert", "BeforeScroll:Insert", "AfterCancel:Browse", "AfterScroll:Browse"} << "Browse";
        QTest::newRow("cancel of an edit") << 2 << "edit|cancel" << QStringList{"BeforeCancel:Edit", "AfterCancel:Browse"} << "Browse";
        QTest::newRow("post: no scroll afterwards") << 2 << "edit,set|post" << QStringList{"BeforePost:Edit", "AfterPost:Browse"} << "Browse";
        QTest::newRow("post of an insert") << 2 << "insert,set|post" << QStringList{"BeforePost:Insert", "AfterPost:Browse"} << "Browse";
        QTest::newRow("delete of the last row")
            << 1 << "delete"
            << QStringList{"BeforeDelete:Browse", "BeforeScroll:Browse", "AfterDelete:Browse", "AfterScroll:Browse"} << "Browse";
        QTest::newRow("delete while inserting cancels")
            << 2 << "insert|delete"
            << QStringList{"BeforeCancel:Insert", "BeforeScroll:Insert", "AfterCancel:Browse", "AfterScroll:Browse"} << "Browse";
        QTest::newRow("moving posts a modified record")
            << 2 << "edit,set|next"
            << QStringList{"BeforePost:Edit", "AfterPost:Browse", "BeforeScroll:Browse", "AfterScroll:Browse"} << "Browse";
        QTest::newRow("moving cancels an unmodified record")
            << 2 << "edit|next"
            << QStringList{"BeforeCancel:Edit", "AfterCancel:Browse", "BeforeScroll:Browse", "AfterScroll:Browse"} << "Browse";
        QTest::newRow("inserting posts a modified record first")
            << 2 << "edit,set|insert"
            << QStringList{"BeforePost:Edit", "AfterPost:Browse", "BeforeInsert:Browse", "BeforeScroll:Browse",
                           "OnNewRecord:Insert", "AfterInsert:Insert", "AfterScroll:Insert"}
            << "Insert";
        QTest::newRow("next past the end: no after-scroll") << 1 << "next" << QStringList{"BeforeScroll:Browse"} << "Browse";
        QTest::newRow("first") << 2 << "last|first" << QStringList{"BeforeScroll:Browse", "AfterScroll:Browse"} << "Browse";
    }
    void eventOrder()
    {
        QFETCH(int, rows);
        QFETCH(QString, op);
        QFETCH(QStringList, expected);
        QFETCH(QString, stateAfter);

        TempDatabase db(kSchema);
        addStaff(db, rows);
        Dataset ds;
        setupStaff(ds, db.connection());
        EventLog log(ds);
        // "a,b|c": a and b run before recording starts, c is recorded.
        const QStringList phases = op.split(QLatin1Char('|'));
        auto run = [&](const QString& step) {
            if (step == QLatin1String("open")) ds.open();
            else if (step == QLatin1String("insert")) ds.insert();
            else if (step == QLatin1String("edit")) ds.edit();
            else if (step == QLatin1String("set")) ds.setValue(QStringLiteral("FirstName"), QStringLiteral("Alex"));
            else if (step == QLatin1String("post")) QVERIFY(ds.post());
            else if (step == QLatin1String("cancel")) QVERIFY(ds.cancel());
            else if (step == QLatin1String("delete")) QVERIFY(ds.deleteRecord());
            else if (step == QLatin1String("next")) ds.next();
            else if (step == QLatin1String("first")) ds.first();
            else if (step == QLatin1String("last")) ds.last();
            else QFAIL(qPrintable(step));
        };
        if (op != QLatin1String("open"))
            ds.open();
        if (phases.size() > 1)
            for (const QString& s : phases.first().split(QLatin1Char(',')))
                run(s);
        log.take();
        for (const QString& s : phases.last().split(QLatin1Char(',')))
            run(s);
        QCOMPARE(log.take(), expected);
        QCOMPARE(test::stateName(ds.state()), stateAfter);
    }

    void deleteKeepsPositionOrTakesTheLast()
    {
        TempDatabase db(kSchema);
        addStaff(db, 3); // Brown, Clarke, Dunn
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.open();
        ds.setRecNo(2);
        QVERIFY(ds.deleteRecord());
        QCOMPARE(ds.recNo(), 2);
        QCOMPARE(ds.value(QStringLiteral("LastName")).toString(), QStringLiteral("Dunn"));
        QVERIFY(ds.deleteRecord());
        QCOMPARE(ds.recNo(), 1);
        QCOMPARE(ds.value(QStringLiteral("LastName")).toString(), QStringLiteral("Brown"));
        QVERIFY(ds.deleteRecord());
        QVERIFY(ds.isEmpty());
        QCOMPARE(ds.recNo(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Staff")).toInt(), 0);
        QVERIFY_THROWS_EXCEPTION(DatasetError, ds.deleteRecord());
    }

    // A Before handler that throws SilentAbort calls the operation off: false,
    // the state as it was, nothing written.
    void silentAbort()
    {
        TempDatabase db(kSchema);
        addStaff(db, 1);
        Dataset ds;
        setupStaff(ds, db.connection());
        EventLog log(ds);
        ds.open();

        log.also(DatasetEvent::BeforePost, [](Dataset&) { throw SilentAbort(); });
        QVERIFY(ds.insert());
        ds.setValue(QStringLiteral("LastName"), QStringLiteral("Abbott"));
        log.take();
        QVERIFY(!ds.post());
        QCOMPARE(log.take(), QStringList{"BeforePost:Insert"});
        QCOMPARE(ds.state(), DatasetState::Insert);
        QCOMPARE(ds.value(QStringLiteral("LastName")).toString(), QStringLiteral("Abbott"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Staff")).toInt(), 1);
        // Moving away tries the post, which is called off again: no move.
        QVERIFY(!ds.first());
        QCOMPARE(ds.state(), DatasetState::Insert);
        QVERIFY(ds.cancel());

        log.also(DatasetEvent::BeforeDelete, [](Dataset&) { throw SilentAbort(); });
        QVERIFY(!ds.deleteRecord());
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Staff")).toInt(), 1);

        log.also(DatasetEvent::BeforeEdit, [](Dataset&) { throw SilentAbort(); });
        QVERIFY(!ds.edit());
        QCOMPARE(ds.state(), DatasetState::Browse);
    }

    void otherErrorsPropagate()
    {
        TempDatabase db(kSchema);
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.setHandler(DatasetEvent::BeforePost, [](Dataset&) { throw Error(QStringLiteral("check failed")); });
        ds.open();
        ds.insert();
        ds.setValue(QStringLiteral("LastName"), QStringLiteral("Abbott"));
        QVERIFY_THROWS_EXCEPTION(Error, ds.post());
        QCOMPARE(ds.state(), DatasetState::Insert);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Staff")).toInt(), 0);
    }

    void postOutsideEditIsAnError()
    {
        TempDatabase db(kSchema);
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.open();
        try {
            ds.post();
            QFAIL("no error");
        } catch (const DatasetError& e) {
            QCOMPARE(e.message(), QStringLiteral("Dataset not in edit or insert mode"));
        }
        QVERIFY_THROWS_EXCEPTION(DatasetError, ds.setValue(QStringLiteral("LastName"), QStringLiteral("x")));
    }

    // Values go to the database in the stored forms the reports and other
    // windows read: Yes/No -1/0, times "hh:nn", dates ISO.
    void storedForms()
    {
        TempDatabase db(kSchema);
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.open();
        ds.insert();
        QCOMPARE(ds.value(QStringLiteral("CEO")), QVariant(false)); // column default
        QCOMPARE(ds.value(QStringLiteral("TimingID")), QVariant(0));
        ds.setValue(QStringLiteral("lastname"), QStringLiteral("Abbott")); // any case
        ds.setValue(QStringLiteral("CEO"), true);
        ds.setValue(QStringLiteral("StartHours"), QTime(8, 30, 45));
        ds.setValue(QStringLiteral("Reviewed"), QDate(2026, 3, 9));
        QVERIFY(ds.post());
        QCOMPARE(db.scalar(QStringLiteral("SELECT CEO FROM Staff")).toInt(), -1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT StartHours FROM Staff")).toString(), QStringLiteral("08:30"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT Reviewed FROM Staff")).toString(), QStringLiteral("2026-03-09"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Staff WHERE CEO <> 0")).toInt(), 1);

        // A row written elsewhere with 1 for yes reads as yes; "9:05" as a time.
        db.exec(QStringLiteral("INSERT INTO Staff (LastName, CEO, StartHours) VALUES ('Baker', 1, '9:05')"));
        ds.requery();
        QVERIFY(ds.locate(QStringLiteral("LastName"), QStringLiteral("baker")));
        QVERIFY(ds.fieldByName(QStringLiteral("CEO")).asBool());
        QCOMPARE(ds.fieldByName(QStringLiteral("StartHours")).asTime(), QTime(9, 5));
        QCOMPARE(ds.fieldByName(QStringLiteral("StartHours")).asString(), QStringLiteral("09:05"));

        // Clearing a Yes/No column that takes no NULL stores no.
        ds.edit();
        ds.setValue(QStringLiteral("CEO"), QVariant());
        QVERIFY(ds.post());
        QCOMPARE(db.scalar(QStringLiteral("SELECT CEO FROM Staff WHERE LastName='Baker'")).toInt(), 0);
    }

    void badValuesAreRefused_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("text longer than its column") << "Initials" << QVariant(QStringLiteral("ABCDEFGHIJK"));
        QTest::newRow("not a number") << "TimingID" << QVariant(QStringLiteral("twelve"));
        QTest::newRow("not a time") << "StartHours" << QVariant(QStringLiteral("25:99"));
        QTest::newRow("not a date") << "Reviewed" << QVariant(QStringLiteral("31/02/2026"));
        QTest::newRow("a key") << "StaffID" << QVariant(7);
        QTest::newRow("a calculated field") << "ListView" << QVariant(QStringLiteral("x"));
    }
    void badValuesAreRefused()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        TempDatabase db(kSchema);
        addStaff(db, 1);
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.open();
        ds.edit();
        const QVariant before = ds.value(field);
        QVERIFY_THROWS_EXCEPTION(DatasetError, ds.setValue(field, value));
        QCOMPARE(ds.value(field), before);
        QVERIFY(!ds.modified());
    }

    void requiredField()
    {
        TempDatabase db(kSchema);
        Dataset ds;
        setupStaff(ds, db.connection());
        QList<FieldDef> defs = staffFields();
        defs[7].required = true; // StartHours
        ds.setFields(defs);
        ds.open();
        ds.insert();
        ds.setValue(QStringLiteral("LastName"), QStringLiteral("Abbott"));
        try {
            ds.post();
            QFAIL("no error");
        } catch (const DatasetError& e) {
            QCOMPARE(e.message(), QStringLiteral("Field 'StartHours' must have a value."));
        }
        QCOMPARE(ds.state(), DatasetState::Insert);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Staff")).toInt(), 0);
        ds.setValue(QStringLiteral("StartHours"), QStringLiteral("08:30"));
        QVERIFY(ds.post());
    }

    // A new record is found again by its key in the dataset's order; the
    // record numbers follow the order.
    void postRelocatesByKey()
    {
        TempDatabase db(kSchema);
        addStaff(db, 3);
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.open();
        ds.last();
        ds.insert();
        QCOMPARE(ds.recNo(), 0);
        ds.setValue(QStringLiteral("LastName"), QStringLiteral("abbott"));
        QVERIFY(ds.post());
        QCOMPARE(ds.recNo(), 1); // sorts first without regard to case
        QCOMPARE(ds.recordCount(), 4);
        QCOMPARE(ds.keyValue(), QVariant(4));
        // Equal names keep the key order.
        ds.insert();
        ds.setValue(QStringLiteral("LastName"), QStringLiteral("Brown"));
        ds.setValue(QStringLiteral("FirstName"), QStringLiteral("Sam"));
        QVERIFY(ds.post());
        QCOMPARE(ds.recNo(), 3);
        QCOMPARE(ds.keyValue(), QVariant(5));
    }

    // After a post the record stands where the order puts it, also when the
    // edit changed a sort column; rows another connection added meanwhile
    // are read too.
    void postKeepsTheOrder()
    {
        TempDatabase db(kSchema);
        addStaff(db, 4); // Brown, Clarke, Dunn, Evans
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.open();
        ds.edit();
        ds.setValue(QStringLiteral("LastName"), QStringLiteral("Dyer"));
        QVERIFY(ds.post());
        QCOMPARE(ds.recNo(), 3);
        QStringList names;
        for (int i = 0; i < ds.recordCount(); ++i)
            names << ds.rowValue(i, ds.fieldByName(QStringLiteral("LastName")).index()).toString();
        QCOMPARE(names, (QStringList{"Clarke", "Dunn", "Dyer", "Evans"}));

        db.exec(QStringLiteral("INSERT INTO Staff (LastName) VALUES ('Adams')"));
        ds.insert();
        ds.setValue(QStringLiteral("LastName"), QStringLiteral("Baker"));
        QVERIFY(ds.post());
        QCOMPARE(ds.recordCount(), 6);
        QCOMPARE(ds.recNo(), 2);
        QCOMPARE(ds.rowValue(0, ds.fieldByName(QStringLiteral("LastName")).index()).toString(), QStringLiteral("Adams"));
    }

    // An edit that leaves the ordered fields alone keeps its row, first,
    // last or between; one that changes them moves one place or many, to
    // either side; each time the rows stand as a fresh read gives them.
    void editKeepsOrMovesItsRow()
    {
        TempDatabase db(kSchema);
        addStaff(db, 4); // Brown, Clarke, Dunn, Evans
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.open();
        Dataset fresh;
        setupStaff(fresh, db.connection());
        const struct {
            int row;
            const char* field;
            const char* value;
            int placed;
        } edits[] = {{1, "Initials", "AB", 1}, {4, "Initials", "CD", 4}, {2, "Initials", "EF", 2},
                     {1, "LastName", "Crane", 2}, {2, "LastName", "Fox", 4}, {4, "LastName", "Abel", 1},
                     {3, "LastName", "Dunne", 3}, {2, "LastName", "Brown", 2}};
        for (const auto& e : edits) {
            ds.setRecNo(e.row);
            QVERIFY(ds.edit());
            ds.setValue(QLatin1String(e.field), QLatin1String(e.value));
            QVERIFY(ds.post());
            fresh.close();
            fresh.open();
            QCOMPARE(keysInOrder(ds), keysInOrder(fresh));
            QCOMPARE(ds.recNo(), e.placed);
        }
    }

    // On a connection set up as the program's are, a post reads back only its
    // own record while nothing else changed the table; any other change since
    // the rows were read (this connection's own statements, another
    // connection's commit, rows added and removed so that the count stays)
    // is noticed, and the rows are read again: they always end up as a fresh
    // read gives them.
    void postNoticesOtherChangesToTheTable_data()
    {
        QTest::addColumn<QString>("sameConnection");
        QTest::addColumn<QString>("otherConnection");
        QTest::addColumn<bool>("edit");
        QTest::newRow("nothing else") << "" << "" << false;
        QTest::newRow("nothing else, an edit") << "" << "" << true;
        QTest::newRow("this connection added a row") << "INSERT INTO Staff (LastName) VALUES ('Adams')" << "" << false;
        QTest::newRow("this connection, count kept")
            << "INSERT INTO Staff (LastName) VALUES ('Adams'); DELETE FROM Staff WHERE LastName = 'Dunn'" << "" << true;
        QTest::newRow("another connection added a row") << "" << "INSERT INTO Staff (LastName) VALUES ('Abbot')" << false;
        QTest::newRow("another connection, count kept")
            << "" << "INSERT INTO Staff (LastName) VALUES ('Abbot'); DELETE FROM Staff WHERE LastName = 'Evans'" << true;
        QTest::newRow("another table changed") << "INSERT INTO Countries (Country) VALUES ('Chad')"
                                               << "INSERT INTO Countries (Country) VALUES ('Peru')" << false;
    }
    void postNoticesOtherChangesToTheTable()
    {
        QFETCH(QString, sameConnection);
        QFETCH(QString, otherConnection);
        QFETCH(bool, edit);
        TempDatabase db(kSchema);
        addStaff(db, 4); // Brown, Clarke, Dunn, Evans
        setUpConnection(QSqlDatabase::database(db.connection()), 1000);
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.open();
        RowNotices notices(ds);
        // Another connection's commit to any table makes the rows suspect.
        const bool readAgain = sameConnection.contains(QLatin1String("Staff")) || !otherConnection.isEmpty();
        // Two saves: the first with the other changes before it, the second
        // after them (the rows must be trusted again once read).
        for (int round = 0; round < 2; ++round) {
            if (round == 0) {
                for (const QString& sql : sameConnection.split(QStringLiteral("; "), Qt::SkipEmptyParts))
                    db.exec(sql);
                if (!otherConnection.isEmpty())
                    QVERIFY(runOnAnotherConnection(db, otherConnection.split(QStringLiteral("; "), Qt::SkipEmptyParts)));
            }
            if (edit) {
                ds.setRecNo(2);
                ds.edit();
            } else {
                ds.insert();
            }
            ds.setValue(QStringLiteral("LastName"), round ? QStringLiteral("Carter") : QStringLiteral("Baker"));
            notices.clear();
            QVERIFY(ds.post());
            Dataset fresh;
            setupStaff(fresh, db.connection());
            fresh.open();
            QCOMPARE(keysInOrder(ds), keysInOrder(fresh));
            QCOMPARE(ds.recNo(), keysInOrder(fresh).indexOf(ds.keyValue()) + 1);
            // Rows read again are told as such; a record placed alone, as
            // that one row.
            const bool readAll = round == 0 && readAgain;
            QCOMPARE(notices.resets, readAll ? 1 : 0);
            QCOMPARE(notices.changes.size(), readAll ? 0 : 1);
            QVERIFY(notices.followed());
        }
        releaseConnection(QSqlDatabase::database(db.connection()));
    }

    // A delete on a set-up connection takes the one row out of the rows in
    // memory and tells just that row, unless something else changed the
    // table since the rows were read: another statement or a trigger of the
    // connection, or another connection's commit (to any table). Then it
    // reads every row, and the delete after that trusts them again.
    void deleteNoticesOtherChangesToTheTable_data()
    {
        QTest::addColumn<QString>("sameConnection");
        QTest::addColumn<QString>("otherConnection");
        QTest::addColumn<bool>("readFirst");
        QTest::addColumn<bool>("readSecond");
        QTest::newRow("nothing else") << "" << "" << false << false;
        QTest::newRow("this connection added a row") << "INSERT INTO Staff (LastName) VALUES ('Adams')" << "" << true << false;
        QTest::newRow("this connection changed another table") << "INSERT INTO Countries (Country) VALUES ('Chad')" << "" << false << false;
        QTest::newRow("another connection added a row") << "" << "INSERT INTO Staff (LastName) VALUES ('Abbot')" << true << false;
        QTest::newRow("another connection changed another table") << "" << "INSERT INTO Countries (Country) VALUES ('Peru')" << true << false;
        // Each delete fires the triggers: the first deletes Evans (then
        // gone), the second renames Evans every time.
        QTest::newRow("a trigger deletes another row")
            << "CREATE TRIGGER gone AFTER DELETE ON Staff BEGIN DELETE FROM Staff WHERE LastName = 'Evans'; END" << "" << true << false;
        QTest::newRow("a trigger changes another row")
            << "CREATE TRIGGER renamed AFTER DELETE ON Staff BEGIN UPDATE Staff SET FirstName = 'Kim' WHERE LastName = 'Evans'; END"
            << "" << true << true;
    }
    void deleteNoticesOtherChangesToTheTable()
    {
        QFETCH(QString, sameConnection);
        QFETCH(QString, otherConnection);
        QFETCH(bool, readFirst);
        QFETCH(bool, readSecond);
        TempDatabase db(kSchema);
        addStaff(db, 5); // Brown, Clarke, Dunn, Evans, Foster
        setUpConnection(QSqlDatabase::database(db.connection()), 1000);
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.open();
        const int firstName = ds.fieldByName(QStringLiteral("FirstName")).index();
        auto shown = [firstName](const Dataset& d) {
            QStringList out;
            for (int r = 0; r < d.recordCount(); ++r)
                out << d.rowValue(r, firstName).toString();
            return out;
        };
        RowNotices notices(ds);
        if (!sameConnection.isEmpty())
            db.exec(sameConnection);
        if (!otherConnection.isEmpty())
            QVERIFY(runOnAnotherConnection(db, {otherConnection}));
        for (const bool readAll : {readFirst, readSecond}) {
            ds.setRecNo(2);
            notices.clear();
            QVERIFY(ds.deleteRecord());
            Dataset fresh;
            setupStaff(fresh, db.connection());
            fresh.open();
            QCOMPARE(keysInOrder(ds), keysInOrder(fresh));
            QCOMPARE(shown(ds), shown(fresh));
            QCOMPARE(ds.recNo(), 2);
            QCOMPARE(notices.resets, readAll ? 1 : 0);
            using Changes = QList<QPair<int, int>>;
            const Changes oneRow{{1, -1}};
            QCOMPARE(notices.changes, readAll ? Changes() : oneRow);
            QVERIFY(notices.followed());
        }
        releaseConnection(QSqlDatabase::database(db.connection()));
    }

    // An edit writes only the fields it changed: a change another window made
    // to another column of the same record survives.
    void editWritesChangedFieldsOnly()
    {
        TempDatabase db(kSchema);
        addStaff(db, 1);
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.open();
        ds.edit();
        db.exec(QStringLiteral("UPDATE Staff SET TimingID = 3"));
        ds.setValue(QStringLiteral("FirstName"), QStringLiteral("Alex"));
        QVERIFY(ds.post());
        QCOMPARE(db.scalar(QStringLiteral("SELECT TimingID FROM Staff")).toInt(), 3);
        QCOMPARE(db.scalar(QStringLiteral("SELECT FirstName FROM Staff")).toString(), QStringLiteral("Alex"));
        QCOMPARE(ds.value(QStringLiteral("TimingID")), QVariant(3)); // read again after the post
    }

    // The statements a dataset writes with and the order it places a saved
    // record by are kept from one save to the next: each save writes just
    // the fields it set, and once the dataset opens again after its table,
    // its order or its connection changed, it writes and orders by what they
    // are now (a column renamed sits where the old one did among the fields).
    void savesFollowTheTableAsItIsNow()
    {
        TempDatabase db(kSchema);
        addStaff(db, 3); // Brown, Clarke, Dunn
        QSqlDatabase conn = QSqlDatabase::database(db.connection());
        setUpConnection(conn, 1000);
        Dataset ds(nullptr, QStringLiteral("tblStaff"));
        ds.setConnectionName(db.connection());
        ds.setTableName(QStringLiteral("Staff"));
        ds.setKeyField(QStringLiteral("StaffID"));
        ds.setOrderBy(QStringLiteral("LastName COLLATE NOCASE"));
        // No declared fields: each column is a field named as the table has it.
        auto save = [&ds](bool insert, const QVariantMap& values) {
            QVERIFY(insert ? ds.insert() : ds.edit());
            for (auto it = values.begin(); it != values.end(); ++it)
                ds.setValue(it.key(), it.value());
            QVERIFY(ds.post());
        };
        const QString stored = QStringLiteral(
            "SELECT group_concat(LastName || '/' || IFNULL(FirstName, '') || '/' || IFNULL(%1, ''), ' ') "
            "FROM (SELECT * FROM Staff ORDER BY StaffID)");
        auto inOrder = [&]() {
            Dataset fresh;
            fresh.setConnectionName(db.connection());
            fresh.setTableName(QStringLiteral("Staff"));
            fresh.setKeyField(QStringLiteral("StaffID"));
            fresh.setOrderBy(ds.orderBy());
            fresh.open();
            return keysInOrder(ds) == keysInOrder(fresh) && ds.recNo() == keysInOrder(fresh).indexOf(ds.keyValue()) + 1;
        };

        ds.open();
        save(true, {{QStringLiteral("LastName"), QStringLiteral("Ames")}, {QStringLiteral("Initials"), QStringLiteral("A")}});
        save(true, {{QStringLiteral("LastName"), QStringLiteral("Cole")}});
        save(true, {{QStringLiteral("LastName"), QStringLiteral("Baird")}, {QStringLiteral("Initials"), QStringLiteral("B")}});
        save(false, {{QStringLiteral("Initials"), QStringLiteral("BB")}});
        save(false, {{QStringLiteral("FirstName"), QStringLiteral("Bo")}});
        save(false, {{QStringLiteral("Initials"), QStringLiteral("BO")}});
        QCOMPARE(db.scalar(stored.arg(QStringLiteral("Initials"))).toString(),
                 QStringLiteral("Brown/Sam/ Clarke/Sam/ Dunn/Sam/ Ames//A Cole// Baird/Bo/BO"));
        QVERIFY(inOrder());

        ds.close();
        db.exec(QStringLiteral("ALTER TABLE Staff RENAME COLUMN Initials TO Nickname"));
        ds.setOrderBy(QStringLiteral("FirstName COLLATE NOCASE DESC, LastName COLLATE NOCASE"));
        ds.open();
        save(true, {{QStringLiteral("LastName"), QStringLiteral("Eddy")}, {QStringLiteral("Nickname"), QStringLiteral("E")}});
        save(false, {{QStringLiteral("Nickname"), QStringLiteral("Ed")}});
        QCOMPARE(db.scalar(stored.arg(QStringLiteral("Nickname"))).toString(),
                 QStringLiteral("Brown/Sam/ Clarke/Sam/ Dunn/Sam/ Ames//A Cole// Baird/Bo/BO Eddy//Ed"));
        QVERIFY(inOrder());

        ds.close();
        releaseConnection(conn);
        conn.close();
        QVERIFY(conn.open());
        setUpConnection(conn, 1000);
        ds.open();
        save(true, {{QStringLiteral("LastName"), QStringLiteral("Ford")}, {QStringLiteral("Nickname"), QStringLiteral("F")}});
        QCOMPARE(db.scalar(QStringLiteral("SELECT Nickname FROM Staff WHERE LastName = 'Ford'")).toString(), QStringLiteral("F"));
        QVERIFY(inOrder());
        ds.close();
        releaseConnection(conn);
    }

    // A post on a set-up connection shows the record as the database holds
    // it: as written when nothing else touched the table, read back when a
    // trigger, another statement of the connection, a column default or
    // SQLite's conversion of a value made it differ.
    void postShowsTheStoredRecord_data()
    {
        QTest::addColumn<QString>("before");  // run before the rows are read
        QTest::addColumn<QString>("during");  // run while the record is edited
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("insert") << "" << "" << false << "LastName" << QVariant(QStringLiteral("Abbott"));
        QTest::newRow("edit") << "" << "" << true << "LastName" << QVariant(QStringLiteral("Abbott"));
        QTest::newRow("trigger after insert")
            << "CREATE TRIGGER t AFTER INSERT ON Staff BEGIN UPDATE Staff SET Initials = 'T' WHERE StaffID = NEW.StaffID; END"
            << "" << false << "Initials" << QVariant(QStringLiteral("T"));
        QTest::newRow("trigger after update")
            << "CREATE TRIGGER t AFTER UPDATE OF LastName ON Staff BEGIN UPDATE Staff SET Initials = 'U' WHERE StaffID = NEW.StaffID; END"
            << "" << true << "Initials" << QVariant(QStringLiteral("U"));
        QTest::newRow("the same connection changed the record")
            << "" << "UPDATE Staff SET TimingID = 3 WHERE StaffID = 2" << true << "TimingID" << QVariant(3);
    }
    void postShowsTheStoredRecord()
    {
        QFETCH(QString, before);
        QFETCH(QString, during);
        QFETCH(bool, edit);
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        TempDatabase db(kSchema);
        addStaff(db, 3); // Brown, Clarke, Dunn
        if (!before.isEmpty())
            db.exec(before);
        setUpConnection(QSqlDatabase::database(db.connection()), 1000);
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.open();
        if (edit) {
            ds.setRecNo(2);
            ds.edit();
        } else {
            ds.insert();
        }
        if (!during.isEmpty())
            db.exec(during);
        ds.setValue(QStringLiteral("LastName"), QStringLiteral("Abbott"));
        QVERIFY(ds.post());
        QCOMPARE(ds.value(field), value);
        Dataset fresh;
        setupStaff(fresh, db.connection());
        fresh.open();
        QVERIFY(fresh.locate(ds.keyValue()));
        for (int i = 0; i < ds.fieldCount(); ++i)
            QCOMPARE(ds.fieldAt(i)->value(), fresh.fieldAt(i)->value());
        QCOMPARE(keysInOrder(ds), keysInOrder(fresh));
        releaseConnection(QSqlDatabase::database(db.connection()));
    }

    // A text typed into a column a file declared numeric is stored as the
    // number SQLite makes of it, and shown so.
    void postShowsWhatSQLiteMadeOfAValue()
    {
        TempDatabase db({QStringLiteral("CREATE TABLE N (id INTEGER PRIMARY KEY AUTOINCREMENT, code NUMERIC, name TEXT)")});
        setUpConnection(QSqlDatabase::database(db.connection()), 1000);
        Dataset ds;
        ds.setConnectionName(db.connection());
        ds.setTableName(QStringLiteral("N"));
        ds.setKeyField(QStringLiteral("id"));
        ds.setOrderBy(QStringLiteral("name"));
        ds.setFields({{QStringLiteral("id"), FieldType::Long, 0, true},
                      {QStringLiteral("code"), FieldType::Text, 10},
                      {QStringLiteral("name"), FieldType::Text, 10}});
        ds.open();
        for (const bool edit : {false, true}) {
            edit ? ds.edit() : ds.insert();
            ds.setValue(QStringLiteral("code"), edit ? QStringLiteral("1.50") : QStringLiteral("0042"));
            ds.setValue(QStringLiteral("name"), QStringLiteral("n"));
            QVERIFY(ds.post());
            QCOMPARE(ds.value(QStringLiteral("code")).toString(), db.scalar(QStringLiteral("SELECT code FROM N")).toString());
            QCOMPARE(ds.value(QStringLiteral("code")).toString(), edit ? QStringLiteral("1.5") : QStringLiteral("42"));
        }
        releaseConnection(QSqlDatabase::database(db.connection()));
    }

    void calculatedFields()
    {
        TempDatabase db(kSchema);
        db.exec(QStringLiteral("INSERT INTO Staff (LastName, FirstName, Initials) VALUES ('Brown', 'Sam', NULL)"));
        db.exec(QStringLiteral("INSERT INTO Staff (LastName, FirstName, Initials) VALUES ('Clarke', NULL, 'J')"));
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.setHandler(DatasetEvent::OnCalcFields, [](Dataset& d) {
            d.setValue(QStringLiteral("ListView"), d.fieldByName(QStringLiteral("LastName")).asString() + QStringLiteral(", ")
                                                        + d.fieldByName(QStringLiteral("FirstName")).asString() + QLatin1Char(' ')
                                                        + d.fieldByName(QStringLiteral("Initials")).asString());
        });
        ds.open();
        const int lv = ds.fieldByName(QStringLiteral("ListView")).index();
        QCOMPARE(ds.rowValue(0, lv).toString(), QStringLiteral("Brown, Sam "));
        QCOMPARE(ds.rowValue(1, lv).toString(), QStringLiteral("Clarke,  J"));
        ds.edit();
        ds.setValue(QStringLiteral("Initials"), QStringLiteral("K"));
        QCOMPARE(ds.value(QStringLiteral("ListView")).toString(), QStringLiteral("Brown, Sam K"));
        ds.cancel();
        QCOMPARE(ds.value(QStringLiteral("ListView")).toString(), QStringLiteral("Brown, Sam "));
    }

    // Changes typed into several controls reach the record at the post: the
    // calculated fields are worked out once, from all of them, before the
    // post's checks run; each control hears of its own field only (told
    // apart however its field's name is spelt).
    void controlsWrittenAtPostCalculateOnce()
    {
        TempDatabase db(kSchema);
        db.exec(QStringLiteral("INSERT INTO Staff (LastName, FirstName, Initials) VALUES ('Brown', 'Sam', NULL)"));
        Dataset ds;
        setupStaff(ds, db.connection());
        int calculations = 0;
        ds.setHandler(DatasetEvent::OnCalcFields, [&](Dataset& d) {
            ++calculations;
            d.setValue(QStringLiteral("ListView"), d.fieldByName(QStringLiteral("LastName")).asString() + QStringLiteral(", ")
                                                        + d.fieldByName(QStringLiteral("FirstName")).asString());
        });
        QString listedAtCheck;
        ds.setHandler(DatasetEvent::BeforePost, [&](Dataset& d) { listedAtCheck = d.value(QStringLiteral("ListView")).toString(); });
        DataSource source;
        source.setDataset(&ds);
        ds.open();
        struct Control {
            FieldLink link;
            QString typed;
            int told = 0;
        };
        Control last, first, initials;
        const std::pair<Control*, const char*> bound[] = {{&last, "LastName"}, {&first, "firstname"}, {&initials, "Initials"}};
        for (auto [c, name] : bound) {
            c->link.setDataSource(&source);
            c->link.setFieldName(QLatin1String(name));
            c->link.onUpdateData = [c] { c->link.field()->setValue(c->typed); };
            c->link.onDataChange = [c] { ++c->told; };
        }
        QVERIFY(ds.edit());
        last.typed = QStringLiteral("Byrne");
        first.typed = QStringLiteral("Aoife");
        for (Control* c : {&last, &first}) {
            c->link.setModified();
            c->told = 0;
        }
        initials.told = 0;
        calculations = 0;
        QVERIFY(ds.post());
        QCOMPARE(listedAtCheck, QStringLiteral("Byrne, Aoife"));
        QCOMPARE(db.scalar(QStringLiteral("SELECT LastName || ', ' || FirstName FROM Staff")).toString(), QStringLiteral("Byrne, Aoife"));
        QCOMPARE(ds.value(QStringLiteral("ListView")).toString(), QStringLiteral("Byrne, Aoife"));
        // Once for the controls' changes, once for the row as stored.
        QVERIFY2(calculations <= 2, qPrintable(QString::number(calculations)));
        // Its own write, then the saved record shown once more.
        QCOMPARE(last.told, 2);
        QCOMPARE(first.told, 2);
        QCOMPARE(initials.told, 1);
    }

    // A control closed while the record's notice goes round (its handler
    // closes another) hears no more of it; every other control hears it
    // once, the one added meanwhile not before the next notice.
    void linksClosedDuringANoticeHearNoMore()
    {
        TempDatabase db(kSchema);
        addStaff(db, 2);
        Dataset ds;
        setupStaff(ds, db.connection());
        DataSource source;
        source.setDataset(&ds);
        ds.open();
        std::vector<std::unique_ptr<FieldLink>> links;
        std::vector<int> told(5, 0);
        FieldLink added;
        int addedTold = 0;
        added.onDataChange = [&] { ++addedTold; };
        for (int i = 0; i < 4; ++i) {
            links.push_back(std::make_unique<FieldLink>());
            links.back()->setDataSource(&source);
            links.back()->setFieldName(QStringLiteral("LastName"));
            links.back()->onDataChange = [&told, i] { ++told[size_t(i)]; };
        }
        links[1]->onDataChange = [&] {
            ++told[1];
            links[2].reset(); // closed before its turn
            if (!added.dataSource()) {
                added.setDataSource(&source); // which shows it the record at once
                addedTold = 0;
            }
        };
        addedTold = 0;
        told.assign(5, 0);
        ds.next();
        QCOMPARE(told, (std::vector<int>{1, 1, 0, 1, 0}));
        QCOMPARE(addedTold, 0);
        ds.prior();
        QCOMPARE(told, (std::vector<int>{2, 2, 0, 2, 0}));
        QCOMPARE(addedTold, 1);
    }

    // Calculated again without a read, for a text that depends on the other
    // rows: every row takes what the handler gives now; a handler that
    // throws leaves every row as it was; while editing nothing is done.
    void recalculate()
    {
        TempDatabase db(kSchema);
        addStaff(db, 2); // Brown, Clarke
        Dataset ds;
        setupStaff(ds, db.connection());
        QString suffix;
        bool fail = false;
        ds.setHandler(DatasetEvent::OnCalcFields, [&](Dataset& d) {
            if (fail && d.fieldByName(QStringLiteral("LastName")).asString() == QLatin1String("Clarke"))
                throw Error(QStringLiteral("calculation failed"));
            d.setValue(QStringLiteral("ListView"), d.fieldByName(QStringLiteral("LastName")).asString() + suffix);
        });
        ds.open();
        const int lv = ds.fieldByName(QStringLiteral("ListView")).index();
        const auto listed = [&] { return ds.rowValue(0, lv).toString() + QLatin1Char('|') + ds.rowValue(1, lv).toString(); };
        QCOMPARE(listed(), QStringLiteral("Brown|Clarke"));
        suffix = QStringLiteral(" (1)");
        ds.recalculate();
        QCOMPARE(listed(), QStringLiteral("Brown (1)|Clarke (1)"));
        QCOMPARE(ds.value(QStringLiteral("ListView")).toString(), QStringLiteral("Brown (1)"));
        suffix = QStringLiteral(" (2)");
        fail = true;
        QVERIFY_THROWS_EXCEPTION(Error, ds.recalculate());
        QCOMPARE(listed(), QStringLiteral("Brown (1)|Clarke (1)"));
        fail = false;
        ds.edit();
        ds.recalculate();
        QCOMPARE(ds.rowValue(1, lv).toString(), QStringLiteral("Clarke (1)"));
        ds.cancel();
    }

    // A caseless index compares texts trimmed and case-folded, the plain
    // ASCII ones by a short way of its own: both ways give what Unicode's
    // folding gives.
    void textIndexFoldsCase_data()
    {
        QTest::addColumn<QString>("text");
        for (const char* t : {"", "   ", "Brown", " bROWN ", "brown", "PC-07 Front DESK", "a\tB\n", "Z@[`{", "\xc3\x93 S\xc3\xa9",
                              "STRA\xc3\x9f" "E", "\xce\xa3\xce\x99\xce\xa3", "Smith \xef\xbc\xa1", "O'NEILL"})
            QTest::newRow(t) << QString::fromUtf8(t);
    }
    void textIndexFoldsCase()
    {
        QFETCH(QString, text);
        const TextIndex caseless({{QStringLiteral("Name")}, {}, true});
        QCOMPARE(caseless.normalised(text), text.trimmed().toCaseFolded());
        const TextIndex exact({{QStringLiteral("Name")}, {}, false});
        QCOMPARE(exact.normalised(text), text);
    }

    // The rows holding a text are found through an index that every read,
    // post and delete keeps right: case and blanks aside where asked, each
    // record under its stored text (an edit counts once it is posted), and
    // a calculation during a read sees the rows being read.
    void textIndexFollowsTheRows()
    {
        TempDatabase db(kSchema);
        addStaff(db, 3); // Brown, Clarke, Dunn (keys 1 to 3)
        db.exec(QStringLiteral("INSERT INTO Staff (LastName, FirstName) VALUES ('Brown', 'Sam')")); // key 4
        Dataset ds;
        setupStaff(ds, db.connection());
        const int caseless = ds.addTextIndex({{QStringLiteral("LastName")}, {}, true});
        const int names = ds.addTextIndex({{QStringLiteral("LastName"), QStringLiteral("FirstName")}, {QStringLiteral(", ")}, false});
        QCOMPARE(ds.addTextIndex({{QStringLiteral("LastName")}, {}, true}), caseless);
        ds.setHandler(DatasetEvent::OnCalcFields, [&](Dataset& d) {
            const QString name = d.fieldByName(QStringLiteral("LastName")).asString() + QStringLiteral(", ")
                                 + d.fieldByName(QStringLiteral("FirstName")).asString();
            d.setValue(QStringLiteral("ListView"), name + QStringLiteral(" x%1").arg(d.keysWithText(names, name).size()));
        });
        const auto keys = [&](int index, const char* text) {
            QList<int> out;
            for (const QVariant& k : ds.keysWithText(index, QLatin1String(text)))
                out << k.toInt();
            std::sort(out.begin(), out.end());
            return out;
        };
        ds.open();
        const auto listed = [&] {
            QStringList out;
            for (int i = 0; i < ds.recordCount(); ++i)
                out << ds.rowValue(i, ds.fieldByName(QStringLiteral("ListView")).index()).toString();
            return out;
        };
        QCOMPARE(listed(), (QStringList{"Brown, Sam x2", "Brown, Sam x2", "Clarke, Sam x1", "Dunn, Sam x1"}));
        QCOMPARE(keys(caseless, " bROWN "), (QList<int>{1, 4}));
        QCOMPARE(keys(names, "brown, Sam"), QList<int>{});

        QVERIFY(ds.locate(QVariant(4)));
        ds.edit();
        ds.setValue(QStringLiteral("LastName"), QStringLiteral("Clarke"));
        QCOMPARE(keys(caseless, "clarke"), QList<int>{2}); // not posted yet
        QVERIFY(ds.post());
        QCOMPARE(keys(caseless, "brown"), QList<int>{1});
        QCOMPARE(keys(caseless, "CLARKE"), (QList<int>{2, 4}));
        // The record posted was calculated while it still stood under its
        // old name; the rows asked for are calculated again, and only they.
        QCOMPARE(listed(), (QStringList{"Brown, Sam x2", "Clarke, Sam x1", "Clarke, Sam x1", "Dunn, Sam x1"}));
        QVERIFY(ds.recalculate({QVariant(1), QVariant(4)}));
        QCOMPARE(listed(), (QStringList{"Brown, Sam x1", "Clarke, Sam x1", "Clarke, Sam x2", "Dunn, Sam x1"}));
        QVERIFY(!ds.recalculate({QVariant(1), QVariant(99)}));

        ds.insert();
        ds.setValue(QStringLiteral("LastName"), QStringLiteral(" dunn"));
        QVERIFY(ds.post());
        const int inserted = ds.keyValue().toInt();
        QCOMPARE(keys(caseless, "Dunn"), (QList<int>{3, inserted}));
        // Another statement's row: the next post reads every row again.
        db.exec(QStringLiteral("INSERT INTO Staff (LastName, FirstName) VALUES ('Dunn', 'Alex')"));
        ds.edit();
        ds.setValue(QStringLiteral("FirstName"), QStringLiteral("Kim"));
        QVERIFY(ds.post());
        QCOMPARE(keys(caseless, "dunn").size(), 3);
        QVERIFY(ds.locate(QVariant(3)));
        QVERIFY(ds.deleteRecord());
        QCOMPARE(keys(caseless, "dunn").size(), 2);
        ds.close();
        QCOMPARE(keys(caseless, "dunn"), QList<int>{});
    }

    // A table whose notes are read on demand reads a record's notes when it
    // is shown, edited or asked for (so a change made after the rows were
    // read shows), gives every row the text it holds, keeps notes that an
    // edit left alone, stores the ones it changed, and hands calculated
    // fields and copies the whole record. A memo the order names is read
    // with the rows.
    void memosOnDemand()
    {
        TempDatabase db(kSchema);
        db.exec(QStringLiteral("INSERT INTO Staff (LastName, Notes) VALUES ('Brown', 'Keys to the safe'), ('Clarke', NULL), "
                               "('Dunn', 'Works from home')"));
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.setMemosOnDemand(true);
        ds.open();
        db.exec(QStringLiteral("UPDATE Staff SET Notes = 'Keys to the safe and the van' WHERE LastName = 'Brown'"));
        QCOMPARE(ds.value(QStringLiteral("Notes")).toString(), QStringLiteral("Keys to the safe and the van"));
        const int notes = ds.fieldByName(QStringLiteral("Notes")).index();
        QVERIFY(ds.rowValue(1, notes).isNull());
        QCOMPARE(ds.rowValue(2, notes).toString(), QStringLiteral("Works from home"));
        QCOMPARE(ds.lookup(QStringLiteral("StaffID"), 3, QStringLiteral("Notes")).toString(), QStringLiteral("Works from home"));

        // An edit of another field leaves the notes as they are; an edit of
        // the notes stores them, and the record shows them after the post.
        QVERIFY(ds.setRecNo(3));
        QVERIFY(ds.edit());
        QCOMPARE(ds.value(QStringLiteral("Notes")).toString(), QStringLiteral("Works from home"));
        ds.setValue(QStringLiteral("FirstName"), QStringLiteral("Pat"));
        QVERIFY(ds.post());
        QCOMPARE(db.scalar(QStringLiteral("SELECT Notes FROM Staff WHERE StaffID = 3")).toString(), QStringLiteral("Works from home"));
        QCOMPARE(ds.value(QStringLiteral("Notes")).toString(), QStringLiteral("Works from home"));
        QVERIFY(ds.setRecNo(2));
        QVERIFY(ds.edit());
        ds.setValue(QStringLiteral("Notes"), QStringLiteral("New starter"));
        QVERIFY(ds.post());
        QCOMPARE(db.scalar(QStringLiteral("SELECT Notes FROM Staff WHERE StaffID = 2")).toString(), QStringLiteral("New starter"));
        QCOMPARE(ds.value(QStringLiteral("Notes")).toString(), QStringLiteral("New starter"));
        ds.requery();
        QCOMPARE(ds.value(QStringLiteral("Notes")).toString(), QStringLiteral("New starter"));

        Dataset calculated;
        setupStaff(calculated, db.connection());
        calculated.setMemosOnDemand(true);
        calculated.setHandler(DatasetEvent::OnCalcFields, [](Dataset& d) {
            d.setValue(QStringLiteral("ListView"), d.fieldByName(QStringLiteral("LastName")).asString() + QStringLiteral(": ")
                                                        + d.fieldByName(QStringLiteral("Notes")).asString().left(4));
        });
        calculated.open();
        QCOMPARE(calculated.rowValue(2, calculated.fieldByName(QStringLiteral("ListView")).index()).toString(), QStringLiteral("Dunn: Work"));

        // Ordered by the notes: they come with the rows.
        Dataset byNotes;
        setupStaff(byNotes, db.connection());
        byNotes.setOrderBy(QStringLiteral("Notes COLLATE NOCASE"));
        byNotes.setMemosOnDemand(true);
        byNotes.open();
        db.exec(QStringLiteral("UPDATE Staff SET Notes = 'Changed' WHERE StaffID = 1"));
        QCOMPARE(byNotes.lookup(QStringLiteral("StaffID"), 1, QStringLiteral("Notes")).toString(), QStringLiteral("Keys to the safe and the van"));
    }

    // A joined query edits its one table by key; the joined column is shown
    // but never written.
    void updatableQuery()
    {
        TempDatabase db(kSchema);
        db.exec(QStringLiteral("INSERT INTO Countries (Country) VALUES ('Ireland')"));
        db.exec(QStringLiteral("INSERT INTO Staff (LastName, CountryID) VALUES ('Brown', 1)"));
        db.exec(QStringLiteral("INSERT INTO Staff (LastName, CountryID) VALUES ('Clarke', NULL)"));
        Dataset ds(nullptr, QStringLiteral("qryStaff"));
        ds.setConnectionName(db.connection());
        ds.setSql(QStringLiteral("SELECT s.StaffID AS StaffID, s.LastName AS LastName, s.CEO AS CEO, c.Country AS Country "
                                 "FROM Staff s LEFT JOIN Countries c ON c.CountryID = s.CountryID"));
        ds.setOrderBy(QStringLiteral("s.LastName COLLATE NOCASE"));
        ds.setKeyField(QStringLiteral("StaffID"));
        ds.setUpdateTable(QStringLiteral("Staff"));
        ds.addField({QStringLiteral("CEO"), FieldType::YesNo});
        ds.open();
        QCOMPARE(ds.recordCount(), 2);
        QCOMPARE(ds.value(QStringLiteral("Country")).toString(), QStringLiteral("Ireland"));
        ds.next();
        ds.edit();
        ds.setValue(QStringLiteral("CEO"), true);
        ds.setValue(QStringLiteral("Country"), QStringLiteral("Spain"));
        QVERIFY(ds.post());
        QCOMPARE(db.scalar(QStringLiteral("SELECT CEO FROM Staff WHERE LastName='Clarke'")).toInt(), -1);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Countries")).toInt(), 1);
        QCOMPARE(ds.recNo(), 2);

        Dataset ro(nullptr, QStringLiteral("qrySummary"));
        ro.setConnectionName(db.connection());
        ro.setSql(QStringLiteral("SELECT COUNT(*) AS Total FROM Staff"));
        ro.open();
        QCOMPARE(ro.fieldByName(QStringLiteral("Total")).asInteger(), 2);
        QVERIFY_THROWS_EXCEPTION(DatasetError, ro.edit());
    }

    // Query parameters: an explicit value, or the same-named field of the
    // parameter source's current record.
    void parameters()
    {
        TempDatabase db(kSchema);
        db.exec(QStringLiteral("INSERT INTO Countries (Country) VALUES ('Ireland'), ('Spain')"));
        db.exec(QStringLiteral("INSERT INTO Staff (LastName, CountryID) VALUES ('Brown', 2), ('Clarke', 2), ('Dunn', 1)"));
        Dataset countries;
        countries.setConnectionName(db.connection());
        countries.setTableName(QStringLiteral("Countries"));
        countries.setKeyField(QStringLiteral("CountryID"));
        DataSource src;
        src.setDataset(&countries);
        countries.open();
        countries.last(); // Spain

        Dataset staff;
        staff.setConnectionName(db.connection());
        staff.setSql(QStringLiteral("SELECT LastName FROM Staff WHERE CountryID = :countryid AND LastName <> ':CountryID'"));
        staff.setParamSource(&src);
        staff.open();
        QCOMPARE(staff.recordCount(), 2);
        staff.close();
        staff.setParam(QStringLiteral("CountryID"), 1);
        staff.open();
        QCOMPARE(staff.recordCount(), 1);

        Dataset missing;
        missing.setConnectionName(db.connection());
        missing.setSql(QStringLiteral("SELECT * FROM Staff WHERE StaffID = :Nobody"));
        QVERIFY_THROWS_EXCEPTION(DatasetError, missing.open());
        QVERIFY(!missing.isActive());
    }

    void namedParameterParsing_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("rewritten");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("plain") << "DELETE FROM L WHERE L.ID=:ID" << "DELETE FROM L WHERE L.ID=?" << QStringList{"ID"};
        QTest::newRow("repeated") << "SELECT :A, :b, :A" << "SELECT ?, ?, ?" << QStringList{"A", "b", "A"};
        QTest::newRow("quoted text and names") << "SELECT ':x', \":y\" FROM t WHERE a=:z" << "SELECT ':x', \":y\" FROM t WHERE a=?" << QStringList{"z"};
        QTest::newRow("comment") << "SELECT 1 -- :no\n, :yes" << "SELECT 1 -- :no\n, ?" << QStringList{"yes"};
        QTest::newRow("time literal") << "SELECT '08:30'" << "SELECT '08:30'" << QStringList{};
    }
    void namedParameterParsing()
    {
        QFETCH(QString, sql);
        QFETCH(QString, rewritten);
        QFETCH(QStringList, names);
        const ParsedSql p = parseNamedParameters(sql);
        QCOMPARE(p.sql, rewritten);
        QCOMPARE(p.names, names);
    }

    // A record and its link rows are saved together or not at all.
    // On a connection set up as the program's are, the transaction
    // statements are kept prepared: a failed save is still undone whole, and
    // nothing holds the file after a save.
    void linkRowsInTheSameTransaction_data()
    {
        QTest::addColumn<bool>("setUp");
        QTest::newRow("plain connection") << false;
        QTest::newRow("set-up connection") << true;
    }
    void linkRowsInTheSameTransaction()
    {
        QFETCH(bool, setUp);
        TempDatabase db(kSchema);
        if (setUp)
            setUpConnection(QSqlDatabase::database(db.connection()), 1000);
        Dataset ds;
        setupStaff(ds, db.connection());
        DataSource src;
        src.setDataset(&ds);
        SqlStatement save(nullptr, QStringLiteral("qrySave"));
        save.setConnectionName(db.connection());
        save.setDataSource(&src);
        bool failLinks = true;
        ds.setLinkWriter([&](Dataset&, const QVariant&) {
            save.setSql(QStringLiteral("DELETE FROM StaffItem WHERE StaffID=:StaffID"));
            save.exec();
            save.setSql(QStringLiteral("INSERT INTO StaffItem (StaffID, ItemID) VALUES (:StaffID, :ItemID)"));
            save.exec({{QStringLiteral("ItemID"), 11}});
            if (failLinks)
                throw DatasetError(QStringLiteral("disk full"));
            save.exec({{QStringLiteral("ItemID"), 12}});
        });
        ds.open();
        ds.insert();
        ds.setValue(QStringLiteral("LastName"), QStringLiteral("Abbott"));
        QVERIFY_THROWS_EXCEPTION(DatasetError, ds.post());
        QCOMPARE(ds.state(), DatasetState::Insert);
        QVERIFY(ds.keyValue().isNull());
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Staff")).toInt(), 0);
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM StaffItem")).toInt(), 0);

        failLinks = false;
        QVERIFY(ds.post());
        QCOMPARE(db.column(QStringLiteral("SELECT StaffID || ':' || ItemID FROM StaffItem ORDER BY ItemID")),
                 (QVariantList{QStringLiteral("1:11"), QStringLiteral("1:12")}));
        QCOMPARE(ds.keyValue(), QVariant(1));
        QVERIFY(!Transaction::active(db.connection()));
        QVERIFY(!inTransaction(QSqlDatabase::database(db.connection())));

        // Another connection may write at once, without waiting.
        const QString name = db.connection() + QStringLiteral("-other");
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            other.setDatabaseName(db.path());
            other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
            QVERIFY(other.open());
            QSqlQuery q(other);
            QVERIFY2(q.exec(QStringLiteral("INSERT INTO StaffItem (StaffID, ItemID) VALUES (1, 13)")), qPrintable(q.lastError().text()));
            other.close();
        }
        QSqlDatabase::removeDatabase(name);

        // The same statements again, in an edit that fails and then saves.
        ds.edit();
        ds.setValue(QStringLiteral("LastName"), QStringLiteral("Archer"));
        failLinks = true;
        QVERIFY_THROWS_EXCEPTION(DatasetError, ds.post());
        QCOMPARE(db.column(QStringLiteral("SELECT LastName FROM Staff")), QVariantList{QStringLiteral("Abbott")});
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM StaffItem")).toInt(), 3);
        failLinks = false;
        QVERIFY(ds.post());
        QCOMPARE(db.column(QStringLiteral("SELECT LastName FROM Staff")), QVariantList{QStringLiteral("Archer")});
        QCOMPARE(ds.value(QStringLiteral("LastName")).toString(), QStringLiteral("Archer"));
        QVERIFY(!inTransaction(QSqlDatabase::database(db.connection())));
        if (setUp)
            releaseConnection(QSqlDatabase::database(db.connection()));
    }

    // The key names the stored row an edit writes: it cannot be edited, even
    // where a definition forgot to mark it read-only, and an edit of one
    // record never reaches another.
    void keyFieldsNeverChange()
    {
        TempDatabase db(kSchema);
        addStaff(db, 2); // Brown 1, Clarke 2
        Dataset ds;
        setupStaff(ds, db.connection());
        QList<FieldDef> defs = staffFields();
        defs[0].readOnly = false;
        ds.setFields(defs);
        ds.open();
        QVERIFY(ds.fieldByName(QStringLiteral("StaffID")).isReadOnly());
        ds.edit();
        QVERIFY_THROWS_EXCEPTION(DatasetError, ds.setValue(QStringLiteral("StaffID"), 2));
        ds.setValue(QStringLiteral("FirstName"), QStringLiteral("Alex"));
        QVERIFY(ds.post());
        QCOMPARE(db.column(QStringLiteral("SELECT StaffID || ' ' || LastName || ' ' || FirstName FROM Staff ORDER BY StaffID")),
                 (QVariantList{QStringLiteral("1 Brown Alex"), QStringLiteral("2 Clarke Sam")}));
    }

    // A calculated-field handler that fails while the rows are read again
    // leaves the rows and the position as they were: what follows works on
    // the record the user sees.
    void failedReadLeavesTheRowsAsTheyWere()
    {
        TempDatabase db(kSchema);
        addStaff(db, 3); // Brown, Clarke, Dunn
        Dataset ds;
        setupStaff(ds, db.connection());
        bool fail = false;
        ds.setHandler(DatasetEvent::OnCalcFields, [&](Dataset& d) {
            if (fail && d.fieldByName(QStringLiteral("LastName")).asString() == QLatin1String("Dunn"))
                throw Error(QStringLiteral("calculation failed"));
        });
        ds.open();
        ds.last();
        db.exec(QStringLiteral("DELETE FROM Staff WHERE LastName = 'Brown'"));
        fail = true;
        QVERIFY_THROWS_EXCEPTION(Error, ds.requery());
        fail = false;
        QCOMPARE(ds.recordCount(), 3);
        QCOMPARE(ds.recNo(), 3);
        QCOMPARE(ds.value(QStringLiteral("LastName")).toString(), QStringLiteral("Dunn"));
        QVERIFY(ds.deleteRecord());
        QCOMPARE(db.column(QStringLiteral("SELECT LastName FROM Staff")), QVariantList{QStringLiteral("Clarke")});
        QCOMPARE(ds.recordCount(), 1);
    }

    // Once the database has taken a post or a delete it is reported done,
    // even when reading the rows again then fails: the record shows as saved,
    // the user is told, and the next move reads the rows again.
    void committedSaveIsASave_data()
    {
        QTest::addColumn<QString>("op");
        QTest::newRow("insert with link rows") << "insert";
        QTest::newRow("edit") << "edit";
        QTest::newRow("delete") << "delete";
    }
    void committedSaveIsASave()
    {
        QFETCH(QString, op);
        TempDatabase db(kSchema);
        addStaff(db, 3); // Brown 1, Clarke 2, Dunn 3
        Dataset ds;
        setupStaff(ds, db.connection());
        bool failReads = false;
        ds.setHandler(DatasetEvent::OnCalcFields, [&](Dataset&) {
            if (failReads)
                throw DatasetError(QStringLiteral("database is locked"));
        });
        ds.setLinkWriter([&](Dataset&, const QVariant& key) {
            db.exec(QStringLiteral("INSERT INTO StaffItem (StaffID, ItemID) VALUES (%1, 7)").arg(key.toInt()));
            failReads = true; // from here on every read of the rows fails
        });
        ds.open();
        ds.setRecNo(2);
        NoticeLog log;
        RowNotices notices(ds);
        if (op == QLatin1String("delete")) {
            failReads = true;
            QVERIFY(ds.deleteRecord());
            QCOMPARE(db.column(QStringLiteral("SELECT LastName FROM Staff ORDER BY StaffID")),
                     (QVariantList{QStringLiteral("Brown"), QStringLiteral("Dunn")}));
            QCOMPARE(ds.recordCount(), 2);
            QCOMPARE(ds.value(QStringLiteral("LastName")).toString(), QStringLiteral("Dunn"));
        } else {
            if (op == QLatin1String("insert"))
                ds.insert();
            else
                ds.edit();
            ds.setValue(QStringLiteral("LastName"), QStringLiteral("Abbott"));
            QVERIFY(ds.post());
            QCOMPARE(ds.state(), DatasetState::Browse);
            QCOMPARE(ds.value(QStringLiteral("LastName")).toString(), QStringLiteral("Abbott"));
            const int key = ds.keyValue().toInt();
            QCOMPARE(key, op == QLatin1String("insert") ? 4 : 2);
            QCOMPARE(db.scalar(QStringLiteral("SELECT LastName FROM Staff WHERE StaffID = %1").arg(key)).toString(), QStringLiteral("Abbott"));
            QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM StaffItem WHERE StaffID = %1").arg(key)).toInt(), 1);
            QCOMPARE(ds.recordCount(), op == QLatin1String("insert") ? 4 : 3);
        }
        QCOMPARE(log.notices, QList<DataNotice>{DataNotice::SavedNotRefreshed});
        QVERIFY(ds.refreshPending());
        // The views are told of the one row as it now stands in memory.
        const QPair<int, int> change = op == QLatin1String("delete") ? qMakePair(1, -1)
                                       : op == QLatin1String("insert") ? qMakePair(-1, 3)
                                                                       : qMakePair(1, 1);
        QCOMPARE(notices.changes, (QList<QPair<int, int>>{change}));
        QCOMPARE(notices.resets, 0);
        QVERIFY(notices.followed());

        // Still failing: moving works on the rows as saved.
        QVERIFY(ds.first());
        QVERIFY(ds.refreshPending());
        failReads = false;
        QVERIFY(ds.next());
        QVERIFY(!ds.refreshPending());
        const QStringList expected = op == QLatin1String("delete") ? QStringList{"Brown", "Dunn"}
                                     : op == QLatin1String("insert") ? QStringList{"Abbott", "Brown", "Clarke", "Dunn"}
                                                                     : QStringList{"Abbott", "Brown", "Dunn"};
        QStringList names;
        for (int i = 0; i < ds.recordCount(); ++i)
            names << ds.rowValue(i, ds.fieldByName(QStringLiteral("LastName")).index()).toString();
        QCOMPARE(names, expected);
        QCOMPARE(log.notices.size(), 1);
    }

    // Another program holding the file: a save waits at most the busy timeout
    // once, with the wait indicator on, then tells the user and keeps every
    // value typed; once the file is free the same save goes through.
    void lockedDatabase()
    {
        TempDatabase db(kSchema);
        addStaff(db, 1);
        const int timeoutMs = 300;
        setUpConnection(QSqlDatabase::database(db.connection()), timeoutMs);
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.setLinkWriter([](Dataset&, const QVariant&) {});
        ds.open();

        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
        other.setDatabaseName(db.path());
        QVERIFY(other.open());
        QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE"));

        QList<bool> waiting;
        setWaitIndicator([&](bool on) { waiting << on; });
        NoticeLog log;
        ds.insert();
        ds.setValue(QStringLiteral("LastName"), QStringLiteral("Abbott"));
        ds.setValue(QStringLiteral("StartHours"), QStringLiteral("08:30"));
        QElapsedTimer t;
        t.start();
        QVERIFY(!ds.post());
        const qint64 waited = t.elapsed();
        QVERIFY2(waited >= timeoutMs * 9 / 10, qPrintable(QString::number(waited)));
        QCOMPARE(log.notices, QList<DataNotice>{DataNotice::InUse});
        QCOMPARE(log.texts.first(), inUseText(DataAction::Save));
        QCOMPARE(waiting, (QList<bool>{true, false}));
        QCOMPARE(ds.state(), DatasetState::Insert);
        QCOMPARE(ds.value(QStringLiteral("LastName")).toString(), QStringLiteral("Abbott"));
        QCOMPARE(ds.value(QStringLiteral("StartHours")).toTime(), QTime(8, 30));
        QVERIFY(ds.keyValue().isNull());

        QVERIFY(ds.cancel());
        QVERIFY(!ds.deleteRecord());
        QCOMPARE(log.notices.last(), DataNotice::InUse);
        QCOMPARE(log.texts.last(), inUseText(DataAction::Delete));
        QCOMPARE(ds.recordCount(), 1);

        QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(QStringLiteral("other program"));
        waiting.clear();
        ds.insert();
        ds.setValue(QStringLiteral("LastName"), QStringLiteral("Abbott"));
        QVERIFY(ds.post());
        QVERIFY(waiting.isEmpty());
        QCOMPARE(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Staff")).toInt(), 2);
        resetWaitIndicator();
        releaseConnection(QSqlDatabase::database(db.connection()));
    }

    // The in-use message offers Retry: the user retries once the other
    // program is done, and the save goes through with what was typed;
    // Cancel leaves the record being edited.
    void lockedDatabaseRetry()
    {
        TempDatabase db(kSchema);
        setUpConnection(QSqlDatabase::database(db.connection()), 100);
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.setLinkWriter([](Dataset&, const QVariant&) {});
        ds.open();
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other program"));
            other.setDatabaseName(db.path());
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN IMMEDIATE")));
            QList<MessageRecord> shown;
            setMessageHandler([&](const MessageRecord& m) {
                shown << m;
                if (shown.size() == 1)
                    return MsgResult::Cancel;
                if (shown.size() == 3) // the other program is done
                    QSqlQuery(QSqlDatabase::database(QStringLiteral("other program"), false)).exec(QStringLiteral("ROLLBACK"));
                return MsgResult::Retry;
            });
            ds.insert();
            ds.setValue(QStringLiteral("LastName"), QStringLiteral("Abbott"));
            QVERIFY(!ds.post());
            QCOMPARE(ds.state(), DatasetState::Insert);
            QVERIFY(ds.post());
            clearMessageHandler();
            QCOMPARE(shown.size(), 3);
            for (const MessageRecord& m : shown) {
                QCOMPARE(m.text, inUseText(DataAction::Save));
                QCOMPARE(m.buttons & (mbRetry | mbCancel), mbRetry | mbCancel);
            }
            QCOMPARE(db.scalar(QStringLiteral("SELECT LastName FROM Staff")).toString(), QStringLiteral("Abbott"));
            other.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other program"));
        releaseConnection(QSqlDatabase::database(db.connection()));
    }

    // A post places its record among the rows in memory; the place must be
    // the one the database's order gives, for every collation and for the
    // awkward values (empty names, case, accents, equal names).
    void postPlacesTheRecordByTheDatabaseOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("language order") << "LastName COLLATE LOCALE, FirstName COLLATE LOCALE";
        QTest::newRow("ASCII without case") << "LastName COLLATE NOCASE, FirstName COLLATE NOCASE";
        QTest::newRow("descending, binary") << "LastName DESC, FirstName";
        QTest::newRow("numbers first") << "TimingID, LastName COLLATE LOCALE";
    }
    void postPlacesTheRecordByTheDatabaseOrder()
    {
        QFETCH(QString, order);
        setCollationLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        TempDatabase db(kSchema);
        registerLocaleCollation(QSqlDatabase::database(db.connection()));
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.setOrderBy(order);
        ds.open();
        Dataset fresh;
        setupStaff(fresh, db.connection());
        fresh.setOrderBy(order);

        const QStringList names = {"Zimbabwe", "Åland", "alder", "Alder", "", "Côte", "Czech", "Éclair", "eclair",
                                   "Ölsen", "Oman", "Türk", "Tuvalu", "tunis", "Zimbabwe", "1990", "ßtraße"};
        RowNotices notices(ds);
        std::mt19937 random(7);
        for (int i = 0; i < names.size(); ++i) {
            const bool edit = i > 3 && random() % 3 == 0;
            if (edit) {
                ds.setRecNo(int(random() % uint(ds.recordCount())) + 1);
                ds.edit();
            } else {
                ds.insert();
            }
            ds.setValue(QStringLiteral("LastName"), names[i]);
            ds.setValue(QStringLiteral("FirstName"), i % 2 ? QVariant(QStringLiteral("Sam")) : QVariant());
            ds.setValue(QStringLiteral("TimingID"), i % 4 ? QVariant(int(random() % 3)) : QVariant());
            const QVariant key = edit ? ds.keyValue() : QVariant();
            QVERIFY(ds.post());
            if (edit)
                QCOMPARE(ds.keyValue(), key);
            fresh.close();
            fresh.open();
            QCOMPARE(keysInOrder(ds), keysInOrder(fresh));
            QCOMPARE(ds.recNo(), keysInOrder(fresh).indexOf(ds.keyValue()) + 1);
            QCOMPARE(notices.changes.size(), i + 1);
            QCOMPARE(notices.changes.last().second, ds.recNo() - 1);
        }
        QCOMPARE(notices.resets, 0);
        QVERIFY(notices.followed());
        resetCollationLocale();
    }

    // The text order follows the user's language: "Åland" is an A in English
    // and comes after Z in Swedish.
    void languageOrder()
    {
        TempDatabase db(kSchema);
        for (const char* n : {"Zimbabwe", "Åland Islands", "Albania", "Czechia", "Côte d'Ivoire", "Tuvalu", "Türkiye", "Tunisia"})
            db.exec(QStringLiteral("INSERT INTO Countries (Country) VALUES ('%1')").arg(QString::fromUtf8(n).replace(QLatin1Char('\''), QStringLiteral("''"))));
        auto ordered = [&](const QLocale& l) {
            setCollationLocale(l);
            registerLocaleCollation(QSqlDatabase::database(db.connection()));
            QStringList out;
            for (const QVariant& v : db.column(QStringLiteral("SELECT Country FROM Countries ORDER BY Country COLLATE LOCALE")))
                out << v.toString();
            return out;
        };
        QCOMPARE(ordered(QLocale(QLocale::English, QLocale::UnitedKingdom)),
                 (QStringList{"Åland Islands", "Albania", "Côte d'Ivoire", "Czechia", "Tunisia", "Türkiye", "Tuvalu", "Zimbabwe"}));
        QCOMPARE(ordered(QLocale(QLocale::Swedish, QLocale::Sweden)).last(), QStringLiteral("Åland Islands"));
        // A system without a language sorts as English does, not by character codes.
        resetCollationLocale();
        QLocale::setDefault(QLocale::c());
        QCOMPARE(collationLocale().language(), QLocale::English);
        QLocale::setDefault(QLocale::system());
    }

    // The LOCALE collation compares the UTF-8 SQLite stores; its order must
    // stay the one Qt's collator gives the same texts (case-insensitive, in
    // the language), both in the database and in memory, for every pair of
    // awkward texts: case, accents composed and decomposed, ligatures, ß,
    // digits, punctuation, spaces, letters outside Latin and outside the
    // basic plane, the empty text.
    void localeCollationKeepsQtsOrder_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedKingdom);
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
        QTest::newRow("Swedish") << QLocale(QLocale::Swedish, QLocale::Sweden);
        QTest::newRow("Turkish") << QLocale(QLocale::Turkish, QLocale::Turkey);
        QTest::newRow("French") << QLocale(QLocale::French, QLocale::France);
    }
    void localeCollationKeepsQtsOrder()
    {
        QFETCH(QLocale, locale);
        const QStringList texts = {
            QString(), QStringLiteral("a"), QStringLiteral("A"), QStringLiteral("\u00E1"), QStringLiteral("a\u0301"),
            QStringLiteral("\u00C5land"), QStringLiteral("Aland"), QStringLiteral("alder"), QStringLiteral("Alder"),
            QStringLiteral("ae"), QStringLiteral("\u00E6"), QStringLiteral("\u00C6sop"), QStringLiteral("C\u00F4te"),
            QStringLiteral("cote"), QStringLiteral("cot\u00E9"), QStringLiteral("Czech"), QStringLiteral("\u00DF"),
            QStringLiteral("ss"), QStringLiteral("Stra\u00DFe"), QStringLiteral("strasse"), QStringLiteral("\u00D6lsen"),
            QStringLiteral("Oelsen"), QStringLiteral("Olsen"), QStringLiteral("1990"), QStringLiteral("199"),
            QStringLiteral("2"), QStringLiteral("-dash"), QStringLiteral("dash"), QStringLiteral("O'Brien"),
            QStringLiteral("OBrien"), QStringLiteral("a b"), QStringLiteral("a  b"), QStringLiteral("a-b"),
            QStringLiteral("\u0131"), QStringLiteral("I"), QStringLiteral("\u0130"), QStringLiteral("i"),
            QStringLiteral("Z\u00FCrich"), QStringLiteral("Zurich"), QStringLiteral("Zimbabwe"),
            QStringLiteral("\u03A9mega"), QStringLiteral("\u4E2D\u6587"), QStringLiteral("\U0001F600 smile"),
            QStringLiteral("Tuvalu"), QStringLiteral("T\u00FCrkiye"), QStringLiteral("tunis"),
        };
        setCollationLocale(locale);
        QCollator qt(locale);
        qt.setCaseSensitivity(Qt::CaseInsensitive);
        TempDatabase db(kSchema);
        registerLocaleCollation(QSqlDatabase::database(db.connection()));
        QSqlQuery q(QSqlDatabase::database(db.connection()));
        QVERIFY(q.prepare(QStringLiteral("SELECT CASE WHEN ? < ? COLLATE LOCALE THEN -1 "
                                         "WHEN ? = ? COLLATE LOCALE THEN 0 ELSE 1 END")));
        const auto sign = [](int c) { return c < 0 ? -1 : (c > 0 ? 1 : 0); };
        for (const QString& a : texts) {
            for (const QString& b : texts) {
                const int expected = sign(qt.compare(a, b));
                for (int i = 0; i < 4; ++i)
                    q.bindValue(i, (i % 2 ? b : a).isNull() ? QStringLiteral("") : (i % 2 ? b : a));
                QVERIFY(q.exec() && q.next());
                if (q.value(0).toInt() != expected || sign(compareLocaleText(a, b)) != expected)
                    QFAIL(qPrintable(QStringLiteral("\"%1\" against \"%2\": Qt %3, database %4, memory %5")
                                         .arg(a, b).arg(expected).arg(q.value(0).toInt()).arg(sign(compareLocaleText(a, b)))));
            }
        }
        resetCollationLocale();
    }

    void fieldListDefinitions_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<bool>("valid");
        QTest::newRow("every type and flag") << "ID:K Name:T25! Notes:M Count:Lr CEO:Y Start:H! On:D List:C70" << true;
        QTest::newRow("unknown type letter") << "Name:X25" << false;
        QTest::newRow("lower-case type") << "Name:t25" << false;
        QTest::newRow("unknown flag") << "Name:T25x" << false;
        QTest::newRow("size on a number") << "Count:L10" << false;
        QTest::newRow("no type") << "Name:" << false;
        QTest::newRow("no colon") << "Name" << false;
        QTest::newRow("no name") << ":T25" << false;
    }
    void fieldListDefinitions()
    {
        QFETCH(QString, definition);
        QFETCH(bool, valid);
        if (!valid) {
            QVERIFY_THROWS_EXCEPTION(DatasetError, parseFieldList(definition));
            return;
        }
        const QList<FieldDef> d = parseFieldList(definition);
        QCOMPARE(d.size(), 8);
        QVERIFY(d[0].type == FieldType::Long && d[0].readOnly);
        QVERIFY(d[1].type == FieldType::Text && d[1].size == 25 && d[1].required && !d[1].readOnly);
        QVERIFY(d[2].type == FieldType::Memo && d[2].size == 0);
        QVERIFY(d[3].type == FieldType::Long && d[3].readOnly);
        QVERIFY(d[4].type == FieldType::YesNo);
        QVERIFY(d[5].type == FieldType::Time && d[5].required);
        QVERIFY(d[6].type == FieldType::Date);
        QVERIFY(d[7].calculated && d[7].size == 70 && d[7].name == QLatin1String("List"));
    }

    void nestedTransactions_data()
    {
        linkRowsInTheSameTransaction_data();
    }
    void nestedTransactions()
    {
        QFETCH(bool, setUp);
        TempDatabase db(kSchema);
        if (setUp)
            setUpConnection(QSqlDatabase::database(db.connection()), 1000);
        for (int round = 0; round < 2; ++round) {
            Transaction outer(db.connection());
            db.exec(QStringLiteral("INSERT INTO Countries (Country) VALUES ('Ireland')"));
            {
                Transaction inner(db.connection());
                db.exec(QStringLiteral("INSERT INTO Countries (Country) VALUES ('Spain')"));
            } // rolled back: not committed
            Transaction inner2(db.connection());
            db.exec(QStringLiteral("INSERT INTO Countries (Country) VALUES ('Chile')"));
            inner2.commit();
            outer.commit();
        }
        QCOMPARE(db.column(QStringLiteral("SELECT Country FROM Countries ORDER BY CountryID")),
                 (QVariantList{QStringLiteral("Ireland"), QStringLiteral("Chile"), QStringLiteral("Ireland"), QStringLiteral("Chile")}));
        if (setUp)
            releaseConnection(QSqlDatabase::database(db.connection()));
    }

    void closedConnection()
    {
        Dataset ds(nullptr, QStringLiteral("tblNowhere"));
        ds.setConnectionName(QStringLiteral("never-opened"));
        ds.setTableName(QStringLiteral("Staff"));
        QVERIFY_THROWS_EXCEPTION(DatasetError, ds.open());
        QCOMPARE(ds.state(), DatasetState::Inactive);
        SqlStatement st;
        st.setConnectionName(QStringLiteral("never-opened"));
        st.setSql(QStringLiteral("DELETE FROM Staff"));
        QVERIFY_THROWS_EXCEPTION(DatasetError, st.exec());
    }

    // Closing drops a pending edit without a word and without writing.
    void closeDropsTheEdit()
    {
        TempDatabase db(kSchema);
        addStaff(db, 1);
        Dataset ds;
        setupStaff(ds, db.connection());
        ds.open();
        ds.edit();
        ds.setValue(QStringLiteral("FirstName"), QStringLiteral("Alex"));
        ds.close();
        QCOMPARE(ds.state(), DatasetState::Inactive);
        QCOMPARE(db.scalar(QStringLiteral("SELECT FirstName FROM Staff")).toString(), QStringLiteral("Sam"));
        ds.open();
        QCOMPARE(ds.value(QStringLiteral("FirstName")).toString(), QStringLiteral("Sam"));
    }

    void lookup()
    {
        TempDatabase db(kSchema);
        db.exec(QStringLiteral("INSERT INTO Countries (Country) VALUES ('Ireland'), ('Other')"));
        Dataset c;
        c.setConnectionName(db.connection());
        c.setTableName(QStringLiteral("Countries"));
        c.setKeyField(QStringLiteral("CountryID"));
        c.open();
        QCOMPARE(c.lookup(QStringLiteral("CountryID"), 2, QStringLiteral("Country")).toString(), QStringLiteral("Other"));
        QVERIFY(c.lookup(QStringLiteral("CountryID"), 9, QStringLiteral("Country")).isNull());
        QVERIFY(c.lookup(QStringLiteral("CountryID"), QVariant(), QStringLiteral("Country")).isNull());
        QCOMPARE(c.recNo(), 1); // looking up does not move
    }

    // Column defaults are values, never statements: literals are read as
    // SQLite would store them, anything else is refused.
    void columnDefaultsAreReadAsLiterals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("integer") << "0" << true << QVariant(qlonglong(0));
        QTest::newRow("negative") << "-1" << true << QVariant(qlonglong(-1));
        QTest::newRow("in parentheses") << "(9000)" << true << QVariant(qlonglong(9000));
        QTest::newRow("real") << "2.5e1" << true << QVariant(25.0);
        QTest::newRow("hex") << "0x1F" << true << QVariant(qlonglong(31));
        QTest::newRow("text") << "'It''s'" << true << QVariant(QStringLiteral("It's"));
        QTest::newRow("blob") << "X'4142'" << true << QVariant(QByteArray("AB"));
        QTest::newRow("null") << "NULL" << true << QVariant();
        QTest::newRow("true") << "true" << true << QVariant(qlonglong(1));
        QTest::newRow("expression") << "1+1" << false << QVariant();
        QTest::newRow("function") << "randomblob(1000000000)" << false << QVariant();
        QTest::newRow("sub-select") << "(SELECT group_concat(sql) FROM sqlite_master)" << false << QVariant();
        QTest::newRow("text and more") << "'a' || load_extension('x')" << false << QVariant();
        QTest::newRow("unclosed text") << "'a" << false << QVariant();
    }
    void columnDefaultsAreReadAsLiterals()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QVariant, value);
        QVariant read;
        QCOMPARE(readColumnDefault(text, &read), accepted);
        if (accepted)
            QCOMPARE(read, value);
        QVariant now;
        QVERIFY(readColumnDefault(QStringLiteral("CURRENT_TIMESTAMP"), &now));
        QCOMPARE(now.toString().size(), 19);
    }

    // A table whose default is an expression (a file of unknown origin) is
    // refused when opened for writing; the expression never runs.
    void expressionDefaultIsRefused()
    {
        test::TempDatabase db({QStringLiteral("CREATE TABLE Ran (x INTEGER)"),
                               QStringLiteral("CREATE TABLE T (id INTEGER PRIMARY KEY, a TEXT DEFAULT (abs(-1) + 1))")});
        Dataset ds(nullptr, QStringLiteral("T"));
        ds.setConnectionName(db.connection());
        ds.setTableName(QStringLiteral("T"));
        ds.setKeyField(QStringLiteral("id"));
        bool refused = false;
        try {
            ds.open();
            ds.insert();
        } catch (const DatasetError& e) {
            refused = e.message().contains(QLatin1String("not a plain value"));
        }
        QVERIFY(refused);
    }

    // A ROLLBACK that fails does not leave SQLite's transaction open behind
    // the program's back: it is ended by force and logged, and the next
    // transaction begins and commits.
    void failedRollbackIsClosedForReal()
    {
        test::TempDatabase db({QStringLiteral("CREATE TABLE T (id INTEGER PRIMARY KEY, a TEXT)")});
        QStringList logged;
        setDataProblemLog([&](const QString& t) { logged << t; });
        const QSqlDatabase c = QSqlDatabase::database(db.connection());
        {
            Transaction t(db.connection());
            QVERIFY(QSqlQuery(c).exec(QStringLiteral("INSERT INTO T (a) VALUES ('undone')")));
            Transaction::failRollbacksForTesting(1);
        } // the guard's rollback fails
        Transaction::failRollbacksForTesting(0);
        setDataProblemLog({});
        QVERIFY(!inTransaction(c));
        QCOMPARE(logged.size(), 1);
        QVERIFY2(logged.first().contains(QLatin1String("rolled back")), qPrintable(logged.first()));
        QCOMPARE(db.column(QStringLiteral("SELECT count(*) FROM T")).first().toInt(), 0);
        {
            Transaction t(db.connection());
            QVERIFY(QSqlQuery(c).exec(QStringLiteral("INSERT INTO T (a) VALUES ('kept')")));
            t.commit();
        }
        QCOMPARE(db.column(QStringLiteral("SELECT a FROM T")), QVariantList{QStringLiteral("kept")});
    }
};

QTEST_MAIN(TestDataset)
#include "tst_dataset.moc"
