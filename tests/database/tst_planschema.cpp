// The delivered plan database: its integrity, the fixed values the program
// relies on, and the relationships the schema carries out by itself.

#include "ExternalTools.h"
#include "TestSupport.h"
#include "database/PlanDatabase.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace crix;

namespace {

// Path of the delivered plan database under the test share folder; every test copies it before
// touching it, so the file itself is never opened for writing.
QString deliveredFile()
{
    return test::shareDir() + QStringLiteral("/database/crix2.mdb");
}

// A private copy of the delivered database, open on its own connection: with
// foreign keys on (as every connection of the program) or off (as the sqlite3
// program and other tools open it), so the relationships are shown to hold
// either way.
class PlanCopy {
public:
    // Each copy gets its own connection name from the shared counter, e.g. the first copy made is
    // "schema1" and the next "schema2", so several copies can be open at once without their
    // connections clashing. A failing QVERIFY or QCOMPARE returns from the constructor early and
    // leaves m_ok false, which is why every test checks ok() first.
    explicit PlanCopy(bool foreignKeys = true)
        : m_name(QStringLiteral("schema%1").arg(++s_count))
    {
        // The copy lives inside the temporary folder, which is removed with m_dir when the
        // PlanCopy goes.
        m_path = m_dir.path() + QStringLiteral("/crix2.mdb");
        QVERIFY(QFile::copy(deliveredFile(), m_path));
        // QFile::copy carries over the source's permissions, so a read-only delivered file would
        // give a read-only copy; owner read and write are set so the tests can change it.
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (foreignKeys) {
            // The dialogs object lives only for the open call below.
            test::ScriptedDialogs dialogs;
            // The program's own open path, which must report Open for a fresh copy of the
            // delivered file.
            QCOMPARE(openPlanDatabaseFile(m_name, m_path), PlanDatabaseStatus::Open);
        } else {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
            db.setDatabaseName(m_path);
            QVERIFY(db.open());
        }
        // Reached only when every check above has passed.
        m_ok = true;
    }
    // Runs before the members are destroyed, so the connection is closed before m_dir removes the
    // folder holding the file.
    ~PlanCopy() { closePlanDatabase(m_name); }
    bool ok() const { return m_ok; }
    // Passing false looks the connection up without opening it again if it has been closed.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    QString path() const { return m_path; }

    // Runs a statement; returns the error text, empty on success.
    QString exec(const QString& sql) const
    {
        QSqlQuery q(db());
        // An empty string means success, so tests compare the result with QString() and any error
        // text shows up in the failure message.
        return q.exec(sql) ? QString() : q.lastError().text();
    }
    // Returns the first column of the first row. A failed statement or an empty result gives an
    // "<error: ...>" string instead, so a comparison against an expected value fails and prints
    // the driver's message.
    QVariant scalar(const QString& sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql) || !q.next())
            return QStringLiteral("<error: %1>").arg(q.lastError().text());
        return q.value(0);
    }
    // Builds the count query from its parts: count("ReserveSites", "CountryID = -1") runs "SELECT
    // COUNT(*) FROM ReserveSites WHERE CountryID = -1", and an empty condition drops the WHERE
    // clause.
    int count(const QString& table, const QString& where = QString()) const
    {
        return scalar(QStringLiteral("SELECT COUNT(*) FROM ") + table
                      + (where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where))
            .toInt();
    }
    // Collects the first column of every row as text, in the order the query returns them. On a
    // failed statement the list holds one "<error: ...>" entry, so it can never equal an expected
    // list of values.
    QStringList column(const QString& sql) const
    {
        QStringList out;
        QSqlQuery q(db());
        if (!q.exec(sql))
            return {QStringLiteral("<error: %1>").arg(q.lastError().text())};
        while (q.next())
            out.append(q.value(0).toString());
        return out;
    }
    // Returns the key SQLite gave the new row, or -1 with a warning that carries the statement;
    // tests treat anything not above zero as a refused insert.
    qint64 insert(const QString& sql) const
    {
        QSqlQuery q(db());
        if (!q.exec(sql)) {
            qWarning() << sql << q.lastError().text();
            return -1;
        }
        return q.lastInsertId().toLongLong();
    }

private:
    // Shared by all copies in the process and only ever incremented, so no two copies get the same
    // connection name.
    static inline int s_count = 0;
    // Declared before the path and name, so it is constructed first and destroyed last.
    QTemporaryDir m_dir;
    QString m_name;
    QString m_path;
    bool m_ok = false;
};

// Runs the sqlite3 command-line tool on a file with one statement or dot-command and returns its
// trimmed standard output. A missing tool, a run longer than 30 seconds or a non-zero exit gives a
// marker text instead, which no expected value matches.
QString runSqlite(const QString& file, const QString& sql)
{
    const QString exe = crix::test::findTool(QStringLiteral("sqlite3"));
    if (exe.isEmpty())
        return QStringLiteral("<sqlite3 not found>");
    QProcess p;
    p.start(exe, {file, sql});
    // A timeout also fails here, since waitForFinished returns false and the process is not waited
    // for further.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<sqlite3 failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

} // namespace

// Each private slot is one test run by QtTest; a slot ending in _data fills the rows that the slot
// of the same name then runs once per row.
class TestPlanSchema : public QObject {
    Q_OBJECT

private slots:
    void deliveredFilePassesSqliteChecks();
    void everyPlanTableHasItsKey_data();
    void everyPlanTableHasItsKey();
    void fixedLookups();
    void reportCatalogue();
    void leadingReserveSites();
    void pickListsAndCatalogue();
    void countryDeletesRecordsButKeepsOrganisation_data();
    void countryDeletesRecordsButKeepsOrganisation();
    void pickListDeletesItsRecords_data();
    void pickListDeletesItsRecords();
    void platformDeletesComputersAndTheirLinks_data();
    void platformDeletesComputersAndTheirLinks();
    void linkRowsGoWithTheirItem();
    void protectedRowsCannotBeDeleted();
    void industries();
    void keysAreNeverReused_data();
    void keysAreNeverReused();
    void yesNoFiltersFindOneAndMinusOne();
    void badValuesAreRefused_data();
    void badValuesAreRefused();
    void reportOrderQueryRuns();
    void textLimitsCountCharacters();
    void versionAndUpgradeSteps();
    void tableOfSizesMatchesTheLengthChecks();
};

