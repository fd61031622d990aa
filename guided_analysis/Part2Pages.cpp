/*
 * Holds the single table of data pages and the lookups that read it. part2DataPages builds the
 * list once, as a function-local static, and returns a reference to it. part2DataPage finds a row
 * by page number, and isPart2DataPage only asks whether that search succeeds. part2SpellTarget
 * uses the same search, then picks the editor for a page and its shown tab. The row pointers
 * handed out point into the static list, so they stay valid for the rest of the run; fields a row
 * leaves out take the defaults declared in Part2DataPage.
 */
#include "Part2Pages.h"

namespace {

using T = Part2Toolbar;
using L = Part2Loader;

// The tab sheets tab<page>0 .. tab<page><last>.
QList<const char*> tabs(std::initializer_list<const char*> names)
{
    // Copies the braced names in their given order; the rows use it for lists of several tab
    // sheets and plain braces for a single name, and both give the same QList.
    return QList<const char*>(names);
}

} // namespace

// Every caller gets the same const list, so nothing can change a row after start-up.
const QList<Part2DataPage>& part2DataPages()
{
    // Built on the first call only, as the language requires for a function-local static. The
    // designated initializers must follow Part2DataPage's member order, so a field written out of
    // order does not compile. The table holds 24 rows with distinct page numbers. Page 25 sets no
    // table, data source or page control: its loader alone fills it. Page 16 lists two combo boxes
    // rather than a tab sheet to enable and disable.
    static const QList<Part2DataPage> rows = {
        {.page = 3, .caption = " Industry & Sector Analysis", .datasets = {"tblIndustries3", "tblOrganisation3"},
         .toolbar = T::Short, .table = "tblOrganisation3", .dataSource = "dsOrganisation3",
         .enabledOnOpen = {"tab30"}, .disabledOnLeave = {"tab30"},
         .toolbarTitle = "Industry and Sector Analysis", .shortWhat = "industry and sector of your organization"},
        {.page = 4, .caption = " Organization Address", .datasets = {"tblCountries4", "tblOrganisation4"},
         .toolbar = T::Short, .table = "tblOrganisation4", .dataSource = "dsOrganisation4",
         .pageControl = "PageControl4", .spellTargets = {{kAnyTab, "eNotes4"}},
         .enabledOnOpen = {"tab40"}, .disabledOnLeave = tabs({"tab40", "tab41"}),
         .toolbarTitle = "Office Address", .shortWhat = "address and notes of your organization"},
        {.page = 5, .caption = " Organization Contact Numbers", .datasets = {"tblOrganisation5"},
         .toolbar = T::Short, .table = "tblOrganisation5", .dataSource = "dsOrganisation5",
         .enabledOnOpen = {"tab50"}, .disabledOnLeave = {"tab50"},
         .toolbarTitle = "Office Telephones", .shortWhat = "telephone numbers and addresses of your organization"},
        {.page = 7, .caption = " Number of Employees",
         .datasets = {"tblNumEmployees7", "tblNumRemotes7", "tblOrganisation7"},
         .toolbar = T::Short, .table = "tblOrganisation7", .dataSource = "dsOrganisation7",
         .enabledOnOpen = {"tab70"}, .disabledOnLeave = {"tab70"},
         .toolbarTitle = "Employee Numbers", .shortWhat = "numbers of employees and remote workers",
         .saveBeforeUndo = true},
        {.page = 8, .caption = " Key Personnel", .datasets = {"tblCountries8", "tblKeyStaff8", "qryKeyStaffFunctions8"},
         .toolbar = T::Record, .table = "tblKeyStaff8", .dataSource = "dsKeyStaff8", .pageControl = "PageControl8",
         .spellTargets = {{kAnyTab, "eNotes8"}},
         .enabledOnOpen = {"tab80"}, .disabledOnLeave = tabs({"tab80", "tab81", "tab82", "tab83"}), .tableViewTab = 5,
         .toolbarTitle = "Key Personnel", .recordTitle = "Key Staff Record", .tabsExitToTree = true},
        {.page = 9, .caption = " Key Manager", .datasets = {"qryKeyStaff9"},
         .toolbar = T::Short, .table = "qryKeyStaff9", .loader = L::KeyManager9,
         .toolbarTitle = "Key Manager", .shortWhat = "choice of your organization's top executive"},
        {.page = 10, .caption = " Key Incident Management Personnel", .datasets = {"qryKeyStaff10"},
         .toolbar = T::Short, .table = "qryKeyStaff10", .pageControl = "PageControl10", .loader = L::IMPersonnel10,
         .toolbarTitle = "Incident Management Personnel", .shortWhat = "incident management responsibilities",
         .tabsExitToTree = true},
        {.page = 11, .caption = " Key Technology Providers", .datasets = {"tblCountries11", "tblKeyTechSupport11"},
         .toolbar = T::Record, .table = "tblKeyTechSupport11", .dataSource = "dsKeyTechSupport11",
         .pageControl = "PageControl11", .spellTargets = {{kAnyTab, "eNotes11"}},
         .enabledOnOpen = {"tab110"},
         .disabledOnLeave = tabs({"tab110", "tab111", "tab112", "tab113", "tab114", "tab115", "tab116"}),
         .tableViewTab = 7,
         .toolbarTitle = "Key Technology Providers", .recordTitle = "Key Technology Provider Record",
         .tabsExitToTree = true},
        {.page = 12, .caption = " Emergency Services", .datasets = {"tblEServices12"},
         .toolbar = T::Record, .table = "tblEServices12", .dataSource = "dsEServices12", .pageControl = "PageControl12",
         .enabledOnOpen = {"tab120"}, .disabledOnLeave = {"tab120"}, .tableViewTab = 2,
         .toolbarTitle = "Emergency Services", .recordTitle = "Emergency Service Record", .tabsExitToTree = true},
        {.page = 13, .caption = " Emergency Operating Sites", .datasets = {"tblCountries13", "tblReserveSites13"},
         .toolbar = T::Record, .table = "tblReserveSites13", .dataSource = "dsReserveSites13",
         .pageControl = "PageControl13",
         .spellTargets = {{3, "eDescription13"}, {4, "eDirections13"}, {5, "eActivationProcess13"}},
         .loader = L::Spinners13,
         .enabledOnOpen = {"tab130"}, .disabledOnLeave = tabs({"tab130", "tab131", "tab132", "tab134"}),
         .tableViewTab = 6,
         .toolbarTitle = "Emergency Operating Sites", .recordTitle = "Emergency Operating Site Record",
         .tabsExitToTree = true},
        {.page = 15, .caption = " Business Functions Review", .datasets = {"qryBizFunctions15"},
         .toolbar = T::Short, .table = "qryBizFunctions15", .loader = L::Review15,
         .toolbarTitle = "Business Functions Review", .shortWhat = "selection of your business functions",
         .tabsExitToTree = true},
        {.page = 16, .caption = " Criticality Analysis",
         .datasets = {"tblTimings16", "tblImpact16", "qryBizFunctions16"},
         .toolbar = T::Short, .table = "qryBizFunctions16", .loader = L::Criticality16,
         .enabledOnOpen = {"cboTimings16", "cboImpact16"}, .disabledOnLeave = {"cboTimings16", "cboImpact16"},
         .toolbarTitle = "Criticality Analysis", .shortWhat = "criticality analysis"},
        {.page = 17, .caption = " Industry Issues", .datasets = {"tblIndIssues17"},
         .toolbar = T::Record, .table = "tblIndIssues17", .dataSource = "dsIndIssues17", .pageControl = "PageControl17",
         .spellTargets = {{kAnyTab, "eDescription17"}},
         .enabledOnOpen = {"tab170"}, .disabledOnLeave = tabs({"tab170", "tab171"}), .tableViewTab = 3,
         .toolbarTitle = "General Topics", .recordTitle = "Industry Issue Record", .tabsExitToTree = true},
        {.page = 18, .caption = " Key Customers", .datasets = {"tblCountries18", "tblKeyClients18"},
         .toolbar = T::Record, .table = "tblKeyClients18", .dataSource = "dsKeyClients18",
         .pageControl = "PageControl18", .spellTargets = {{kAnyTab, "eNotes18"}},
         .enabledOnOpen = {"tab180"},
         .disabledOnLeave = tabs({"tab180", "tab181", "tab182", "tab183", "tab184", "tab185"}), .tableViewTab = 7,
         .toolbarTitle = "Key Customers", .recordTitle = "Key Customer Record", .tabsExitToTree = true},
        {.page = 19, .caption = " Key Vendors", .datasets = {"tblCountries19", "tblKeyVendors19"},
         .toolbar = T::Record, .table = "tblKeyVendors19", .dataSource = "dsKeyVendors19",
         .pageControl = "PageControl19", .spellTargets = {{kAnyTab, "eNotes19"}},
         .enabledOnOpen = {"tab190"},
         .disabledOnLeave = tabs({"tab190", "tab191", "tab192", "tab193", "tab194", "tab195"}), .tableViewTab = 7,
         .toolbarTitle = "Key Vendors", .recordTitle = "Key Vendor Record", .tabsExitToTree = true},
        {.page = 20, .caption = " Critical Record", .datasets = {"tblCriticalRecords20"},
         .toolbar = T::Record, .table = "tblCriticalRecords20", .dataSource = "dsCriticalRecords20",
         .pageControl = "PageControl20", .spellTargets = {{kAnyTab, "eDescription20"}},
         .enabledOnOpen = {"tab200"}, .disabledOnLeave = tabs({"tab200", "tab201"}), .tableViewTab = 4,
         .toolbarTitle = "Critical Records", .recordTitle = "Critical Record", .tabsExitToTree = true},
        {.page = 22, .caption = " Software", .datasets = {"tblSoftware22"},
         .toolbar = T::Record, .table = "tblSoftware22", .dataSource = "dsSoftware22", .pageControl = "PageControl22",
         .spellTargets = {{kAnyTab, "eDescription22"}},
         .enabledOnOpen = {"tab220"}, .disabledOnLeave = tabs({"tab220", "tab221"}), .tableViewTab = 2,
         .toolbarTitle = "Software", .recordTitle = "Software Record", .tabsExitToTree = true},
        // The peripherals have an editor of their own: while their tab is
        // shown the spelling check follows it, not the description.
        {.page = 23, .caption = " Network Equipment",
         .datasets = {"tblServerTypes23", "tblPlatforms23", "tblLANServers23"},
         .toolbar = T::Record, .table = "tblLANServers23", .dataSource = "dsLANServers23",
         .pageControl = "PageControl23", .spellTargets = {{2, "eOther23"}, {kAnyTab, "eDescription23"}},
         .enabledOnOpen = {"tab230"}, .disabledOnLeave = tabs({"tab230", "tab231", "tab233"}), .tableViewTab = 6,
         .toolbarTitle = "Network Equipment", .recordTitle = "Network Equipment Record", .tabsExitToTree = true},
        {.page = 24, .caption = " Workstation", .datasets = {"tblPlatforms24", "tblWorkstations24"},
         .toolbar = T::Record, .table = "tblWorkstations24", .dataSource = "dsWorkstations24",
         .pageControl = "PageControl24", .spellTargets = {{2, "eOther24"}, {kAnyTab, "eDescription24"}},
         .enabledOnOpen = {"tab240"}, .disabledOnLeave = tabs({"tab240", "tab241", "tab243"}), .tableViewTab = 6,
         .toolbarTitle = "Workstations", .recordTitle = "Workstation Record", .tabsExitToTree = true},
        {.page = 25, .caption = " Summary of Computers", .datasets = {"qryPCSummary1", "qryPCSummary2"},
         .toolbar = T::None, .loader = L::PCSummary25, .tabsExitToTree = true},
        {.page = 26, .caption = " Outsourced Resources",
         .datasets = {"tblConnectionTypes26", "tblDeliveryTypes26", "tblCountries26", "tblOutsourcedResources26"},
         .toolbar = T::Record, .table = "tblOutsourcedResources26", .dataSource = "dsOutsourcedResources26",
         .pageControl = "PageControl26", .spellTargets = {{kAnyTab, "eDescription26"}},
         .enabledOnOpen = {"tab260"}, .disabledOnLeave = tabs({"tab260", "tab261", "tab262", "tab263"}),
         .tableViewTab = 5,
         .toolbarTitle = "Outsourced Resources", .recordTitle = "Outsourced Resource Record", .tabsExitToTree = true},
        {.page = 27, .caption = " Communications Technology",
         .datasets = {"tblCommTechTypes27", "tblCommTechnologies27"},
         .toolbar = T::Record, .table = "tblCommTechnologies27", .dataSource = "dsCommTechnologies27",
         .pageControl = "PageControl27", .spellTargets = {{kAnyTab, "eDescription27"}},
         .enabledOnOpen = {"tab270"}, .disabledOnLeave = tabs({"tab270", "tab271"}), .tableViewTab = 3,
         .toolbarTitle = "Communications Technologies", .recordTitle = "Communications Technology Record",
         .tabsExitToTree = true},
        {.page = 28, .caption = " Internet Resources",
         .datasets = {"tblCountries28", "tblConnectionTypes28", "tblDeliveryTypes28", "tblInternetResources28"},
         .toolbar = T::Record, .table = "tblInternetResources28", .dataSource = "dsInternetResources28",
         .pageControl = "PageControl28", .spellTargets = {{1, "eDescription28"}, {2, "eIPAddresses28"}},
         .enabledOnOpen = {"tab280"}, .disabledOnLeave = tabs({"tab280", "tab281", "tab283", "tab284"}),
         .tableViewTab = 6,
         .toolbarTitle = "Internet Technology", .recordTitle = "Internet Resource Record", .tabsExitToTree = true},
        {.page = 29, .caption = " Backups",
         .datasets = {"tblContentTypes29", "tblBackupTypes29", "tblSoftware29", "tblMediaTypes29", "tblLocationTypes29",
             "tblFrequencies29", "tblBackups29"},
         
         .toolbar = T::Record, .table = "tblBackups29", .dataSource = "dsBackups29", .pageControl = "PageControl29",
         .spellTargets = {{1, "eDescription29"}, {2, "eBackupProcess29"}, {3, "eRestore29"}},
         .enabledOnOpen = {"tab290"}, .disabledOnLeave = tabs({"tab290", "tab291"}), .tableViewTab = 5,
         .toolbarTitle = "Backup Procedures", .recordTitle = "Backup Record", .tabsExitToTree = true},
    };
    // A reference to the static itself, never a copy, so pointers taken from it by part2DataPage
    // remain good.
    return rows;
}

