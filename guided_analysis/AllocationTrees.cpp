/*
 * Holds every allocation tree pair of the record pages in one list, built once on first use and
 * kept for the program's life, so the pointers handed out by the lookups stay valid. Three helpers
 * fill an item set for business functions, key staff or software from the item table's fixed
 * columns plus the link table and query the pair names, with a null group so the items hang under
 * categories or the root. kNone fills the second slot of every pair but the computers one. The
 * lookups scan the list by page or by tree name, and the text functions map a kind to its fixed
 * root texts and caption hint.
 */
#include "AllocationTrees.h"

namespace {

using M = TCRIXDataModule;

// The link column is the item's own key name, so in each business-function link table the
// function's column is "BizFunctionID".
AllocationItems functions(const char* link, crix::Dataset* M::*query)
{
    return {nullptr, "BizFunctions", "BizFunctionID", "BizFunction", link, "BizFunctionID", query};
}

AllocationItems staff(const char* link, crix::Dataset* M::*query)
{
    return {nullptr, "KeyStaff", "KeyStaffID", "StaffName", link, "KeyStaffID", query};
}

AllocationItems software(const char* link, crix::Dataset* M::*query)
{
    return {nullptr, "Software", "SoftwareID", "SoftwareProgram", link, "SoftwareID", query};
}

// Every member is zero or null; its null table makes itemSetCount() return 1, so loaders and
// savers of that pair visit only items[0].
constexpr AllocationItems kNone{};

QList<AllocationTreeDef> build()
{
    // Entries follow the aggregate order of AllocationTreeDef: page, loader, saver, kind, the two
    // tree names, record table, owner column, the two item sets, criticalOnly, marksCritical, save
    // statement, help context, spaceToggles, then the three texts. Pages rise through the list,
    // and on pages 20, 23 and 24 the key staff or software pair comes before the business
    // functions pair, which sets the order their savers run and their trees load. Only the page 8
    // entry has marksCritical set; every business-function pair outside pages 8 and 15 lists
    // critical functions only.
    return {
        {8, "LoadFunctions8", "SaveBizFunctions", AllocationKind::BizFunctions, "tvBizFunctions8a", "tvBizFunctions8b",
         &M::tblKeyStaff8, "KeyStaffID", {functions("KeyStaffBizFunction", &M::qryKeyStaffFunctions8), kNone}, false, true,
         &M::qryBizFunctionSave, 44, true, "There was a problem updating the business functions allocated to this staff member.",
         "Tick the business functions this staff member is responsible for.", "Business functions this staff member is responsible for:"},
        {12, "LoadTreeView12", "SaveKeyStaff12", AllocationKind::KeyStaff, "tvKeyStaff12a", "tvKeyStaff12b", &M::tblEServices12,
         "EServiceID", {staff("EServiceKeyStaff", &M::qryKeyStaff12), kNone}, false, false, &M::qrySave12, 48, true,
         "There was a problem updating the staff members that are responsible for this emergency service.",
         "Tick the key staff who deal with this emergency service.", "Staff responsible for this emergency service:"},
        {17, "LoadTreeView17", "SaveKeyStaff17", AllocationKind::KeyStaff, "tvKeyStaff17a", "tvKeyStaff17b", &M::tblIndIssues17,
         "IndIssuesID", {staff("IndIssueKeyStaff", &M::qryKeyStaff17), kNone}, false, false, &M::qrySave17, 83, true,
         "There was a problem updating the staff members that are responsible for this industry issue.",
         "Tick the key staff who handle this industry issue.", "Staff responsible for this industry issue:"},
        {20, "LoadKeyStaff20", "SaveKeyStaff20", AllocationKind::KeyStaff, "tvKeyStaff20a", "tvKeyStaff20b", &M::tblCriticalRecords20,
         "RecordID", {staff("CriticalRecordKeyStaff", &M::qryKeyStaff20), kNone}, false, false, &M::qrySave20, 89, true,
         "There was a problem updating the key staff responsible for this critical record.",
         "Tick the key staff who look after this critical record.", "Staff responsible for this record:"},
        {20, "LoadFunctions20", "SaveBizFunctions20", AllocationKind::BizFunctions, "tvBizFunctions20a", "tvBizFunctions20b",
         &M::tblCriticalRecords20, "RecordID", {functions("CriticalRecordBizFunction", &M::qryBizFunctions20), kNone}, true, false,
         &M::qryBizFunctionSave20, 89, true, "There was a problem updating the business functions supported by this critical record.",
         "Tick the critical business functions that depend on this record.", "Business functions this record supports:"},
        {23, "LoadSoftware23", "SaveSoftware23", AllocationKind::Software, "tvSoftware23a", "tvSoftware23b", &M::tblLANServers23,
         "LANServerID", {software("LANServerSoftware", &M::qrySoftware23), kNone}, false, false, &M::qrySave23, 31, true,
         "There was a problem updating the software used on this LAN server.", "Tick the software installed on this equipment.",
         "Software installed on this equipment:"},
        {23, "LoadFunctions23", "SaveBizFunctions23", AllocationKind::BizFunctions, "tvBizFunctions23a", "tvBizFunctions23b",
         &M::tblLANServers23, "LANServerID", {functions("LANServerBizFunction", &M::qryBizFunctions23), kNone}, true, false,
         &M::qrySave23, 31, true, "There was a problem updating the business functions supported by this LAN server.", "Tick the critical business functions this equipment supports.",
         "Business functions this equipment supports:"},
        {24, "LoadSoftware24", "SaveSoftware24", AllocationKind::Software, "tvSoftware24a", "tvSoftware24b", &M::tblWorkstations24,
         "WorkstationID", {software("WorkstationSoftware", &M::qrySoftware24), kNone}, false, false, &M::qrySave24, 32, true,
         "There was a problem updating the software used on this workstation.", "Tick the software installed on this workstation.",
         "Software installed on this workstation:"},
        {24, "LoadFunctions24", "SaveBizFunctions24", AllocationKind::BizFunctions, "tvBizfunctions24a", "tvBizFunctions24b",
         &M::tblWorkstations24, "WorkstationID", {functions("WorkstationBizFunction", &M::qryBizFunctions24), kNone}, true, false,
         &M::qrySave24, 32, true, "There was a problem updating the business functions supported by this workstation.",
         "Tick the critical business functions this workstation supports.", "Business functions this workstation supports:"},
        {26, "LoadFunctions26", "SaveBizFunctions26", AllocationKind::BizFunctions, "tvBizFunctions26a", "tvBizFunctions26b",
         &M::tblOutsourcedResources26, "OutsourcedResourceID",
         {functions("OutsourcedResBizFunction", &M::qryBizFunctions26), kNone}, true, false, &M::qrySave26, 34, true,
         "There was a problem updating the business functions supported by this outsourced resource.", "Tick the critical business functions this outsourced resource supports.",
         "Business functions this resource supports:"},
        {27, "LoadFunctions27", "SaveBizFunctions27", AllocationKind::BizFunctions, "tvBizFunctions27a", "tvBizFunctions27b",
         &M::tblCommTechnologies27, "CommTechnologyID",
         {functions("CommTechnologyBizFunction", &M::qryBizFunctions27), kNone}, true, false, &M::qrySave27, 35, true,
         "There was a problem updating the business functions supported by this communications technology.", "Tick the critical business functions this communications technology supports.",
         "Business functions this technology supports:"},
        {28, "LoadFunctions28", "SaveBizFunctions28", AllocationKind::BizFunctions, "tvBizFunctions28a", "tvBizFunctions28b",
         &M::tblInternetResources28, "InternetResourceID",
         {functions("InternetResourceBizFunction", &M::qryBizFunctions28), kNone}, true, false, &M::qrySave28, 36, true,
         "There was a problem updating the business functions supported by this internet resource.", "Tick the critical business functions this Internet resource supports.",
         "Business functions this resource supports:"},
        // The computers split by group: a ticked computer under "Workstations"
        // is a workstation, under any other group a server.
        {29, "LoadComputers29", "SaveComputers29", AllocationKind::Computers, "tvComputers29a", "tvComputers29b", &M::tblBackups29,
         "BackupID",
         {{"Servers", "LANServers", "LanServerID", "LanServer", "BackupLANServer", "LANServerID", &M::qryServers29},
          {"Workstations", "Workstations", "WorkstationID", "Workstation", "BackupWorkstation", "WorkstationID", &M::qryWorkstations29}},
         false, false, &M::qrySave29, 37, true, "There was a problem updating the servers and workstations backed up on this backup.",
         "Tick the servers and workstations this backup copies.",
         "Computers this backup copies:"},
    };
}

} // namespace