// Checks the delivered file with the external sqlite3 tool on a private copy: integrity_check
// prints "ok" for a sound file, and foreign_key_check prints nothing when no row points at a
// missing parent.
void TestPlanSchema::deliveredFilePassesSqliteChecks()
{
    QTemporaryDir dir;
    const QString copy = dir.path() + QStringLiteral("/crix2.mdb");
    QVERIFY(QFile::copy(deliveredFile(), copy));
    QCOMPARE(runSqlite(copy, QStringLiteral("PRAGMA integrity_check")), QStringLiteral("ok"));
    QCOMPARE(runSqlite(copy, QStringLiteral("PRAGMA foreign_key_check")), QString());
    // The file is a plain rollback-journal database that any sqlite3 opens.
    QCOMPARE(runSqlite(copy, QStringLiteral("PRAGMA journal_mode")), QStringLiteral("delete"));
}

// One row per plan table, pairing the table name with the key column spelled exactly as the test
// expects to find it in the table's CREATE statement.
void TestPlanSchema::everyPlanTableHasItsKey_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    const QList<QPair<const char*, const char*>> keyed = {
        {"Organization", "OrganizationID"}, {"KeyStaff", "KeyStaffID"}, {"KeyTechSupport", "KeyTechSupportID"},
        {"EServices", "EServiceID"}, {"ReserveSites", "ReserveSiteID"}, {"IndIssues", "IndIssuesID"},
        {"KeyClients", "KeyClientID"}, {"KeyVendors", "KeyVendorID"}, {"CriticalRecords", "RecordID"},
        {"Software", "SoftwareID"}, {"LANServers", "LanServerID"}, {"Workstations", "WorkstationID"},
        {"OutsourcedResources", "OutsourcedResourceID"}, {"CommTechnologies", "CommTechnologyID"},
        {"InternetResources", "InternetResourceID"}, {"Backups", "BackupID"},
        {"FunctionCats", "FunctionCatID"}, {"BizFunctions", "BizFunctionID"}, {"Timings", "TimingID"},
        {"Impact", "ImpactID"}, {"NumEmployees", "NumEmployeesID"}, {"NumRemotes", "NumRemotesID"},
        {"BackupTypes", "BackupTypeID"}, {"Frequencies", "FrequencyID"}, {"LocationTypes", "LocationTypeID"},
        {"CommTechTypes", "CommTechTypeID"}, {"ConnectionTypes", "ConnectionTypeID"},
        {"ContentTypes", "ContentTypeID"}, {"Countries", "CountryID"}, {"DeliveryTypes", "DeliveryID"},
        {"Industries", "IndustryID"}, {"MediaTypes", "MediaTypeID"}, {"Platforms", "PlarformID"},
        {"ServerTypes", "ServerTypeID"}, {"ReportGroups", "ReportGroupID"}, {"Reports", "ReportID"},
    };
    // The table name doubles as the row name, so a failing row names its table.
    for (const auto& [t, k] : keyed)
        QTest::newRow(t) << QString::fromLatin1(t) << QString::fromLatin1(k);
}

// Reads the table's CREATE statement and looks for the key declared as an AUTOINCREMENT primary
// key, then checks the program's table list names the table too.
void TestPlanSchema::everyPlanTableHasItsKey()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    PlanCopy plan;
    QVERIFY(plan.ok());
    // A missing table gives no row, so scalar returns its error text, which cannot contain the
    // key, and QVERIFY2 prints what was read.
    const QString sql = plan.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                                        .arg(table))
                            .toString();
    // A plain text match, so the declaration must be written with exactly this spacing and
    // wording.
    QVERIFY2(sql.contains(key + QStringLiteral(" INTEGER PRIMARY KEY AUTOINCREMENT")), qPrintable(sql));
    QVERIFY(planDatabaseTables().contains(table));
}

// Checks the lookup rows that the program's pages and reports depend on by key and by order.
void TestPlanSchema::fixedLookups()
{
    PlanCopy plan;
    QVERIFY(plan.ok());
    // Each row reads as "key=text", e.g. "3=1 Day"; the second entry carries a one-half character,
    // hence the UTF-8 literal.
    QCOMPARE(plan.column(QStringLiteral("SELECT TimingID || '=' || Timing FROM Timings ORDER BY TimingID")),
             (QStringList{QStringLiteral("1=Less than 1 hour"), QString::fromUtf8("2=Less than \u00bd Day"),
                          QStringLiteral("3=1 Day"), QStringLiteral("4=2 Days"), QStringLiteral("5=3 Days"),
                          QStringLiteral("6=4-7 Days"), QStringLiteral("7=More than 7 Days")}));

    // Impact: the key is the weight; list position p is key p + 1, so keys run
    // from 1 without a gap, and none reaches the "not assessed" range.
    const QStringList impacts = plan.column(QStringLiteral("SELECT ImpactID FROM Impact ORDER BY ImpactID"));
    // Nine impact levels are expected.
    QCOMPARE(impacts.size(), 9);
    // At i = 0 the key must be 1 and at i = 8 it must be 9, so any gap or extra row fails.
    for (int i = 0; i < impacts.size(); ++i)
        QCOMPARE(impacts.at(i).toInt(), i + 1);

    // Frequencies: ID 1 is daily and comes first in the maintenance report.
    QCOMPARE(plan.scalar(QStringLiteral("SELECT Frequency FROM Frequencies WHERE FrequencyID = 1")).toString(),
             QStringLiteral("Daily"));
    // The lowest DisplayOrder must belong to key 1.
    QCOMPARE(plan.scalar(QStringLiteral("SELECT FrequencyID FROM Frequencies ORDER BY DisplayOrder LIMIT 1")).toInt(), 1);
    // COUNT(DISTINCT ...) equals COUNT(*) only when no two rows share a DisplayOrder, so the
    // comparison yields 1 and the display order is never ambiguous.
    QCOMPARE(plan.scalar(QStringLiteral("SELECT COUNT(DISTINCT DisplayOrder) = COUNT(*) FROM Frequencies")).toInt(), 1);

    QCOMPARE(plan.scalar(QStringLiteral("SELECT LocationType FROM LocationTypes WHERE LocationTypeID = 2")).toString(),
             QStringLiteral("Onsite"));

    // Each of these pick lists needs at least four choices.
    for (const char* t : {"NumEmployees", "NumRemotes", "BackupTypes", "LocationTypes"})
        QVERIFY2(plan.count(QString::fromLatin1(t)) >= 4, t);
    // Page 7 treats a number of remote workers that reads "Other" as unanswered.
    QCOMPARE(plan.count(QStringLiteral("NumRemotes"), QStringLiteral("NumRemotes = 'Other'")), 0);
    // The plan holds exactly one organisation row.
    QCOMPARE(plan.count(QStringLiteral("Organization")), 1);
}