// Linear scan in table order, which is cheap at 24 rows. Because each page number appears once,
// the first match is the only one.
const Part2DataPage* part2DataPage(int page)
{
    // The loop variable is a reference, so the address returned below is the row inside the static
    // list, not a temporary.
    for (const Part2DataPage& p : part2DataPages())
        if (p.page == page)
            return &p;
    // Reached for text pages such as 6 or 14, and for any number the table lacks, negative ones
    // included.
    return nullptr;
}

// Only the existence of the row matters here; its contents are not read.
bool isPart2DataPage(int page)
{
    // True for exactly the 24 page numbers in the table.
    return part2DataPage(page) != nullptr;
}

// An entry naming the shown tab wins wherever it sits in the list; a kAnyTab entry is only a
// fallback. Worked through the table: page 23 with tab 2 gives "eOther23", and with tab 0 gives
// "eDescription23". Page 13 with tab 0 has no match and no fallback, so it gives "". Page 3 has no
// entries at all and also gives "".
QString part2SpellTarget(int page, int tab)
{
    const Part2DataPage* p = part2DataPage(page);
    // An unknown page gives the same empty result as a page with no targets, so callers cannot
    // tell the two apart.
    if (!p)
        return QString();
    // Stays null unless the page has a kAnyTab entry; if there are several, the last one seen is
    // kept.
    const char* any = nullptr;
    // The loop does not stop at a kAnyTab entry, so an exact entry after it still takes
    // precedence.
    for (const Part2SpellTarget& t : p->spellTargets) {
        // A tab argument of -1 equals kAnyTab, so it matches the first catch-all entry here and
        // returns at once.
        if (t.tab == tab)
            return QLatin1String(t.editor);
        // Not reached for an exact match, because that case has already returned.
        if (t.tab == kAnyTab)
            any = t.editor;
    }
    // The editor names are ASCII object names, so the Latin-1 view converts to QString unchanged.
    return any ? QLatin1String(any) : QString();
}
