/*
 * Builds and owns the data layer behind the numbered plan pages: one Dataset per table or query,
 * one DataSource per list or record shown, and the SqlStatement objects used for saving, all on
 * one named database connection. The descriptor tables datasetDefs, kSources and kStatements list
 * every object with its page, SQL and links, and build turns them into QObject children, filling
 * the matching members through member pointers. Construction runs build and then DataModuleCreate,
 * which reads the default country and telephone from the settings and opens the plan database.
 * Pages then call openPage, which may reopen the database for writing and opens that page's
 * datasets. closeAll, reconnect and the destructor close the datasets.
 */
#include "udCRIXData.h"

#include "StaffNames.h"

#include "database/PlanDatabase.h"
#include "settings/SettingKeys.h"
#include "settings/Settings.h"

// Nothing in this file points it at a module. The destructor sets it back to null only when it
// refers to the module being destroyed.
TCRIXDataModule* CRIXDataModule = nullptr;

using namespace crix;

namespace {

// Column lists are written as name:type entries separated by spaces. Each list ends in a space so
// that lists can be joined by plain concatenation, for example kContact + kAddress gives "...
// Pager:T25 Address1:T100 ...".
const QString kAddress = QStringLiteral("Address1:T100 Address2:T100 Address3:T100 City:T100 State:T100 Zipcode:T20 CountryID:L ");
const QString kContact = QStringLiteral(
    "FirstName:T25 Initials:T10 LastName:T25 Title:T100 Email1:T100 Email2:T100 Other:T100 OtherTitle:T150 "
    "BizTel1:T25 BizTel2:T25 HomeTel:T25 Mobile:T25 Pager:T25 ");
// Holds the same columns as kContact for a second contact, each name with 2 appended, so Email1
// becomes Email12 and BizTel2 becomes BizTel22.
const QString kContact2 = QStringLiteral(
    "FirstName2:T25 Initials2:T10 LastName2:T25 Title2:T100 Email12:T100 Email22:T100 Other2:T100 OtherTitle2:T150 "
    "BizTel12:T25 BizTel22:T25 HomeTel2:T25 Mobile2:T25 Pager2:T25 ");

// The key-staff list of the selection pages, two people of one name told
// apart by their job titles.
const QString kStaffName = staffnames::listedNameSql(QStringLiteral("KeyStaff"));
// Serves as the ORDER BY for the staff lists of pages 9 and 10, and inside staffAllocation.
const QString kStaffOrder = QStringLiteral(
    "KeyStaff.LastName COLLATE LOCALE, KeyStaff.FirstName COLLATE LOCALE, KeyStaff.Initials COLLATE LOCALE");
// Orders the function lists by category and then by function. It is used by functionAllocation,
// pcSummary and the page 15 and 16 queries.
const QString kFunctionOrder = QStringLiteral("FunctionCats.FunctionCat COLLATE LOCALE, BizFunctions.BizFunction COLLATE LOCALE");

// The allocation lists of the record pages. Allocated is the record's key
// when a link row joins the record and the item, else NULL; the record's key
// is the parameter named like its key column (NULL while a new record is
// being inserted, so nothing is allocated). The tree loaders may replace
// these statements before a use.
QString staffAllocation(const QString& link, const QString& owner)
{
    // In this query %3 is both the link table's owner column and the name of the bound parameter.
    // For example, link EServiceKeyStaff and owner EServiceID give "SELECT l.EServiceID FROM
    // EServiceKeyStaff l WHERE l.EServiceID = :EServiceID AND l.KeyStaffID = KeyStaff.KeyStaffID".
    // The trailing KeyStaffID keeps rows with equal names in a fixed order. The multi-argument arg
    // fills all the markers in one pass.
    return QStringLiteral("SELECT KeyStaff.KeyStaffID AS KeyStaffID, %1 AS StaffName, KeyStaff.LastName AS LastName, "
                          "KeyStaff.FirstName AS FirstName, KeyStaff.Initials AS Initials, "
                          "(SELECT l.%3 FROM %2 l WHERE l.%3 = :%3 AND l.KeyStaffID = KeyStaff.KeyStaffID) AS Allocated "
                          "FROM KeyStaff ORDER BY %4, KeyStaff.KeyStaffID")
        .arg(kStaffName, link, owner, kStaffOrder);
}

// The arguments are in a different order from staffAllocation: %1 is the link table and %2 the
// owner column. %3 sits directly before ORDER BY. When criticalOnly is false it is empty and the
// text reads "...FunctionCatID ORDER BY". When it is true it becomes "...FunctionCatID WHERE
// BizFunctions.Critical <> 0 ORDER BY", which is why the filter text carries its own trailing
// space.
QString functionAllocation(const QString& link, const QString& owner, bool criticalOnly)
{
    return QStringLiteral("SELECT BizFunctions.BizFunctionID AS BizFunctionID, FunctionCats.FunctionCat AS FunctionCat, "
                          "BizFunctions.BizFunction AS BizFunction, BizFunctions.Critical AS Critical, "
                          "(SELECT l.%2 FROM %1 l WHERE l.%2 = :%2 AND l.BizFunctionID = BizFunctions.BizFunctionID) AS Allocated "
                          "FROM FunctionCats INNER JOIN BizFunctions ON BizFunctions.FunctionCatID = FunctionCats.FunctionCatID "
                          "%3ORDER BY %4, BizFunctions.BizFunctionID")
        .arg(link, owner, criticalOnly ? QStringLiteral("WHERE BizFunctions.Critical <> 0 ") : QString(), kFunctionOrder);
}

QString softwareAllocation(const QString& link, const QString& owner)
{
    // Each part is wrapped in IFNULL because in SQLite a NULL operand makes the whole ||
    // expression NULL. A program with vendor V, name S and no version therefore shows "V: S - "
    // instead of nothing. The allocation subquery works as in staffAllocation, with %2 as both
    // column and parameter.
    return QStringLiteral("SELECT Software.SoftwareID AS SoftwareID, "
                          "IFNULL(Software.Vendor, '') || ': ' || IFNULL(Software.Software, '') || ' - ' || IFNULL(Software.Version, '') AS SoftwareProgram, "
                          "Software.Vendor AS Vendor, Software.Software AS Software, Software.Version AS Version, "
                          "(SELECT l.%2 FROM %1 l WHERE l.%2 = :%2 AND l.SoftwareID = Software.SoftwareID) AS Allocated "
                          "FROM Software ORDER BY Software.Vendor COLLATE LOCALE, Software.Software COLLATE LOCALE, "
                          "Software.Version COLLATE LOCALE, Software.SoftwareID")
        .arg(link, owner);
}

QString computerAllocation(const QString& table, const QString& key, const QString& name, const QString& link, const QString& linkItem)
{
    // The owner column and its parameter are always BackupID, so this only serves the backup page.
    // The computer's key %2 is returned under the link table's column name %5. For example,
    // c.LanServerID AS LANServerID, so the result carries the link table's spelling, and that
    // spelling is the key given to the dataset.
    return QStringLiteral("SELECT c.%2 AS %5, c.%3 AS %3, "
                          "(SELECT l.BackupID FROM %4 l WHERE l.BackupID = :BackupID AND l.%5 = c.%2) AS Allocated "
                          "FROM %1 c ORDER BY c.%3 COLLATE LOCALE, c.%2")
        .arg(table, key, name, link, linkItem);
}

// Computers per critical business function and platform; a function without
// computers is listed once with an empty platform and a total of 0. Link rows
// whose computer is gone are not counted.
QString pcSummary(const QString& link, const QString& linkKey, const QString& table, const QString& key)
{
    // The link and computer tables are joined inside parentheses before the LEFT JOIN, so a
    // platform is only reached through an existing computer. COUNT(c.key) skips the NULLs that the
    // outer join gives. Grouping by Platform gives one row per platform: a function with two
    // workstations on platform A and one on B yields two rows, with totals 2 and 1.
    return QStringLiteral("SELECT BizFunctions.BizFunctionID AS BizFunctionID, FunctionCats.FunctionCat AS FunctionCat, "
                          "BizFunctions.BizFunction AS BizFunction, Platforms.Platform AS Platform, COUNT(c.%4) AS Total "
                          "FROM FunctionCats INNER JOIN BizFunctions ON BizFunctions.FunctionCatID = FunctionCats.FunctionCatID "
                          "LEFT JOIN (%1 l INNER JOIN %3 c ON c.%4 = l.%2) ON l.BizFunctionID = BizFunctions.BizFunctionID "
                          "LEFT JOIN Platforms ON Platforms.PlarformID = c.PlatformID "
                          "WHERE BizFunctions.Critical <> 0 "
                          "GROUP BY BizFunctions.BizFunctionID, FunctionCats.FunctionCat, BizFunctions.BizFunction, Platforms.Platform "
                          "ORDER BY %5, BizFunctions.BizFunctionID, Platforms.Platform COLLATE LOCALE")
        .arg(link, linkKey, table, key, kFunctionOrder);
}

// Describes one Dataset that build creates. The member pointer lets one loop assign every dataset
// field of the module.
struct DatasetDef {
    Dataset* TCRIXDataModule::*member;
    const char* name;
    // Stored as the dataset's "page" property, which datasetsOfPage and openPage read.
    int page;
    QString table;     // a table, or empty for a query
    QString sql;       // the query
    // Passed to setOrderBy even when empty. The allocation and summary rows leave it empty because
    // their SQL already contains ORDER BY.
    QString orderBy;
    QString key;
    // Only query rows fill it: BizFunctions or KeyStaff for the page 8, 9, 10, 15 and 16 lists. It
    // is empty for tables and for every allocation and summary query.
    QString updateTable;
    QString fieldDefs; // parseFieldList
    // Set only for allocation queries. It names the record source that supplies the parameter
    // named like the owner key, for example dsEServices12 for :EServiceID.
    DataSource* TCRIXDataModule::*paramSource = nullptr;
};

// Pairs a DataSource member with the dataset it shows. editOnTyping is true for the page's record
// sources and false for lookup lists.
struct SourceDef {
    DataSource* TCRIXDataModule::*member;
    const char* name;
    Dataset* TCRIXDataModule::*dataset;
    bool editOnTyping; // one of the 20 sources that follow FAutoEdit; the others never start an edit
};

// Names one save statement and the record source it is bound to. qrySave is the only entry with no
// source.
struct StatementDef {
    SqlStatement* TCRIXDataModule::*member;
    const char* name;
    DataSource* TCRIXDataModule::*source;
};

const QString kOrgFields; // the organisation and emergency services declare none: every column, sized by the schema
const QString kCountryOrder = QStringLiteral("Country COLLATE LOCALE");

using M = TCRIXDataModule;

// Returns a fresh list on each call, and build calls it once. build creates the datasets in list
// order, with the lookups of each page listed before its record table.
QList<DatasetDef> datasetDefs()
{
    // Contact columns come before the address here, while tech support, clients and vendors put
    // the address first. The result reads "KeyStaffID:K FirstName:T25 ... Pager:T25 Address1:T100
    // ... CountryID:L Notes:M ...".
    const QString keyStaff = QStringLiteral("KeyStaffID:K ") + kContact + kAddress + QStringLiteral("Notes:M CEO:Y DRResponsibility:L TimingID:L ListView:C170");
    const QString techSupport = QStringLiteral("KeyTechSupportID:K Vendor:T100 ProductDescription:T150 StartHours:H CloseHours:H ")
                                + kAddress + kContact + kContact2 + QStringLiteral("Notes:M Document:T250 ListView:C250");
    const QString reserveSites = QStringLiteral("ReserveSiteID:K ReserveSite:T150 NumWorkstations:L NumServers:L MobilePhone1:T25 MobilePhone2:T25 MobilePhone3:T25 ")
                                 + kAddress
                                 + QStringLiteral("GeoArea:T100 PrimaryTel:T25 BackupTel:T25 AltTel:T25 PrimaryFax:T25 BackupFax:T25 AltFax:T25 "
                                                  "Description:M Document:T250 Directions:M ActivationProcess:M ListView:C250");
    const QString clients = QStringLiteral("KeyClientID:K Customer:T100 ProductDescription:T150 StartHours:H! CloseHours:H! ")
                            + kAddress + kContact + kContact2 + QStringLiteral("Notes:M ListView:C250");
    const QString vendors = QStringLiteral("KeyVendorID:K Vendor:T100 ProductDescription:T150 StartHours:H CloseHours:H ")
                            + kAddress + kContact + kContact2 + QStringLiteral("Notes:M ListView:C250");
    // Shared tail of the LANServers and Workstations lists. Each table puts its own key and name
    // columns in front of it.
    const QString computers = QStringLiteral("Vendor:T150 OrderNo:T100 CPU:T50 RAM:T50 HD:T50 CDROM:Y Network:Y Modem:Y WiFi:Y Other:M "
                                             "OS:T100 Description:M Document:T250 PlatformID:L TimingID:L ");
    const QString resources = QStringLiteral("ConnectionTypeID:L DeliveryID:L Company:T100 ContactName:T60 BizTel1:T25 BizTel2:T25 Fax:T25 "
                                             "Email1:T100 Email2:T100 ")
                              + kAddress + QStringLiteral("Document:T250 Description:M TimingID:L ");
    // %2 adds extra columns after CEO. Page 9 passes an empty string and gets "... CEO FROM
    // KeyStaff". Page 10 passes ", DRResponsibility" and gets "... CEO, DRResponsibility FROM
    // KeyStaff".
    const QString staffQuery = QStringLiteral("SELECT KeyStaffID, %1 AS StaffName, CEO%2 FROM KeyStaff");

    // Table rows have no SQL, no update table and no parameter source. An omitted column list
    // leaves the fields to parseFieldList of an empty string.
    auto table = [](Dataset* M::*m, const char* n, int page, const char* t, const QString& order, const char* key, const QString& f = QString()) {
        return DatasetDef{m, n, page, QString::fromLatin1(t), QString(), order, QString::fromLatin1(key), QString(), f};
    };
    // Query rows leave table empty, which build takes as the sign to use sql instead.
    auto query = [](Dataset* M::*m, const char* n, int page, const QString& sql, const QString& order, const char* key,
                    const char* update, const QString& f, DataSource* M::*param = nullptr) {
        return DatasetDef{m, n, page, QString(), sql, order, QString::fromLatin1(key), QString::fromLatin1(update), f, param};
    };
    // Empty string used wherever a row has no order, or a query has its ORDER BY inside the SQL.
    const QString none;

    // The two page 25 summary rows have no key and no update table. The tables given none as their
    // order (Organization, NumRemotes, Timings, Impact, BackupTypes, LocationTypes, Frequencies
    // and the resource tables) are opened without an ORDER BY.
    return {
        // Page 3: industry. Lookups open first, so the lists hold their texts when the record shows.
        table(&M::tblIndustries3, "tblIndustries3", 3, "Industries", QStringLiteral("SortOrder, Industry COLLATE LOCALE"), "IndustryID"),
        table(&M::tblOrganisation3, "tblOrganisation3", 3, "Organization", none, "OrganizationID", kOrgFields),
        table(&M::tblCountries4, "tblCountries4", 4, "Countries", kCountryOrder, "CountryID"),
        table(&M::tblOrganisation4, "tblOrganisation4", 4, "Organization", none, "OrganizationID", kOrgFields),
        table(&M::tblOrganisation5, "tblOrganisation5", 5, "Organization", none, "OrganizationID", kOrgFields),
        table(&M::tblNumEmployees7, "tblNumEmployees7", 7, "NumEmployees", QStringLiteral("NumEmployeesID"), "NumEmployeesID"),
        table(&M::tblNumRemotes7, "tblNumRemotes7", 7, "NumRemotes", none, "NumRemotesID"),
        table(&M::tblOrganisation7, "tblOrganisation7", 7, "Organization", none, "OrganizationID", kOrgFields),
        // Page 8: key staff.
        table(&M::tblCountries8, "tblCountries8", 8, "Countries", kCountryOrder, "CountryID"),
        table(&M::tblKeyStaff8, "tblKeyStaff8", 8, "KeyStaff", QStringLiteral("LastName COLLATE LOCALE, FirstName COLLATE LOCALE, Initials COLLATE LOCALE"),
              "KeyStaffID", keyStaff),
        // The page-8 allocation list; the key-staff saver marks the allocated functions critical through it.
        query(&M::qryKeyStaffFunctions8, "qryKeyStaffFunctions8", 8, functionAllocation(QStringLiteral("KeyStaffBizFunction"), QStringLiteral("KeyStaffID"), false),
              none, "BizFunctionID", "BizFunctions", QStringLiteral("BizFunctionID:K FunctionCat:Tr BizFunction:T100 Critical:Y Allocated:Lr"), &M::dsKeyStaff8),
        // Pages 9 and 10: every key staff member with the chief-executive tick or the plan responsibility.
        query(&M::qryKeyStaff9, "qryKeyStaff9", 9, staffQuery.arg(kStaffName, QString()), kStaffOrder, "KeyStaffID", "KeyStaff",
              QStringLiteral("KeyStaffID:K StaffName:Tr CEO:Y")),
        query(&M::qryKeyStaff10, "qryKeyStaff10", 10, staffQuery.arg(kStaffName, QStringLiteral(", DRResponsibility")), kStaffOrder, "KeyStaffID",
              "KeyStaff", QStringLiteral("KeyStaffID:K StaffName:Tr CEO:Y DRResponsibility:L")),
        // Page 11.
        table(&M::tblCountries11, "tblCountries11", 11, "Countries", kCountryOrder, "CountryID"),
        table(&M::tblKeyTechSupport11, "tblKeyTechSupport11", 11, "KeyTechSupport", QStringLiteral("Vendor COLLATE LOCALE"), "KeyTechSupportID", techSupport),
        // Page 12.
        table(&M::tblEServices12, "tblEServices12", 12, "EServices", QStringLiteral("EService COLLATE LOCALE"), "EServiceID", kOrgFields),
        query(&M::qryKeyStaff12, "qryKeyStaff12", 12, staffAllocation(QStringLiteral("EServiceKeyStaff"), QStringLiteral("EServiceID")), none, "KeyStaffID",
              "", QStringLiteral("KeyStaffID:K StaffName:Tr Allocated:Lr"), &M::dsEServices12),
        // Page 13.
        table(&M::tblCountries13, "tblCountries13", 13, "Countries", kCountryOrder, "CountryID"),
        table(&M::tblReserveSites13, "tblReserveSites13", 13, "ReserveSites", QStringLiteral("ReserveSite COLLATE LOCALE, City COLLATE LOCALE"), "ReserveSiteID",
              reserveSites),
        // Page 15: every business function with whether any key staff member is assigned to it.
        table(&M::tblFunctionCats15, "tblFunctionCats15", 15, "FunctionCats", QStringLiteral("FunctionCat COLLATE LOCALE"), "FunctionCatID"),
        query(&M::qryBizFunctions15, "qryBizFunctions15", 15,
              QStringLiteral("SELECT BizFunctions.BizFunctionID AS BizFunctionID, FunctionCats.FunctionCat AS FunctionCat, "
                             "BizFunctions.BizFunction AS BizFunction, BizFunctions.Critical AS Critical, BizFunctions.TimingID AS TimingID, "
                             "BizFunctions.ImpactID AS ImpactID, BizFunctions.OperationalImpact AS OperationalImpact, "
                             "CASE WHEN EXISTS (SELECT 1 FROM KeyStaffBizFunction k WHERE k.BizFunctionID = BizFunctions.BizFunctionID) "
                             "THEN BizFunctions.BizFunctionID END AS Assigned "
                             "FROM FunctionCats INNER JOIN BizFunctions ON BizFunctions.FunctionCatID = FunctionCats.FunctionCatID"),
              kFunctionOrder, "BizFunctionID", "BizFunctions",
              QStringLiteral("BizFunctionID:K FunctionCat:Tr BizFunction:T100 Critical:Y TimingID:L ImpactID:L OperationalImpact:L Assigned:Lr")),
        // Page 16: the critical functions with their assessment. Timings and Impact in key order:
        // the page maps a list position to its key.
        table(&M::tblTimings16, "tblTimings16", 16, "Timings", none, "TimingID"),
        table(&M::tblImpact16, "tblImpact16", 16, "Impact", none, "ImpactID"),
        query(&M::qryBizFunctions16, "qryBizFunctions16", 16,
              QStringLiteral("SELECT BizFunctions.BizFunctionID AS BizFunctionID, FunctionCats.FunctionCat AS FunctionCat, "
                             "BizFunctions.BizFunction AS BizFunction, BizFunctions.ImpactID AS ImpactID, BizFunctions.TimingID AS TimingID, "
                             "Impact.Impact AS Impact "
                             "FROM FunctionCats INNER JOIN BizFunctions ON BizFunctions.FunctionCatID = FunctionCats.FunctionCatID "
                             "LEFT JOIN Timings ON Timings.TimingID = BizFunctions.TimingID "
                             "LEFT JOIN Impact ON Impact.ImpactID = BizFunctions.ImpactID "
                             "WHERE BizFunctions.Critical <> 0"),
              kFunctionOrder, "BizFunctionID", "BizFunctions",
              QStringLiteral("BizFunctionID:K FunctionCat:Tr BizFunction:T100 ImpactID:L TimingID:L Impact:Tr")),
        // Page 17.
        table(&M::tblIndIssues17, "tblIndIssues17", 17, "IndIssues", QStringLiteral("Issue COLLATE LOCALE"), "IndIssuesID",
              QStringLiteral("IndIssuesID:K Issue:T150 Document:T250 Description:M")),
        query(&M::qryKeyStaff17, "qryKeyStaff17", 17, staffAllocation(QStringLiteral("IndIssueKeyStaff"), QStringLiteral("IndIssuesID")), none, "KeyStaffID",
              "", QStringLiteral("KeyStaffID:K StaffName:Tr Allocated:Lr"), &M::dsIndIssues17),
        // Pages 18 and 19.
        table(&M::tblCountries18, "tblCountries18", 18, "Countries", kCountryOrder, "CountryID"),
        table(&M::tblKeyClients18, "tblKeyClients18", 18, "KeyClients", QStringLiteral("Customer COLLATE LOCALE"), "KeyClientID", clients),
        table(&M::tblCountries19, "tblCountries19", 19, "Countries", kCountryOrder, "CountryID"),
        table(&M::tblKeyVendors19, "tblKeyVendors19", 19, "KeyVendors", QStringLiteral("Vendor COLLATE LOCALE"), "KeyVendorID", vendors),
        // Page 20.
        table(&M::tblCriticalRecords20, "tblCriticalRecords20", 20, "CriticalRecords", QStringLiteral("Record COLLATE LOCALE"), "RecordID",
              QStringLiteral("RecordID:K Record:T50 Media:T150 Identifier:T150 Location:T150 Document:T250 Description:M")),
        query(&M::qryKeyStaff20, "qryKeyStaff20", 20, staffAllocation(QStringLiteral("CriticalRecordKeyStaff"), QStringLiteral("RecordID")), none,
              "KeyStaffID", "", QStringLiteral("KeyStaffID:K StaffName:Tr Allocated:Lr"), &M::dsCriticalRecords20),
        query(&M::qryBizFunctions20, "qryBizFunctions20", 20, functionAllocation(QStringLiteral("CriticalRecordBizFunction"), QStringLiteral("RecordID"), true),
              none, "BizFunctionID", "", QStringLiteral("BizFunctionID:K Critical:Y Allocated:Lr"), &M::dsCriticalRecords20),
        // Page 22.
        table(&M::tblSoftware22, "tblSoftware22", 22, "Software", QStringLiteral("Software COLLATE LOCALE"), "SoftwareID",
              QStringLiteral("SoftwareID:K Software:T150 Vendor:T150 Version:T50 Build:T50 Platform:T100 License:T100 Key:T100 "
                             "Document:T250 Description:M TimingID:L ListView:C255")),
        // Page 23: network equipment.
        table(&M::tblServerTypes23, "tblServerTypes23", 23, "ServerTypes", QStringLiteral("ServerType COLLATE LOCALE"), "ServerTypeID"),
        table(&M::tblPlatforms23, "tblPlatforms23", 23, "Platforms", QStringLiteral("Platform COLLATE LOCALE"), "PlarformID"),
        table(&M::tblLANServers23, "tblLANServers23", 23, "LANServers", QStringLiteral("LanServer COLLATE LOCALE"), "LanServerID",
              QStringLiteral("LanServerID:K LanServer:T150 ServerTypeID:L ") + computers),
        query(&M::qrySoftware23, "qrySoftware23", 23, softwareAllocation(QStringLiteral("LANServerSoftware"), QStringLiteral("LANServerID")), none,
              "SoftwareID", "", QStringLiteral("SoftwareID:K SoftwareProgram:Tr Allocated:Lr"), &M::dsLANServers23),
        query(&M::qryBizFunctions23, "qryBizFunctions23", 23, functionAllocation(QStringLiteral("LANServerBizFunction"), QStringLiteral("LANServerID"), true),
              none, "BizFunctionID", "", QStringLiteral("BizFunctionID:K Critical:Y Allocated:Lr"), &M::dsLANServers23),
        // Page 24: workstations.
        table(&M::tblPlatforms24, "tblPlatforms24", 24, "Platforms", QStringLiteral("Platform COLLATE LOCALE"), "PlarformID"),
        table(&M::tblWorkstations24, "tblWorkstations24", 24, "Workstations", QStringLiteral("Workstation COLLATE LOCALE"), "WorkstationID",
              QStringLiteral("WorkstationID:K Workstation:T150 ") + computers),
        query(&M::qrySoftware24, "qrySoftware24", 24, softwareAllocation(QStringLiteral("WorkstationSoftware"), QStringLiteral("WorkstationID")), none,
              "SoftwareID", "", QStringLiteral("SoftwareID:K SoftwareProgram:Tr Allocated:Lr"), &M::dsWorkstations24),
        query(&M::qryBizFunctions24, "qryBizFunctions24", 24, functionAllocation(QStringLiteral("WorkstationBizFunction"), QStringLiteral("WorkstationID"), true),
              none, "BizFunctionID", "", QStringLiteral("BizFunctionID:K Critical:Y Allocated:Lr"), &M::dsWorkstations24),
        // Page 25: computers per critical business function.
        query(&M::qryPCSummary1, "qryPCSummary1", 25,
              pcSummary(QStringLiteral("WorkstationBizFunction"), QStringLiteral("WorkstationID"), QStringLiteral("Workstations"), QStringLiteral("WorkstationID")),
              none, "", "", QStringLiteral("BizFunctionID:Lr FunctionCat:Tr BizFunction:Tr Platform:Tr Total:Lr")),
        query(&M::qryPCSummary2, "qryPCSummary2", 25,
              pcSummary(QStringLiteral("LANServerBizFunction"), QStringLiteral("LANServerID"), QStringLiteral("LANServers"), QStringLiteral("LanServerID")),
              none, "", "", QStringLiteral("BizFunctionID:Lr FunctionCat:Tr BizFunction:Tr Platform:Tr Total:Lr")),
        // Page 26.
        table(&M::tblConnectionTypes26, "tblConnectionTypes26", 26, "ConnectionTypes", QStringLiteral("ConnectionType COLLATE LOCALE"), "ConnectionTypeID"),
        table(&M::tblDeliveryTypes26, "tblDeliveryTypes26", 26, "DeliveryTypes", QStringLiteral("Delivery COLLATE LOCALE"), "DeliveryID"),
        table(&M::tblCountries26, "tblCountries26", 26, "Countries", kCountryOrder, "CountryID"),
        table(&M::tblOutsourcedResources26, "tblOutsourcedResources26", 26, "OutsourcedResources", none, "OutsourcedResourceID",
              QStringLiteral("OutsourcedResourceID:K OutsourcedResource:T150 ") + resources),
        query(&M::qryBizFunctions26, "qryBizFunctions26", 26,
              functionAllocation(QStringLiteral("OutsourcedResBizFunction"), QStringLiteral("OutsourcedResourceID"), true), none, "BizFunctionID", "",
              QStringLiteral("BizFunctionID:K Critical:Y Allocated:Lr"), &M::dsOutsourcedResources26),
        // Page 27.
        table(&M::tblCommTechTypes27, "tblCommTechTypes27", 27, "CommTechTypes", QStringLiteral("CommTechType COLLATE LOCALE"), "CommTechTypeID"),
        table(&M::tblCommTechnologies27, "tblCommTechnologies27", 27, "CommTechnologies", QStringLiteral("CommTechnology COLLATE LOCALE"), "CommTechnologyID",
              QStringLiteral("CommTechnologyID:K CommTechnology:T150 CommTechTypeID:L Provider:T150 Document:T250 Description:M TimingID:L")),
        query(&M::qryBizFunctions27, "qryBizFunctions27", 27,
              functionAllocation(QStringLiteral("CommTechnologyBizFunction"), QStringLiteral("CommTechnologyID"), true), none, "BizFunctionID", "",
              QStringLiteral("BizFunctionID:K Critical:Y Allocated:Lr"), &M::dsCommTechnologies27),
        // Page 28.
        table(&M::tblCountries28, "tblCountries28", 28, "Countries", kCountryOrder, "CountryID"),
        table(&M::tblConnectionTypes28, "tblConnectionTypes28", 28, "ConnectionTypes", QStringLiteral("ConnectionType COLLATE LOCALE"), "ConnectionTypeID"),
        table(&M::tblDeliveryTypes28, "tblDeliveryTypes28", 28, "DeliveryTypes", QStringLiteral("Delivery COLLATE LOCALE"), "DeliveryID"),
        table(&M::tblInternetResources28, "tblInternetResources28", 28, "InternetResources", none, "InternetResourceID",
              QStringLiteral("InternetResourceID:K InternetResource:T150 IPAddresses:M ") + resources),
        query(&M::qryBizFunctions28, "qryBizFunctions28", 28,
              functionAllocation(QStringLiteral("InternetResourceBizFunction"), QStringLiteral("InternetResourceID"), true), none, "BizFunctionID", "",
              QStringLiteral("BizFunctionID:K Critical:Y Allocated:Lr"), &M::dsInternetResources28),
        // Page 29: backups and their six lookups (Software as the list of backup programs).
        table(&M::tblContentTypes29, "tblContentTypes29", 29, "ContentTypes", QStringLiteral("ContentType COLLATE LOCALE"), "ContentTypeID"),
        table(&M::tblBackupTypes29, "tblBackupTypes29", 29, "BackupTypes", none, "BackupTypeID"),
        table(&M::tblSoftware29, "tblSoftware29", 29, "Software", QStringLiteral("Software COLLATE LOCALE"), "SoftwareID"),
        table(&M::tblMediaTypes29, "tblMediaTypes29", 29, "MediaTypes", QStringLiteral("MediaType COLLATE LOCALE"), "MediaTypeID"),
        table(&M::tblLocationTypes29, "tblLocationTypes29", 29, "LocationTypes", none, "LocationTypeID"),
        table(&M::tblFrequencies29, "tblFrequencies29", 29, "Frequencies", none, "FrequencyID"),
        table(&M::tblBackups29, "tblBackups29", 29, "Backups", QStringLiteral("Backup COLLATE LOCALE"), "BackupID",
              QStringLiteral("BackupID:K Backup:T150 FrequencyID:L SoftwareID:L BackupTypeID:L MediaTypeID:L LocationTypeID:L ContentTypeID:L "
                             "Document:T250 Description:M BackupProcess:M RestoreProcess:M TimingID:L")),
        query(&M::qryServers29, "qryServers29", 29,
              computerAllocation(QStringLiteral("LANServers"), QStringLiteral("LanServerID"), QStringLiteral("LanServer"), QStringLiteral("BackupLANServer"),
                                 QStringLiteral("LANServerID")),
              none, "LANServerID", "", QStringLiteral("LANServerID:K LanServer:Tr Allocated:Lr"), &M::dsBackups29),
        query(&M::qryWorkstations29, "qryWorkstations29", 29,
              computerAllocation(QStringLiteral("Workstations"), QStringLiteral("WorkstationID"), QStringLiteral("Workstation"), QStringLiteral("BackupWorkstation"),
                                 QStringLiteral("WorkstationID")),
              none, "WorkstationID", "", QStringLiteral("WorkstationID:K Workstation:Tr Allocated:Lr"), &M::dsBackups29),
    };
}

// Each member named here gets a DataSource in build, bound to the listed dataset. autoEditSources
// collects the true entries, so only those follow setAutoEdit. Adding a record source means adding
// its row here with true.
const SourceDef kSources[] = {
    {&M::dsOrganisation3, "dsOrganisation3", &M::tblOrganisation3, true},
    {&M::dsIndustries3, "dsIndustries3", &M::tblIndustries3, false},
    {&M::dsOrganisation4, "dsOrganisation4", &M::tblOrganisation4, true},
    {&M::dsCountries4, "dsCountries4", &M::tblCountries4, false},
    {&M::dsOrganisation5, "dsOrganisation5", &M::tblOrganisation5, true},
    {&M::dsOrganisation7, "dsOrganisation7", &M::tblOrganisation7, true},
    {&M::dsNumEmployees7, "dsNumEmployees7", &M::tblNumEmployees7, false},
    {&M::dsNumRemotes7, "dsNumRemotes7", &M::tblNumRemotes7, false},
    {&M::dsKeyStaff8, "dsKeyStaff8", &M::tblKeyStaff8, true},
    {&M::dsCountries8, "dsCountries8", &M::tblCountries8, false},
    {&M::dsKeyTechSupport11, "dsKeyTechSupport11", &M::tblKeyTechSupport11, true},
    {&M::dsCountries11, "dsCountries11", &M::tblCountries11, false},
    {&M::dsEServices12, "dsEServices12", &M::tblEServices12, true},
    {&M::dsReserveSites13, "dsReserveSites13", &M::tblReserveSites13, true},
    {&M::dsCountries13, "dsCountries13", &M::tblCountries13, false},
    {&M::dsFunctionCats15, "dsFunctionCats15", &M::tblFunctionCats15, true},
    {&M::dsTimings16, "dsTimings16", &M::tblTimings16, false},
    {&M::dsImpact16, "dsImpact16", &M::tblImpact16, false},
    {&M::dsIndIssues17, "dsIndIssues17", &M::tblIndIssues17, true},
    {&M::dsKeyClients18, "dsKeyClients18", &M::tblKeyClients18, true},
    {&M::dsCountries18, "dsCountries18", &M::tblCountries18, false},
    {&M::dsKeyVendors19, "dsKeyVendors19", &M::tblKeyVendors19, true},
    {&M::dsCountries19, "dsCountries19", &M::tblCountries19, false},
    {&M::dsCriticalRecords20, "dsCriticalRecords20", &M::tblCriticalRecords20, true},
    {&M::dsSoftware22, "dsSoftware22", &M::tblSoftware22, true},
    {&M::dsLANServers23, "dsLANServers23", &M::tblLANServers23, true},
    {&M::dsServerTypes23, "dsServerTypes23", &M::tblServerTypes23, false},
    {&M::dsPlatforms23, "dsPlatforms23", &M::tblPlatforms23, false},
    {&M::dsWorkstations24, "dsWorkstations24", &M::tblWorkstations24, true},
    {&M::dsPlatforms24, "dsPlatforms24", &M::tblPlatforms24, false},
    {&M::dsOutsourcedResources26, "dsOutsourcedResources26", &M::tblOutsourcedResources26, true},
    {&M::dsConnectionTypes26, "dsConnectionTypes26", &M::tblConnectionTypes26, false},
    {&M::dsDeliveryTypes26, "dsDeliveryTypes26", &M::tblDeliveryTypes26, false},
    {&M::dsCountries26, "dsCountries26", &M::tblCountries26, false},
    {&M::dsCommTechnologies27, "dsCommTechnologies27", &M::tblCommTechnologies27, true},
    {&M::dsCommTechTypes27, "dsCommTechTypes27", &M::tblCommTechTypes27, false},
    {&M::dsInternetResources28, "dsInternetResources28", &M::tblInternetResources28, true},
    {&M::dsCountries28, "dsCountries28", &M::tblCountries28, false},
    {&M::dsConnectionTypes28, "dsConnectionTypes28", &M::tblConnectionTypes28, false},
    {&M::dsDeliveryTypes28, "dsDeliveryTypes28", &M::tblDeliveryTypes28, false},
    {&M::dsBackups29, "dsBackups29", &M::tblBackups29, true},
    {&M::dsContentTypes29, "dsContentTypes29", &M::tblContentTypes29, false},
    {&M::dsBackupTypes29, "dsBackupTypes29", &M::tblBackupTypes29, false},
    {&M::dsSoftware29, "dsSoftware29", &M::tblSoftware29, false},
    {&M::dsMediaTypes29, "dsMediaTypes29", &M::tblMediaTypes29, false},
    {&M::dsLocationTypes29, "dsLocationTypes29", &M::tblLocationTypes29, false},
    {&M::dsFrequencies29, "dsFrequencies29", &M::tblFrequencies29, false},
};

// statement() resolves names through this table, not through the object tree, so a statement added
// to the module must also be listed here to be found by name.
const StatementDef kStatements[] = {
    {&M::qryBizFunctionSave, "qryBizFunctionSave", &M::dsKeyStaff8},
    {&M::qrySave12, "qrySave12", &M::dsEServices12},
    {&M::qrySave, "qrySave", nullptr},
    {&M::qrySave17, "qrySave17", &M::dsIndIssues17},
    {&M::qrySave20, "qrySave20", &M::dsCriticalRecords20},
    {&M::qryBizFunctionSave20, "qryBizFunctionSave20", &M::dsCriticalRecords20},
    {&M::qrySave23, "qrySave23", &M::dsLANServers23},
    {&M::qrySave24, "qrySave24", &M::dsWorkstations24},
    {&M::qrySave26, "qrySave26", &M::dsOutsourcedResources26},
    {&M::qrySave27, "qrySave27", &M::dsCommTechnologies27},
    {&M::qrySave28, "qrySave28", &M::dsInternetResources28},
    {&M::qrySave29, "qrySave29", &M::dsBackups29},
};

} // namespace

