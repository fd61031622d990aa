/*
 * Builds the Gap Analysis report: one section per gap in the plan database, each printed only when
 * the data shows that gap. A child band compares the workstations and servers needed in the first
 * three days with what one reserve site holds. List sections print a heading and explanation with
 * the first row of a query and a bullet per row, and count sections print only when a table is
 * empty. The report's BeforePrint handler writes the introduction. It also reads every backup's
 * RTF procedures in code and hands the keys of the short ones to qryBackups as a JSON array before
 * that list prints.
 */
#include "urGapAnalysis.h"

#include "urFixedText.h"

#include "data/Dataset.h"
#include "richtext/Rtf.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextDocument>

using namespace crix;
using namespace crix::reports;
using namespace frame;

namespace {

QString countSql(const QString& table, const QString& where = QString())
{
    // Without a condition the WHERE clause is left out, so countSql("KeyClients") gives SELECT
    // COUNT(*) AS Total FROM KeyClients; a condition is added after the table name.
    return QStringLiteral("SELECT COUNT(*) AS Total FROM %1%2").arg(table, where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where);
}

qlonglong number(const Dataset* ds, const QString& field)
{
    // A query that is closed or has no rows counts as 0, so a missing row reads as nothing needed
    // or nothing available.
    if (!ds->isActive() || ds->isEmpty())
        return 0;
    // Reads the current record; a null value converts to 0.
    return ds->value(field).toLongLong();
}

} // namespace

int TfrmGapAnalysis::procedureLength(const QVariant& procedure)
{
    const QString text = procedure.toString();
    // Null and blank values count as 0 without being parsed.
    if (text.trimmed().isEmpty())
        return 0;
    QTextDocument doc;
    // Malformed RTF keeps what could be read: that is the text a reader sees.
    rtf::load(&doc, text);
    // Counts the trimmed plain text in UTF-16 code units, so RTF control words do not add to the
    // length.
    return int(doc.toPlainText().trimmed().size());
}

bool TfrmGapAnalysis::isShortProcedure(const QVariant& procedure)
{
    // A null procedure is never short. A non-null one whose read text is under kMinProcedureLength
    // characters is short, blank ones included.
    return !procedure.isNull() && procedureLength(procedure) < kMinProcedureLength;
}

