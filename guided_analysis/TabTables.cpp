/*
 * Holds, for each record page with a tab control, what switching tabs does: the captions, the tabs
 * whose editors are switched off on each change, and for each tab whether its editors are switched
 * on, which control takes the focus and which rich editor the format bar and spelling checker
 * follow. build assembles the table, tabHandlers keeps it for the program's life and tabHandler
 * finds a page's row through rowOfPage. runTabChange plays one row against an ITabPage, so it
 * needs no widgets of its own. Control names are kept as C strings, so each must outlive the
 * table.
 */
#include "TabTables.h"

#include "PageRows.h"

namespace tabtables {

namespace {

// Enable the tab's editors and focus a control.
TabAction field(int tab, const char* focus) { return {tab, true, focus, nullptr, nullptr, false}; }
// Enable and focus, and the format bar follows a rich editor.
TabAction fieldAndNotes(int tab, const char* focus, const char* editor, const char* bar, bool spell = false)
{
    return {tab, true, focus, editor, bar, spell};
}
// Only the format bar (and the spelling checker) follow a rich editor.
TabAction notes(int tab, const char* editor, const char* bar, bool spell = false) { return {tab, false, nullptr, editor, bar, spell}; }

// Captions are separated by "|"; an empty text gives one empty caption, and a trailing "|" gives
// an empty last one.
QStringList split(const char* captions) { return QString::fromUtf8(captions).split(QLatin1Char('|')); }

// Both ends are included: range(0, 5) gives 0 to 5, six tabs; a from above to gives an empty list.
QList<int> range(int from, int to)
{
    QList<int> out;
    for (int i = from; i <= to; ++i)
        out << i;
    return out;
}

// The key customers and key vendors: the same tabs after the first.
TabHandlerDef contactsPage(int page, const char* first, const char* name)
{
    static QList<QByteArray> names; // the control names live as long as the table
    // Each "%1" becomes the page number: for page 18, "eBizTel%111" gives "eBizTel1811", the same
    // shape page 11 writes by hand as "eBizTel1111".
    auto n = [&](const char* pattern) {
        // Joined, not arg(): "%11" would read as one placeholder.
        QByteArray name(pattern);
        name.replace("%1", QByteArray::number(page));
        names << name;
        return names.last().constData();
    };
    // Eight captions; tabs 0 to 5 are switched off on each change, the Notes tab 6 only moves the
    // format bar, so its editor is neither switched off nor on here, and Table View (7) has no
    // action.
    return {page,
            split(first) + split("Address|Contact 1|Numbers 1|Contact 2|Numbers 2|Notes|Table View"),
            range(0, 5),
            {field(0, name), field(1, n("eAddress%11")), field(2, n("eFirstName%11")), field(3, n("eBizTel%111")),
             field(4, n("eFirstName%12")), field(5, n("eBizTel%121")), notes(6, n("eNotes%1"), n("FormatToolBar%1"))}};
}

// Tabs missing from a row's off list, such as page 13's Description (3) and Activation Process
// (5), are never switched off by a tab change.
QList<TabHandlerDef> build()
{
    QList<TabHandlerDef> t;
    t << TabHandlerDef{4, split("Address|Notes"), {0, 1},
                       {field(0, "eAddress41"), fieldAndNotes(1, "eNotes4", "eNotes4", "FormatToolBar4")}};
    t << TabHandlerDef{8, split("Name|Numbers|Address|Functions|Notes|Table View"), range(0, 3),
                       {field(0, "eFirstName8"), field(1, "eBizTel81"), field(2, "eAddress81"), field(3, "tvBizFunctions8a"),
                        notes(4, "eNotes8", "FormatToolBar8")}};
    t << TabHandlerDef{11, split("Provider|Address|Contact 1|Numbers 1|Contact 2|Numbers 2|Notes|Table View"), range(0, 6),
                       {field(0, "eProviderName11"), field(1, "eAddress111"), field(2, "eFirstName111"), field(3, "eBizTel1111"),
                        field(4, "eFirstName112"), field(5, "eBizTel1121"),
                        fieldAndNotes(6, "eDocument11", "eNotes11", "FormatToolBar11")}};
    t << TabHandlerDef{12, split("Service|Key Staff|Table View"), {0}, {field(0, "eServiceName12")}};
    t << TabHandlerDef{13, split("Site|Address|Numbers|Description|Directions|Activation Process|Table View"), {0, 1, 2, 4},
                       {field(0, "eReserveSite13"), field(1, "eAddress131"), field(2, "ePrimaryTel13"),
                        notes(3, "eDescription13", "FormatToolBar133", true),
                        fieldAndNotes(4, "eDocument13", "eDirections13", "FormatToolBar134", true),
                        notes(5, "eActivationProcess13", "FormatToolBar135", true)}};
    t << TabHandlerDef{17, split("General Topic|Description|Key Staff|Table View"), {0, 1},
                       {field(0, "eIndIssue17"), fieldAndNotes(1, "eDocument17", "eDescription17", "FormatToolBar17")}};
    t << contactsPage(18, "Client", "eClientName18");
    t << contactsPage(19, "Vendor", "eVendorName19");
    t << TabHandlerDef{20, split("Critical Record|Description|Key Staff|Functions|Table View"), {0, 1},
                       {field(0, "eRecord20"), fieldAndNotes(1, "eDocument20", "eDescription20", "FormatToolBar20")}};
    t << TabHandlerDef{22, split("Software|Description|Table View"), {0, 1},
                       {field(0, "eSoftware22"), fieldAndNotes(1, "eDocument22", "eDescription22", "FormatToolbar22")}};
    t << TabHandlerDef{23, split("Server|Class|Peripherals|Description|Installed Software|Functions|Table View"), {0, 1, 3},
                       {field(0, "eLANServer23"), field(1, "cboServerType23"), notes(2, "eOther23", "FormatToolBar232", true),
                        fieldAndNotes(3, "eDocument23", "eDescription23", "FormatToolBar233", true)}};
    t << TabHandlerDef{24, split("Workstation|Class|Peripherals|Description|Installed Software|Functions|Table View"), {0, 1, 3},
                       {field(0, "eWorkstation24"), field(1, "cboPlatform24"), notes(2, "eOther24", "FormatToolBar242", true),
                        fieldAndNotes(3, "eDocument24", "eDescription24", "FormatToolBar243", true)}};
    t << TabHandlerDef{26, split("Resource|Help Desk:|Address|Description|Functions|Table View"), range(0, 3),
                       {field(0, "eOutsourcedResource26"), field(1, "eCompany26"), field(2, "eAddress261"),
                        fieldAndNotes(3, "eDocument26", "eDescription26", "FormatToolBar26")}};
    t << TabHandlerDef{27, split("Communications Technology|Description|Functions|Table View"), {0, 1},
                       {field(0, "eCommTechnology27"), fieldAndNotes(1, "eDocument27", "eDescription27", "FormatToolBar27")}};
    t << TabHandlerDef{28, split("Resource|Description|IP Addresses|Company|Address|Functions|Table View"), {0, 1, 3, 4},
                       {field(0, "eInternetRes28"), fieldAndNotes(1, "eDocument28", "eDescription28", "FormatToolBar281", true),
                        notes(2, "eIPAddresses28", "FormatToolBar282", true), field(3, "eCompany28"), field(4, "eAddress281")}};
    t << TabHandlerDef{29, split("Backup|Description|Backup Process|Restore Process|Computers|Table View"), {0, 1},
                       {field(0, "eBackup29"), fieldAndNotes(1, "eDocument29", "eDescription29", "FormatToolBar291", true),
                        notes(2, "eBackupProcess29", "FormatToolBar292", true), notes(3, "eRestore29", "FormatToolBar293", true)}};
    return t;
}

} // namespace

// Returns the first action for the tab, or null when the tab has none, as with every Table View
// tab.
const TabAction* TabHandlerDef::action(int tab) const
{
    for (const TabAction& a : actions)
        if (a.tab == tab)
            return &a;
    return nullptr;
}

const QList<TabHandlerDef>& tabHandlers()
{
    // Built on the first call only; the static keeps the rows, and so the pointers handed out by
    // tabHandler and action, valid to the program's end.
    static const QList<TabHandlerDef> rows = build();
    return rows;
}

const TabHandlerDef* tabHandler(int page) { return rowOfPage(tabHandlers(), page); }

void runTabChange(const TabHandlerDef& handler, int tab, ITabPage& page)
{
    // Every listed tab is switched off first, the shown one included, so the shown tab's editors
    // end up enabled only when its action asks for it; enabling before this loop would be undone.
    for (int off : handler.off)
        page.enableControls(handler.tabSheet(off), false);
    const TabAction* a = handler.action(tab);
    // A tab with no action keeps its editors off and the focus where it was.
    if (!a)
        return;
    if (a->enable)
        page.enableControls(handler.tabSheet(tab), true);
    if (a->focus)
        page.focusControl(QLatin1String(a->focus));
    // The spelling target is set before the format bar follows the editor; a notes-only action
    // sets no focus and enables nothing.
    if (a->formatEditor) {
        if (a->spell)
            page.setSpellTarget(QLatin1String(a->formatEditor));
        page.formatBarFollows(QLatin1String(a->formatEditor), QLatin1String(a->formatBar));
    }
}

} // namespace tabtables