// build must run before DataModuleCreate. The connect path calls setAutoEdit, which reaches the
// DataSource members that only build creates.
TCRIXDataModule::TCRIXDataModule(QObject* owner, ICRIXDataModuleHost* host) : QObject(owner), m_host(host)
{
    // The module is found by this object name, and its children are found by theirs through
    // dataset() and dataSource().
    setObjectName(QStringLiteral("CRIXDataModule"));
    build();
    DataModuleCreate();
}

// The datasets are closed first, while the named connection still exists, and only then is the
// connection itself closed.
TCRIXDataModule::~TCRIXDataModule()
{
    closeAll();
    if (CRIXDataModule == this)
        CRIXDataModule = nullptr;
    closePlanDatabase(connectionName());
}

void TCRIXDataModule::build()
{
    // Data sources first: the queries take their parameters from them.
    for (const SourceDef& s : kSources)
        this->*s.member = new DataSource(this, QString::fromLatin1(s.name));
    // The sources already exist at this point, so this->*d.paramSource yields a real object for
    // the allocation queries.
    for (const DatasetDef& d : datasetDefs()) {
        // Parented to the module. datasets() finds it as a direct child, and Qt deletes it
        // together with the module.
        auto* ds = new Dataset(this, QString::fromLatin1(d.name));
        ds->setProperty("page", d.page);
        ds->setConnectionName(connectionName());
        // An empty table name marks a query row. Only table datasets load their notes on demand.
        if (d.table.isEmpty()) {
            ds->setSql(d.sql);
        } else {
            ds->setTableName(d.table);
            // A page shows the notes of one record at a time.
            ds->setMemosOnDemand(true);
        }
        // These setters run for every row, including those with empty values, so each dataset is
        // fully configured from its descriptor.
        ds->setOrderBy(d.orderBy);
        ds->setKeyField(d.key);
        ds->setUpdateTable(d.updateTable);
        // kOrgFields is empty, so the organisation and emergency service tables pass an empty list
        // to parseFieldList.
        ds->setFields(parseFieldList(d.fieldDefs));
        if (d.paramSource)
            ds->setParamSource(this->*d.paramSource);
        // Assigned last, so the member is only set once the dataset is fully configured.
        this->*d.member = ds;
    }
    // Binding is done in a second pass over the sources because the datasets they point to did not
    // exist during the first pass.
    for (const SourceDef& s : kSources) {
        DataSource* src = this->*s.member;
        src->setDataset(this->*s.dataset);
        // A lookup list never puts its table into edit mode; the record
        // sources follow FAutoEdit once the connection is open.
        src->setAutoEdit(false);
    }
    // Statements share the module's connection. They are parented to the module but are not
    // Dataset or DataSource children, so datasets() and dataSources() do not list them.
    for (const StatementDef& s : kStatements) {
        auto* st = new SqlStatement(this, QString::fromLatin1(s.name));
        st->setConnectionName(connectionName());
        // qrySave has a null source and is left unbound.
        if (s.source)
            st->setDataSource(this->*s.source);
        this->*s.member = st;
    }
    // dataChanged passes the changed field, so the handler can ignore every field except
    // IndustryID.
    connect(dsOrganisation3, &DataSource::dataChanged, this, &TCRIXDataModule::dsOrganisation3DataChange);
    // The industry list may be read after the record (or again, after Part T
    // changed it): decide once more then.
    connect(dsIndustries3, &DataSource::rowsReloaded, this, [this] { dsOrganisation3DataChange(nullptr); });
    // Both list signals call the handler with null, which forces a fresh lookup whatever field
    // last changed.
    connect(dsIndustries3, &DataSource::rowChanged, this, [this] { dsOrganisation3DataChange(nullptr); });
}

