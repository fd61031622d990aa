// The recalculation before every generation run: each business function's
// operational impact, the activation time of the resources and backups that
// depend on the functions, and the generation date of a report; on a real
// plan database.

#include "LayoutFixture.h"

#include "uOperationalImpact.h"

#include "core/CrixError.h"
#include "data/Field.h"

#include <QtTest>

using namespace crix;
using namespace crix::test;

namespace {

// Functions 901.. (critical, timing, impact), resources linked to them, and
// backups covering the resources; the fixture's own rows stay as they are.
const char* const kRows = R"sql(
INSERT INTO BizFunctions (BizFunctionID, FunctionCatID, BizFunction, Critical, TimingID, ImpactID, OperationalImpact) VALUES
  (901, 1, 'Payroll', -1, 1, 3, 0),
  (902, 1, 'Invoicing', -1, 0, 5, 0),
  (903, 1, 'Dispatch', -1, 7, 2, 0),
  (904, 1, 'Printing', -1, 4, 0, 0),
  (905, 1, 'Canteen', 0, 2, 3, 77),
  (906, 1, 'Orders', -1, 2, 1, 0),
  (907, 1, 'Archive', -1, NULL, 4, 0),
  (908, 1, 'Unassessed', -1, 10000, 10000, 0),
  (909, 1, 'Mail', -1, 5, 1, 0),
  (910, 1, 'Phones', -1, 3, 1, 0);
INSERT INTO Workstations (WorkstationID, Workstation, TimingID) VALUES
  (901, 'Linked to 4 and 2', 99), (902, 'Linked to nothing', 99), (903, 'Only non-critical', 99),
  (904, 'One without a timing', 99), (905, 'Linked to 3', 99);
INSERT INTO WorkstationBizFunction (WorkstationID, BizFunctionID) VALUES
  (901, 904), (901, 906), (903, 905), (904, 907), (904, 901), (905, 910);
INSERT INTO LANServers (LanServerID, LanServer, TimingID) VALUES (901, 'Server at 5', 99), (902, 'Server at 7', 99);
INSERT INTO LANServerBizFunction (LANServerID, BizFunctionID) VALUES (901, 909), (902, 903);
INSERT INTO KeyStaff (KeyStaffID, FirstName, LastName, TimingID) VALUES (901, 'Ann', 'Lee', 99);
INSERT INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) VALUES (901, 903), (901, 905);
INSERT INTO OutsourcedResources (OutsourcedResourceID, OutsourcedResource, TimingID) VALUES (901, 'Courier', 99);
INSERT INTO OutsourcedResBizFunction (OutsourcedResourceID, BizFunctionID) VALUES (901, 906);
INSERT INTO InternetResources (InternetResourceID, InternetResource, TimingID) VALUES (901, 'Web shop', 99);
INSERT INTO InternetResourceBizFunction (InternetResourceID, BizFunctionID) VALUES (901, 909);
INSERT INTO CommTechnologies (CommTechnologyID, CommTechnology, TimingID) VALUES (901, 'Switchboard', 99);
INSERT INTO CommTechnologyBizFunction (CommTechnologyID, BizFunctionID) VALUES (901, 910);
INSERT INTO Backups (BackupID, Backup, TimingID) VALUES
  (901, 'Server 5 and workstation 3', 0), (902, 'No server, workstation more urgent', 4),
  (903, 'No server, workstation less urgent', 2), (904, 'Covers nothing', 6),
  (905, 'Server only, less urgent than before', 1);
INSERT INTO BackupLANServer (BackupID, LANServerID) VALUES (901, 901), (905, 901);
INSERT INTO BackupWorkstation (BackupID, WorkstationID) VALUES (901, 905), (902, 905), (903, 905);
)sql";

// Checks CalcOperationalImpact against a table of timing and impact pairs, then runs
// SaveOperationalImpact on the fixture extended with kRows and reads back the stored impacts and
// the TimingID of every linked resource and backup. A second run must change nothing more. A
// trigger that aborts any Backups update must make the run raise a DatasetError and leave every
// earlier write undone, and the connection must work again once the trigger is dropped.
// UpdateReportGenerationDate is checked for ISO storage, overwriting, unknown IDs and an invalid
// date. Both helpers run a one-value query and end the process through qFatal when it fails or
// returns no row, so a broken query never yields a default value.
qint64 value(const FixtureDatabase& db, const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(db.connection()));
    if (!q.exec(sql) || !q.next())
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q.value(0).toLongLong();
}

// Keeps the QVariant unconverted, so the stored form of a date can be compared exactly as the
// database holds it.
QVariant rawValue(const FixtureDatabase& db, const QString& sql)
{
    QSqlQuery q(QSqlDatabase::database(db.connection()));
    if (!q.exec(sql) || !q.next())
        qFatal("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
    return q.value(0);
}

} // namespace