// Checks the report catalogue: which IDs exist, how the tree orders them, and that none has been
// generated yet.
void TestPlanSchema::reportCatalogue()
{
    PlanCopy plan;
    QVERIFY(plan.ok());
    QList<int> ids;
    for (const QString& id : plan.column(QStringLiteral("SELECT ReportID FROM Reports ORDER BY ReportID")))
        ids.append(id.toInt());
    // IDs 1 to 30 without 10 and 21, which leaves 28 reports.
    QList<int> expected;
    for (int i = 1; i <= 30; ++i)
        if (i != 10 && i != 21)
            expected.append(i);
    // The comparison is exact, so an added, missing or renumbered report fails here.
    QCOMPARE(ids, expected);

    // The tree order: each name is also the file a report page of Part 3 opens,
    // in page order (the table of contents counts on these positions).
    const QStringList tree = plan.column(QStringLiteral(
        "SELECT ReportGroups.ReportGroup || ' / ' || Reports.Report FROM ReportGroups "
        "INNER JOIN Reports ON ReportGroups.ReportGroupID = Reports.ReportGroupID "
        "ORDER BY ReportGroups.\"Order\", Reports.\"Order\""));
    // One entry per report, 28 in all, in group order and then report order within the group;
    // "Order" is quoted in the query because ORDER is an SQL keyword.
    const QStringList expectedTree = {
        "Introduction and Startup / Cover Page", "Introduction and Startup / Table of Contents",
        "Introduction and Startup / Activation Contact List", "Introduction and Startup / Mission Statement",
        "Introduction and Startup / Maintenance Log", "Policy Statements / General Guidelines",
        "Policy Statements / Gap Analysis", "Recovery Procedures / Emergency Services",
        "Recovery Procedures / Activation Steps", "Recovery Procedures / Emergency Log & Expense Record",
        "Regular Procedures / Regular & Ongoing Procedures", "Information Sheets / Emergency Operating Sites",
        "Information Sheets / Key Employees -- Sorted Alphabetically",
        "Information Sheets / Key Employees -- Sorted by Activation Time", "Information Sheets / Key Customers",
        "Information Sheets / Business Functions -- Sorted Alphabetically",
        "Information Sheets / Business Functions -- Sorted by Ranking Factor",
        "Information Sheets / Critical Records", "Information Sheets / Key Technical Support Providers",
        "Information Sheets / Key Vendors", "Information Sheets / Backup Sets -- Sorted Alphabetically",
        "Information Sheets / Backup Sets -- Sorted by Activation Time",
        "Information Sheets / Communications Configurations", "Information Sheets / Internet Technology Summary",
        "Information Sheets / Outsourced Services", "Information Sheets / Network Equipment List",
        "Information Sheets / Software List", "Information Sheets / Workstation List",
    };
    // An exact list comparison, so the position of every name counts as well as its text.
    QCOMPARE(tree, expectedTree);

    // Plan generation picks the layout by ID: a few that must not move.
    QCOMPARE(plan.scalar(QStringLiteral("SELECT Report FROM Reports WHERE ReportID = 1")).toString(),
             QStringLiteral("Mission Statement"));
    QCOMPARE(plan.scalar(QStringLiteral("SELECT Report FROM Reports WHERE ReportID = 17")).toString(),
             QStringLiteral("Table of Contents"));
    QCOMPARE(plan.scalar(QStringLiteral("SELECT Report FROM Reports WHERE ReportID = 30")).toString(),
             QStringLiteral("Key Technical Support Providers"));
    // A fresh plan has no report with a generation date.
    QCOMPARE(plan.count(QStringLiteral("Reports"), QStringLiteral("GenerationDate IS NOT NULL")), 0);
}

// The delivered sites are IDs 4 and 5, in the order a name sort puts them, with the city and then
// the ID deciding ties.
void TestPlanSchema::leadingReserveSites()
{
    PlanCopy plan;
    QVERIFY(plan.ok());
    QCOMPARE(plan.column(QStringLiteral("SELECT ReserveSiteID FROM ReserveSites "
                                        "ORDER BY ReserveSite COLLATE NOCASE, City COLLATE NOCASE, ReserveSiteID")),
             (QStringList{QStringLiteral("4"), QStringLiteral("5")}));
    // No country chosen yet, no address: the gap analysis lists both until filled in.
    QCOMPARE(plan.count(QStringLiteral("ReserveSites"), QStringLiteral("CountryID = -1 AND Address1 IS NULL")), 2);
    // Neither leading site starts with any workstations or servers counted.
    QCOMPARE(plan.scalar(QStringLiteral("SELECT NumWorkstations + NumServers FROM ReserveSites WHERE ReserveSiteID = 4"))
                 .toInt(),
             0);
}

