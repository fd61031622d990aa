/*
 * Recalculates in SQL, through SqlStatement, the operational impact of every business function and
 * the timings of the resources and backups that depend on those functions; it also stores a
 * report's generation date. saveFunctionImpacts reads the functions in key order and runs one of
 * two prepared updates for each row. saveResourceTimings and saveBackupTimings then copy timings
 * across the link tables, with one UPDATE per table. SaveOperationalImpact runs the three steps in
 * that order inside one transaction, because each step reads what the step before it wrote.
 */
#include "uOperationalImpact.h"

#include "core/CrixError.h"
#include "data/SqlStatement.h"

#include <QVariantMap>

using namespace crix;

namespace {

// A resource table, its key and the table linking it to business functions.
struct ResourceLink {
    // Each of these names is quoted as an identifier before it goes into the SQL text.
    const char* table;
    const char* key;
    const char* link;
};

// Six resource tables, each updated by its own statement in saveResourceTimings.
constexpr ResourceLink kResourceLinks[] = {
    {"Workstations", "WorkstationID", "WorkstationBizFunction"},
    {"LANServers", "LanServerID", "LANServerBizFunction"},
    {"OutsourcedResources", "OutsourcedResourceID", "OutsourcedResBizFunction"},
    {"KeyStaff", "KeyStaffID", "KeyStaffBizFunction"},
    {"InternetResources", "InternetResourceID", "InternetResourceBizFunction"},
    {"CommTechnologies", "CommTechnologyID", "CommTechnologyBizFunction"},
};

// The one message shown whichever statement of the recalculation fails.
const QString kRecalculating = QStringLiteral("The operational impact of the business functions could not be recalculated");

// A NULL column reads as 0, so an unassessed timing or impact makes the product 0 or less, and
// that becomes 10000.
qint64 asInteger(const QVariant& v)
{
    return v.isNull() ? 0 : v.toLongLong();
}

void saveFunctionImpacts(const QString& connection)
{
    // The read and both updates are set up once and reused for every row.
    SqlStatement read(nullptr, kRecalculating);
    read.setConnectionName(connection);
    read.setSql(QStringLiteral("SELECT BizFunctionID, Critical, TimingID, ImpactID FROM BizFunctions ORDER BY BizFunctionID"));
    SqlStatement critical(nullptr, kRecalculating);
    critical.setConnectionName(connection);
    critical.setSql(QStringLiteral("UPDATE BizFunctions SET OperationalImpact = :impact WHERE BizFunctionID = :id"));
    SqlStatement other(nullptr, kRecalculating);
    other.setConnectionName(connection);
    other.setSql(QStringLiteral("UPDATE BizFunctions SET TimingID = :na, ImpactID = :na, OperationalImpact = :na "
                                "WHERE BizFunctionID = :id"));
    for (const QVariantList& row : read.select()) {
        const QVariant id = row.at(0);
        // Any non-zero Critical marks the function as critical. Example: TimingID 3 and ImpactID 2
        // give 24 × 2 = 48. Any other function gets 10000 in its timing, impact and operational
        // impact.
        if (asInteger(row.at(1)) != 0)
            critical.exec({{QStringLiteral("impact"), CalcOperationalImpact(asInteger(row.at(2)), asInteger(row.at(3)))},
                           {QStringLiteral("id"), id}});
        else
            other.exec({{QStringLiteral("na"), kNotApplicable}, {QStringLiteral("id"), id}});
    }
}

// The most urgent linked function's timing. Empty timings sort first, so a
// linked function without one gives 0, as does having none linked.
void saveResourceTimings(const QString& connection)
{
    // One UPDATE per resource table; a resource with no row in its link table gets 0 through
    // IFNULL.
    for (const ResourceLink& r : kResourceLinks) {
        const QString table = quoteIdentifier(QString::fromLatin1(r.table));
        const QString key = quoteIdentifier(QString::fromLatin1(r.key));
        const QString link = quoteIdentifier(QString::fromLatin1(r.link));
        SqlStatement s(nullptr, kRecalculating);
        s.setConnectionName(connection);
        // %1 is the quoted table, %2 its key and %3 its link table; the subquery is correlated on
        // the key, and the CAST keeps the stored timing an integer.
        s.setSql(QStringLiteral("UPDATE %1 SET TimingID = IFNULL(CAST(("
                                "SELECT f.TimingID FROM %3 l LEFT JOIN BizFunctions f ON f.BizFunctionID = l.BizFunctionID "
                                "WHERE l.%2 = %1.%2 ORDER BY f.TimingID LIMIT 1) AS INTEGER), 0)")
                     .arg(table, key, link));
        s.exec();
    }
}

// A backup takes the timing of the most urgent server it covers (and keeps
// its own when it covers none), then that of its most urgent workstation
// when this one is more urgent still.
void saveBackupTimings(const QString& connection)
{
    const QString server = QStringLiteral(
        "(SELECT s.TimingID FROM BackupLANServer b INNER JOIN LANServers s ON s.LanServerID = b.LANServerID "
        "WHERE b.BackupID = Backups.BackupID ORDER BY s.TimingID LIMIT 1)");
    const QString workstation = QStringLiteral(
        "(SELECT w.TimingID FROM BackupWorkstation b INNER JOIN Workstations w ON w.WorkstationID = b.WorkstationID "
        "WHERE b.BackupID = Backups.BackupID ORDER BY w.TimingID LIMIT 1)");
    SqlStatement servers(nullptr, kRecalculating);
    servers.setConnectionName(connection);
    // The WHERE repeats the subquery, so a backup that covers no server keeps its TimingID instead
    // of being set to NULL.
    servers.setSql(QStringLiteral("UPDATE Backups SET TimingID = %1 WHERE %1 IS NOT NULL").arg(server));
    servers.exec();
    SqlStatement workstations(nullptr, kRecalculating);
    workstations.setConnectionName(connection);
    // A backup whose TimingID is still NULL after the first step is left as it is, because a
    // comparison with NULL is never true.
    workstations.setSql(
        QStringLiteral("UPDATE Backups SET TimingID = %1 WHERE %1 IS NOT NULL AND %1 < TimingID").arg(workstation));
    workstations.exec();
}

} // namespace