class TestOperationalImpact : public QObject {
    Q_OBJECT

private slots:
    void calc_data()
    {
        // The row names give each timing its hours; the expected value is hours times impact, so
        // timing 2 (12 hours) with impact 2 gives 24, and a zero timing or impact gives the
        // sentinel 10000.
        QTest::addColumn<qint64>("timing");
        QTest::addColumn<qint64>("impact");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("1 hour x 3") << qint64(1) << qint64(3) << qint64(3);
        QTest::newRow("12 hours x 2") << qint64(2) << qint64(2) << qint64(24);
        QTest::newRow("24 hours") << qint64(3) << qint64(1) << qint64(24);
        QTest::newRow("48 hours") << qint64(4) << qint64(1) << qint64(48);
        QTest::newRow("72 hours") << qint64(5) << qint64(1) << qint64(72);
        QTest::newRow("96 hours x 9") << qint64(6) << qint64(9) << qint64(864);
        QTest::newRow("more than 7 days x 2") << qint64(7) << qint64(2) << qint64(384);
        QTest::newRow("unknown timing counts as 192 hours") << qint64(42) << qint64(1) << qint64(192);
        QTest::newRow("no timing") << qint64(0) << qint64(5) << qint64(10000);
        QTest::newRow("no impact") << qint64(4) << qint64(0) << qint64(10000);
        QTest::newRow("timing -1") << qint64(-1) << qint64(5) << qint64(10000);
        QTest::newRow("negative times negative") << qint64(-1) << qint64(-5) << qint64(5);
        QTest::newRow("not applicable, beyond 32 bits of hours x impact") << qint64(10000) << qint64(10000)
                                                                          << qint64(100000000);
        // 192 hours times 20,000,000 is 3,840,000,000, above the 2,147,483,647 a signed 32-bit int
        // can hold, so the result needs 64 bits.
        QTest::newRow("large impact") << qint64(7) << qint64(20000000) << qint64(3840000000);
    }

    void calc()
    {
        QFETCH(qint64, timing);
        QFETCH(qint64, impact);
        QFETCH(qint64, expected);
        QCOMPARE(CalcOperationalImpact(timing, impact), expected);
    }

    void savesImpactsAndActivationTimes()
    {
        // The fixture's own rows plus functions 901 to 910 and their links.
        FixtureDatabase db(QString::fromUtf8(kRows));
        SaveOperationalImpact(db.connection());

        const auto impact = [&](int id) {
            return value(db, QStringLiteral("SELECT OperationalImpact FROM BizFunctions WHERE BizFunctionID = %1").arg(id));
        };
        // Function 901: timing 1 × impact 3 = 3; 903: timing 7 gives 192 × 2 = 384; 906: 12 × 1 =
        // 12; a zero timing (902), a zero impact (904) or a NULL timing (907) gives 10000; 908,
        // with 10000 for both, gives 100000000.
        QCOMPARE(impact(901), 3);
        QCOMPARE(impact(902), 10000);
        QCOMPARE(impact(903), 384);
        QCOMPARE(impact(904), 10000);
        QCOMPARE(impact(906), 12);
        QCOMPARE(impact(907), 10000);
        QCOMPARE(impact(908), 100000000);
        // A function that is not critical loses its values to the sentinel.
        QCOMPARE(value(db, "SELECT TimingID || '/' || ImpactID || '/' || OperationalImpact = '10000/10000/10000' "
                           "FROM BizFunctions WHERE BizFunctionID = 905"),
                 1);
        // Critical functions keep their own timing and impact.
        QCOMPARE(value(db, "SELECT TimingID * 100 + ImpactID FROM BizFunctions WHERE BizFunctionID = 903"), 702);
        // Covers every non-critical function of the table, including the fixture's own rows.
        QCOMPARE(value(db, "SELECT COUNT(*) FROM BizFunctions WHERE Critical = 0 AND "
                           "(TimingID <> 10000 OR ImpactID <> 10000 OR OperationalImpact <> 10000)"),
                 0);

        const auto timing = [&](const char* table, const char* key, int id) {
            return value(db, QStringLiteral("SELECT TimingID FROM %1 WHERE %2 = %3").arg(table, key).arg(id));
        };
        // Workstation 901, linked to 904 and 906, takes 2, the timing of 906; 902, linked to
        // nothing, gets 0; 903, linked only to the non-critical 905, gets that function's sentinel
        // 10000.
        QCOMPARE(timing("Workstations", "WorkstationID", 901), 2);
        QCOMPARE(timing("Workstations", "WorkstationID", 902), 0);
        QCOMPARE(timing("Workstations", "WorkstationID", 903), 10000);
        // Workstation 904 is linked to 901 (timing 1) and 907 (NULL timing) and gets 0; 905 takes
        // timing 3 from function 910.
        QCOMPARE(timing("Workstations", "WorkstationID", 904), 0);
        QCOMPARE(timing("Workstations", "WorkstationID", 905), 3);
        QCOMPARE(timing("LANServers", "LanServerID", 901), 5);
        QCOMPARE(timing("LANServers", "LanServerID", 902), 7);
        // The staff member is linked to 903 (timing 7) and the non-critical 905 (now 10000) and
        // gets 7.
        QCOMPARE(timing("KeyStaff", "KeyStaffID", 901), 7);
        QCOMPARE(timing("OutsourcedResources", "OutsourcedResourceID", 901), 2);
        QCOMPARE(timing("InternetResources", "InternetResourceID", 901), 5);
        QCOMPARE(timing("CommTechnologies", "CommTechnologyID", 901), 3);

        // With a server the backup gets the smaller of the server's and workstation's timings
        // (901: 5 and 3 give 3, its own 0 dropped; 905: server at 5 replaces its own 1). Without
        // one it keeps the smaller of its own and the workstation's (902: 4 and 3 give 3; 903
        // keeps 2), and 904, covering nothing, keeps 6.
        QCOMPARE(timing("Backups", "BackupID", 901), 3);
        QCOMPARE(timing("Backups", "BackupID", 902), 3);
        QCOMPARE(timing("Backups", "BackupID", 903), 2);
        QCOMPARE(timing("Backups", "BackupID", 904), 6);
        QCOMPARE(timing("Backups", "BackupID", 905), 5);

        // A second run reads what the first wrote and changes nothing more.
        const qint64 before = value(db, "SELECT TOTAL(OperationalImpact) + TOTAL(TimingID) FROM BizFunctions");
        SaveOperationalImpact(db.connection());
        QCOMPARE(value(db, "SELECT TOTAL(OperationalImpact) + TOTAL(TimingID) FROM BizFunctions"), before);
        // Backup 902, which the first run lowered from 4 to 3, must stay at 3.
        QCOMPARE(timing("Backups", "BackupID", 902), 3);
    }