// Reads the defaults and then opens the plan database named in the settings. If the settings
// cannot be opened, FDefaultCountryID and FDefaultMainTel keep their previous values.
void TCRIXDataModule::DataModuleCreate()
{
    {
        // The block limits the Settings object's lifetime to the reading of the two values, so it
        // is gone before the database is opened.
        Settings settings;
        if (settings.isOpen()) {
            // DVCountry 0 (also what a missing or malformed value reads as)
            // means "no country": new records get none.
            const int country = settings.value(setting::DVCountry);
            // A value of 0 or below becomes an invalid QVariant, so new records get no country.
            // For example, 7 gives QVariant(7) and -1 gives QVariant().
            FDefaultCountryID = country > 0 ? QVariant(country) : QVariant();
            FDefaultMainTel = settings.value(setting::MainTel5);
        }
    }
    connectDatabase(planDatabasePathFromSettings());
    FDuplicating = false;
}

// The path is stored before opening, so reconnectIfWritable can retry the same file even when this
// open does not succeed.
void TCRIXDataModule::connectDatabase(const QString& path)
{
    m_databasePath = path;
    // Without a host no dialog parent is passed.
    m_status = openPlanDatabaseFile(connectionName(), path, m_host ? m_host->dialogParent() : nullptr);
    // Auto-edit is switched on only for a connected database whose host asks for it. When the open
    // does not connect, the auto-edit flags stay as they were.
    if (crix::isConnected(m_status))
        setAutoEdit(m_host && m_host->autoEdit());
}

