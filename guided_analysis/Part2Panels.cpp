/*
 * Describes every data page panel as plain data: for each page, a page control name, a tab bar
 * flag, a help context and the tab sheets with their items. Small makers fill ItemDesc and TabDesc
 * values and build control names from a prefix, the page number and a suffix. Shared blocks
 * (address, contacts, business, computer, connection) serve several pages, so their names differ
 * only by page. build() assembles the list once and panels() keeps it in a function-local static.
 * panel() looks one page up in that list, and componentNames() flattens a description into the
 * names of every component it yields. pairSummaryName() names the summary tree that goes with a
 * selection tree.
 */
#include "Part2Panels.h"

#include "AllocationTrees.h"

namespace part2panels {

namespace {

// Every generated name follows this pattern, prefix then page then suffix: n("eAddress", 8, "1")
// gives "eAddress81" and n("tab", 13, "4") gives "tab134".
QString n(const QString& prefix, int page, const QString& more = QString())
{
    return prefix + QString::number(page) + more;
}

ItemDesc edit(const QString& name, const QString& field, const QString& caption)
{
    // Positional aggregate init fills kind, name, field and caption in that order; every other
    // ItemDesc member keeps its default.
    return {Item::Edit, name, field, caption};
}

// A field under another's label, with the name it is read out by.
ItemDesc unlabelled(ItemDesc item, const QString& accessibleName)
{
    // The caption stays empty, so no label of its own is shown; the accessible name stands in for
    // it.
    item.accessibleName = accessibleName;
    return item;
}

ItemDesc lookup(const QString& name, const QString& field, const QString& caption, const QString& list,
                const QString& key, const QString& text)
{
    // A lookup combo writes the key of the chosen row into field. Its rows come from the source
    // named by list, matched on listKey and shown by listText, as for cboCountries8 with
    // dsCountries8, CountryID and Country.
    ItemDesc d{Item::Lookup, name, field, caption};
    d.list = list;
    d.listKey = key;
    d.listText = text;
    return d;
}

ItemDesc check(const QString& name, const QString& field, const QString& caption)
{
    return {Item::Check, name, field, caption};
}

ItemDesc count(const QString& name, const QString& field, const QString& caption, const QString& upDown, int maximum)
{
    // A Count item reuses list for the name of its up-down control. That is why collect() adds
    // list only for this kind. Page 13 passes udWorkstations13 with maximum 1000 and udServers13
    // with 250.
    ItemDesc d{Item::Count, name, field, caption};
    d.list = upDown;
    d.maximum = maximum;
    return d;
}

ItemDesc notes(const QString& name, const QString& field, const QString& barSuffix)
{
    // Notes carry no caption. list holds the format bar suffix, which formatBarName() in
    // Part2PanelBuilder.h turns into "FormatToolBar" plus the suffix. The suffix "133" gives
    // FormatToolBar133.
    ItemDesc d{Item::Notes, name, field};
    d.list = barSuffix;
    return d;
}

ItemDesc document(int page)
{
    // The name is eDocument plus the page, e.g. eDocument22, and the item always binds to the
    // Document column.
    return {Item::Document, n(QStringLiteral("eDocument"), page), QStringLiteral("Document"),
            QStringLiteral("PDF document:")};
}

ItemDesc treePair(const QString& selectionTree)
{
    // Only the selection tree is named here. collect() derives its summary tree through
    // pairSummaryName(), so both names reach componentNames().
    return {Item::TreePair, selectionTree};
}

ItemDesc tree(const QString& name)
{
    return {Item::Tree, name};
}

// A text line has an empty name and field, so collect() adds nothing for it. It only shows its
// caption.
ItemDesc text(const QString& line)
{
    return {Item::Text, QString(), QString(), line};
}

ItemDesc grid(int page, const QString& field, const QString& title)
{
    // Every grid is named dbgTableView plus the page, so a page can hold only one. field is the
    // column the table view lists.
    return {Item::Grid, n(QStringLiteral("dbgTableView"), page), field, title};
}

TabDesc tab(int page, int index, const QString& caption, const QList<ItemDesc>& items)
{
    // Sheets are named tab, then the page, then the index: tab(8, 3, ...) gives tab83.
    // componentNames() lists these names only when the panel has a page control.
    return {n(QStringLiteral("tab"), page, QString::number(index)), caption, items};
}

// --- blocks ---

// Street lines, city, state, zip code and country of a record
// (eAddress81 .. eAddress83, eCity8, eState8, eZipcode8, cboCountries8).
QList<ItemDesc> address(int page)
{
    // The second and third street lines share the first line's label and are told apart only by
    // their accessible names.
    return {
        edit(n(QStringLiteral("eAddress"), page, QStringLiteral("1")), QStringLiteral("Address1"),
             QStringLiteral("Street or building:")),
        unlabelled(edit(n(QStringLiteral("eAddress"), page, QStringLiteral("2")), QStringLiteral("Address2"), QString()),
                   QStringLiteral("Street or building, line 2")),
        unlabelled(edit(n(QStringLiteral("eAddress"), page, QStringLiteral("3")), QStringLiteral("Address3"), QString()),
                   QStringLiteral("Street or building, line 3")),
        edit(n(QStringLiteral("eCity"), page), QStringLiteral("City"), QStringLiteral("City or town:")),
        edit(n(QStringLiteral("eState"), page), QStringLiteral("State"), QStringLiteral("State or county:")),
        edit(n(QStringLiteral("eZipcode"), page), QStringLiteral("Zipcode"), QStringLiteral("Zip or postal code:")),
        lookup(n(QStringLiteral("cboCountries"), page), QStringLiteral("CountryID"), QStringLiteral("Country:"),
               n(QStringLiteral("dsCountries"), page), QStringLiteral("CountryID"), QStringLiteral("Country")),
    };
}

// The columns of the first contact end in nothing, those of the second in
// "2" (FirstName2; Email12 for the second contact's Email1). The controls
// carry the page and, on pages with two contacts, the contact's number:
// eFirstName8 and eEmail81 on page 8, eFirstName111 and eEmail1111 on page 11.
struct Contact {
    int page;
    // Any value other than "2" keeps the plain column names, so "" and "1" both map to FirstName,
    // Email1 and so on.
    QString number; // "" (the only contact), "1" or "2"
    QString control(const QString& prefix, const QString& more = QString()) const
    {
        // The number comes before more. For the second contact on page 11, control("eEmail", "1")
        // gives eEmail + 11 + 2 + 1 = eEmail1121, and column("Email1") gives Email12.
        return prefix + QString::number(page) + number + more;
    }
    QString column(const QString& name) const { return number == QLatin1String("2") ? name + QLatin1Char('2') : name; }
};

QList<ItemDesc> contactName(const Contact& c)
{
    // The two email controls take "1" and "2" after the contact's number, while the other controls
    // take nothing after it.
    return {
        edit(c.control(QStringLiteral("eFirstName")), c.column(QStringLiteral("FirstName")), QStringLiteral("First name:")),
        edit(c.control(QStringLiteral("eInitials")), c.column(QStringLiteral("Initials")), QStringLiteral("Initials:")),
        edit(c.control(QStringLiteral("eLastName")), c.column(QStringLiteral("LastName")), QStringLiteral("Last name:")),
        edit(c.control(QStringLiteral("eTitle")), c.column(QStringLiteral("Title")), QStringLiteral("Job title:")),
        edit(c.control(QStringLiteral("eEmail"), QStringLiteral("1")), c.column(QStringLiteral("Email1")),
             QStringLiteral("Email:")),
        edit(c.control(QStringLiteral("eEmail"), QStringLiteral("2")), c.column(QStringLiteral("Email2")),
             QStringLiteral("Second email:")),
    };
}

QList<ItemDesc> contactNumbers(const Contact& c)
{
    // The business telephones follow the same numbering as the emails in contactName(): eBizTel81
    // and eBizTel82 on page 8, eBizTel1121 and eBizTel1122 for page 11's second contact.
    return {
        edit(c.control(QStringLiteral("eBizTel"), QStringLiteral("1")), c.column(QStringLiteral("BizTel1")),
             QStringLiteral("Business telephone:")),
        edit(c.control(QStringLiteral("eBizTel"), QStringLiteral("2")), c.column(QStringLiteral("BizTel2")),
             QStringLiteral("Second business telephone:")),
        edit(c.control(QStringLiteral("eHomeTel")), c.column(QStringLiteral("HomeTel")), QStringLiteral("Home telephone:")),
        edit(c.control(QStringLiteral("eMobile")), c.column(QStringLiteral("Mobile")), QStringLiteral("Mobile telephone:")),
        edit(c.control(QStringLiteral("ePager")), c.column(QStringLiteral("Pager")), QStringLiteral("Pager:")),
        edit(c.control(QStringLiteral("eOther")), c.column(QStringLiteral("Other")),
             QStringLiteral("Other number or address:")),
        edit(c.control(QStringLiteral("eOtherTitle")), c.column(QStringLiteral("OtherTitle")),
             QStringLiteral("What the other one is:")),
    };
}

QList<ItemDesc> hours(int page)
{
    // Time items are built directly, since no maker exists for that kind; they bind StartHours and
    // CloseHours.
    return {
        ItemDesc{Item::Time, n(QStringLiteral("dtpStartHours"), page), QStringLiteral("StartHours"),
                 QStringLiteral("Opening time:")},
        ItemDesc{Item::Time, n(QStringLiteral("dtpCloseHours"), page), QStringLiteral("CloseHours"),
                 QStringLiteral("Closing time:")},
    };
}

// The help desk of an outsourced or Internet resource.
QList<ItemDesc> company(int page)
{
    // The columns carry no contact number, because a resource has a single help desk. Pages 26 and
    // 28 use this block.
    return {
        edit(n(QStringLiteral("eCompany"), page), QStringLiteral("Company"), QStringLiteral("Company:")),
        edit(n(QStringLiteral("eContactName"), page), QStringLiteral("ContactName"), QStringLiteral("Contact person:")),
        edit(n(QStringLiteral("eBizTel"), page, QStringLiteral("1")), QStringLiteral("BizTel1"),
             QStringLiteral("Business telephone:")),
        edit(n(QStringLiteral("eBizTel"), page, QStringLiteral("2")), QStringLiteral("BizTel2"),
             QStringLiteral("Second business telephone:")),
        edit(n(QStringLiteral("eFax"), page), QStringLiteral("Fax"), QStringLiteral("Fax:")),
        edit(n(QStringLiteral("eEmail"), page, QStringLiteral("1")), QStringLiteral("Email1"), QStringLiteral("Email:")),
        edit(n(QStringLiteral("eEmail"), page, QStringLiteral("2")), QStringLiteral("Email2"),
             QStringLiteral("Second email:")),
    };
}

// The first tab of a provider, customer or vendor: its name, what it
// supplies and its opening hours.
QList<ItemDesc> business(int page, const QString& nameControl, const QString& nameField, const QString& nameCaption)
{
    QList<ItemDesc> items = {
        edit(nameControl, nameField, nameCaption),
        edit(n(QStringLiteral("eProductDescription"), page), QStringLiteral("ProductDescription"),
             QStringLiteral("Product or service:")),
    };
    // The hours come last, so the first tab holds four items: name, product, opening time, closing
    // time.
    return items + hours(page);
}

// A provider, customer or vendor page: the business, its address, two
// contacts with their numbers, notes (with a document on page 11) and the
// table view.
QList<TabDesc> businessTabs(int page, const QList<ItemDesc>& first, const QString& firstCaption, bool withDocument,
                            const QString& gridTitle)
{
    // Both contacts use explicit numbers "1" and "2". With "2", contact 2 reads the columns
    // suffixed with 2, while contact 1 keeps the plain columns.
    const Contact c1{page, QStringLiteral("1")};
    const Contact c2{page, QStringLiteral("2")};
    QList<ItemDesc> notesItems;
    // A document, when asked for, is placed before the notes editor on the same sheet. In this
    // file only page 11 passes true.
    if (withDocument)
        notesItems << document(page);
    // The notes bar suffix is just the page number, e.g. "18" gives FormatToolBar18.
    notesItems << notes(n(QStringLiteral("eNotes"), page), QStringLiteral("Notes"), QString::number(page));
    // The indexes run 0 to 7 without gaps, so sheet names go from tab<page>0 to tab<page>7. The
    // grid lists the ListView column.
    return {
        tab(page, 0, firstCaption, first),
        tab(page, 1, QStringLiteral("Address"), address(page)),
        tab(page, 2, QStringLiteral("Contact 1"), contactName(c1)),
        tab(page, 3, QStringLiteral("Numbers 1"), contactNumbers(c1)),
        tab(page, 4, QStringLiteral("Contact 2"), contactName(c2)),
        tab(page, 5, QStringLiteral("Numbers 2"), contactNumbers(c2)),
        tab(page, 6, QStringLiteral("Notes"), notesItems),
        tab(page, 7, QStringLiteral("Table View"), {grid(page, QStringLiteral("ListView"), gridTitle)}),
    };
}

// A server or workstation: its name, class, peripherals, description,
// installed software, functions and the table view.
QList<TabDesc> computerTabs(int page, const QString& nameControl, const QString& nameField, const QString& nameCaption,
                            const QString& firstCaption, bool serverType, const QString& functionsTree,
                            const QString& gridTitle)
{
    // The server type lookup is added first and only for servers (page 23). On page 24 the Class
    // sheet starts with the platform.
    QList<ItemDesc> cls;
    if (serverType)
        cls << lookup(n(QStringLiteral("cboServerType"), page), QStringLiteral("ServerTypeID"),
                      QStringLiteral("Type of server:"), n(QStringLiteral("dsServerTypes"), page),
                      QStringLiteral("ServerTypeID"), QStringLiteral("ServerType"));
    cls << lookup(n(QStringLiteral("cboPlatform"), page), QStringLiteral("PlatformID"), QStringLiteral("Type of computer:"),
                  n(QStringLiteral("dsPlatforms"), page), QStringLiteral("PlarformID"), QStringLiteral("Platform"))
        << edit(n(QStringLiteral("eCPU"), page), QStringLiteral("CPU"), QStringLiteral("Processor:"))
        << edit(n(QStringLiteral("eRAM"), page), QStringLiteral("RAM"), QStringLiteral("Memory:"))
        << edit(n(QStringLiteral("eHD"), page), QStringLiteral("HD"), QStringLiteral("Disk storage:"));
    // A Checks item is the named panel that groups the check boxes in children. collect() recurses
    // into them, so pnlPeripherals23 and each cbx name are listed.
    ItemDesc boxes{Item::Checks, n(QStringLiteral("pnlPeripherals"), page)};
    boxes.children = {
        check(n(QStringLiteral("cbxCdrom"), page), QStringLiteral("CDROM"), QStringLiteral("CD or DVD drive")),
        check(n(QStringLiteral("cbxNetwork"), page), QStringLiteral("Network"), QStringLiteral("Network card")),
        check(n(QStringLiteral("cbxModem"), page), QStringLiteral("Modem"), QStringLiteral("Modem")),
        check(n(QStringLiteral("cbxWifi"), page), QStringLiteral("WiFi"), QStringLiteral("Wireless network (WiFi)")),
    };
    // Pages with several notes editors need distinct bars. Page 23 gets suffixes "232" and "233",
    // and page 24 gets "242" and "243".
    const QString peripheralsBar = QString::number(page) + QLatin1Char('2');
    const QString descriptionBar = QString::number(page) + QLatin1Char('3');
    // Each sheet index is fixed here. The table view sheet's grid lists nameField itself, e.g.
    // LanServer on page 23.
    return {
        tab(page, 0, firstCaption,
            {edit(nameControl, nameField, nameCaption),
             edit(n(QStringLiteral("eVendor"), page), QStringLiteral("Vendor"), QStringLiteral("Vendor:")),
             edit(n(QStringLiteral("eOrderNo"), page), QStringLiteral("OrderNo"), QStringLiteral("Order or serial number:")),
             edit(n(QStringLiteral("eOs"), page), QStringLiteral("OS"), QStringLiteral("Operating system:"))}),
        tab(page, 1, QStringLiteral("Class"), cls),
        tab(page, 2, QStringLiteral("Peripherals"),
            {boxes, notes(n(QStringLiteral("eOther"), page), QStringLiteral("Other"), peripheralsBar)}),
        tab(page, 3, QStringLiteral("Description"),
            {document(page), notes(n(QStringLiteral("eDescription"), page), QStringLiteral("Description"), descriptionBar)}),
        tab(page, 4, QStringLiteral("Installed Software"), {treePair(n(QStringLiteral("tvSoftware"), page, QStringLiteral("a")))}),
        tab(page, 5, QStringLiteral("Functions"), {treePair(functionsTree)}),
        tab(page, 6, QStringLiteral("Table View"), {grid(page, nameField, gridTitle)}),
    };
}

QList<ItemDesc> connection(int page, const QString& nameControl, const QString& nameField, const QString& nameCaption)
{
    // Used by pages 26 and 28: the resource's name, then lookups for the connection type and
    // delivery type, each with its own data source of that page.
    return {
        edit(nameControl, nameField, nameCaption),
        lookup(n(QStringLiteral("cboConnection"), page), QStringLiteral("ConnectionTypeID"),
               QStringLiteral("Type of connection:"), n(QStringLiteral("dsConnectionTypes"), page),
               QStringLiteral("ConnectionTypeID"), QStringLiteral("ConnectionType")),
        lookup(n(QStringLiteral("cboDelivery"), page), QStringLiteral("DeliveryID"), QStringLiteral("Type of delivery:"),
               n(QStringLiteral("dsDeliveryTypes"), page), QStringLiteral("DeliveryID"), QStringLiteral("Delivery")),
    };
}

// Builds a page with one sheet, tab<page>0, with an empty caption. When withSheet is false the
// page control name stays empty, so componentNames() lists neither it nor the sheet. The third
// member is true here but false in every PanelDesc written out in build().
PanelDesc single(int page, int helpContext, const QList<ItemDesc>& items, bool withSheet = true)
{
    PanelDesc p{page, withSheet ? n(QStringLiteral("PageControl"), page) : QString(), true, helpContext,
                {tab(page, 0, QString(), items)}};
    return p;
}

QList<PanelDesc> build()
{
    // The order of out is the order panels() keeps and panel() searches. A page added twice would
    // be found only at its first entry.
    QList<PanelDesc> out;

    // Page 3: the industry; the alternative industry shows only while the
    // list reads "Other".
    {
        ItemDesc other = edit(QStringLiteral("eOther3"), QStringLiteral("IndustryOther"), QStringLiteral("Other industry or sector:"));
        // Giving the label its own name makes collect() list lblOther3, so the label can be looked
        // up by name and shown or hidden together with eOther3.
        other.labelName = QStringLiteral("lblOther3");
        out << single(3, 40,
                      {text(QStringLiteral("Choose the industry or sector your organization works in.")),
                       lookup(QStringLiteral("cboIndustry3"), QStringLiteral("IndustryID"), QStringLiteral("Industry or sector:"),
                              QStringLiteral("dsIndustries3"), QStringLiteral("IndustryID"), QStringLiteral("Industry")),
                       other});
    }
    // Page 4: address and notes of the organisation.
    out << PanelDesc{4, QStringLiteral("PageControl4"), false, 41,
                     {tab(4, 0, QStringLiteral("Address"), address(4)),
                      tab(4, 1, QStringLiteral("Notes"), {document(4), notes(QStringLiteral("eNotes4"), QStringLiteral("Notes"), QStringLiteral("4"))})}};
    // Page 5: telephone numbers, web site and support address.
    {
        // Starts from single() and then changes two members, rather than writing the PanelDesc
        // out.
        PanelDesc p = single(5, 42,
                             {edit(QStringLiteral("eMainTel5"), QStringLiteral("MainTel"), QStringLiteral("Main telephone:")),
                              edit(QStringLiteral("eMainFax5"), QStringLiteral("MainFax"), QStringLiteral("Main fax:")),
                              edit(QStringLiteral("eHelpTel5"), QStringLiteral("HelpTel"), QStringLiteral("Help desk telephone:")),
                              edit(QStringLiteral("eOtherTel5"), QStringLiteral("OtherTel"), QStringLiteral("Other telephone:")),
                              edit(QStringLiteral("eWebSite5"), QStringLiteral("WebSite"), QStringLiteral("Web site:")),
                              edit(QStringLiteral("eEmail5"), QStringLiteral("SupportEmail"), QStringLiteral("Support email:"))});
        // single() marks the tab bar hidden. Page 5 clears that so its only sheet shows a caption.
        p.tabBarHidden = false;
        // single() gives the sheet an empty caption, so the caption is set afterwards on the only
        // tab.
        p.tabs[0].caption = QStringLiteral("Contact Numbers");
        out << p;
    }
    // Page 7: numbers of employees and remote workers.
    out << single(7, 43,
                  {lookup(QStringLiteral("cboNumEmployees7"), QStringLiteral("NumEmployeesID"), QStringLiteral("Number of employees:"),
                          QStringLiteral("dsNumEmployees7"), QStringLiteral("NumEmployeesID"), QStringLiteral("NumEmployees")),
                   lookup(QStringLiteral("cboNumRemotes7"), QStringLiteral("NumRemotesID"), QStringLiteral("Number of remote workers:"),
                          QStringLiteral("dsNumRemotes7"), QStringLiteral("NumRemotesID"), QStringLiteral("NumRemotes"))});
    // Page 8: key staff.
    {
        // An empty number gives the plain columns and names such as eFirstName8 and eEmail81,
        // since page 8 has one contact.
        const Contact c{8, QString()};
        QList<ItemDesc> numbers = contactNumbers(c);
        // Page 8 lists its sheets directly instead of using businessTabs(). It puts the numbers
        // before the address and adds a functions tree.
        out << PanelDesc{8, QStringLiteral("PageControl8"), false, 44,
                         {tab(8, 0, QStringLiteral("Name"), contactName(c)),
                          tab(8, 1, QStringLiteral("Numbers"), numbers),
                          tab(8, 2, QStringLiteral("Address"), address(8)),
                          tab(8, 3, QStringLiteral("Functions"), {treePair(QStringLiteral("tvBizFunctions8a"))}),
                          tab(8, 4, QStringLiteral("Notes"), {notes(QStringLiteral("eNotes8"), QStringLiteral("Notes"), QStringLiteral("8"))}),
                          tab(8, 5, QStringLiteral("Table View"), {grid(8, QStringLiteral("ListView"), QStringLiteral("Key Staff"))})}};
    }
    // Pages 9 and 10: the key manager and the incident management people.
    // Their trees and captions are the pages' views (AnalysisPageViews.h).
    out << single(9, 45, {}, false);
    // Pages 9 and 10 have no items and no sheet, so componentNames() returns an empty list for
    // them.
    out << single(10, 46, {}, false);
    // Page 11: key technology providers.
    out << PanelDesc{11, QStringLiteral("PageControl11"), false, 47,
                     businessTabs(11, business(11, QStringLiteral("eProviderName11"), QStringLiteral("Vendor"), QStringLiteral("Provider:")),
                                  QStringLiteral("Provider"), true, QStringLiteral("Key Technology Providers"))};
    // Page 12: emergency services.
    out << PanelDesc{12, QStringLiteral("PageControl12"), false, 48,
                     {tab(12, 0, QStringLiteral("Service"),
                          {edit(QStringLiteral("eServiceName12"), QStringLiteral("EService"), QStringLiteral("Emergency service:")),
                           edit(QStringLiteral("eProvider12"), QStringLiteral("Provider"), QStringLiteral("Provided by:")),
                           edit(QStringLiteral("eContact12"), QStringLiteral("Contact"), QStringLiteral("Contact person:")),
                           edit(QStringLiteral("eBizTel121"), QStringLiteral("BizTel1"), QStringLiteral("Telephone:"))}),
                      tab(12, 1, QStringLiteral("Key Staff"), {treePair(QStringLiteral("tvKeyStaff12a"))}),
                      tab(12, 2, QStringLiteral("Table View"), {grid(12, QStringLiteral("EService"), QStringLiteral("Emergency Services"))})}};
    // Page 13: emergency operating sites.
    out << PanelDesc{13, QStringLiteral("PageControl13"), false, 49,
                     {tab(13, 0, QStringLiteral("Site"),
                          {edit(QStringLiteral("eReserveSite13"), QStringLiteral("ReserveSite"), QStringLiteral("Site:")),
                           count(QStringLiteral("eNumWorkstations13"), QStringLiteral("NumWorkstations"), QStringLiteral("Workstations at the site:"),
                                 QStringLiteral("udWorkstations13"), 1000),
                           count(QStringLiteral("eNumServers13"), QStringLiteral("NumServers"), QStringLiteral("Servers at the site:"),
                                 QStringLiteral("udServers13"), 250),
                           edit(QStringLiteral("eGeoArea13"), QStringLiteral("GeoArea"), QStringLiteral("Area or region:"))}),
                      tab(13, 1, QStringLiteral("Address"), address(13)),
                      tab(13, 2, QStringLiteral("Numbers"),
                          {edit(QStringLiteral("ePrimaryTel13"), QStringLiteral("PrimaryTel"), QStringLiteral("Main telephone:")),
                           edit(QStringLiteral("eBackupTel13"), QStringLiteral("BackupTel"), QStringLiteral("Backup telephone:")),
                           edit(QStringLiteral("eAltTel13"), QStringLiteral("AltTel"), QStringLiteral("Other telephone:")),
                           edit(QStringLiteral("ePrimaryFax13"), QStringLiteral("PrimaryFax"), QStringLiteral("Main fax:")),
                           edit(QStringLiteral("eBackupFax13"), QStringLiteral("BackupFax"), QStringLiteral("Backup fax:")),
                           edit(QStringLiteral("eAltFax13"), QStringLiteral("AltFax"), QStringLiteral("Other fax:")),
                           edit(QStringLiteral("eMobilePhone131"), QStringLiteral("MobilePhone1"), QStringLiteral("Mobile telephone:")),
                           edit(QStringLiteral("eMobilePhone132"), QStringLiteral("MobilePhone2"), QStringLiteral("Second mobile:")),
                           edit(QStringLiteral("eMobilePhone133"), QStringLiteral("MobilePhone3"), QStringLiteral("Third mobile:"))}),
                      tab(13, 3, QStringLiteral("Description"),
                          {notes(QStringLiteral("eDescription13"), QStringLiteral("Description"), QStringLiteral("133"))}),
                      tab(13, 4, QStringLiteral("Directions"),
                          {document(13), notes(QStringLiteral("eDirections13"), QStringLiteral("Directions"), QStringLiteral("134"))}),
                      tab(13, 5, QStringLiteral("Activation Process"),
                          {notes(QStringLiteral("eActivationProcess13"), QStringLiteral("ActivationProcess"), QStringLiteral("135"))}),
                      tab(13, 6, QStringLiteral("Table View"),
                          {grid(13, QStringLiteral("ListView"), QStringLiteral("Emergency Operating Sites"))})}};
    // Pages 15 and 16: the business functions review and the criticality
    // ranking; their trees, lists and ranking are the pages' views.
    out << single(15, 103, {});
    // Page 15 keeps its page control and one empty sheet, so PageControl15 and tab150 are named.
    // Page 16 keeps neither.
    out << single(16, 107, {}, false);
    // Pages 17 to 20.
    out << PanelDesc{17, QStringLiteral("PageControl17"), false, 83,
                     {tab(17, 0, QStringLiteral("General Topic"),
                          {edit(QStringLiteral("eIndIssue17"), QStringLiteral("Issue"), QStringLiteral("Topic:"))}),
                      tab(17, 1, QStringLiteral("Description"),
                          {document(17), notes(QStringLiteral("eDescription17"), QStringLiteral("Description"), QStringLiteral("17"))}),
                      tab(17, 2, QStringLiteral("Key Staff"), {treePair(QStringLiteral("tvKeyStaff17a"))}),
                      tab(17, 3, QStringLiteral("Table View"), {grid(17, QStringLiteral("Issue"), QStringLiteral("Industry Specific Issues"))})}};
    // Customers reuse the business block with the Customer column and the "Client" sheet caption.
    // Without a document, the Notes sheet holds only eNotes18.
    out << PanelDesc{18, QStringLiteral("PageControl18"), false, 87,
                     businessTabs(18, business(18, QStringLiteral("eClientName18"), QStringLiteral("Customer"), QStringLiteral("Customer:")),
                                  QStringLiteral("Client"), false, QStringLiteral("Key Customers"))};
    // Vendors use the same layout as customers; only the name control, the caption and the grid
    // title differ.
    out << PanelDesc{19, QStringLiteral("PageControl19"), false, 88,
                     businessTabs(19, business(19, QStringLiteral("eVendorName19"), QStringLiteral("Vendor"), QStringLiteral("Vendor:")),
                                  QStringLiteral("Vendor"), false, QStringLiteral("Key Vendors"))};
    // Page 20 has both a key staff tree pair and a functions tree pair, each on its own sheet.
    out << PanelDesc{20, QStringLiteral("PageControl20"), false, 89,
                     {tab(20, 0, QStringLiteral("Critical Record"),
                          {edit(QStringLiteral("eRecord20"), QStringLiteral("Record"), QStringLiteral("Record:")),
                           edit(QStringLiteral("eMedia20"), QStringLiteral("Media"), QStringLiteral("Kept on:")),
                           edit(QStringLiteral("eIdentifier20"), QStringLiteral("Identifier"), QStringLiteral("Reference or file name:")),
                           edit(QStringLiteral("eLocation20"), QStringLiteral("Location"), QStringLiteral("Kept at:"))}),
                      tab(20, 1, QStringLiteral("Description"),
                          {document(20), notes(QStringLiteral("eDescription20"), QStringLiteral("Description"), QStringLiteral("20"))}),
                      tab(20, 2, QStringLiteral("Key Staff"), {treePair(QStringLiteral("tvKeyStaff20a"))}),
                      tab(20, 3, QStringLiteral("Functions"), {treePair(QStringLiteral("tvBizFunctions20a"))}),
                      tab(20, 4, QStringLiteral("Table View"), {grid(20, QStringLiteral("Record"), QStringLiteral("Critical Records"))})}};
    // Page 22: software.
    out << PanelDesc{22, QStringLiteral("PageControl22"), false, 30,
                     {tab(22, 0, QStringLiteral("Software"),
                          {edit(QStringLiteral("eSoftware22"), QStringLiteral("Software"), QStringLiteral("Program:")),
                           edit(QStringLiteral("eVendor22"), QStringLiteral("Vendor"), QStringLiteral("Vendor:")),
                           edit(QStringLiteral("eVersion22"), QStringLiteral("Version"), QStringLiteral("Version:")),
                           edit(QStringLiteral("eBuild22"), QStringLiteral("Build"), QStringLiteral("Build:")),
                           edit(QStringLiteral("ePlatform22"), QStringLiteral("Platform"), QStringLiteral("Runs on:")),
                           edit(QStringLiteral("eLicense22"), QStringLiteral("License"), QStringLiteral("Licence number:")),
                           edit(QStringLiteral("eKey22"), QStringLiteral("Key"), QStringLiteral("Licence key:"))}),
                      tab(22, 1, QStringLiteral("Description"),
                          {document(22), notes(QStringLiteral("eDescription22"), QStringLiteral("Description"), QStringLiteral("22"))}),
                      tab(22, 2, QStringLiteral("Table View"), {grid(22, QStringLiteral("Software"), QString())})}};
    // Pages 23 and 24: servers and workstations.
    out << PanelDesc{23, QStringLiteral("PageControl23"), false, 31,
                     computerTabs(23, QStringLiteral("eLANServer23"), QStringLiteral("LanServer"), QStringLiteral("Name:"),
                                  QStringLiteral("Server"), true, QStringLiteral("tvBizFunctions23a"), QStringLiteral("Network Equipment"))};
    // A workstation passes false for serverType, so its Class sheet has no server type lookup.
    out << PanelDesc{24, QStringLiteral("PageControl24"), false, 32,
                     computerTabs(24, QStringLiteral("eWorkstation24"), QStringLiteral("Workstation"), QStringLiteral("Name:"),
                                  QStringLiteral("Workstation"), false, QStringLiteral("tvBizfunctions24a"), QStringLiteral("Workstations"))};
    // Page 25: computers per critical function; the tree and its stepping
    // buttons are the page's view.
    out << single(25, 33, {}, false);
    // Pages 26 to 29.
    out << PanelDesc{26, QStringLiteral("PageControl26"), false, 34,
                     {tab(26, 0, QStringLiteral("Resource"),
                          connection(26, QStringLiteral("eOutsourcedResource26"), QStringLiteral("OutsourcedResource"),
                                     QStringLiteral("Resource:"))),
                      tab(26, 1, QStringLiteral("Help Desk:"), company(26)),
                      tab(26, 2, QStringLiteral("Address"), address(26)),
                      tab(26, 3, QStringLiteral("Description"),
                          {document(26), notes(QStringLiteral("eDescription26"), QStringLiteral("Description"), QStringLiteral("26"))}),
                      tab(26, 4, QStringLiteral("Functions"), {treePair(QStringLiteral("tvBizFunctions26a"))}),
                      tab(26, 5, QStringLiteral("Table View"),
                          {grid(26, QStringLiteral("OutsourcedResource"), QStringLiteral("Outsourced Resources"))})}};
    // The communications technology page has a single type lookup; its document and notes share
    // the Description sheet.
    out << PanelDesc{27, QStringLiteral("PageControl27"), false, 35,
                     {tab(27, 0, QStringLiteral("Communications Technology"),
                          {edit(QStringLiteral("eCommTechnology27"), QStringLiteral("CommTechnology"), QStringLiteral("Technology:")),
                           lookup(QStringLiteral("cboCommTechType27"), QStringLiteral("CommTechTypeID"), QStringLiteral("Type:"),
                                  QStringLiteral("dsCommTechTypes27"), QStringLiteral("CommTechTypeID"), QStringLiteral("CommTechType")),
                           edit(QStringLiteral("eProvider27"), QStringLiteral("Provider"), QStringLiteral("Provider:"))}),
                      tab(27, 1, QStringLiteral("Description"),
                          {document(27), notes(QStringLiteral("eDescription27"), QStringLiteral("Description"), QStringLiteral("27"))}),
                      tab(27, 2, QStringLiteral("Functions"), {treePair(QStringLiteral("tvBizFunctions27a"))}),
                      tab(27, 3, QStringLiteral("Table View"),
                          {grid(27, QStringLiteral("CommTechnology"), QStringLiteral("Communications Technologies"))})}};
    // Page 28 has two notes editors, so it uses bar suffixes "281" and "282" instead of the plain
    // page number.
    out << PanelDesc{28, QStringLiteral("PageControl28"), false, 36,
                     {tab(28, 0, QStringLiteral("Resource"),
                          connection(28, QStringLiteral("eInternetRes28"), QStringLiteral("InternetResource"), QStringLiteral("Resource:"))),
                      tab(28, 1, QStringLiteral("Description"),
                          {document(28), notes(QStringLiteral("eDescription28"), QStringLiteral("Description"), QStringLiteral("281"))}),
                      tab(28, 2, QStringLiteral("IP Addresses"),
                          {notes(QStringLiteral("eIPAddresses28"), QStringLiteral("IPAddresses"), QStringLiteral("282"))}),
                      tab(28, 3, QStringLiteral("Company"), company(28)),
                      tab(28, 4, QStringLiteral("Address"), address(28)),
                      tab(28, 5, QStringLiteral("Functions"), {treePair(QStringLiteral("tvBizFunctions28a"))}),
                      tab(28, 6, QStringLiteral("Table View"),
                          {grid(28, QStringLiteral("InternetResource"), QStringLiteral("Internet Resources"))})}};
    // The backup sheet holds six lookups, each with its own data source on page 29. The three
    // notes editors use bar suffixes "291" to "293".
    out << PanelDesc{29, QStringLiteral("PageControl29"), false, 37,
                     {tab(29, 0, QStringLiteral("Backup"),
                          {edit(QStringLiteral("eBackup29"), QStringLiteral("Backup"), QStringLiteral("Backup:")),
                           lookup(QStringLiteral("cboSoftware29"), QStringLiteral("SoftwareID"), QStringLiteral("Made with:"),
                                  QStringLiteral("dsSoftware29"), QStringLiteral("SoftwareID"), QStringLiteral("Software")),
                           lookup(QStringLiteral("cboFrequency29"), QStringLiteral("FrequencyID"), QStringLiteral("How often:"),
                                  QStringLiteral("dsFrequencies29"), QStringLiteral("FrequencyID"), QStringLiteral("Frequency")),
                           lookup(QStringLiteral("cboType29"), QStringLiteral("BackupTypeID"), QStringLiteral("Type of backup:"),
                                  QStringLiteral("dsBackupTypes29"), QStringLiteral("BackupTypeID"), QStringLiteral("BackupType")),
                           lookup(QStringLiteral("cboMedia29"), QStringLiteral("MediaTypeID"), QStringLiteral("Stored on:"),
                                  QStringLiteral("dsMediaTypes29"), QStringLiteral("MediaTypeID"), QStringLiteral("MediaType")),
                           lookup(QStringLiteral("cboLocation29"), QStringLiteral("LocationTypeID"), QStringLiteral("Kept at:"),
                                  QStringLiteral("dsLocationTypes29"), QStringLiteral("LocationTypeID"), QStringLiteral("LocationType")),
                           lookup(QStringLiteral("cboContent29"), QStringLiteral("ContentTypeID"), QStringLiteral("What it holds:"),
                                  QStringLiteral("dsContentTypes29"), QStringLiteral("ContentTypeID"), QStringLiteral("ContentType"))}),
                      tab(29, 1, QStringLiteral("Description"),
                          {document(29), notes(QStringLiteral("eDescription29"), QStringLiteral("Description"), QStringLiteral("291"))}),
                      tab(29, 2, QStringLiteral("Backup Process"),
                          {notes(QStringLiteral("eBackupProcess29"), QStringLiteral("BackupProcess"), QStringLiteral("292"))}),
                      tab(29, 3, QStringLiteral("Restore Process"),
                          {notes(QStringLiteral("eRestore29"), QStringLiteral("RestoreProcess"), QStringLiteral("293"))}),
                      tab(29, 4, QStringLiteral("Computers"), {treePair(QStringLiteral("tvComputers29a"))}),
                      tab(29, 5, QStringLiteral("Table View"), {grid(29, QStringLiteral("Backup"), QStringLiteral("Backups"))})}};
    // Pages absent here, such as 6, 14 and 21, get no description, and panel() returns null for
    // them.
    return out;
}

// Appends names depth first: the item's own name, its label, its up-down control (Count only), its
// derived summary tree (TreePair only), then each child in order. For page 13's workstation count
// this gives eNumWorkstations13 then udWorkstations13.
void collect(const ItemDesc& item, QStringList& out)
{
    // Text items and other unnamed entries are skipped, so the result holds no empty strings from
    // them.
    if (!item.name.isEmpty())
        out << item.name;
    if (!item.labelName.isEmpty())
        out << item.labelName;
    // Only Count items use list for a component name. Lookups and notes also fill list, but with a
    // data source or a bar suffix, which must not be listed.
    if (item.kind == Item::Count && !item.list.isEmpty())
        out << item.list;
    if (item.kind == Item::TreePair)
        out << pairSummaryName(item.name);
    // Only Checks groups in this file have children, and those children are plain check boxes.
    for (const ItemDesc& c : item.children)
        collect(c, out);
}

} // namespace

// The allocation tree table takes precedence when it knows the selection tree. Otherwise the last
// character is replaced by 'b', so "tvSoftware23a" becomes "tvSoftware23b".
QString pairSummaryName(const QString& selectionTree)
{
    // summaryTree is read as Latin-1 text, as the table holds it.
    if (const AllocationTreeDef* def = allocationTree(selectionTree))
        return QLatin1String(def->summaryTree);
    QString summary = selectionTree;
    summary.back() = QLatin1Char('b');
    return summary;
}

const QList<PanelDesc>& panels()
{
    // build() runs on the first call only. Later calls return the same list, which lives until the
    // program ends, so pointers and references into it stay usable.
    static const QList<PanelDesc> all = build();
    return all;
}

const PanelDesc* panel(int page)
{
    // A linear search over the descriptions in build() order. It returns a pointer into the static
    // list, which the caller must not free.
    for (const PanelDesc& p : panels())
        if (p.page == page)
            return &p;
    return nullptr;
}

QStringList componentNames(const PanelDesc& panel)
{
    // The page control comes first, followed for each sheet by its name and then its items in
    // order.
    QStringList out;
    if (!panel.pageControl.isEmpty())
        out << panel.pageControl;
    for (const TabDesc& t : panel.tabs) {
        // Without a page control the sheet names are left out, since only the items of a
        // single-sheet page get their own components.
        if (!panel.pageControl.isEmpty())
            out << t.name;
        for (const ItemDesc& i : t.items)
            collect(i, out);
    }
    return out;
}

} // namespace part2panels
