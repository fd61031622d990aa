// A detail list read once for every master record gives, for each record,
// exactly the rows its own query gives, in the same order: names that tie
// in the language's order, the same program twice, records without rows,
// masters that do not come in key order, masters without a key, keys that
// are text, and lookups that find nothing (the row still comes). Queries the
// grouped form cannot stand for keep their own read.
#include "DataFixture.h"

#include "data/DataSource.h"
#include "data/GroupedSql.h"
#include "data/SqliteConnection.h"

#include <QtTest>

using namespace crix;
using namespace crix::test;

namespace {

// Builds a fresh SQLite database from kSchema for each check, hangs detail Datasets off a master
// Dataset through a DataSource, and compares what they read. The main test gives two details the
// same SQL, switches one to grouped reads, and compares rows and cursor state at every master
// record, walked forward and then backward. A second test compares the text groupedForm gives for
// a statement against the expected grouped SQL. A third calls beginGroupedReads on detail setups
// that are never opened and expects it to refuse all but the plain one.
const QStringList kSchema = {
    QStringLiteral("CREATE TABLE Sites (SiteID INTEGER PRIMARY KEY, Site TEXT)"),
    QStringLiteral("CREATE TABLE Computers (ComputerID INTEGER PRIMARY KEY, Computer TEXT, SiteID INTEGER)"),
    QStringLiteral("CREATE TABLE Makers (MakerID INTEGER PRIMARY KEY, Maker TEXT)"),
    QStringLiteral("CREATE TABLE Programs (ProgramID INTEGER PRIMARY KEY, Program TEXT, MakerID INTEGER)"),
    // No unique pair: the same program can be linked twice.
    QStringLiteral("CREATE TABLE ComputerProgram (ComputerID INTEGER, ProgramID INTEGER)"),
    QStringLiteral("INSERT INTO Sites VALUES (1, 'Head office'), (2, 'Depot'), (3, 'Warehouse')"),
    // Masters by name do not come in key order; computer 4 has no programs.
    QStringLiteral("INSERT INTO Computers VALUES (1, 'Zeta', 1), (2, 'alpha', 1), (3, 'Mu', 2), (4, 'Beta', 2), "
                   "(5, '\u00c9clair', NULL), (6, 'Alpha', 1)"),
    QStringLiteral("INSERT INTO Makers VALUES (1, 'Northwind'), (2, 'contoso'), (3, 'Contoso')"),
    // "Excel" and "excel" tie in the language's order, so do the two
    // "Word"s; maker 9 does not exist.
    QStringLiteral("INSERT INTO Programs VALUES (10, 'Excel', 1), (11, 'excel', 2), (12, 'Word', 3), (13, 'Word', 1), "
                   "(14, '\u00c9tude', 9), (15, 'Access', NULL), (16, 'Zip', 2)"),
    // Computer 1 has program 12 twice, a link to no program (99), and a row
    // without a computer; computer 7 does not exist.
    QStringLiteral("INSERT INTO ComputerProgram VALUES (1, 12), (3, 11), (1, 10), (1, 11), (1, 12), (1, 99), (2, 15), "
                   "(6, 13), (3, 14), (NULL, 10), (6, 12), (5, 16), (3, 10), (7, 10), (2, 14), (5, 11)"),
};

QString programsSql(const QString& where, const QString& order)
{
    // The inner join with Programs drops the link to program 99, while the left join keeps
    // programs whose maker is 9 or NULL, with a NULL Maker; where and order are pasted in as
    // given.
    return QStringLiteral("SELECT Programs.ProgramID, Programs.Program, Makers.Maker FROM ComputerProgram "
                          "JOIN Programs ON Programs.ProgramID = ComputerProgram.ProgramID "
                          "LEFT JOIN Makers ON Makers.MakerID = Programs.MakerID WHERE %1 ORDER BY %2")
        .arg(where, order);
}

// Every value of the rows the dataset shows, with its type.
QStringList rows(const Dataset& ds)
{
    // Each value is written as type name and text, so an integer and its text form, or NULL and an
    // empty string, count as different; an invalid variant shows as "-".
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r) {
        QStringList values;
        for (int f = 0; f < ds.fieldCount(); ++f) {
            const QVariant v = ds.rowValue(r, f);
            values << QStringLiteral("%1:%2").arg(QString::fromLatin1(v.typeName() ? v.typeName() : "-"),
                                                  v.isNull() ? QStringLiteral("NULL") : v.toString());
        }
        // One string per row, in the dataset's order, so rows that come in another order also fail
        // the comparison.
        out << values.join(QLatin1Char('|'));
    }
    return out;
}

} // namespace