// Reflects the status of the last open, not a live check of the file.
bool TCRIXDataModule::isReadOnly() const
{
    return m_status == PlanDatabaseStatus::ReadOnly;
}

// Asks Qt's registry of named connections. Passing false means the lookup never opens the
// database. This differs from crix::isConnected, which judges the stored status.
bool TCRIXDataModule::isConnected() const
{
    const QSqlDatabase db = QSqlDatabase::database(connectionName(), false);
    return db.isValid() && db.isOpen();
}

// Built on each call from the editOnTyping flags in kSources.
QList<DataSource*> TCRIXDataModule::autoEditSources() const
{
    QList<DataSource*> out;
    for (const SourceDef& s : kSources)
        if (s.editOnTyping)
            out << this->*s.member;
    return out;
}

void TCRIXDataModule::setAutoEdit(bool on)
{
    for (DataSource* s : autoEditSources())
        s->setAutoEdit(on);
}

// A null field means a whole record or a reloaded industry list. The field name is compared
// without regard to case. If either dataset is closed or the record has no IndustryID column,
// industry stays empty and the field is hidden. The text is trimmed but compared with case: "
// Other " shows the field, "other" does not.
void TCRIXDataModule::dsOrganisation3DataChange(Field* field)
{
    // Only the industry (or a whole new record) can change the answer.
    if (field && field->name().compare(QLatin1String("IndustryID"), Qt::CaseInsensitive) != 0)
        return;
    QString industry;
    if (tblOrganisation3->isActive() && tblIndustries3->isActive() && tblOrganisation3->findField(QStringLiteral("IndustryID")))
        industry = tblIndustries3->lookup(QStringLiteral("IndustryID"), tblOrganisation3->value(QStringLiteral("IndustryID")),
                                          QStringLiteral("Industry"))
                       .toString();
    if (m_host)
        m_host->setOtherIndustryVisible(industry.trimmed() == QLatin1String("Other"));
}