// A function-local static is initialised once, on the first call, even when several threads make
// that call together. Because defs is never changed afterwards, the references and element
// pointers that callers keep remain valid.
const QList<AllocationTreeDef>& allocationTrees()
{
    static const QList<AllocationTreeDef> defs = build();
    return defs;
}

// Keeps list order, so a page with two pairs gets them in saver and loader order. A page with no
// entry, such as 9, yields an empty list.
QList<const AllocationTreeDef*> allocationTreesOfPage(int page)
{
    QList<const AllocationTreeDef*> out;
    for (const AllocationTreeDef& d : allocationTrees())
        if (d.page == page)
            out << &d;
    return out;
}

// The first pair whose selection or summary name matches, ignoring case, wins. For example,
// "TVBIZFUNCTIONS8B" returns page 8's pair, and "tvBizFunctions24a" matches the page 24 entry
// written "tvBizfunctions24a".
const AllocationTreeDef* allocationTree(const QString& treeName)
{
    for (const AllocationTreeDef& d : allocationTrees())
        if (treeName.compare(QLatin1String(d.selectionTree), Qt::CaseInsensitive) == 0
            || treeName.compare(QLatin1String(d.summaryTree), Qt::CaseInsensitive) == 0)
            return &d;
    return nullptr;
}

// Every enumerator returns from the switch; the empty string after it is reached only for a value
// outside the four kinds.
QString selectionRootText(AllocationKind kind)
{
    switch (kind) {
    case AllocationKind::BizFunctions: return QStringLiteral("Business Functions");
    case AllocationKind::KeyStaff: return QStringLiteral("Key Staff");
    case AllocationKind::Software: return QStringLiteral("Software");
    case AllocationKind::Computers: return QStringLiteral("Servers & Workstations");
    }
    return {};
}

QString summaryRootText(AllocationKind kind)
{
    switch (kind) {
    case AllocationKind::BizFunctions: return QStringLiteral("Supported Business Functions ");
    case AllocationKind::KeyStaff: return QStringLiteral("Selected Key Staff");
    case AllocationKind::Software: return QStringLiteral("Installed Software");
    case AllocationKind::Computers: return QStringLiteral("Selected Servers & Workstations");
    }
    return {};
}

// Only the kinds whose items sit at level 2 under categories or groups get the shift-click hint.
// Its leading space separates it from the pair's own sentence. Key staff and software captions
// come back unchanged.
QString selectionCaption(const AllocationTreeDef& def)
{
    QString text = QString::fromUtf8(def.selectionCaption);
    if (def.kind == AllocationKind::BizFunctions)
        text += QStringLiteral(" Shift+click a category to tick or untick all of its functions.");
    else if (def.kind == AllocationKind::Computers)
        text += QStringLiteral(" Shift+click a group to tick or untick all of it.");
    return text;
}