// Checks the size and soundness of the delivered pick lists and the business-function catalogue.
void TestPlanSchema::pickListsAndCatalogue()
{
    PlanCopy plan;
    QVERIFY(plan.ok());
    QVERIFY(plan.count(QStringLiteral("Countries")) >= 195);
    // Yields 1 only when no country name appears twice.
    QCOMPARE(plan.scalar(QStringLiteral("SELECT COUNT(DISTINCT Country) = COUNT(*) FROM Countries")).toInt(), 1);
    // The doubled quote is how SQL writes an apostrophe inside a string; the accented letter needs
    // the UTF-8 literal.
    QCOMPARE(plan.count(QStringLiteral("Countries"), QString::fromUtf8("Country = 'C\u00f4te d''Ivoire'")), 1);
    // Each of these lists must offer at least five entries.
    for (const char* t : {"CommTechTypes", "ConnectionTypes", "ContentTypes", "DeliveryTypes", "MediaTypes",
                          "Platforms", "ServerTypes", "FunctionCats"})
        QVERIFY2(plan.count(QString::fromLatin1(t)) >= 5, t);
    // Every function has a category, and nothing is marked critical or assessed yet.
    QCOMPARE(plan.count(QStringLiteral("BizFunctions"),
                        QStringLiteral("FunctionCatID NOT IN (SELECT FunctionCatID FROM FunctionCats)")),
             0);
    QVERIFY(plan.count(QStringLiteral("BizFunctions")) >= 20);
    // Every function starts unmarked, with no timing and no impact chosen.
    QCOMPARE(plan.count(QStringLiteral("BizFunctions"), QStringLiteral("Critical <> 0 OR TimingID <> 0 OR ImpactID <> 0")),
             0);
}

// Two rows: one on the program's own connection with foreign keys on, one on a bare connection
// with them off.
void TestPlanSchema::countryDeletesRecordsButKeepsOrganisation_data()
{
    QTest::addColumn<bool>("foreignKeys");
    QTest::newRow("program connection") << true;
    QTest::newRow("other tools") << false;
}

// SQLite runs no foreign-key actions on a connection with them off, so the row without foreign
// keys shows that the schema reaches the same result on its own.
void TestPlanSchema::countryDeletesRecordsButKeepsOrganisation()
{
    QFETCH(bool, foreignKeys);
    PlanCopy plan(foreignKeys);
    QVERIFY(plan.ok());
    // Country 1 is deleted, and country 2 stands for every other country whose records must stay.
    const int gone = 1, kept = 2;
    // The city gives the organisation row a detail that must survive once its country is gone.
    QCOMPARE(plan.exec(QStringLiteral("UPDATE Organization SET CountryID = %1, City = 'Springfield'").arg(gone)), QString());
    // At this point the only sites are the leading ones, 4 and 5, so both move to the country
    // about to be deleted.
    QCOMPARE(plan.exec(QStringLiteral("UPDATE ReserveSites SET CountryID = %1").arg(gone)), QString());

    const QStringList tables = {"KeyStaff", "KeyTechSupport", "ReserveSites", "KeyVendors",
                                "OutsourcedResources", "InternetResources"};
    // Six tables, each with one row in the doomed country and one in the kept one: twelve inserts.
    for (const QString& t : tables)
        for (int c : {gone, kept})
            QVERIFY(plan.insert(QStringLiteral("INSERT INTO %1 (CountryID) VALUES (%2)").arg(t).arg(c)) > 0);
    // A customer needs a name and both opening and closing hours in HH:MM form, or the insert is
    // refused.
    for (int c : {gone, kept})
        QVERIFY(plan.insert(QStringLiteral("INSERT INTO KeyClients (Customer, StartHours, CloseHours, CountryID) "
                                           "VALUES ('c', '08:30', '17:30', %1)")
                                .arg(c))
                > 0);
    // The staff member in the doomed country, linked to business function 1, so the link row must
    // go along with the person.
    const qint64 staff = plan.scalar(QStringLiteral("SELECT KeyStaffID FROM KeyStaff WHERE CountryID = %1").arg(gone)).toLongLong();
    QCOMPARE(plan.exec(QStringLiteral("INSERT INTO KeyStaffBizFunction VALUES (%1, 1)").arg(staff)), QString());

    QCOMPARE(plan.exec(QStringLiteral("DELETE FROM Countries WHERE CountryID = %1").arg(gone)), QString());

    // For each record table, no row of the deleted country may remain and the kept country's row
    // must still be there.
    for (const QString& t : tables + QStringList{QStringLiteral("KeyClients")}) {
        // Sites 4 and 5 are left out of the "gone" count because they stay and are reset to no
        // country.
        const QString where = (t == QLatin1String("ReserveSites")) ? QStringLiteral(" AND ReserveSiteID NOT IN (4, 5)")
                                                                   : QString();
        QVERIFY2(plan.count(t, QStringLiteral("CountryID = %1").arg(gone) + where) == 0, qPrintable(t));
        QVERIFY2(plan.count(t, QStringLiteral("CountryID = %1").arg(kept)) == 1, qPrintable(t));
    }
    // The staff member's link row is gone too.
    QCOMPARE(plan.count(QStringLiteral("KeyStaffBizFunction"), QStringLiteral("KeyStaffID = %1").arg(staff)), 0);
    // The organisation keeps its row and its other details; only the country goes.
    QCOMPARE(plan.count(QStringLiteral("Organization"), QStringLiteral("CountryID IS NULL AND City = 'Springfield'")), 1);
    // The primary and secondary sites stay, back to "no country chosen yet".
    QCOMPARE(plan.count(QStringLiteral("ReserveSites"), QStringLiteral("ReserveSiteID IN (4, 5) AND CountryID = -1")), 2);
}