// A linear search over the direct children, compared without regard to case. The first match wins,
// and an unknown name gives nullptr.
Dataset* TCRIXDataModule::dataset(const QString& name) const
{
    for (Dataset* d : datasets())
        if (d->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return d;
    return nullptr;
}

// Works like dataset(), over the DataSource children.
DataSource* TCRIXDataModule::dataSource(const QString& name) const
{
    for (DataSource* s : dataSources())
        if (s->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

SqlStatement* TCRIXDataModule::statement(const QString& name) const
{
    for (const StatementDef& s : kStatements)
        if (QString::fromLatin1(s.name).compare(name, Qt::CaseInsensitive) == 0)
            return this->*s.member;
    return nullptr;
}

// Only direct children are returned, so the list holds exactly the datasets build created, plus
// any other Dataset parented to the module.
QList<Dataset*> TCRIXDataModule::datasets() const
{
    return findChildren<Dataset*>(QString(), Qt::FindDirectChildrenOnly);
}

QList<DataSource*> TCRIXDataModule::dataSources() const
{
    return findChildren<DataSource*>(QString(), Qt::FindDirectChildrenOnly);
}

// A dataset without a page property reads as page 0.
QList<Dataset*> TCRIXDataModule::datasetsOfPage(int page) const
{
    QList<Dataset*> out;
    for (Dataset* d : datasets())
        if (d->property("page").toInt() == page)
            out << d;
    return out;
}

// The path is read again from the settings, so this can switch files, unlike reconnectIfWritable.
// The result is the live state of the connection, not the stored status.
bool TCRIXDataModule::reconnect()
{
    closeAll();
    connectDatabase(planDatabasePathFromSettings());
    return isConnected();
}

// Nothing happens unless the last open ended read-only. The stored path is reused, and the
// datasets are closed before the connection is reopened.
void TCRIXDataModule::reconnectIfWritable()
{
    // A database that could only be read is opened for writing again as soon
    // as a page opens after the cause has gone (the file made writable).
    if (m_status == PlanDatabaseStatus::ReadOnly && planDatabaseWritable(m_databasePath)) {
        closeAll();
        connectDatabase(m_databasePath);
    }
}

// The writability check runs before any dataset of the page opens, so the page opens on the
// reopened connection. Datasets of other pages are left as they are.
void TCRIXDataModule::openPage(int page)
{
    reconnectIfWritable();
    for (Dataset* d : datasetsOfPage(page))
        d->open();
}

// Closes every dataset of every page. Statements and sources are left as they are.
void TCRIXDataModule::closeAll()
{
    for (Dataset* d : datasets())
        d->close();
}
