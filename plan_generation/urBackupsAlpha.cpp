/*
 * Prints one block per backup set: its own fields, then a sub-list of servers and one of
 * workstations, each computer followed by the business functions it supports. TfrmBackups builds
 * the whole layout from a TBackupSheet. That sheet supplies the report id, the ORDER BY of
 * qryBackups, two query names and the introduction. The server and workstation queries take
 * qryBackups as their master, so they run again for each backup through :BackupID. Each of them in
 * turn feeds a functions list whose dataset is kept in qryServerFunctions or
 * qryWorkstationFunctions.
 */
#include "urBackupsAlpha.h"

#include "data/Dataset.h"

using namespace crix;
using namespace crix::reports;
using namespace frame;

TfrmBackups::TfrmBackups(const TBackupSheet& s, const QString& connectionName) : TfrmInfoSheet(s.reportId, connectionName)
{
    // A backup whose lookups are missing still prints, with their texts
    // empty.
    qryBackups = addQuery(
        QStringLiteral("qryBackups"),
        QStringLiteral("SELECT Backups.BackupID, Backups.Backup, Timings.Timing, Software.Software, Backups.Description, "
                       "Frequencies.Frequency, BackupTypes.BackupType, MediaTypes.MediaType, ContentTypes.ContentType, "
                       "LocationTypes.LocationType, Backups.BackupProcess, Backups.RestoreProcess, Backups.Document, "
                       "Backups.TimingID FROM Backups "
                       "LEFT JOIN BackupTypes ON BackupTypes.BackupTypeID = Backups.BackupTypeID "
                       "LEFT JOIN ContentTypes ON ContentTypes.ContentTypeID = Backups.ContentTypeID "
                       "LEFT JOIN Frequencies ON Frequencies.FrequencyID = Backups.FrequencyID "
                       "LEFT JOIN LocationTypes ON LocationTypes.LocationTypeID = Backups.LocationTypeID "
                       "LEFT JOIN MediaTypes ON MediaTypes.MediaTypeID = Backups.MediaTypeID "
                       "LEFT JOIN Software ON Software.SoftwareID = Backups.SoftwareID "
                       "LEFT JOIN Timings ON Timings.TimingID = Backups.TimingID ORDER BY %1")
            .arg(timeOrdered(QString::fromLatin1(s.order))));
    // Only this query's name comes from the sheet: "qryLANServers" on one sheet, "qryLanServers"
    // on the other. The alias spells the column LANServerID, the key the functions list below
    // links on.
    qryLANServers = addQuery(QString::fromLatin1(s.serversQuery),
                             QStringLiteral("SELECT LANServers.LanServerID AS LANServerID, LANServers.LanServer FROM BackupLANServer "
                                            "JOIN LANServers ON LANServers.LanServerID = BackupLANServer.LANServerID "
                                            "WHERE BackupLANServer.BackupID = :BackupID ORDER BY LANServers.LanServer COLLATE LOCALE, "
                                            "LANServers.ServerTypeID, LANServers.LanServerID"),
                             qryBackups);
    // Like the servers, workstations sort by name, then OS, then ID, so equal names still print in
    // a fixed order.
    qryWorkstations = addQuery(QStringLiteral("qryWorkstations"),
                               QStringLiteral("SELECT Workstations.WorkstationID, Workstations.Workstation FROM BackupWorkstation "
                                              "JOIN Workstations ON Workstations.WorkstationID = BackupWorkstation.WorkstationID "
                                              "WHERE BackupWorkstation.BackupID = :BackupID ORDER BY Workstations.Workstation "
                                              "COLLATE LOCALE, Workstations.OS COLLATE LOCALE, Workstations.WorkstationID"),
                               qryBackups);
    setIntroduction(QString::fromUtf8(s.introduction));

    DataBand& level = QuickRep1.master();
    level.dataset = qryBackups;
    // The block breaks on BackupID, so two backups with the same name still get separate blocks.
    // Backup is the name repeated where a block runs over a page.
    ReportGroup& block = addRecordBlock(level, QStringLiteral("BackupID"), true, qryBackups, QStringLiteral("Backup"));
    // The block's footer records its page and document through captureDocuments.
    captureDocuments(*block.footer, qryBackups);

    ReportBand& detail = level.detail(QStringLiteral("DetailBand1"), 0);
    TRecordLines lines(detail, 4);
    lines.data(QStringLiteral("Backup Name/Identifier:"), qryBackups, QStringLiteral("Backup"));
    lines.timing(QStringLiteral("Activation Time:"), qryBackups);
    lines.data(QStringLiteral("Software Used:"), qryBackups, QStringLiteral("Software"));
    lines.rich(QStringLiteral("Short Description:"), qryBackups, QStringLiteral("Description"));

    // Each addLines call starts a further group of lines in the same band: the schedule fields,
    // then each procedure on its own.
    TRecordLines schedule = addLines(detail);
    schedule.data(QStringLiteral("Frequency:"), qryBackups, QStringLiteral("Frequency"));
    schedule.data(QStringLiteral("Type:"), qryBackups, QStringLiteral("BackupType"));
    schedule.data(QStringLiteral("Media:"), qryBackups, QStringLiteral("MediaType"));
    schedule.data(QStringLiteral("Content:"), qryBackups, QStringLiteral("ContentType"));
    schedule.data(QStringLiteral("Storage Location:"), qryBackups, QStringLiteral("LocationType"));
    addLines(detail).rich(QStringLiteral("Backup Procedure:"), qryBackups, QStringLiteral("BackupProcess"));
    addLines(detail).rich(QStringLiteral("Restore Procedure:"), qryBackups, QStringLiteral("RestoreProcess"));

    // The computers backed up, each with the functions it supports; a
    // backup of no server (or no workstation) prints no caption for them.
    struct Computers {
        Dataset* items;
        const char* caption;
        const char* itemCaption;
        const char* field;
        const char* functionsQuery;
        const char* linkTable;
        const char* key;
        Dataset** functions;
    };
    const Computers computers[] = {
        {qryLANServers, "Servers:", "Server:", "LanServer", s.serverFunctionsQuery, "LANServerBizFunction", "LANServerID",
         &qryServerFunctions},
        {qryWorkstations, "Workstations:", "Workstation:", "Workstation", "qryWorkstationFunctions",
         "WorkstationBizFunction", "WorkstationID", &qryWorkstationFunctions},
    };
    for (const Computers& c : computers) {
        // A sub-detail of the backup level, so each list prints once per backup, with a header
        // only when it has rows.
        DataBand& list = level.addSubDetail(c.items);
        // Band names are built from the field: "HeaderLanServer" and "DetailLanServer",
        // "HeaderWorkstation" and "DetailWorkstation".
        addListCaption(list.setHeader(QStringLiteral("Header") + QLatin1String(c.field), 0), QString::fromLatin1(c.caption));
        TRecordLines(list.detail(QStringLiteral("Detail") + QLatin1String(c.field), 0), 2)
            .data(QString::fromLatin1(c.itemCaption), c.items, QLatin1String(c.field));
        *c.functions = addFunctionsList(list, c.items, QString::fromLatin1(c.functionsQuery), QLatin1String(c.linkTable),
                                        QLatin1String(c.key), TFunctionsCaption::OwnLine, 24)
                           .dataset;
    }
}

namespace {
// Report 6: sorted by name, with activation time and BackupID only separating equal names.
const TBackupSheet kAlphabetical = {
    6, "Backups.Backup COLLATE LOCALE, {time}, Backups.BackupID", "qryLANServers", "qryLANServerFunctions",
    "Every backup set of the organisation: what it holds, when and how it is made, where it is kept, how it is "
    "restored, and the computers and business functions it protects. One backup set per page, sorted "
    "alphabetically by name.",
};
} // namespace

TfrmBackupAlpha::TfrmBackupAlpha(const QString& connectionName) : TfrmBackups(kAlphabetical, connectionName) {}