// Report layout 3 in the report table.
TfrmGapAnalysis::TfrmGapAnalysis(const QString& connectionName) : TfrmReportFrame(3, connectionName)
{
    // Shared order for the backup lists: by name in locale order, then by key, so equal names keep
    // a stable order.
    const QString byBackup = QStringLiteral(" ORDER BY Backups.Backup COLLATE LOCALE, Backups.BackupID");
    qryAllBackups = addQuery(QStringLiteral("qryAllBackups"),
                             QStringLiteral("SELECT Backups.BackupID, Backups.Backup FROM Backups "
                                            "WHERE Backups.FrequencyID > 1") + byBackup);
    qryBackupLocations = addQuery(QStringLiteral("qryBackupLocations"),
                                  QStringLiteral("SELECT Backups.BackupID, Backups.Backup FROM Backups "
                                                 "WHERE Backups.LocationTypeID = 2") + byBackup);
    // The procedures are RTF: what they say is only known once read, so the
    // backups to list are found in code and handed over by key.
    qryProcedures = addQuery(QStringLiteral("qryProcedures"),
                             QStringLiteral("SELECT Backups.BackupID, Backups.BackupProcess, Backups.RestoreProcess "
                                            "FROM Backups ORDER BY Backups.BackupID"));
    qryBackups = addQuery(QStringLiteral("qryBackups"),
                          QStringLiteral("SELECT Backups.BackupID, Backups.Backup FROM Backups "
                                         "WHERE Backups.BackupID IN (SELECT value FROM json_each(:ShortProcedures))")
                              + byBackup);
    // The parameter starts as an empty JSON array, so json_each gives no rows and the list stays
    // empty until markShortProcedures sets the real keys.
    qryBackups->setParam(QStringLiteral("ShortProcedures"), QStringLiteral("[]"));
    // Lists the sites whose first address line is null or only spaces.
    qryReserveSite = addQuery(QStringLiteral("qryReserveSite"),
                              QStringLiteral("SELECT ReserveSites.ReserveSiteID, ReserveSites.ReserveSite FROM ReserveSites "
                                             "WHERE TRIM(IFNULL(ReserveSites.Address1, '')) = '' "
                                             "ORDER BY ReserveSites.ReserveSite COLLATE LOCALE, ReserveSites.ReserveSiteID"));
    // The display text joins category and function with ' - '; a missing part becomes empty
    // instead of making the whole value null.
    qryBizFunctions = addQuery(
        QStringLiteral("qryBizFunctions"),
        QStringLiteral("SELECT BizFunctions.BizFunctionID, FunctionCats.FunctionCat, BizFunctions.BizFunction, "
                       "IFNULL(FunctionCats.FunctionCat, '') || ' - ' || IFNULL(BizFunctions.BizFunction, '') "
                       "AS FunctionCatBizFunction FROM BizFunctions "
                       "LEFT JOIN FunctionCats ON FunctionCats.FunctionCatID = BizFunctions.FunctionCatID "
                       "WHERE BizFunctions.Critical <> 0 AND BizFunctions.OperationalImpact >= 10000 "
                       "ORDER BY FunctionCats.FunctionCat COLLATE LOCALE, BizFunctions.BizFunction COLLATE LOCALE, "
                       "BizFunctions.BizFunctionID"));
    // A server counts as not backed up when no BackupLANServer row names it; the workstation query
    // below does the same through BackupWorkstation.
    qryServerNotBackedUp = addQuery(
        QStringLiteral("qryServerNotBackedUp"),
        QStringLiteral("SELECT LANServers.LanServerID, LANServers.LanServer FROM LANServers WHERE NOT EXISTS "
                       "(SELECT 1 FROM BackupLANServer WHERE BackupLANServer.LANServerID = LANServers.LanServerID) "
                       "ORDER BY LANServers.LanServer COLLATE LOCALE, LANServers.LanServerID"));
    qryWorkstationNotBackedUp = addQuery(
        QStringLiteral("qryWorkstationNotBackedUp"),
        QStringLiteral("SELECT Workstations.WorkstationID, Workstations.Workstation FROM Workstations WHERE NOT EXISTS "
                       "(SELECT 1 FROM BackupWorkstation WHERE BackupWorkstation.WorkstationID = Workstations.WorkstationID) "
                       "ORDER BY Workstations.Workstation COLLATE LOCALE, Workstations.WorkstationID"));
    // Needed within three days: activation times 1 to 5.
    qryWorkstationCount = addQuery(QStringLiteral("qryWorkstationCount"),
                                   countSql(QStringLiteral("Workstations"), QStringLiteral("TimingID > 0 AND TimingID < 6")));
    qryLanServerCount = addQuery(QStringLiteral("qryLanServerCount"),
                                 countSql(QStringLiteral("LANServers"), QStringLiteral("TimingID > 0 AND TimingID < 6")));
    qryReserveSites = addQuery(QStringLiteral("qryReserveSites"),
                               QStringLiteral("SELECT ReserveSites.ReserveSiteID, ReserveSites.NumWorkstations, "
                                              "ReserveSites.NumServers FROM ReserveSites WHERE ReserveSites.ReserveSiteID = 4"));
    qryKeyClientCount = addQuery(QStringLiteral("qryKeyClientCount"), countSql(QStringLiteral("KeyClients")));
    qryKeyVendorCount = addQuery(QStringLiteral("qryKeyVendorCount"), countSql(QStringLiteral("KeyVendors")));
    qryCriticalRecordCount = addQuery(QStringLiteral("qryCriticalRecordCount"), countSql(QStringLiteral("CriticalRecords")));

    // The introduction names the organisation and the date of the run.
    mBody = mBodyTest;
    // Runs when the report prints, after prepareReport has set the company name and date labels,
    // so the introduction can quote them.
    QuickRep1.beforePrint = [this](Report&) {
        mBody->lines = QStringList{
            QStringLiteral("     The Gap Analysis summarizes the gaps, or inadequacies, contained in the Incident "
                           "Management Plan for ")
                + lblCompanyName->text + QStringLiteral(" as of ") + lblDate->text + QStringLiteral("."),
            QStringLiteral("     Gaps are areas where recovery capabilities still await implementation, or where "
                           "capabilities and functions need to be defined further."),
            QStringLiteral("     Once a gap has been addressed, enter the information in the matching CRIX\u2122 input "
                           "sections and generate the reports again to confirm that the gap is resolved."),
            QStringLiteral("A gap accepted as a limitation keeps appearing here, as a reminder and a checklist."),
        };
        // Called here so that qryBackups has its key list before the engine reaches that section.
        markShortProcedures();
    };

    DataBand& level = QuickRep1.master();
    // The master detail is 0 high; the sections hang off it as a child band and as sub-details.
    ReportBand& start = level.detail(QStringLiteral("DetailBand1"), 0);

    // The primary emergency operating site against what the first three days
    // need.
    ReportBand& site = start.addChild(QStringLiteral("ChildBand1"), 0);
    // Fixed text starts at y 4 in the child band; each value bullet names its label so the handler
    // below can find it.
    TFixedText limits(site, 4);
    limits.heading(QStringLiteral("GAP: Primary Emergency Operations Site Limitations"));
    limits.paragraph(QStringLiteral(
        "     The primary emergency operations site must be equipped for the operations needed in the first three "
        "days of an emergency; equipment may also be brought in from elsewhere when the site is activated."));
    limits.paragraph(QStringLiteral(
        "     The data entered shows the following inadequacies. Update the definition of the site in the guided "
        "analysis, or keep this page as a checklist of the equipment to provide."));
    lblWorkstationsRequired = &limits.valueBullet(QStringLiteral("Number of Workstations Required:"),
                                                  QStringLiteral("lblWorkstationsRequired"));
    limits.valueBullet(QStringLiteral("Number of Workstations Available:"), QStringLiteral("lblWorkstationsAvailable"));
    limits.valueBullet(QStringLiteral("Residual Workstation Requirement (R-A):"), QStringLiteral("lblWorkstationsResidual"));
    lblServersRequired = &limits.valueBullet(QStringLiteral("Number of Servers Required:"), QStringLiteral("lblServersRequired"));
    limits.valueBullet(QStringLiteral("Number of Servers Available:"), QStringLiteral("lblServersAvailable"));
    limits.valueBullet(QStringLiteral("Residual Server Requirement (R-A):"), QStringLiteral("lblServersResidual"));
    site.beforePrint = [this](ReportBand& band, bool& print) {
        // Counts compare as numbers; a primary site that is not there has
        // nothing available.
        const qlonglong needW = number(qryWorkstationCount, QStringLiteral("Total"));
        const qlonglong needS = number(qryLanServerCount, QStringLiteral("Total"));
        // A negative stored count reads as 0.
        const qlonglong haveW = std::max(0LL, number(qryReserveSites, QStringLiteral("NumWorkstations")));
        const qlonglong haveS = std::max(0LL, number(qryReserveSites, QStringLiteral("NumServers")));
        // The section prints only when either count falls short. Needing 12 workstations with 10
        // available and 2 servers with 3 available prints it, with residuals of 2 and 0; the
        // server residual is clamped from -1.
        print = haveW < needW || haveS < needS;
        const std::pair<const char*, qlonglong> values[] = {
            {"lblWorkstationsRequired", needW}, {"lblWorkstationsAvailable", haveW},
            {"lblWorkstationsResidual", std::max(0LL, needW - haveW)}, {"lblServersRequired", needS},
            {"lblServersAvailable", haveS}, {"lblServersResidual", std::max(0LL, needS - haveS)}};
        // Each name must match a valueBullet name above, because band.item finds the label by it.
        for (const auto& [name, value] : values)
            band.item(QLatin1String(name))->text = QString::number(value);
    };

    addListSection(qryAllBackups, QStringLiteral("Backup"), QStringLiteral("GAP: Insufficient Backup Frequency"),
                   {QStringLiteral("     Satisfactory incident management needs backups made at least daily. The backup "
                                   "sets listed below are made less often."),
                    QStringLiteral("     Where a set holds data that changes less often than daily, its frequency may be "
                                   "enough: keep this list as a checklist of the candidates for a more frequent "
                                   "schedule.")});
    addListSection(qryBackupLocations, QStringLiteral("Backup"), QStringLiteral("GAP: Backup Media Storage"),
                   {QStringLiteral("     Backup media should be stored at sites other than the main operating site. The "
                                   "following backup media are stored onsite.")});
    addListSection(qryBackups, QStringLiteral("Backup"), QStringLiteral("GAP: Backup Procedures Description"),
                   {QStringLiteral("     Backup and Restore procedures should be summarized in the plan. The following "
                                   "backups are not adequately described.")});
    addListSection(qryReserveSite, QStringLiteral("ReserveSite"),
                   QStringLiteral("GAP: Emergency Operations Sites Not Identified"),
                   {QStringLiteral("     During an emergency, operations must move to another site. Two sites are "
                                   "required, a primary site and a secondary site. The address of the following sites "
                                   "is still missing.")});
    addListSection(qryBizFunctions, QStringLiteral("FunctionCatBizFunction"),
                   QStringLiteral("GAP: Business Functions Not Analyzed"),
                   {QStringLiteral("     The critical business functions listed below have no survival time or "
                                   "operational impact yet. Go to Part 2, Guided Analysis, section Business Functions "
                                   "Analysis, page Criticality Analysis, set both values for each function, save, and "
                                   "generate the reports again.")});
    addListSection(qryServerNotBackedUp, QStringLiteral("LanServer"),
                   QStringLiteral("GAP: Network Equipment Not Covered By Backup Procedures"),
                   {QStringLiteral("     The network equipment listed below is in no backup procedure. Check the backup "
                                   "procedures, or confirm that the equipment needs no backup.")});
    addListSection(qryWorkstationNotBackedUp, QStringLiteral("Workstation"),
                   QStringLiteral("GAP: Workstations Not Covered By Backup Procedures"),
                   {QStringLiteral("     The workstations listed below are in no backup procedure. Check the backup "
                                   "procedures, or confirm that the workstations need no backup.")});

    // The count sections follow the lists; each prints only for an empty table.
    addCountSection(qryKeyClientCount, QStringLiteral("GAP: Key Customers List"),
                    QStringLiteral("     The Key Customers List appears to be insufficient. If the list is not needed or "
                                   "complete, then this gap may be ignored."));
    addCountSection(qryKeyVendorCount, QStringLiteral("GAP: Vendor List"),
                    QStringLiteral("     The Vendor List appears to be insufficient. If the list is not needed or "
                                   "complete, then this gap may be ignored."));
    addCountSection(qryCriticalRecordCount, QStringLiteral("GAP: Critical Records List"),
                    QStringLiteral("     The List of Critical Records appears to be insufficient. If the list is not "
                                   "needed or complete, then this gap may be ignored."));
}