class TestGroupedReads : public QObject {
    Q_OBJECT

private slots:
    // Fixes the locale that the LOCALE collation orders by, once for the whole run;
    // cleanupTestCase puts it back.
    void initTestCase() { setCollationLocale(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void cleanupTestCase() { resetCollationLocale(); }

    // Three masters crossed with four detail statements give twelve rows; only the text-key master
    // is expected to end without grouped reads.
    void eachRecordGetsTheRowsOfItsOwnQuery_data()
    {
        QTest::addColumn<QString>("masterSql");
        QTest::addColumn<QString>("detailSql");
        QTest::addColumn<bool>("staysGrouped");

        // Name order puts key 1 ("Zeta") last, so keys do not rise; ComputerID after the collation
        // keeps the order fixed should two names tie.
        const QString byName = QStringLiteral("SELECT ComputerID, Computer FROM Computers ORDER BY Computer COLLATE LOCALE, ComputerID");
        // A site without computers gives a master without a key.
        const QString bySite = QStringLiteral("SELECT Sites.SiteID, Site, Computers.ComputerID FROM Sites LEFT JOIN Computers "
                                              "ON Computers.SiteID = Sites.SiteID ORDER BY Site COLLATE LOCALE, Computers.ComputerID DESC");
        // Text keys are compared by the database's rules: the query's own read.
        const QString textKeys = QStringLiteral("SELECT CAST(ComputerID AS TEXT) AS ComputerID, Computer FROM Computers ORDER BY Computer");
        // The one parameter, named like the master's ComputerID field, which the DataSource
        // supplies per record.
        const QString link = QStringLiteral("ComputerProgram.ComputerID = :ComputerID");
        const QString byProgram = QStringLiteral("Programs.Program COLLATE LOCALE, Programs.ProgramID");
        // Each entry is a detail statement; e.g. under "more conditions" computer 1's links 12,
        // 10, 11, 12, 99 give only 12, 11, 12, since 10 fails "> 10" and 99 has no program.
        const struct {
            const char* name;
            QString detail;
        } details[] = {
            {"by name, ties by key", programsSql(link, byProgram)},
            {"by a lookup, descending", programsSql(link, QStringLiteral("Makers.Maker COLLATE LOCALE DESC, ") + byProgram)},
            {"case-insensitive and binary orders", programsSql(link, QStringLiteral("Programs.Program COLLATE NOCASE, Programs.Program, Programs.ProgramID DESC"))},
            {"more conditions", programsSql(QStringLiteral("Programs.ProgramID > 10 AND ") + link + QStringLiteral(" AND Programs.Program <> 'Zip'"), byProgram)},
        };
        // qPrintable's buffer only has to last through newRow, which copies the name.
        for (const auto& d : details) {
            QTest::newRow(qPrintable(QStringLiteral("masters by name, ") + QLatin1String(d.name))) << byName << d.detail << true;
            QTest::newRow(qPrintable(QStringLiteral("masters without a key, ") + QLatin1String(d.name))) << bySite << d.detail << true;
            QTest::newRow(qPrintable(QStringLiteral("text keys, ") + QLatin1String(d.name))) << textKeys << d.detail << false;
        }
    }

    // own re-runs its query for each record, while grouped is switched to grouped reads after
    // opening; both share the SQL and the DataSource.
    void eachRecordGetsTheRowsOfItsOwnQuery()
    {
        QFETCH(QString, masterSql);
        QFETCH(QString, detailSql);
        QFETCH(bool, staysGrouped);
        // A new database per data row, so the DELETE at the end of one row does not empty the
        // next.
        TempDatabase db(kSchema);
        // The LOCALE collation is registered on this connection; SQLite rejects a statement that
        // names a collation it does not know.
        registerLocaleCollation(QSqlDatabase::database(db.connection()));
        Dataset master(nullptr, QStringLiteral("qryComputers"));
        master.setConnectionName(db.connection());
        master.setSql(masterSql);
        DataSource source;
        source.setDataset(&master);
        Dataset own(nullptr, QStringLiteral("qryOwn")), grouped(nullptr, QStringLiteral("qryGrouped"));
        for (Dataset* d : {&own, &grouped}) {
            d->setConnectionName(db.connection());
            d->setSql(detailSql);
            d->setParamSource(&source);
        }
        // The master is opened first so the details have a current record to take ComputerID from.
        master.open();
        own.open();
        grouped.open();
        QVERIFY(grouped.beginGroupedReads());

        int rowsSeen = 0;
        // With six masters, pass 0 visits records 1 to 6 and pass 1 visits 6 down to 1.
        for (int pass = 0; pass < 2; ++pass) {
            // Forward, then backward: the master need not move in key order.
            for (int i = 0; i < master.recordCount(); ++i) {
                // Record numbers here start at 1.
                master.setRecNo(pass == 0 ? i + 1 : master.recordCount() - i);
                own.requery();
                grouped.requery();
                // In the by-site master the Warehouse row has a NULL ComputerID, so the key shows
                // empty in a failure message.
                const QString at = QStringLiteral("master row %1 (key %2)").arg(master.recNo()).arg(master.value(QStringLiteral("ComputerID")).toString());
                // On failure both row lists are printed, one row per line.
                QVERIFY2(rows(grouped) == rows(own),
                         qPrintable(at + QStringLiteral("\n  own:     ") + rows(own).join(QStringLiteral("\n           "))
                                    + QStringLiteral("\n  grouped: ") + rows(grouped).join(QStringLiteral("\n           "))));
                // Cursor state must match too, which covers details with no rows such as computer
                // 4 or the Warehouse row.
                QCOMPARE(grouped.recNo(), own.recNo());
                QCOMPARE(grouped.isEmpty(), own.isEmpty());
                QCOMPARE(grouped.eof(), own.eof());
                // Moving to the last row and back checks that navigation within a record's rows
                // matches, and leaves both on their first row.
                if (grouped.recordCount() > 1) {
                    QVERIFY(grouped.last());
                    QVERIFY(own.last());
                    QCOMPARE(grouped.value(QStringLiteral("ProgramID")), own.value(QStringLiteral("ProgramID")));
                    QVERIFY(grouped.first());
                    QVERIFY(own.first());
                }
                // Summed over both passes; the check after the loop keeps a statement that never
                // finds rows from passing without comparing anything.
                rowsSeen += own.recordCount();
            }
        }
        QVERIFY(rowsSeen > 0);
        // Text keys still give the same rows, but groupedReads() must then report false.
        QCOMPARE(grouped.groupedReads(), staysGrouped);

        // After the grouped reads the rows shown stay, and the next read is
        // the query's own again.
        const QStringList last = rows(own);
        grouped.endGroupedReads();
        QCOMPARE(rows(grouped), last);
        // With every link deleted, an empty result shows that the requery went back to the
        // database rather than reusing grouped rows.
        db.exec(QStringLiteral("DELETE FROM ComputerProgram"));
        grouped.requery();
        QVERIFY(grouped.isEmpty());
    }

    // The statements the grouped form stands for, and those it leaves alone.
    void groupedFormOfAStatement_data()
    {
        QTest::addColumn<QString>("sql");
        // Expected grouped SQL, or empty when the statement has no grouped form.
        QTest::addColumn<QString>("grouped"); // empty: none
        // The key condition becomes "IS NOT NULL", the key column is added to the select list and
        // put first in ORDER BY, and the statement's own order follows it.
        QTest::newRow("link by key") << QStringLiteral("SELECT a.X, b.Y FROM L JOIN b ON b.ID = L.ID WHERE L.K = :K ORDER BY b.Y COLLATE LOCALE, b.ID")
                                     << QStringLiteral("SELECT a.X, b.Y, L.K FROM L JOIN b ON b.ID = L.ID WHERE L.K IS NOT NULL ORDER BY L.K, b.Y COLLATE LOCALE, b.ID");
        // "==" counts as equality and quoted names stay as written; ":b" inside the string literal
        // is left alone, and "ORDER BY 1" still means the first column because the key is added at
        // the end.
        QTest::newRow("more conditions, quoted names") << QStringLiteral("SELECT \"Order\" FROM [L] WHERE x > 1 AND \"L\".\"K\" == :k AND y = 'a = :b' ORDER BY 1")
                                                       << QStringLiteral("SELECT \"Order\", \"L\".\"K\" FROM [L] WHERE x > 1 AND \"L\".\"K\" IS NOT NULL AND y = 'a = :b' ORDER BY \"L\".\"K\", 1");
        // The key goes after the aliased expression, so ORDER BY N still refers to it.
        QTest::newRow("expression in the select list") << QStringLiteral("SELECT TRIM(a || ', ' || b, ' ,') AS N FROM L WHERE L.K = :K ORDER BY N")
                                                       << QStringLiteral("SELECT TRIM(a || ', ' || b, ' ,') AS N, L.K FROM L WHERE L.K IS NOT NULL ORDER BY L.K, N");
        // Each statement is expected to give no form; e.g. in "between" the AND belongs to
        // BETWEEN, so "L.K = :K" is not a condition of its own.
        const char* none[][2] = {
            {"no order", "SELECT a FROM L WHERE L.K = :K"},
            {"or", "SELECT a FROM L WHERE L.K = :K OR a = 1 ORDER BY a"},
            {"or before", "SELECT a FROM L WHERE a = 1 OR b = 2 AND L.K = :K ORDER BY a"},
            {"between", "SELECT a FROM L WHERE a BETWEEN 1 AND L.K = :K ORDER BY a"},
            {"not", "SELECT a FROM L WHERE NOT L.K = :K ORDER BY a"},
            {"collation", "SELECT a FROM L WHERE L.K = :K COLLATE NOCASE ORDER BY a"},
            {"reversed", "SELECT a FROM L WHERE :K = L.K ORDER BY a"},
            {"other comparison", "SELECT a FROM L WHERE L.K < :K ORDER BY a"},
            {"expression", "SELECT a FROM L WHERE L.K + 1 = :K ORDER BY a"},
            {"two parameters", "SELECT a FROM L WHERE L.K = :K AND a = :A ORDER BY a"},
            {"used twice", "SELECT a, :K FROM L WHERE L.K = :K ORDER BY a"},
            {"in a subquery", "SELECT a FROM L WHERE a IN (SELECT b FROM M WHERE M.K = :K) ORDER BY a"},
            {"positional", "SELECT a FROM L WHERE L.K = :K AND a = ? ORDER BY a"},
            {"group by", "SELECT a, COUNT(*) FROM L WHERE L.K = :K GROUP BY a ORDER BY a"},
            {"limit", "SELECT a FROM L WHERE L.K = :K ORDER BY a LIMIT 3"},
            {"distinct", "SELECT DISTINCT a FROM L WHERE L.K = :K ORDER BY a"},
            {"union", "SELECT a FROM L WHERE L.K = :K UNION SELECT b FROM M ORDER BY 1"},
            {"comment", "SELECT a FROM L WHERE L.K = :K -- one key\nORDER BY a"},
            {"no parameter", "SELECT a FROM L ORDER BY a"},
            {"open quote", "SELECT a FROM L WHERE L.K = :K AND b = 'x ORDER BY a"},
        };
        // An empty expected string marks a statement with no grouped form.
        for (const auto& n : none)
            QTest::newRow(n[0]) << QString::fromUtf8(n[1]) << QString();
    }

    void groupedFormOfAStatement()
    {
        QFETCH(QString, sql);
        QFETCH(QString, grouped);
        const std::optional<GroupedSql> form = groupedForm(sql);
        // A missing form compares as an empty string.
        QCOMPARE(form ? form->sql : QString(), grouped);
    }

    // A query the grouped form cannot stand for, or one that could change
    // what it reads per record, keeps its own read.
    void queriesThatKeepTheirOwnRead()
    {
        // No dataset here is ever opened and no statement uses LOCALE, so no collation is
        // registered.
        TempDatabase db(kSchema);
        Dataset master(nullptr, QStringLiteral("qryComputers"));
        master.setConnectionName(db.connection());
        master.setSql(QStringLiteral("SELECT ComputerID FROM Computers ORDER BY ComputerID"));
        DataSource source;
        source.setDataset(&master);
        // Each call gives a new detail, so each refusal is checked on its own setup; the
        // temporaries in the first two checks are destroyed at the end of their statements.
        auto detail = [&](const QString& sql) {
            auto d = std::make_unique<Dataset>(nullptr, QStringLiteral("qryPrograms"));
            d->setConnectionName(db.connection());
            d->setSql(sql);
            d->setParamSource(&source);
            return d;
        };
        const QString sql = QStringLiteral("SELECT ProgramID FROM ComputerProgram WHERE ComputerID = :ComputerID ORDER BY ProgramID");
        // The plain statement with a DataSource is accepted.
        QVERIFY(detail(sql)->beginGroupedReads());
        // Without ORDER BY there is no grouped form.
        QVERIFY(!detail(QStringLiteral("SELECT ProgramID FROM ComputerProgram WHERE ComputerID = :ComputerID"))->beginGroupedReads());
        auto noSource = detail(sql);
        // With no parameter source nothing supplies a key per record.
        noSource->setParamSource(nullptr);
        QVERIFY(!noSource->beginGroupedReads());
        auto fixed = detail(sql);
        // A fixed value for the key parameter is refused.
        fixed->setParam(QStringLiteral("ComputerID"), 1);
        QVERIFY(!fixed->beginGroupedReads());
        auto calculated = detail(sql);
        // Even a handler that does nothing is enough to refuse.
        calculated->setHandler(DatasetEvent::OnCalcFields, [](Dataset&) {});
        QVERIFY(!calculated->beginGroupedReads());
        auto editable = detail(sql);
        // Setting an update table is refused.
        editable->setUpdateTable(QStringLiteral("ComputerProgram"));
        QVERIFY(!editable->beginGroupedReads());
        // A table read with no SQL is refused.
        auto table = detail(QString());
        table->setTableName(QStringLiteral("ComputerProgram"));
        QVERIFY(!table->beginGroupedReads());
    }
};

// Runs the tests without a GUI application; the moc include is needed because Q_OBJECT is declared
// in this .cpp.
QTEST_GUILESS_MAIN(TestGroupedReads)
#include "tst_groupedreads.moc"