// Ten pick-list-to-record pairs, each run with foreign keys on and off: twenty rows, named like
// "Platforms -> LANServers (tools)".
void TestPlanSchema::pickListDeletesItsRecords_data()
{
    QTest::addColumn<QString>("pickTable");
    QTest::addColumn<QString>("pickKey");
    QTest::addColumn<QString>("recordTable");
    QTest::addColumn<QString>("column");
    QTest::addColumn<bool>("foreignKeys");
    const QList<QStringList> rows = {
        {"CommTechTypes", "CommTechTypeID", "CommTechnologies", "CommTechTypeID"},
        {"ConnectionTypes", "ConnectionTypeID", "OutsourcedResources", "ConnectionTypeID"},
        {"ConnectionTypes", "ConnectionTypeID", "InternetResources", "ConnectionTypeID"},
        {"DeliveryTypes", "DeliveryID", "OutsourcedResources", "DeliveryID"},
        {"DeliveryTypes", "DeliveryID", "InternetResources", "DeliveryID"},
        {"ContentTypes", "ContentTypeID", "Backups", "ContentTypeID"},
        {"MediaTypes", "MediaTypeID", "Backups", "MediaTypeID"},
        {"Platforms", "PlarformID", "LANServers", "PlatformID"},
        {"Platforms", "PlarformID", "Workstations", "PlatformID"},
        {"ServerTypes", "ServerTypeID", "LANServers", "ServerTypeID"},
    };
    for (const QStringList& r : rows)
        for (bool fk : {true, false})
            QTest::addRow("%s -> %s%s", qPrintable(r[0]), qPrintable(r[2]), fk ? "" : " (tools)")
                << r[0] << r[1] << r[2] << r[3] << fk;
}