DataBand& TfrmGapAnalysis::addListSection(Dataset* rows, const QString& field, const QString& heading,
                                          const QStringList& explanation)
{
    // Each list is a sub-detail of the master over its own query, so it prints one row band per
    // record.
    DataBand& section = QuickRep1.master().addSubDetail(rows);
    // The heading and explanation print with the first row, so they never
    // stand alone at the foot of a page.
    ReportBand& row = section.detail(QStringLiteral("SubDetail") + rows->objectName().mid(3), 0);
    TFixedText text(row, 4);
    std::vector<ReportItem*> intro{&text.heading(heading)};
    for (const QString& p : explanation)
        intro.push_back(&text.paragraph(p));
    // rowTop is where the intro ends; the first row's bullet and value go below it.
    const double rowTop = text.y();
    ReportItem* bullet = &row.addLabel(QStringLiteral("lblBullet"), QRectF(12, rowTop + 1, 20, 17),
                                       TFixedText::bulletSymbol(0), valueFont());
    // The value runs from x 32 to the right margin, 592 pixels wide, beside the bullet at x 12.
    ReportItem* value = &row.addData(field, QRectF(32, rowTop + 1, kWidth - 32, 17), rows, field, valueFont());
    value->fullWidth = true;
    // The intro items, the bullet and the value are captured by pointer; the band height and item
    // tops are set anew for each row.
    row.beforePrint = [rows, intro, bullet, value, rowTop](ReportBand& band, bool&) {
        const bool first = rows->recNo() == 1;
        for (ReportItem* i : intro)
            i->visible = first;
        // If the intro ends at rowTop R, the first row is R + 21 high with its bullet at R + 1.
        // Later rows hide the intro, are 21 high and have the bullet at 1.
        const double top = first ? rowTop : 0;
        bullet->setTop(top + 1);
        value->setTop(top + 1);
        band.height = top + 21;
    };
    // A 6-pixel footer closes the list.
    section.setFooter(QStringLiteral("FooterBand") + rows->objectName().mid(3), 6);
    return section;
}