    // A failure part-way leaves the database as it was: one transaction.
    void failureWritesNothing()
    {
        // The trigger aborts the run when it first updates a backup.
        FixtureDatabase db(QString::fromUtf8(kRows) + QStringLiteral(
            "CREATE TRIGGER refuse BEFORE UPDATE ON Backups BEGIN SELECT RAISE(ABORT, 'the table is locked'); END;"));
        try {
            SaveOperationalImpact(db.connection());
            QFAIL("no error");
        } catch (const DatasetError& e) {
            QVERIFY2(e.message().contains(QLatin1String("operational impact")), qPrintable(e.message()));
        }
        // Function 905 and workstation 901 still hold their kRows values, 77 and 99, which a
        // completed run replaces.
        QCOMPARE(value(db, "SELECT OperationalImpact FROM BizFunctions WHERE BizFunctionID = 905"), 77);
        QCOMPARE(value(db, "SELECT TimingID FROM Workstations WHERE WorkstationID = 901"), 99);
        // The connection is usable afterwards.
        db.exec(QStringLiteral("DROP TRIGGER refuse"));
        // With the trigger gone, the same connection completes a run and 905 gets its sentinel.
        SaveOperationalImpact(db.connection());
        QCOMPARE(value(db, "SELECT OperationalImpact FROM BizFunctions WHERE BizFunctionID = 905"), 10000);
    }

    void generationDate()
    {
        FixtureDatabase db;
        // Uses the lowest report ID in the fixture.
        const int id = int(value(db, "SELECT MIN(ReportID) FROM Reports"));
        // A day of 12 or less, where a day-month mix-up would show.
        UpdateReportGenerationDate(db.connection(), id, QDate(2026, 3, 4));
        // The date is stored as ISO text, year-month-day.
        QCOMPARE(rawValue(db, QStringLiteral("SELECT GenerationDate FROM Reports WHERE ReportID = %1").arg(id)).toString(),
                 QStringLiteral("2026-03-04"));
        // Storing the same date again and then another date must work; the last call wins.
        UpdateReportGenerationDate(db.connection(), id, QDate(2026, 3, 4));
        UpdateReportGenerationDate(db.connection(), id, QDate::currentDate());
        QCOMPARE(QDate::fromString(rawValue(db, QStringLiteral("SELECT GenerationDate FROM Reports WHERE ReportID = %1").arg(id))
                                       .toString(),
                                   Qt::ISODate),
                 QDate::currentDate());
        // Other reports are untouched, an unknown one changes nothing.
        QCOMPARE(value(db, QStringLiteral("SELECT COUNT(*) FROM Reports WHERE GenerationDate IS NOT NULL AND ReportID <> %1").arg(id)),
                 0);
        // An unknown report ID raises no error and writes nothing, so only the one report has a
        // date.
        UpdateReportGenerationDate(db.connection(), 9999, QDate(2026, 1, 2));
        QCOMPARE(value(db, "SELECT COUNT(*) FROM Reports WHERE GenerationDate IS NOT NULL"), 1);
        // An invalid QDate is refused with an Error rather than stored.
        QVERIFY_THROWS_EXCEPTION(Error, UpdateReportGenerationDate(db.connection(), id, QDate()));
    }
};

QTEST_MAIN(TestOperationalImpact)
#include "tst_operationalimpact.moc"
