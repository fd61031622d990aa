#include "Part2Pages.h"

namespace {

using T = Part2Toolbar;
using L = Part2Loader;

// The tab sheets tab<page>0 .. tab<page><last>.
QList<const char*> tabs(std::initializer_list<const char*> names)
{
    return QList<const char*>(names);
}

} // namespace

const QList<Part2DataPage>& part2DataPages()
{
    static const QList<Part2DataPage> rows = {
        {3, " Industry & Sector Analysis", {"tblIndustries3", "tblOrganisation3"}, T::Short, "tblOrganisation3",
         "dsOrganisation3", nullptr, {}, L::None, {"tab30"}, {"tab30"}, -1, "Industry and Sector Analysis", nullptr,
         "industry and sector of your organization"},
        {4, " Organization Address", {"tblCountries4", "tblOrganisation4"}, T::Short, "tblOrganisation4",
         "dsOrganisation4", "PageControl4", {{-1, "eNotes4"}}, L::None, {"tab40"}, tabs({"tab40", "tab41"}), -1,
         "Office Address", nullptr, "address and notes of your organization"},
        {5, " Organization Contact Numbers", {"tblOrganisation5"}, T::Short, "tblOrganisation5", "dsOrganisation5",
         nullptr, {}, L::None, {"tab50"}, {"tab50"}, -1, "Office Telephones", nullptr,
         "telephone numbers and addresses of your organization"},
        {7, " Number of Employees", {"tblNumEmployees7", "tblNumRemotes7", "tblOrganisation7"}, T::Short,
         "tblOrganisation7", "dsOrganisation7", nullptr, {}, L::None, {"tab70"}, {"tab70"}, -1, "Employee Numbers",
         nullptr, "numbers of employees and remote workers"},
        {8, " Key Personnel", {"tblCountries8", "tblKeyStaff8", "qryKeyStaffFunctions8"}, T::Record, "tblKeyStaff8",
         "dsKeyStaff8", "PageControl8", {{-1, "eNotes8"}}, L::None, {"tab80"},
         tabs({"tab80", "tab81", "tab82", "tab83"}), 5, "Key Personnel", "Key Staff Record", nullptr},
        {9, " Key Manager", {"qryKeyStaff9"}, T::Short, "qryKeyStaff9", "", nullptr, {}, L::KeyManager9, {}, {}, -1,
         "Key Manager", nullptr, "choice of your organization's top executive"},
        {10, " Key Incident Management Personnel", {"qryKeyStaff10"}, T::Short, "qryKeyStaff10", "", "PageControl10",
         {}, L::IMPersonnel10, {}, {}, -1, "Incident Management Personnel", nullptr,
         "incident management responsibilities"},
        {11, " Key Technology Providers", {"tblCountries11", "tblKeyTechSupport11"}, T::Record, "tblKeyTechSupport11",
         "dsKeyTechSupport11", "PageControl11", {{-1, "eNotes11"}}, L::None, {"tab110"},
         tabs({"tab110", "tab111", "tab112", "tab113", "tab114", "tab115", "tab116"}), 7, "Key Technology Providers",
         "Key Technology Provider Record", nullptr},
        {12, " Emergency Services", {"tblEServices12"}, T::Record, "tblEServices12", "dsEServices12", "PageControl12",
         {}, L::None, {"tab120"}, {"tab120"}, 2, "Emergency Services", "Emergency Service Record", nullptr},
        {13, " Emergency Operating Sites", {"tblCountries13", "tblReserveSites13"}, T::Record, "tblReserveSites13",
         "dsReserveSites13", "PageControl13",
         {{3, "eDescription13"}, {4, "eDirections13"}, {5, "eActivationProcess13"}}, L::Spinners13, {"tab130"},
         tabs({"tab130", "tab131", "tab132", "tab134"}), 6, "Emergency Operating Sites", "Emergency Operating Site Record",
         nullptr},
        {15, " Business Functions Review", {"qryBizFunctions15"}, T::Short, "qryBizFunctions15", "", nullptr, {},
         L::Review15, {}, {}, -1, "Business Functions Review", nullptr, "selection of your business functions"},
        {16, " Criticality Analysis", {"tblTimings16", "tblImpact16", "qryBizFunctions16"}, T::Short,
         "qryBizFunctions16", "", nullptr, {}, L::Criticality16, {"cboTimings16", "cboImpact16"},
         {"cboTimings16", "cboImpact16"}, -1, "Criticality Analysis", nullptr, "criticality analysis"},
        {17, " Industry Issues", {"tblIndIssues17"}, T::Record, "tblIndIssues17", "dsIndIssues17", "PageControl17",
         {{-1, "eDescription17"}}, L::None, {"tab170"}, tabs({"tab170", "tab171"}), 3, "General Topics",
         "Industry Issue Record", nullptr},
        {18, " Key Customers", {"tblCountries18", "tblKeyClients18"}, T::Record, "tblKeyClients18", "dsKeyClients18",
         "PageControl18", {{-1, "eNotes18"}}, L::None, {"tab180"},
         tabs({"tab180", "tab181", "tab182", "tab183", "tab184", "tab185"}), 7, "Key Customers", "Key Customer Record",
         nullptr},
        {19, " Key Vendors", {"tblCountries19", "tblKeyVendors19"}, T::Record, "tblKeyVendors19", "dsKeyVendors19",
         "PageControl19", {{-1, "eNotes19"}}, L::None, {"tab190"},
         tabs({"tab190", "tab191", "tab192", "tab193", "tab194", "tab195"}), 7, "Key Vendors", "Key Vendor Record",
         nullptr},
        {20, " Critical Record", {"tblCriticalRecords20"}, T::Record, "tblCriticalRecords20", "dsCriticalRecords20",
         "PageControl20", {{-1, "eDescription20"}}, L::None, {"tab200"}, tabs({"tab200", "tab201"}), 4,
         "Critical Records", "Critical Record", nullptr},
        {22, " Software", {"tblSoftware22"}, T::Record, "tblSoftware22", "dsSoftware22", "PageControl22",
         {{-1, "eDescription22"}}, L::None, {"tab220"}, tabs({"tab220", "tab221"}), 2, "Software", "Software Record",
         nullptr},
        // The peripherals have an editor of their own: while their tab is
        // shown the spelling check follows it, not the description.
        {23, " Network Equipment", {"tblServerTypes23", "tblPlatforms23", "tblLANServers23"}, T::Record,
         "tblLANServers23", "dsLANServers23", "PageControl23", {{2, "eOther23"}, {-1, "eDescription23"}}, L::None,
         {"tab230"}, tabs({"tab230", "tab231", "tab233"}), 6, "Network Equipment", "Network Equipment Record", nullptr},
        {24, " Workstation", {"tblPlatforms24", "tblWorkstations24"}, T::Record, "tblWorkstations24",
         "dsWorkstations24", "PageControl24", {{2, "eOther24"}, {-1, "eDescription24"}}, L::None, {"tab240"},
         tabs({"tab240", "tab241", "tab243"}), 6, "Workstations", "Workstation Record", nullptr},
        {25, " Summary of Computers", {"qryPCSummary1", "qryPCSummary2"}, T::None, "", "", nullptr, {},
         L::PCSummary25, {}, {}, -1, nullptr, nullptr, nullptr},
        {26, " Outsourced Resources",
         {"tblConnectionTypes26", "tblDeliveryTypes26", "tblCountries26", "tblOutsourcedResources26"}, T::Record,
         "tblOutsourcedResources26", "dsOutsourcedResources26", "PageControl26", {{-1, "eDescription26"}}, L::None,
         {"tab260"}, tabs({"tab260", "tab261", "tab262", "tab263"}), 5, "Outsourced Resources",
         "Outsourced Resource Record", nullptr},
        {27, " Communications Technology", {"tblCommTechTypes27", "tblCommTechnologies27"}, T::Record,
         "tblCommTechnologies27", "dsCommTechnologies27", "PageControl27", {{-1, "eDescription27"}}, L::None,
         {"tab270"}, tabs({"tab270", "tab271"}), 3, "Communications Technologies",
         "Communications Technology Record", nullptr},
        {28, " Internet Resources",
         {"tblCountries28", "tblConnectionTypes28", "tblDeliveryTypes28", "tblInternetResources28"}, T::Record,
         "tblInternetResources28", "dsInternetResources28", "PageControl28",
         {{1, "eDescription28"}, {2, "eIPAddresses28"}}, L::None, {"tab280"},
         tabs({"tab280", "tab281", "tab283", "tab284"}), 6, "Internet Technology", "Internet Resource Record", nullptr},
        {29, " Backups",
         {"tblContentTypes29", "tblBackupTypes29", "tblSoftware29", "tblMediaTypes29", "tblLocationTypes29",
          "tblFrequencies29", "tblBackups29"},
         T::Record, "tblBackups29", "dsBackups29", "PageControl29",
         {{1, "eDescription29"}, {2, "eBackupProcess29"}, {3, "eRestore29"}}, L::None, {"tab290"},
         tabs({"tab290", "tab291"}), 5, "Backup Procedures", "Backup Record", nullptr},
    };
    return rows;
}

const Part2DataPage* part2DataPage(int page)
{
    for (const Part2DataPage& p : part2DataPages())
        if (p.page == page)
            return &p;
    return nullptr;
}

bool isPart2DataPage(int page)
{
    return part2DataPage(page) != nullptr;
}

QString part2SpellTarget(int page, int tab)
{
    const Part2DataPage* p = part2DataPage(page);
    if (!p)
        return QString();
    const char* any = nullptr;
    for (const Part2SpellTarget& t : p->spellTargets) {
        if (t.tab == tab)
            return QLatin1String(t.editor);
        if (t.tab < 0)
            any = t.editor;
    }
    return any ? QLatin1String(any) : QString();
}