void TfrmGapAnalysis::addCountSection(Dataset* count, const QString& heading, const QString& explanation)
{
    // Uses the same per-query sub-detail as the lists, but without a row of its own: the band
    // holds only the heading and the paragraph.
    DataBand& section = QuickRep1.master().addSubDetail(count);
    ReportBand& band = section.detail(QStringLiteral("SubDetail") + count->objectName().mid(3), 0);
    TFixedText text(band, 4);
    text.heading(heading);
    text.paragraph(explanation);
    // Prints only when the count is 0, or when the query is closed or empty; a table with 3
    // entries leaves the section out.
    band.beforePrint = [count](ReportBand&, bool& print) { print = number(count, QStringLiteral("Total")) == 0; };
}

void TfrmGapAnalysis::markShortProcedures()
{
    // Requeried when already open, so edits made since the last run are read.
    if (qryProcedures->isActive())
        qryProcedures->requery();
    else
        qryProcedures->open();
    QJsonArray ids;
    // Walks the rows by index through rowValue, so the query's current record does not move.
    for (int row = 0; row < qryProcedures->recordCount(); ++row) {
        const QVariant backup = qryProcedures->rowValue(row, qryProcedures->fieldByName(QStringLiteral("BackupProcess")).index());
        const QVariant restore = qryProcedures->rowValue(row, qryProcedures->fieldByName(QStringLiteral("RestoreProcess")).index());
        // A backup is listed when either its backup procedure or its restore procedure is short.
        if (isShortProcedure(backup) || isShortProcedure(restore))
            ids.append(qryProcedures->rowValue(row, qryProcedures->fieldByName(QStringLiteral("BackupID")).index()).toLongLong());
    }
    // The keys go in as numbers: short procedures on backups 3 and 7 set the parameter to [3,7],
    // which json_each expands for the IN list.
    qryBackups->setParam(QStringLiteral("ShortProcedures"),
                         QString::fromUtf8(QJsonDocument(ids).toJson(QJsonDocument::Compact)));
    // The engine reads the list again before it prints it.
}