// Example: key 4 gives 48 hours, while key 7 and any key not listed give 192.
qint64 TimingHours(qint64 timingId)
{
    switch (timingId) {
    case -1: return -1;
    case 0: return 0;
    case 1: return 1;
    case 2: return 12;
    case 3: return 24;
    case 4: return 48;
    case 5: return 72;
    case 6: return 96;
    case kNotApplicable: return kNotApplicable;
    default: return 192;
    }
}

qint64 CalcOperationalImpact(qint64 timingId, qint64 impactId)
{
    // Example: timing key -1 with impact 3 gives -3, and timing key 0 gives 0; both are below 1,
    // so both become 10000.
    const qint64 impact = TimingHours(timingId) * impactId;
    return impact < 1 ? kNotApplicable : impact;
}

void SaveOperationalImpact(const QString& connectionName)
{
    // Functions come first because the resource timings read BizFunctions.TimingID, which the
    // non-critical functions have just had set to 10000. Backups come last because they read the
    // server and workstation timings written just before. The commit is reached only when all
    // three steps succeed.
    Transaction transaction(connectionName);
    saveFunctionImpacts(connectionName);
    saveResourceTimings(connectionName);
    saveBackupTimings(connectionName);
    transaction.commit();
}

void UpdateReportGenerationDate(const QString& connectionName, int reportId, const QDate& date)
{
    // An invalid date is refused before any statement runs.
    if (!date.isValid())
        throw Error(QStringLiteral("The generation date of report %1 is not a valid date.").arg(reportId));
    SqlStatement s(nullptr, QStringLiteral("The date on which the report was generated could not be saved"));
    s.setConnectionName(connectionName);
    s.setSql(QStringLiteral("UPDATE Reports SET GenerationDate = :date WHERE ReportID = :id"));
    s.exec({{QStringLiteral("date"), date}, {QStringLiteral("id"), reportId}});
}
