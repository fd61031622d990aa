/*
 * Holds the record pages' command data in function-local static tables, each built on its first
 * call and kept for the rest of the program, so the references and row pointers handed out stay
 * valid. Rows are found by page number through rowOfPage, which gives the first match or null. The
 * View toggle, the reserve-site delete check and the spinner arithmetic read only their arguments
 * and these constants, keeping no state between calls.
 */
#include "PageCommands.h"

#include "PageRows.h"
#include "ToolbarStates.h"

#include <algorithm>

namespace pagecommands {

const QList<RecordPageDef>& recordPages()
{
    // Columns follow RecordPageDef: page, dataset, table-view tab, grid column, grid title, first
    // field, document editor, then the notes editors for Edit and Undo; null marks a page without
    // that editor.
    static const QList<RecordPageDef> rows = {
        {8, "tblKeyStaff8", 5, "ListView", "Key Staff", "eFirstName8", nullptr, nullptr, "eNotes8"},
        {11, "tblKeyTechSupport11", 7, "ListView", "Key Technology Providers", "eProviderName11", "eDocument11", "eNotes11", nullptr},
        {12, "tblEServices12", 2, "EService", "Emergency Services", "eServiceName12", nullptr, nullptr, nullptr},
        {13, "tblReserveSites13", 6, "ListView", "Emergency Operating Sites", "eReserveSite13", "eDocument13", nullptr, nullptr},
        {17, "tblIndIssues17", 3, "Issue", "Industry Specific Issues", "eIndIssue17", "eDocument17", nullptr, nullptr},
        {18, "tblKeyClients18", 7, "ListView", "Key Customers", "eClientName18", nullptr, "eNotes18", nullptr},
        {19, "tblKeyVendors19", 7, "ListView", "Key Vendors", "eVendorName19", nullptr, "eNotes19", nullptr},
        {20, "tblCriticalRecords20", 4, "Record", "Critical Records", "eRecord20", "eDocument20", nullptr, nullptr},
        {22, "tblSoftware22", 2, "Software", "", "eSoftware22", "eDocument22", nullptr, nullptr},
        {23, "tblLANServers23", 6, "LanServer", "Network Equipment", "eLANServer23", "eDocument23", nullptr, nullptr},
        {24, "tblWorkstations24", 6, "Workstation", "Workstations", "eWorkstation24", "eDocument24", nullptr, nullptr},
        {26, "tblOutsourcedResources26", 5, "OutsourcedResource", "Outsourced Resources", "eOutsourcedResource26", "eDocument26", nullptr,
         nullptr},
        {27, "tblCommTechnologies27", 3, "CommTechnology", "Communications Technologies", "eCommTechnology27", "eDocument27", nullptr,
         nullptr},
        {28, "tblInternetResources28", 6, "InternetResource", "Internet Resources", "eInternetRes28", "eDocument28", nullptr, nullptr},
        {29, "tblBackups29", 5, "Backup", "Backups", "eBackup29", "eDocument29", nullptr, nullptr},
    };
    return rows;
}

// Null for a page with no row here, such as 4.
const RecordPageDef* recordPage(int page) { return rowOfPage(recordPages(), page); }

const ViewLook kViewDesigned{9, "Table View|View all records in a table."};
const ViewLook kViewTableShown{9, "Data View|View records individually."};
const ViewLook kViewBackByButton{10, "List View|View records in a table."};
const ViewLook kViewBackByGrid{9, "Table View|View records in a table."};

// From the table-view tab it goes back to the data view; from any other tab it opens the table
// view. For page 8 (tableViewTab 5), tab 5 gives tab 0 with the button look, and tab 2 gives tab
// 5.
ViewStep viewToggle(const RecordPageDef& page, int currentTab)
{
    if (currentTab == page.tableViewTab)
        return {0, kViewBackByButton, uCommon2::ToolbarState::Browsing};
    return {page.tableViewTab, kViewTableShown, uCommon2::ToolbarState::TableView};
}

ViewStep gridOpened() { return {0, kViewBackByGrid, uCommon2::ToolbarState::TableView}; }

const QString& documentDialogTitle()
{
    static const QString s = QStringLiteral("Locate PDF Document");
    return s;
}

const QString& documentDialogFilter()
{
    static const QString s = QStringLiteral("Adobe PDF Files (*.pdf)");
    return s;
}

const QString& documentDefaultSuffix()
{
    static const QString s = QStringLiteral("pdf");
    return s;
}

const char* documentEditor(int page)
{
    // Page 4 has no row in recordPages, so its editor is named here before the table lookup.
    if (page == 4)
        return "eDocument4";
    const RecordPageDef* row = recordPage(page);
    return row ? row->documentEditor : nullptr;
}

bool isProtectedReserveSite(const QVariant& key)
{
    bool ok = false;
    // A key that does not convert, such as a null variant or non-numeric text, counts as
    // unprotected; a numeric string like "4" converts and is protected.
    const qlonglong k = key.toLongLong(&ok);
    return ok && (k == 4 || k == 5);
}

const QString& protectedReserveSiteWarning()
{
    static const QString s = QStringLiteral("You cannot delete the primary or secondary emergency operating sites.");
    return s;
}

const QList<SpinnerDef>& reserveSiteSpinners()
{
    static const QList<SpinnerDef> rows = {
        {"udWorkstations13", "eNumWorkstations13", "NumWorkstations", 0, 1000},
        {"udServers13", "eNumServers13", "NumServers", 0, 250},
    };
    return rows;
}

QString spinnerClick(const SpinnerDef& spinner, const QString& editorText, bool up)
{
    bool ok = false;
    // Surrounding spaces are dropped and unreadable text counts as 0, so with range 0..1000 an
    // empty editor gives "1" on up and "0" on down.
    int value = editorText.trimmed().toInt(&ok);
    if (!ok)
        value = 0;
    value += up ? 1 : -1;
    // Clamping after the step holds the bound: "1000" clicked up for workstations stays "1000",
    // and a typed 5000 comes back as "1000" on either click.
    return QString::number(std::clamp(value, spinner.minimum, spinner.maximum));
}

const DuplicateItems* duplicateItems(int page)
{
    // Per row: page, menu name, New and Duplicate captions and hints, their image indexes, the
    // check boxes New clears, and the columns Duplicate copies, split from one space-separated
    // string.
    static const QList<DuplicateItems> rows = {
        {23, "popupNew23", QStringLiteral("New Network Equipment Record"),
         QStringLiteral("New Network Equipment Record|Create a new network equipment record."),
         QStringLiteral("Duplicate Network Equipment Record"),
         QStringLiteral("Duplicate Network Equipment Record|Create a duplicate of the current network equipment record."), 0, 21,
         {QStringLiteral("cbxCdrom23"), QStringLiteral("cbxModem23"), QStringLiteral("cbxNetwork23"), QStringLiteral("cbxWifi23")},
         QStringLiteral("LanServer Description Document ServerTypeID Vendor OrderNo CPU RAM HD CDROM Network Modem WiFi Other OS PlatformID "
                        "TimingID")
             .split(QLatin1Char(' '))},
        {24, "popupNew24", QStringLiteral("New Workstation Record"), QStringLiteral("New Workstation Record|Create a new workstation record."),
         QStringLiteral("Duplicate Workstation Record"),
         QStringLiteral("Duplicate Workstation Record|Create a duplicate of the current workstation record."), 0, 21,
         {QStringLiteral("cbxCdrom24"), QStringLiteral("cbxModem24"), QStringLiteral("cbxNetwork24"), QStringLiteral("cbxWifi24")},
         QStringLiteral("Workstation Vendor OrderNo CPU RAM HD CDROM Network Modem WiFi Other Document Description OS PlatformID TimingID")
             .split(QLatin1Char(' '))},
    };
    // Null for every page but 23 and 24.
    return rowOfPage(rows, page);
}

} // namespace pagecommands