// Two records point at pick values 1 and 2; deleting value 1 must take its record with it and
// leave the other.
void TestPlanSchema::pickListDeletesItsRecords()
{
    QFETCH(QString, pickTable);
    QFETCH(QString, pickKey);
    QFETCH(QString, recordTable);
    QFETCH(QString, column);
    QFETCH(bool, foreignKeys);
    PlanCopy plan(foreignKeys);
    QVERIFY(plan.ok());
    QVERIFY(plan.insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (1)").arg(recordTable, column)) > 0);
    QVERIFY(plan.insert(QStringLiteral("INSERT INTO %1 (%2) VALUES (2)").arg(recordTable, column)) > 0);
    QCOMPARE(plan.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = 1").arg(pickTable, pickKey)), QString());
    QCOMPARE(plan.count(recordTable, column + QStringLiteral(" = 1")), 0);
    QCOMPARE(plan.count(recordTable, column + QStringLiteral(" = 2")), 1);
}

// Runs with the same two rows as the country test: foreign keys on and off.
void TestPlanSchema::platformDeletesComputersAndTheirLinks_data()
{
    countryDeletesRecordsButKeepsOrganisation_data();
}

// Builds a server and a workstation on each of platforms 1 and 2, each with links to software,
// business function 1 and a backup, then deletes platform 1: only the platform 2 machines and
// their six link rows may remain.
void TestPlanSchema::platformDeletesComputersAndTheirLinks()
{
    QFETCH(bool, foreignKeys);
    PlanCopy plan(foreignKeys);
    QVERIFY(plan.ok());
    const qint64 sw = plan.insert(QStringLiteral("INSERT INTO Software (Software) VALUES ('Accounts')"));
    const qint64 backup = plan.insert(QStringLiteral("INSERT INTO Backups (Backup) VALUES ('Nightly')"));
    // Index p holds the machines on platform p + 1.
    qint64 server[2], station[2];
    for (int p : {0, 1}) {
        server[p] = plan.insert(QStringLiteral("INSERT INTO LANServers (LanServer, PlatformID) VALUES ('s', %1)").arg(p + 1));
        station[p] = plan.insert(QStringLiteral("INSERT INTO Workstations (Workstation, PlatformID) VALUES ('w', %1)").arg(p + 1));
        for (const QString& sql : {QStringLiteral("INSERT INTO LANServerSoftware VALUES (%1, %2)").arg(server[p]).arg(sw),
                                   QStringLiteral("INSERT INTO LANServerBizFunction VALUES (%1, 1)").arg(server[p]),
                                   QStringLiteral("INSERT INTO BackupLANServer VALUES (%1, %2)").arg(backup).arg(server[p]),
                                   QStringLiteral("INSERT INTO WorkstationSoftware VALUES (%1, %2)").arg(station[p]).arg(sw),
                                   QStringLiteral("INSERT INTO WorkstationBizFunction VALUES (%1, 1)").arg(station[p]),
                                   QStringLiteral("INSERT INTO BackupWorkstation VALUES (%1, %2)").arg(backup).arg(station[p])})
            QCOMPARE(plan.exec(sql), QString());
    }

    // Nothing refers to platform 2, so only the index 0 machines are affected.
    QCOMPARE(plan.exec(QStringLiteral("DELETE FROM Platforms WHERE PlarformID = 1")), QString());

    // Only the platform 2 machine remains in each table.
    QCOMPARE(plan.column(QStringLiteral("SELECT LanServerID FROM LANServers")), QStringList{QString::number(server[1])});
    QCOMPARE(plan.column(QStringLiteral("SELECT WorkstationID FROM Workstations")), QStringList{QString::number(station[1])});
    // Every link table of servers keeps only the surviving server's row.
    for (const char* link : {"LANServerSoftware", "LANServerBizFunction", "BackupLANServer"})
        QCOMPARE(plan.column(QStringLiteral("SELECT LANServerID FROM %1").arg(QLatin1String(link))),
                 QStringList{QString::number(server[1])});
    // The same for the workstation link tables.
    for (const char* link : {"WorkstationSoftware", "WorkstationBizFunction", "BackupWorkstation"})
        QCOMPARE(plan.column(QStringLiteral("SELECT WorkstationID FROM %1").arg(QLatin1String(link))),
                 QStringList{QString::number(station[1])});
}

// Runs on a connection with foreign keys off only, so every removal seen here is done by the
// schema itself.
void TestPlanSchema::linkRowsGoWithTheirItem()
{
    PlanCopy plan(false);
    QVERIFY(plan.ok());
    const qint64 staff = plan.insert(QStringLiteral("INSERT INTO KeyStaff (LastName) VALUES ('Reyes')"));
    const qint64 service = plan.insert(QStringLiteral("INSERT INTO EServices (EService) VALUES ('Fire')"));
    const qint64 record = plan.insert(QStringLiteral("INSERT INTO CriticalRecords (Record) VALUES ('Deeds')"));
    // Staff member and record both link to function 3, and the record also links to function 4, so
    // a single delete can be seen removing one link while keeping another.
    for (const QString& sql : {QStringLiteral("INSERT INTO KeyStaffBizFunction VALUES (%1, 3)").arg(staff),
                               QStringLiteral("INSERT INTO EServiceKeyStaff VALUES (%1, %2)").arg(service).arg(staff),
                               QStringLiteral("INSERT INTO CriticalRecordKeyStaff VALUES (%1, %2)").arg(record).arg(staff),
                               QStringLiteral("INSERT INTO CriticalRecordBizFunction VALUES (%1, 3)").arg(record),
                               QStringLiteral("INSERT INTO CriticalRecordBizFunction VALUES (%1, 4)").arg(record)})
        QCOMPARE(plan.exec(sql), QString());

    // Deleting the item (a function, a staff member) takes its link rows of
    // every owner with it; the owners stay.
    QCOMPARE(plan.exec(QStringLiteral("DELETE FROM BizFunctions WHERE BizFunctionID = 3")), QString());
    // The staff member's only link was to function 3.
    QCOMPARE(plan.count(QStringLiteral("KeyStaffBizFunction")), 0);
    // The record keeps its link to function 4.
    QCOMPARE(plan.column(QStringLiteral("SELECT BizFunctionID FROM CriticalRecordBizFunction")), QStringList{QStringLiteral("4")});
    QCOMPARE(plan.exec(QStringLiteral("DELETE FROM KeyStaff WHERE KeyStaffID = %1").arg(staff)), QString());
    // Both links naming the deleted staff member are gone.
    QCOMPARE(plan.count(QStringLiteral("EServiceKeyStaff")) + plan.count(QStringLiteral("CriticalRecordKeyStaff")), 0);
    // The service and the record stay; a sum of 2 means the delivered file holds neither kind of
    // row beforehand.
    QCOMPARE(plan.count(QStringLiteral("EServices")) + plan.count(QStringLiteral("CriticalRecords")), 2);
}

// Checks that the organisation row and the two leading sites refuse deletion, while any other site
// can be deleted.
void TestPlanSchema::protectedRowsCannotBeDeleted()
{
    PlanCopy plan;
    QVERIFY(plan.ok());
    // Any error text will do for the organisation; the sites must give the specific message
    // checked below.
    QVERIFY(!plan.exec(QStringLiteral("DELETE FROM Organization")).isEmpty());
    QCOMPARE(plan.count(QStringLiteral("Organization")), 1);
    for (int site : {4, 5}) {
        const QString error = plan.exec(QStringLiteral("DELETE FROM ReserveSites WHERE ReserveSiteID = %1").arg(site));
        // The message must reach the caller intact, since the program shows it to the user.
        QVERIFY2(error.contains(QLatin1String("You cannot delete the primary or secondary reserve sites.")), qPrintable(error));
    }
    QCOMPARE(plan.count(QStringLiteral("ReserveSites")), 2);
    // A site the user adds, even one whose name sorts first, can go again.
    const qint64 added = plan.insert(QStringLiteral("INSERT INTO ReserveSites (ReserveSite) VALUES ('AAA Branch Office')"));
    QCOMPARE(plan.exec(QStringLiteral("DELETE FROM ReserveSites WHERE ReserveSiteID = %1").arg(added)), QString());
    // Back to the two leading sites only.
    QCOMPARE(plan.count(QStringLiteral("ReserveSites")), 2);
}

// Checks the industry list's order and what happens to the organisation when its industry goes.
void TestPlanSchema::industries()
{
    PlanCopy plan;
    QVERIFY(plan.ok());
    QCOMPARE(plan.count(QStringLiteral("Industries"), QStringLiteral("Industry = 'Other'")), 1);
    // The order used on page 3: sort order first, then the name ignoring case, then the key.
    const QString page3Order = QStringLiteral("SELECT Industry FROM Industries ORDER BY SortOrder, Industry COLLATE NOCASE, IndustryID");
    // "Other" must close the list.
    QCOMPARE(plan.column(page3Order).constLast(), QStringLiteral("Other"));

    // An industry added in Part T (no sort order given) lands before "Other".
    QVERIFY(plan.insert(QStringLiteral("INSERT INTO Industries (Industry) VALUES ('Zoology')")) > 0);
    // SQLite sorts NULL first in ascending order, so for this row to land near the end the schema
    // must give it a sort order even when NULL is stated outright.
    QVERIFY(plan.insert(QStringLiteral("INSERT INTO Industries (Industry, SortOrder) VALUES ('Aviation', NULL)")) > 0);
    const QStringList order = plan.column(page3Order);
    // Both new industries follow every delivered one and precede "Other", sorted by name between
    // themselves.
    QCOMPARE(order.mid(order.size() - 3), (QStringList{"Aviation", "Zoology", "Other"}));

    // Deleting the organisation's industry leaves it without one, never without its row.
    QCOMPARE(plan.exec(QStringLiteral("UPDATE Organization SET IndustryID = 3, IndustryOther = 'x'")), QString());
    // The organisation's industry is set to NULL instead of the row being removed or the delete
    // refused.
    QCOMPARE(plan.exec(QStringLiteral("DELETE FROM Industries WHERE IndustryID = 3")), QString());
    QCOMPARE(plan.count(QStringLiteral("Organization"), QStringLiteral("IndustryID IS NULL")), 1);
}

// One insert clause per table, carrying whatever columns the table requires; the report row goes
// into group 5 with order 99.
void TestPlanSchema::keysAreNeverReused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("columns");
    QTest::newRow("KeyStaff") << "KeyStaff" << "KeyStaffID" << "(LastName) VALUES ('x')";
    QTest::newRow("Workstations") << "Workstations" << "WorkstationID" << "(Workstation) VALUES ('x')";
    QTest::newRow("Countries") << "Countries" << "CountryID" << "(Country) VALUES ('Atlantis')";
    QTest::newRow("Reports") << "Reports" << "ReportID" << "(Report, ReportGroupID, \"Order\") VALUES ('x', 5, 99)";
    QTest::newRow("BizFunctions") << "BizFunctions" << "BizFunctionID" << "(BizFunction, FunctionCatID) VALUES ('x', 1)";
}

// With AUTOINCREMENT SQLite remembers the highest key ever given out. If the first insert gets 31,
// deleting it leaves 30 as the largest key, so a plain rowid would give 31 again, while this table
// must give 32.
void TestPlanSchema::keysAreNeverReused()
{
    QFETCH(QString, table);
    QFETCH(QString, key);
    QFETCH(QString, columns);
    PlanCopy plan;
    QVERIFY(plan.ok());
    const QString insert = QStringLiteral("INSERT INTO %1 %2").arg(table, columns);
    const qint64 first = plan.insert(insert);
    QVERIFY(first > 0);
    // Delete the newest row, so a plain rowid would hand its key out again.
    QCOMPARE(plan.exec(QStringLiteral("DELETE FROM %1 WHERE %2 = %3").arg(table, key).arg(first)), QString());
    const qint64 second = plan.insert(insert);
    QCOMPARE(second, first + 1);
}

// Checks that a filter on non-zero finds each form of yes: -1, 1 and a value bound from a C++
// bool.
void TestPlanSchema::yesNoFiltersFindOneAndMinusOne()
{
    PlanCopy plan;
    QVERIFY(plan.ok());
    QCOMPARE(plan.exec(QStringLiteral("UPDATE BizFunctions SET Critical = -1 WHERE BizFunctionID = 1")), QString());
    QCOMPARE(plan.exec(QStringLiteral("UPDATE BizFunctions SET Critical = 1 WHERE BizFunctionID = 2")), QString());
    // A value bound from a C++ bool, as the driver writes it.
    QSqlQuery q(plan.db());
    QVERIFY(q.prepare(QStringLiteral("UPDATE BizFunctions SET Critical = :c WHERE BizFunctionID = 3")));
    q.bindValue(QStringLiteral(":c"), true);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    // Exactly functions 1, 2 and 3 count as marked.
    QCOMPARE(plan.column(QStringLiteral("SELECT BizFunctionID FROM BizFunctions WHERE Critical <> 0 ORDER BY BizFunctionID")),
             (QStringList{"1", "2", "3"}));
    // Every other function stays at 0, relying on none being marked in the delivered file.
    QCOMPARE(plan.count(QStringLiteral("BizFunctions"), QStringLiteral("Critical = 0")),
             plan.count(QStringLiteral("BizFunctions")) - 3);
}

// Each row is a statement the schema must refuse.
void TestPlanSchema::badValuesAreRefused_data()
{
    QTest::addColumn<QString>("sql");
    // 26 characters, one over the 25 that the LastName column takes.
    QTest::newRow("name longer than its column")
        << QStringLiteral("INSERT INTO KeyStaff (LastName) VALUES ('%1')").arg(QString(26, QLatin1Char('x')));
    QTest::newRow("organisation telephone over its entry limit")
        << QStringLiteral("UPDATE Organization SET MainTel = '%1'").arg(QString(26, QLatin1Char('1')));
    // Times must be written with two-digit hours.
    QTest::newRow("time without leading zero")
        << QStringLiteral("INSERT INTO KeyVendors (Vendor, StartHours) VALUES ('v', '8:30')");
    QTest::newRow("time of 25 hours")
        << QStringLiteral("INSERT INTO KeyVendors (Vendor, CloseHours) VALUES ('v', '25:00')");
    // Opening hours are required for a customer.
    QTest::newRow("customer without opening hours")
        << QStringLiteral("INSERT INTO KeyClients (Customer, CloseHours) VALUES ('c', '17:30')");
    QTest::newRow("yes/no of 2") << QStringLiteral("UPDATE BizFunctions SET Critical = 2");
    // Dates must be written year first; the same date as 2026-12-15 is accepted by
    // reportOrderQueryRuns.
    QTest::newRow("generation date as typed")
        << QStringLiteral("UPDATE Reports SET GenerationDate = '15-12-2026' WHERE ReportID = 1");
    // No staff member 999 exists; this runs on the program's connection with foreign keys on.
    QTest::newRow("link to a missing record") << QStringLiteral("INSERT INTO KeyStaffBizFunction VALUES (999, 1)");
}

// Dumps the file with sqlite3 before and after: the statement must fail and leave no trace, down
// to the last row.
void TestPlanSchema::badValuesAreRefused()
{
    QFETCH(QString, sql);
    PlanCopy plan;
    QVERIFY(plan.ok());
    const QString before = runSqlite(plan.path(), QStringLiteral(".dump"));
    QVERIFY(!plan.exec(sql).isEmpty());
    QCOMPARE(runSqlite(plan.path(), QStringLiteral(".dump")), before);
}

// Runs the report query of plan generation after writing one generation date, and checks all 28
// reports come back with that date readable as an ISO date.
void TestPlanSchema::reportOrderQueryRuns()
{
    PlanCopy plan;
    QVERIFY(plan.ok());
    // The report list of plan generation, and the generation date written back.
    QCOMPARE(plan.exec(QStringLiteral("UPDATE Reports SET GenerationDate = '2026-12-15' WHERE ReportID = 3")), QString());
    QSqlQuery q(plan.db());
    QVERIFY2(q.exec(QStringLiteral("SELECT Reports.ReportID, ReportGroups.ReportGroup, Reports.Report, Reports.\"Order\", "
                                   "Reports.GenerationDate FROM ReportGroups INNER JOIN Reports "
                                   "ON ReportGroups.ReportGroupID = Reports.ReportGroupID "
                                   "ORDER BY ReportGroups.\"Order\", Reports.\"Order\"")),
             qPrintable(q.lastError().text()));
    int rows = 0;
    QString gapDate;
    while (q.next()) {
        ++rows;
        // Only report 3 carries a date, so its row's fifth column is the one kept.
        if (q.value(0).toInt() == 3)
            gapDate = q.value(4).toString();
    }
    QCOMPARE(rows, 28);
    QCOMPARE(QDate::fromString(gapDate, Qt::ISODate), QDate(2026, 12, 15));
}

// é takes two bytes in UTF-8, so the name is 50 bytes long; SQLite's length() counts characters in
// text, so a length check of 25 still passes.
void TestPlanSchema::textLimitsCountCharacters()
{
    PlanCopy plan;
    QVERIFY(plan.ok());
    // 25 letters that take two bytes each still fit a Text(25) column.
    const QString name(25, QChar(0x00e9));
    QSqlQuery q(plan.db());
    QVERIFY(q.prepare(QStringLiteral("INSERT INTO KeyStaff (LastName) VALUES (:n)")));
    q.bindValue(QStringLiteral(":n"), name);
    QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    // The name must also read back unchanged.
    QCOMPARE(plan.scalar(QStringLiteral("SELECT LastName FROM KeyStaff")).toString(), name);
}

// The delivered file carries the version this program reads, and the steps
// compiled into the program lead from the first version up to it, one each.
void TestPlanSchema::versionAndUpgradeSteps()
{
    PlanCopy plan;
    QVERIFY(plan.ok());
    QCOMPARE(plan.scalar(QStringLiteral("PRAGMA user_version")).toInt(), planDatabaseVersion());
    const QList<PlanDatabaseMigration> steps = planDatabaseMigrations();
    QCOMPARE(steps.size(), planDatabaseVersion());
    for (int i = 0; i < steps.size(); ++i) {
        QCOMPARE(steps[i].version, i + 1);
        QVERIFY2(steps[i].sql.contains(QStringLiteral("PRAGMA user_version = %1;").arg(i + 1)), qPrintable(QString::number(i + 1)));
        // No step may contain its own BEGIN or COMMIT text.
        QVERIFY(!steps[i].sql.contains(QLatin1String("BEGIN")) && !steps[i].sql.contains(QLatin1String("COMMIT")));
    }
}

// The program reads text sizes from ColumnSizes; the tables enforce them with
// their length checks. Both must say the same, column for column.
void TestPlanSchema::tableOfSizesMatchesTheLengthChecks()
{
    // Each size appears as "Table.Column Size", e.g. "KeyStaff.LastName 25", both as listed in
    // ColumnSizes and as read from the tables' length checks, so the two lists can be compared
    // directly.
    PlanCopy plan;
    QVERIFY(plan.ok());
    QStringList listed;
    {
        QSqlQuery q(plan.db());
        QVERIFY(q.exec(QStringLiteral("SELECT TableName, ColumnName, Size FROM ColumnSizes")));
        while (q.next())
            listed << QStringLiteral("%1.%2 %3").arg(q.value(0).toString(), q.value(1).toString()).arg(q.value(2).toInt());
    }
    QStringList checked;
    // Matches length(col) <= n with or without quotes around the column, e.g. length("LastName")
    // <= 25 captures LastName and 25.
    static const QRegularExpression lengthCheck(QStringLiteral(R"re(length\s*\(\s*"?(\w+)"?\s*\)\s*<=\s*(\d+))re"));
    QSqlQuery q(plan.db());
    // ColumnSizes is left out so that its own checks do not count as column limits.
    QVERIFY(q.exec(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'table' AND name <> 'ColumnSizes'")));
    while (q.next()) {
        auto it = lengthCheck.globalMatch(q.value(1).toString());
        while (it.hasNext()) {
            const auto m = it.next();
            checked << QStringLiteral("%1.%2 %3").arg(q.value(0).toString(), m.captured(1), m.captured(2));
        }
    }
    // Sorting both lists makes the comparison independent of row order and of the order of checks
    // within a table.
    listed.sort();
    checked.sort();
    // Guards against a pattern that matches nothing, since two empty lists would otherwise compare
    // equal.
    QVERIFY(checked.size() > 200);
    QCOMPARE(listed, checked);
    // The table itself refuses what would make the sizes meaningless.
    QVERIFY(!plan.exec(QStringLiteral("INSERT INTO ColumnSizes VALUES ('KeyStaff', 'Pager', 0)")).isEmpty());
    // The comparison above is case-sensitive, so a row naming a table and column in lower case
    // could never match a length check and must be refused.
    QVERIFY(!plan.exec(QStringLiteral("INSERT INTO ColumnSizes VALUES ('keystaff', 'initials', 12)")).isEmpty());
}

// Provides main(); the moc include is needed because the Q_OBJECT class is declared in this source
// file.
QTEST_MAIN(TestPlanSchema)
#include "tst_planschema.moc"
