// Every record page and organisation page of the guided analysis window,
// worked as a user works them on a copy of the delivered plan database: a
// new record typed in and saved, edited and undone, edited and saved,
// deleted after the question, refused while a required field is empty,
// stepped through, guarded while in edit, and every tab switched. One row of
// the table below per page: the smallest record the page takes.
#include "AllocationTrees.h"
#include "CheckNode.h"
#include "CheckTree.h"
#include "Part2PanelBuilder.h"
#include "Part2Panels.h"
#include "Part2RecordPages.h"
#include "RecordRules.h"
#include "RecordToolbar.h"
#include "SideConnection.h"
#include "TabTables.h"
#include "TestSupport.h"
#include "UpDown.h"
#include "crixSpeedButton.h"
#include "shell/ShellDriver.h"
#include "uMain.h"
#include "uMenuNode.h"
#include "uPart2.h"
#include "udCRIXData.h"

#include "data/Dataset.h"
#include "data/DataNotices.h"
#include "data/SqliteConnection.h"
#include "dbcontrols/DbGrid.h"
#include "dbcontrols/DbLookupCombo.h"

#include <QAction>
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QtTest>
#include <list>
#include <memory>

using namespace crix;
using R = RecordToolbar;

namespace {

// Compared whole by pageButtonsRefusedInEdit, so the text, with the carriage return between its
// two sentences, must match what the window shows. shellRefusesWhileInEdit checks only that its
// messages start with the first sentence.
const QString kEditModeWarning =
    QStringLiteral("You are currently in 'Edit Mode'.\rPlease save or undo your changes before leaving this page.");

// A value typed into a control: the text of an edit or a rich editor, the
// text of the list entry to choose, or for a selection tree the number of
// items to tick.
struct Fill {
    // Object name of the control, looked up on the current page through the window's control(page,
    // name). A name the page lacks makes type() fail the test with this name as the message.
    const char* control;
    // Read by type(): a tree takes it as a count through toInt(), so "2" ticks two items. A list
    // takes it as the exact entry text for findText. A time box reads it as "hh:mm". An empty
    // value clears an edit box.
    const char* value;
};

// Everything the tests need to drive one page and check what it writes. Each field is a raw C
// string, so a row copied and changed elsewhere must point at text that outlives its use.
struct PageCase {
    // Page number within part two; Window::open loads menu index 2400 plus this, so page 8 becomes
    // 2408. It also names the row, for example "page 8".
    int page;
    // Table and key column, spliced unquoted into the SQL that count, lastKey, stored and linkRows
    // build.
    const char* table;
    const char* key;
    // True for a page that edits the one existing organisation row. start() then presses Edit
    // instead of New, the row count is expected to stay the same, and lifecycle stops before the
    // delete steps.
    bool organisation;
    QList<Fill> fills;      // the smallest record the page takes; the first is checked first
    Fill change;            // the field an edit changes
    const char* newLabel;   // the record label of a new record
    const char* caption;    // the window caption once the record is saved
    const char* saved;      // the information after a new record is saved
    const char* updated;    // ... after an edited one
    const char* firstCheck; // the message when the first fill is left out
    const char* linkTable;  // where the ticks of the fills' tree are stored
    // Column of linkTable that holds the record's key. linkRows and the tree branch of
    // verifyStored count the rows where it equals the key.
    const char* linkOwner;
    // Checked only by lifecycle after the first save, as strings against the stored column. For
    // example, pages 11, 18 and 19 expect StartHours to read 08:30 without the time boxes being
    // touched.
    QList<std::pair<const char*, const char*>> defaults = {}; // column, value a new record is stored with untouched
};

// A function-local static, built on the first call and shared by pageCase and every row adder. A
// new page is covered by most tests once it has a row here.
const QList<PageCase>& cases()
{
    // Rows run in page order, so data rows come out in this order. Each fills list puts its
    // required first field first and, on pages with a linkTable, its selection tree last;
    // lifecycle relies on that when it adds one more tick.
    static const QList<PageCase> rows = {
        {3, "Organization", "OrganizationID", true, {{"cboIndustry3", "Agriculture, Forestry and Fishing"}},
         {"cboIndustry3", "Architecture and Engineering"}, "", "", "This data has been saved.", "This data has been saved.",
         "Please select an industry or sector.", nullptr, nullptr},
        {4, "Organization", "OrganizationID", true, {{"cboCountries4", "Ireland"}}, {"eCity4", "Galway"}, "", "",
         "This data has been updated.", "This data has been updated.", "Please enter a complete address, including a country.", nullptr,
         nullptr},
        {5, "Organization", "OrganizationID", true, {{"eMainTel5", "01 555 0100"}}, {"eMainTel5", "01 555 0199"}, "", "",
         "This data has been updated.", "This data has been updated.", "Please enter a main telephone number.", nullptr, nullptr},
        {7, "Organization", "OrganizationID", true, {{"cboNumEmployees7", "11 - 25"}, {"cboNumRemotes7", "1 - 5"}},
         {"cboNumEmployees7", "26 - 50"}, "", "", "This data has been saved.", "This data has been saved.",
         "Please select the number of employees in your organization.", nullptr, nullptr},

        {8, "KeyStaff", "KeyStaffID", false,
         {{"eFirstName8", "Maeve"}, {"eLastName8", "Byrne"}, {"cboCountries8", "Ireland"}, {"tvBizFunctions8a", "2"}},
         {"eLastName8", "Brennan"}, "New Key Staff Record", " Key Personnel: Byrne, Maeve ", "This key staff member record has been saved.",
         "This key staff member record has been updated.", "Please enter the first name of this key staff member.", "KeyStaffBizFunction",
         "KeyStaffID"},
        {11, "KeyTechSupport", "KeyTechSupportID", false, {{"eProviderName11", "Northside IT"}, {"cboCountries11", "Ireland"}},
         {"eProviderName11", "Northside IT Services"}, "New Key Provider Record", " Key Technology Provider: Northside IT - ",
         "This key tech support provider record has been saved.", "This key tech support provider record has been updated.",
         "Please enter the name of this key tech support provider.", nullptr, nullptr,
         {{"StartHours", "08:30"}, {"CloseHours", "18:30"}}},
        {12, "EServices", "EServiceID", false, {{"eServiceName12", "Fire brigade"}, {"tvKeyStaff12a", "1"}},
         {"eServiceName12", "Fire and rescue"}, "New Emergency Service Record", " Emergency Service: Fire brigade",
         "This emergency service record has been saved.", "This emergency service record has been updated.",
         "Please enter the name of this emergency service.", "EServiceKeyStaff", "EServiceID"},
        {13, "ReserveSites", "ReserveSiteID", false,
         {{"eReserveSite13", "Branch office"}, {"eNumWorkstations13", "12"}, {"eNumServers13", "2"}, {"cboCountries13", "Ireland"}},
         {"eReserveSite13", "Branch office north"}, "New Reserve Site", " Reserve Site: Branch office - ",
         "This emergency operating site record has been updated.", "This emergency operating site record has been updated.",
         "Please enter the name of this emergency operating site.", nullptr, nullptr},
        {17, "IndIssues", "IndIssuesID", false, {{"eIndIssue17", "Data protection"}, {"tvKeyStaff17a", "1"}},
         {"eIndIssue17", "Data protection rules"}, "New Industry Issue Record", " Industry Issue: Data protection",
         "This industry issue record has been saved.", "This industry issue record has been updated.", "Please enter a title for this issue.",
         "IndIssueKeyStaff", "IndIssuesID"},
        {18, "KeyClients", "KeyClientID", false, {{"eClientName18", "Harbour Foods"}, {"cboCountries18", "Ireland"}},
         {"eClientName18", "Harbour Foods Ltd"}, "New Customer Record", " Key Customer: Harbour Foods - ",
         "This key customer record has been saved.", "This key customer record has been updated.", "Please enter the name of this key customer.",
         nullptr, nullptr, {{"StartHours", "08:30"}, {"CloseHours", "17:30"}}},
        {19, "KeyVendors", "KeyVendorID", false, {{"eVendorName19", "Paper Supplies"}, {"cboCountries19", "Ireland"}},
         {"eVendorName19", "Paper Supplies Ltd"}, "New Vendor Record", " Key Vendor: Paper Supplies - ", "This key vendor record has been saved.",
         "This key vendor record has been updated.", "Please enter the name of this key vendor.", nullptr, nullptr,
         {{"StartHours", "08:30"}, {"CloseHours", "17:30"}}},
        {20, "CriticalRecords", "RecordID", false, {{"eRecord20", "Payroll ledger"}, {"tvBizFunctions20a", "1"}},
         {"eRecord20", "Payroll ledger 2025"}, "New Critical Record", " Critical Record: Payroll ledger", "This critical record has been saved.",
         "This critical record has been updated.", "Please enter the name of this critical record.", "CriticalRecordBizFunction", "RecordID"},
        {22, "Software", "SoftwareID", false, {{"eSoftware22", "Payroll"}}, {"eSoftware22", "Payroll Plus"}, "New Software Record",
         " Software:  - Payroll", "This software record has been saved.", "This software record has been updated.",
         "Please enter the name of this software.", nullptr, nullptr},
        {23, "LANServers", "LanServerID", false,
         {{"eLANServer23", "FS01"}, {"cboServerType23", "File Server"}, {"cboPlatform23", "Desktop PC"}, {"tvBizFunctions23a", "1"}},
         {"eLANServer23", "FS02"}, "New Network Record", " Network Equipment: FS01", "This network equipment record has been saved.",
         "This network equipment record has been updated.", "Please enter the name of this network equipment.", "LANServerBizFunction",
         "LANServerID"},
        {24, "Workstations", "WorkstationID", false,
         {{"eWorkstation24", "Accounts PC"}, {"cboPlatform24", "Laptop PC"}, {"tvBizfunctions24a", "1"}}, {"eWorkstation24", "Accounts laptop"},
         "New Workstation Record", " Workstation: Accounts PC", "This workstation record has been saved.",
         "This workstation record has been updated.", "Please enter the name of this workstation.", "WorkstationBizFunction", "WorkstationID"},
        {26, "OutsourcedResources", "OutsourcedResourceID", false,
         {{"eOutsourcedResource26", "Payroll bureau"},
          {"cboConnection26", "Fibre Broadband"},
          {"cboDelivery26", "Online Service (SaaS)"},
          {"cboCountries26", "Ireland"},
          {"tvBizFunctions26a", "1"}},
         {"eOutsourcedResource26", "Payroll service"}, "New Resource Record", " Outsourced Resource: Payroll bureau",
         "This outsourced resource record has been saved.", "This outsourced resource record has been updated.",
         "Please enter the name of this outsourced resource.", "OutsourcedResBizFunction", "OutsourcedResourceID"},
        {27, "CommTechnologies", "CommTechnologyID", false,
         {{"eCommTechnology27", "Office phones"}, {"cboCommTechType27", "Landline Telephone"}, {"tvBizFunctions27a", "1"}},
         {"eCommTechnology27", "Office telephones"}, "New Comms Technology Record", " Communications Technology: Office phones",
         "This communications technology record has been saved.", "This communications technology record has been updated.",
         "Please enter the name of this communications technology.", "CommTechnologyBizFunction", "CommTechnologyID"},
        {28, "InternetResources", "InternetResourceID", false,
         {{"eInternetRes28", "Web shop"},
          {"cboConnection28", "Fibre Broadband"},
          {"cboDelivery28", "Cloud Hosting"},
          {"cboCountries28", "Ireland"},
          {"tvBizFunctions28a", "1"}},
         {"eInternetRes28", "Online shop"}, "New Internet Resource Record", " Internet Resource: Web shop",
         "This internet resource record has been saved.", "This internet resource record has been updated.",
         "Please enter the name of this Internet resource.", "InternetResourceBizFunction", "InternetResourceID"},
        {29, "Backups", "BackupID", false,
         {{"eBackup29", "Nightly backup"},
          {"cboSoftware29", "Office Suite"},
          {"cboFrequency29", "Daily"},
          {"cboType29", "Full"},
          {"cboMedia29", "External Hard Disk"},
          {"cboLocation29", "Onsite"},
          {"cboContent29", "Customer Records"},
          {"eDescription29", "A copy of the office files."},
          {"tvComputers29a", "1"}},
         {"eBackup29", "Night backup"}, "New Backup Record", " Backup: Nightly backup", "This backup record has been saved.",
         "This backup record has been updated.", "Please enter the name of this backup.", "BackupWorkstation", "BackupID"},
    };
    // The list lives until the program ends, so references taken by pageCase stay valid for a
    // whole test.
    return rows;
}

// Linear search by page number. Because a reference cannot be empty, a page with no row ends the
// whole run through qFatal rather than failing one test.
const PageCase& pageCase(int page)
{
    for (const PageCase& c : cases())
        if (c.page == page)
            return c;
    // qFatal does not return, so no value is needed after it.
    qFatal("no case for page %d", page);
}

// The bound column of a control, from the page's description.
QString columnOf(int page, const QString& control)
{
    // Recursive lambda held in std::function so it can call itself. It walks items depth-first and
    // returns the field of the first item whose name matches exactly.
    std::function<QString(const QList<part2panels::ItemDesc>&)> find = [&](const QList<part2panels::ItemDesc>& items) {
        for (const part2panels::ItemDesc& i : items) {
            if (i.name == control)
                return i.field;
            // An empty result means "not found here", so the search goes on. An item that matches
            // but has an empty field is therefore treated like no match.
            if (QString f = find(i.children); !f.isEmpty())
                return f;
        }
        return QString();
    };
    // Tabs are searched in their listed order and the first hit wins. An empty string comes back
    // when no tab has the control, which verifyStored reports as a failure under the control's
    // name.
    for (const part2panels::TabDesc& t : part2panels::panel(page)->tabs)
        if (QString f = find(t.items); !f.isEmpty())
            return f;
    return {};
}

// The window on its own copy of the delivered database, with two key staff
// members, a program, two workstations and three critical functions to pick
// and tick.
struct Window : test::SideConnection {
    // Opened on the page, when one is given.
    explicit Window(bool fullCheck, int page = 0, bool autoEdit = false)
    {
        // A fresh copy per Window, so tests never see each other's rows. The inherited run and
        // scalar work on this file beside the window's own connection.
        dbPath = test::installDeliveredDatabase(iso.folder());
        // Installed settings are taken first and only the two flags below are overridden before
        // the window is created.
        auto values = test::installedSettings(iso.folder());
        // Stored as 1 or 0. Tests that need the full checks pass true here, or later set
        // FFullCheck on the window directly.
        values[QStringLiteral("FullCheck")] = fullCheck ? 1 : 0;
        values[QStringLiteral("AutoEdit")] = autoEdit ? 1 : 0;
        iso.set(values);
        // Two staff give the key staff trees something to tick on pages 12 and 17.
        // sameNamesInTheTrees expects exactly these as "Adams, Pat " and "Brown, Sam ".
        run(QStringLiteral("INSERT INTO KeyStaff (FirstName, LastName) VALUES ('Pat', 'Adams'), ('Sam', 'Brown')"));
        // Page 29's cboSoftware29 chooses this entry by its text, so the name must stay as it is.
        run(QStringLiteral("INSERT INTO Software (Software, Vendor) VALUES ('Office Suite', 'Acme')"));
        // Page 29 ticks one computer in tvComputers29a, which needs at least one workstation here.
        run(QStringLiteral("INSERT INTO Workstations (Workstation, PlatformID) VALUES ('Reception PC', 1), ('Manager PC', 2)"));
        // Most pages list the critical functions only.
        run(QStringLiteral("UPDATE BizFunctions SET Critical = -1 WHERE BizFunctionID IN (SELECT BizFunctionID FROM BizFunctions LIMIT 3)"));
        // Created only after the database rows are in place, so the pages it loads list them.
        w = std::make_unique<TfrmPart2>();
        w->resize(1024, 768);
        // Shown for real: tests check isVisible, label widths and focus, and grab the window for
        // screenshots.
        w->show();
        // With page 0 nothing is opened, which lets a test add rows first and call open itself.
        if (page)
            open(page);
    }
    // Teardown order: the window goes first, then the side connection closes. Only then is the
    // data module's named connection removed, so the next Window can add one of the same name.
    ~Window()
    {
        w.reset();
        close();
        QSqlDatabase::removeDatabase(TCRIXDataModule::connectionName());
    }
    void open(int page)
    {
        // Loads menu index 2400 plus the page; m_page then drives control, bar, ds and tabs, so
        // those must not be used before open.
        w->LoadPage(2400 + page);
        m_page = page;
    }
    QWidget* control(const QString& name) const { return w->control(m_page, name); }
    RecordToolbar* bar() const { return w->toolbar(m_page); }
    Dataset* ds() const { return w->recordPage(m_page)->dataset(); }
    QTabWidget* tabs() const { return w->pageControl(m_page); }
    // Triggers the toolbar action for a role. The action must exist and be enabled, or QVERIFY2
    // fails with its caption; QVERIFY2 returns only from press, so callers carry on unless they
    // check currentTestFailed.
    void press(R::Role role)
    {
        // New drops down a menu on some pages: its first item is the new record.
        if (role == R::New && bar()->newMenu()) {
            // Pages with a New menu, such as the duplicate-capable server and workstation pages,
            // get their plain new record from the first menu entry, not from the New action.
            bar()->newMenu()->actions().first()->trigger();
            return;
        }
        // A role the page has no action for gives a null action, which fails the check below.
        QAction* a = bar()->action(role);
        QVERIFY2(a && a->isEnabled(), qPrintable(R::caption(role)));
        a->trigger();
    }
    // The smallest record twice, the second with " B" after its name.
    void addTwo(const PageCase& c)
    {
        // First record keeps its name and the second gets " B". On page 22 that gives "Payroll"
        // and "Payroll B", so moves and tableView have two records to tell apart.
        for (const char* suffix : {"", " B"}) {
            start(c);
            QList<Fill> fills = c.fills;
            // The QByteArray holds the changed text that the copied Fill points at. It must live
            // until typeAll returns, which it does inside this loop body.
            const QByteArray name = QByteArray(fills.first().value) + suffix;
            fills.first().value = name.constData();
            typeAll(fills);
            press(R::Save);
            // The Save must have left edit mode, or the next New would be refused.
            QVERIFY(!w->FEditMode);
        }
    }
    // A move; a disabled one only where the record is already there.
    void move(R::Role role)
    {
        // Moves the record pointer; an action missing from the page fails here.
        QAction* a = bar()->action(role);
        QVERIFY(a);
        // A disabled move is accepted only when the record is already at that end. First or Prior
        // off means record 1; Next or Last off means the last one. This lets a test call move on a
        // set of one.
        if (a->isEnabled())
            a->trigger();
        else if (role == R::First || role == R::Prior)
            QCOMPARE(ds()->recNo(), 1);
        else
            QCOMPARE(ds()->recNo(), ds()->recordCount());
    }
    // Starts a record: New on a record page, Edit on an organisation page.
    void start(const PageCase& c) { press(c.organisation ? R::Edit : R::New); }
    // Counts the whole table. On an organisation page this is the single organisation row, so the
    // count does not change on save.
    int count(const PageCase& c) const { return scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.table))).toInt(); }
    int lastKey(const PageCase& c) const
    {
        // The largest key is taken as the record just saved or duplicated. Tests call it right
        // after a Save, before any other insert.
        return scalar(QStringLiteral("SELECT max(%1) FROM %2").arg(QLatin1String(c.key), QLatin1String(c.table))).toInt();
    }
    QVariant stored(const PageCase& c, const QString& column, int key) const
    {
        // Reads one column of the record with the given key. The column usually comes from
        // columnOf, so it is the field bound to a control.
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = %4").arg(column, QLatin1String(c.table), QLatin1String(c.key)).arg(key));
    }
    QString messages() const
    {
        // Collects the text of every dialog shown since the last clear, in order.
        QStringList out;
        for (const MessageRecord& r : dialogs.shown())
            out << r.text;
        // Joined with " | ", so two dialogs in one Save compare as "first | second", as in
        // sameComputerName.
        return out.join(QLatin1String(" | "));
    }
    // The tab sheet a control is on shown, as a user clicks it first.
    void showTabOf(QWidget* c)
    {
        // Switches to the tab whose sheet contains the control, like a user clicking that tab
        // first. It does nothing on a page without tabs or when the tab is already current.
        if (QTabWidget* pc = tabs())
            for (int i = 0; i < pc->count(); ++i)
                if (pc->widget(i)->isAncestorOf(c) && pc->currentIndex() != i)
                    pc->setCurrentIndex(i);
    }
    // Types or chooses the value; the key of a chosen entry, the keys of the
    // ticked items.
    QVariant type(const Fill& f)
    {
        // Looked up on the current page only; a name from another page counts as missing.
        QWidget* c = control(QLatin1String(f.control));
        if (!c) {
            // qFail records the failure without leaving the test, so the null result below reaches
            // the caller, which should check currentTestFailed.
            QTest::qFail(f.control, __FILE__, __LINE__);
            return {};
        }
        // Editors on hidden tabs may be disabled, as tabSwitching expects, so the tab is shown
        // before typing.
        showTabOf(c);
        const QString value = QString::fromUtf8(f.value);
        if (auto* tree = qobject_cast<CheckTree*>(c)) {
            // The tree's item level comes from its allocation tree, so only real items are ticked
            // and not the group nodes above them.
            const int level = allocationTree(c->objectName())->itemLevel();
            QVariantList keys;
            // Walks the nodes in tree order and ticks the first unticked ones at that level
            // through hitNode. A value of "1" ticks one; the IDs of the ticked records are
            // returned for verifyStored.
            for (CheckNode* n : tree->nodes())
                if (n->level() == level && !n->isChecked() && keys.size() < value.toInt()) {
                    tree->hitNode(n, Qt::NoModifier);
                    keys << n->rec().ID;
                }
            // Fewer free items than asked fails. For example, "2" on a tree with one unticked item
            // left.
            if (keys.size() != value.toInt())
                QTest::qFail(qPrintable(QStringLiteral("%1 has too few items").arg(f.control)), __FILE__, __LINE__);
            return keys;
        }
        if (auto* combo = qobject_cast<DbLookupCombo*>(c)) {
            // findText is an exact match on the shown text, so "Ireland" must be an entry as
            // written.
            const int i = combo->findText(value);
            if (i < 0 || !combo->isEnabled()) {
                QTest::qFail(qPrintable(QStringLiteral("%1: cannot choose %2").arg(f.control, value)), __FILE__, __LINE__);
                return {};
            }
            // setCurrentIndex alone does not emit activated, which Qt sends only for a user's
            // choice. Emitting it runs whatever the page connects to a real choice.
            combo->setCurrentIndex(i);
            emit combo->activated(i);
            // The key of the chosen entry, not its text, is returned. That is what verifyStored
            // and the cbo branches compare as integers.
            return combo->keyValue();
        }
        // Checked only for the controls below; trees and lists are handled above.
        if (!c->isEnabled()) {
            QTest::qFail(qPrintable(QStringLiteral("%1 is disabled").arg(f.control)), __FILE__, __LINE__);
            return {};
        }
        if (auto* time = qobject_cast<QTimeEdit*>(c)) {
            time->setFocus();
            // Set directly from "hh:mm" rather than typed. shown() formats the time the same way,
            // so "08:30" compares equal to what is set.
            time->setTime(QTime::fromString(value, QStringLiteral("hh:mm")));
            return value;
        }
        // Focus first, so key events go to the control and any edit started by typing happens as
        // for a user.
        c->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(c))
            e->selectAll();
        else if (auto* t = qobject_cast<QTextEdit*>(c))
            t->selectAll();
        // An empty value types nothing, so Delete removes the selection and clears the box.
        if (value.isEmpty())
            QTest::keyClick(c, Qt::Key_Delete); // the selection goes
        // Typed over the selection, so the result is the value itself and not old text with it
        // added.
        QTest::keyClicks(c, value);
        return value;
    }
    // What a control shows.
    QString shown(const QString& name) const
    {
        // Returns an empty string for a control it cannot read, and also for one it cannot find.
        QWidget* c = control(name);
        if (auto* e = qobject_cast<QLineEdit*>(c))
            return e->text();
        if (auto* t = qobject_cast<QTextEdit*>(c))
            return t->toPlainText();
        if (auto* combo = qobject_cast<QComboBox*>(c))
            return combo->currentText();
        if (auto* time = qobject_cast<QTimeEdit*>(c))
            return time->time().toString(QStringLiteral("hh:mm"));
        // A tree shows the number of ticked items at its item level as text, for example "2". That
        // is what fills and checks compare against.
        if (auto* tree = qobject_cast<CheckTree*>(c))
            return QString::number(tree->checkedNodes(allocationTree(name)->itemLevel()).size());
        return {};
    }
    // The fills typed in, each with what the file must hold.
    QList<std::pair<Fill, QVariant>> typeAll(const QList<Fill>& fills, int skip = -1)
    {
        // Keeps the order of the fills, pairing each with what type returned: the typed text, the
        // chosen key, or the list of ticked IDs.
        QList<std::pair<Fill, QVariant>> out;
        // The index in skip is not typed. firstCheckRefuses passes 0 to leave out the required
        // first field; the default of -1 types them all.
        for (int i = 0; i < fills.size(); ++i)
            if (i != skip)
                out << std::pair{fills[i], type(fills[i])};
        return out;
    }
    // Whether the file holds every fill for the record.
    void verifyStored(const PageCase& c, const QList<std::pair<Fill, QVariant>>& typed, int key) const
    {
        // Each typed fill is compared with the database row of the record with this key.
        for (const auto& [f, expected] : typed) {
            const QString name = QLatin1String(f.control);
            // Tree fills are checked by counting link rows for the record, which must equal the
            // number of IDs ticked. This uses the case's linkTable, so a row with a tree fill
            // needs one.
            if (name.startsWith(QLatin1String("tv"))) {
                QSqlQuery q = run(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = %3")
                                      .arg(QLatin1String(c.linkTable), QLatin1String(c.linkOwner))
                                      .arg(key));
                q.next();
                QCOMPARE(q.value(0).toInt(), int(expected.toList().size()));
                continue;
            }
            // An empty column means the page description does not bind this control, and that
            // fails under the control's name.
            const QString column = columnOf(c.page, name);
            QVERIFY2(!column.isEmpty(), f.control);
            const QVariant value = stored(c, column, key);
            // A rich editor's stored text need only contain what was typed. Lists are compared by
            // key as integers, and the rest as exact strings.
            if (qobject_cast<QTextEdit*>(control(name)))
                QVERIFY2(value.toString().contains(expected.toString()), qPrintable(value.toString()));
            else if (name.startsWith(QLatin1String("cbo")))
                QCOMPARE(value.toInt(), expected.toInt());
            else
                QCOMPARE(value.toString(), expected.toString());
        }
    }
    // Link rows of one record, or 0 on a page without a link table, so callers need not check
    // linkTable themselves.
    int linkRows(const PageCase& c, int key) const
    {
        if (!c.linkTable)
            return 0;
        return scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = %3").arg(QLatin1String(c.linkTable), QLatin1String(c.linkOwner)).arg(key))
            .toInt();
    }
    // "1100..." for New Edit Undo Save Delete, the roles the page has.
    QByteArray buttons() const
    {
        QByteArray out;
        for (R::Role r : {R::New, R::Edit, R::Undo, R::Save, R::Delete}) {
            QAction* a = bar()->action(r);
            out += !a ? '-' : a->isEnabled() ? '1' : '0';
        }
        return out;
    }

    // Owns the temporary folder and the settings, and is used by the constructor body. It is
    // declared first, so it is built before the other members.
    test::IsolatedSettings iso;
    // Records each dialog shown and gives back the answer set with answer(), such as No or Yes for
    // a delete.
    test::ScriptedDialogs dialogs;
    // Held by pointer so the destructor can destroy the window before the side connection closes.
    std::unique_ptr<TfrmPart2> w;
    // Stays 0 until open; the control, bar, ds and tabs lookups use it.
    int m_page = 0;
};

// One row per case, named "page N". Passing false leaves out organisation pages, which have no New
// or moves.
void addPageRows(bool organisations = true)
{
    QTest::addColumn<int>("page");
    for (const PageCase& c : cases())
        if (organisations || !c.organisation)
            QTest::newRow(qPrintable(QStringLiteral("page %1").arg(c.page))) << c.page;
}

// Nothing a user reads on the sheet is cut off, and no list is empty.
void verifyReadable(QWidget* sheet)
{
    // A visible, unwrapped, non-empty label must be at least as wide as its size hint, so its
    // whole text shows.
    for (QLabel* l : sheet->findChildren<QLabel*>())
        if (l->isVisible() && !l->wordWrap() && !l->text().isEmpty())
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->text()));
    // A visible lookup list must have at least one entry; an empty one shows the page could not
    // load its choices.
    for (auto* combo : sheet->findChildren<DbLookupCombo*>())
        if (combo->isVisible())
            QVERIFY2(combo->count() > 0, qPrintable(combo->objectName()));
}

// Every page twice, with the flag on and off.
void addPageRowsTwice(const char* flag, const char* on, const char* off)
{
    // Two rows per page, one with the flag true and one false, named after the labels. For example
    // "page 8, corrected" and "page 8, undone".
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>(flag);
    for (const PageCase& c : cases())
        for (bool b : {true, false})
            QTest::newRow(qPrintable(QStringLiteral("page %1, %2").arg(c.page).arg(QLatin1String(b ? on : off)))) << c.page << b;
}

QString screenshotFolder()
{
    // Under the build tree given by CRIX_BINARY_DIR; mkpath makes any folders that do not exist
    // yet.
    const QString folder = QStringLiteral(CRIX_BINARY_DIR) + QStringLiteral("/screenshots/part2/records");
    QDir().mkpath(folder);
    return folder;
}

} // namespace

// Each private slot is one test and its _data slot supplies the rows. Every test builds its own
// Window, so each starts on a fresh database copy.
class TestRecordPages : public QObject {
    Q_OBJECT

private slots:
    // New (or Edit), the smallest record, Save; then an edit undone, an
    // edit saved, and on the record pages a delete refused and one done.
    void lifecycle_data() { addPageRows(); }
    // Walks one page through insert, undo, edit and delete, checking dialogs, dataset state, edit
    // mode, the toolbar and the stored rows at each step.
    void lifecycle()
    {
        QFETCH(int, page);
        const PageCase& c = pageCase(page);
        // Full checks off, so the smallest record of the table is enough to save.
        Window win(false, page);
        // Rows already in the table, such as the two seeded staff on page 8. Expected counts and
        // record labels are worked from this number.
        const int before = win.count(c);
        const QString name = QLatin1String(c.fills.first().control);

        // Organisation pages have no new record to give up, so this part runs on record pages
        // only.
        if (!c.organisation) {
            // A new record undone leaves nothing behind.
            win.start(c);
            win.typeAll(c.fills);
            // Cleared just before Undo, so messages holds only the cancel notice.
            win.dialogs.clear();
            win.press(R::Undo);
            // Page 20 expects the word "critical"; the other pages use their table's kind. For
            // example, "Changes to this critical record have been cancelled."
            QCOMPARE(win.messages(), QStringLiteral("Changes to this %1 record have been cancelled.")
                                         .arg(QLatin1String(c.page == 20 ? "critical" : win.w->recordPage(page)->table().kind)));
            QCOMPARE(win.ds()->state(), DatasetState::Browse);
            QVERIFY(!win.w->FEditMode);
            QCOMPARE(win.count(c), before);
            // Nothing may be left in the link table either, since the ticks of an abandoned new
            // record are not kept.
            if (c.linkTable)
                QCOMPARE(win.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.linkTable))).toInt(), 0);
            // With no rows the label is empty; otherwise it shows the current position, for
            // example "Record 2 of 2" on page 8.
            QCOMPARE(win.bar()->label()->text(), before ? QStringLiteral("Record %1 of %2").arg(win.ds()->recNo()).arg(before) : QString());
        }

        // Starts the real record that the rest of this test works on.
        win.start(c);
        QVERIFY(win.ds()->isEditing());
        QVERIFY(win.w->FEditMode);
        QCOMPARE(win.bar()->label()->text(), c.organisation ? QStringLiteral("Editing Record") : QLatin1String(c.newLabel));
        // New record: New and Edit off, Undo and Save on, and Delete off ("00110"). An
        // organisation page has no Delete, so its last character is '-'.
        QCOMPARE(win.buttons(), c.organisation ? QByteArray("0011-") : QByteArray("00110"));
        const auto typed = win.typeAll(c.fills);
        // A fill that could not be typed makes every later check misleading, so the test stops
        // here.
        if (QTest::currentTestFailed())
            return;
        win.dialogs.clear();
        // Saves the smallest record; exactly one Information dialog with the case's saved text is
        // expected.
        win.press(R::Save);
        QCOMPARE(win.messages(), QLatin1String(c.saved));
        QCOMPARE(win.dialogs.shown().first().type, MsgType::Information);
        QCOMPARE(win.ds()->state(), DatasetState::Browse);
        QVERIFY(!win.w->FEditMode);
        // One more row on a record page; the same count on an organisation page, whose Save
        // updates its one row.
        QCOMPARE(win.count(c), c.organisation ? before : before + 1);
        // The saved record's key, used by every later check on this record.
        const int key = win.lastKey(c);
        win.verifyStored(c, typed, key);
        // Columns the user never touched must hold these defaults after the first save.
        for (const auto& [column, value] : c.defaults)
            QCOMPARE(win.stored(c, QLatin1String(column), key).toString(), QLatin1String(value));
        // Shown as stored, and the tool bar back to browsing.
        for (const auto& [f, v] : typed)
            if (!QByteArray(f.control).startsWith("tv") && !QByteArray(f.control).startsWith("cbo"))
                QCOMPARE(win.shown(QLatin1String(f.control)), v.toString());
        // Back to browsing: an organisation page has only Edit ("0100-"); a record page has New,
        // Edit and Delete ("11001").
        QCOMPARE(win.buttons(), c.organisation ? QByteArray("0100-") : QByteArray("11001"));
        if (!c.organisation) {
            // The caption names the saved record, for example " Key Personnel: Byrne, Maeve " on
            // page 8.
            QCOMPARE(win.w->windowTitle(), QLatin1String(c.caption));
            QCOMPARE(win.bar()->label()->text(), QStringLiteral("Record %1 of %2").arg(win.ds()->recNo()).arg(before + 1));
            // Listed in the table view.
            auto* grid = win.w->panel(page)->panel->findChild<DbGrid*>(QStringLiteral("dbgTableView%1").arg(page));
            // Each record page has a grid named dbgTableView plus the page number.
            QVERIFY(grid);
            QCOMPARE(grid->model()->rowCount(), before + 1);
            // The first six characters of the first control's text are looked for in column 0.
            // "Payroll" gives "Payrol", which also matches a listing with more text around it.
            const QString listed = win.shown(name).left(6);
            bool found = false;
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                found = found || grid->model()->index(r, 0).data().toString().contains(listed);
            QVERIFY2(found, qPrintable(listed));
        }

        // Edit, change, Undo: nothing stored, the stored value shown again.
        const QString changed = QLatin1String(c.change.control);
        // The column bound to the control the edit changes, read before the edit so Undo can be
        // compared with it.
        const QString column = columnOf(page, changed);
        const QVariant storedBefore = win.stored(c, column, key);
        const QString shownBefore = win.shown(changed);
        win.press(R::Edit);
        QCOMPARE(win.ds()->state(), DatasetState::Edit);
        QVERIFY(win.w->FEditMode);
        // In edit, an organisation page shows "Editing Record" and a record page adds its
        // position, for example "Editing Record 1".
        QCOMPARE(win.bar()->label()->text(),
                 c.organisation ? QStringLiteral("Editing Record") : QStringLiteral("Editing Record %1").arg(win.ds()->recNo()));
        win.type(c.change);
        // The change must show on screen before Undo, or the Undo check below would prove nothing.
        QVERIFY(win.shown(changed) != shownBefore);
        // One more tick, undone with the rest.
        const Fill tree = c.fills.last();
        if (c.linkTable)
            win.type({tree.control, "1"});
        win.dialogs.clear();
        // Undo must restore both the shown value and the stored one, with exactly one dialog
        // starting "Changes to this".
        win.press(R::Undo);
        QCOMPARE(win.ds()->state(), DatasetState::Browse);
        QVERIFY(!win.w->FEditMode);
        QCOMPARE(win.shown(changed), shownBefore);
        QCOMPARE(win.stored(c, column, key), storedBefore);
        QCOMPARE(win.dialogs.count(), 1);
        QVERIFY2(win.dialogs.shown().first().text.startsWith(QLatin1String("Changes to this")), qPrintable(win.messages()));
        if (c.linkTable) {
            // The tree shows the original number of ticks again, and the link table still holds
            // that many rows.
            QCOMPARE(win.shown(QLatin1String(tree.control)), QString::number(typed.last().second.toList().size()));
            QCOMPARE(win.linkRows(c, key), int(typed.last().second.toList().size()));
        }

        // Edit, change, Save.
        win.press(R::Edit);
        // Keeps what type returned: the key for a list and the text for an edit box. The stored
        // check below compares with the matching type.
        const QVariant changedTo = win.type(c.change);
        win.dialogs.clear();
        win.press(R::Save);
        // A saved edit shows the case's updated message, which differs from the saved one on most
        // record pages.
        QCOMPARE(win.messages(), QLatin1String(c.updated));
        QVERIFY(!win.w->FEditMode);
        if (changed.startsWith(QLatin1String("cbo")))
            QCOMPARE(win.stored(c, column, key).toInt(), changedTo.toInt());
        else
            QCOMPARE(win.stored(c, column, key).toString(), changedTo.toString());
        // Organisation rows are never deleted, so those pages end here.
        if (c.organisation)
            return;
        // Saving the changed field must not change the link rows.
        if (c.linkTable)
            QCOMPARE(win.linkRows(c, key), int(typed.last().second.toList().size()));

        // Delete: No keeps the record, Yes removes it with its link rows.
        const int links = win.linkRows(c, key);
        win.dialogs.clear();
        // The next confirmation is answered No: one Confirmation dialog, and the record and its
        // link rows stay.
        win.dialogs.answer(MsgResult::No);
        win.press(R::Delete);
        QCOMPARE(win.dialogs.count(), 1);
        QCOMPARE(win.dialogs.shown().first().type, MsgType::Confirmation);
        QVERIFY2(win.dialogs.shown().first().text.startsWith(QLatin1String("Are you sure you want to delete this")), qPrintable(win.messages()));
        QCOMPARE(win.count(c), before + 1);
        QCOMPARE(win.linkRows(c, key), links);
        win.dialogs.clear();
        // Answered Yes this time: the row and its link rows go, and a second dialog starting "The
        // " follows the question.
        win.dialogs.answer(MsgResult::Yes);
        win.press(R::Delete);
        QCOMPARE(win.count(c), before);
        QVERIFY(win.stored(c, QLatin1String(c.key), key).isNull());
        QCOMPARE(win.linkRows(c, key), 0);
        QCOMPARE(win.dialogs.count(), 2);
        QVERIFY2(win.dialogs.shown().last().text.startsWith(QLatin1String("The ")), qPrintable(win.messages()));
        QVERIFY(!win.w->FEditMode);
        // With older rows still there the toolbar browses ("11001"); with none left only New is on
        // ("10000").
        QCOMPARE(win.buttons(), before ? QByteArray("11001") : QByteArray("10000"));
        QCOMPARE(win.bar()->label()->text(), before ? QStringLiteral("Record %1 of %2").arg(win.ds()->recNo()).arg(before) : QString());
        // The caption leaves the deleted record.
        const QString prefix = QLatin1String(c.caption).left(QLatin1String(c.caption).indexOf(QLatin1String(": ")) + 2);
        QVERIFY2(win.w->windowTitle().startsWith(prefix), qPrintable(win.w->windowTitle()));
        // The caption must no longer carry the deleted record's changed value, for example
        // "Brennan" on page 8.
        QVERIFY2(!win.w->windowTitle().contains(changedTo.toString()), qPrintable(win.w->windowTitle()));
    }

    // Every editor of the page given a value of its own: each is stored in
    // its column, and shown again when the record is opened anew.
    void everyEditorStoredAndShown_data() { addPageRows(); }
    // Gives every editor on the page a value of its own, then checks that each reaches its column
    // and is shown again after the page is reopened.
    void everyEditorStoredAndShown()
    {
        QFETCH(int, page);
        const PageCase& c = pageCase(page);
        Window win(false, page);
        // A real file with a PDF header in the test folder, so a Document item gets a path that
        // exists and ends in .pdf.
        const QString pdf = win.iso.folder() + QStringLiteral("/Contract.pdf");
        {
            QFile f(pdf);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n");
        }
        win.start(c);
        // The smallest record first, so the required fields are set whatever the loop below gives.
        win.typeAll(c.fills);
        // control, column, what was given (a list's key, a box's state)
        struct Given {
            // Control name used later to read the value back from the page.
            QString control;
            // Column bound to the control, taken from the page description.
            QString column;
            // Text for edits, the key for lists, or a bool for a check box after its click.
            QVariant value;
        };
        // Filled in description order. Later entries for the same control replace nothing: each is
        // checked on its own.
        QList<Given> given;
        // A std::list never moves its elements, so the char pointers handed to type() through Fill
        // stay valid while more texts are added.
        std::list<QByteArray> texts;
        // Stores the control and value texts, types the value, and records what type() returned
        // with the control's column.
        auto give = [&](const QString& control, const QString& value) {
            texts.push_back(control.toUtf8());
            const char* name = texts.back().constData();
            texts.push_back(value.toUtf8());
            given << Given{control, columnOf(page, control), win.type({name, texts.back().constData()})};
        };
        // Counts items in description order, so every value is different. The fifth item, if it is
        // an edit, gets "v5", and a count box there gets "5".
        int n = 0;
        // Visits each tab's top-level items; only check-box groups are opened into their children.
        std::function<void(const QList<part2panels::ItemDesc>&)> visit = [&](const QList<part2panels::ItemDesc>& items) {
            using I = part2panels::Item;
            for (const part2panels::ItemDesc& i : items) {
                ++n;
                switch (i.kind) {
                case I::Edit: give(i.name, QStringLiteral("v%1").arg(n)); break;
                case I::Count: give(i.name, QString::number(n)); break;
                case I::Notes: give(i.name, QStringLiteral("Note %1").arg(n)); break;
                case I::Document: give(i.name, pdf); break;
                case I::Time:
                    // Start boxes get 07:15 and the others 19:45, so opening stays earlier than
                    // closing and no time check refuses the save.
                    give(i.name, i.name.startsWith(QLatin1String("dtpStart")) ? QStringLiteral("07:15") : QStringLiteral("19:45"));
                    break;
                case I::Lookup: {
                    // The last entry is chosen because it is least likely to be the page's own
                    // default. Industry takes "Other" so its extra box shows and gets a value too.
                    auto* combo = qobject_cast<QComboBox*>(win.control(i.name));
                    QVERIFY(combo && combo->count() > 0);
                    // "Other" shows the box for its name.
                    give(i.name, i.name == QLatin1String("cboIndustry3") ? QStringLiteral("Other") : combo->itemText(combo->count() - 1));
                    break;
                }
                case I::Checks:
                    // Each box is clicked once and its state recorded after the click, so the
                    // stored flag must match whatever the click left.
                    for (const part2panels::ItemDesc& box : i.children) {
                        auto* b = qobject_cast<QAbstractButton*>(win.control(box.name));
                        QVERIFY(b);
                        win.showTabOf(b);
                        QTest::mouseClick(b, Qt::LeftButton);
                        given << Given{box.name, box.field, b->isChecked()};
                    }
                    break;
                default: break;
                }
                // A failure inside the lambda stops this walk at once; the loop below checks again
                // so the test stops too.
                if (QTest::currentTestFailed())
                    return;
            }
        };
        // Every tab of the page, in its listed order.
        for (const part2panels::TabDesc& t : part2panels::panel(page)->tabs)
            visit(t.items);
        if (QTest::currentTestFailed())
            return;
        // Everything goes in one Save, so the case's saved message must be the only dialog.
        win.dialogs.clear();
        win.press(R::Save);
        QCOMPARE(win.messages(), QLatin1String(c.saved));
        const int key = win.lastKey(c);
        // Rich editors are compared by containment and check boxes as zero or non-zero. Everything
        // else must match the stored text exactly.
        for (const Given& g : given) {
            const QVariant stored = win.stored(c, g.column, key);
            if (qobject_cast<QTextEdit*>(win.control(g.control)))
                QVERIFY2(stored.toString().contains(g.value.toString()), qPrintable(g.control));
            else if (g.value.typeId() == QMetaType::Bool)
                QVERIFY2((stored.toInt() != 0) == g.value.toBool(), qPrintable(g.control));
            else
                QVERIFY2(stored.toString() == g.value.toString(), qPrintable(g.control + QLatin1String(": ") + stored.toString()));
        }
        // Opened anew, the record shows what was stored.
        win.open(2);
        // Page 2 is loaded in between, so the page is read as opened again rather than as left
        // after Save.
        win.open(page);
        if (!c.organisation) {
            // Record pages step from the first record until the saved key is current, or until
            // Next is disabled at the end.
            win.move(R::First);
            while (win.ds()->fieldByName(QLatin1String(c.key)).asString().toInt() != key && win.bar()->action(R::Next)->isEnabled())
                win.press(R::Next);
        }
        // Lists are compared by key, buttons by checked state, and the rest by their shown text.
        for (const Given& g : given) {
            QWidget* w = win.control(g.control);
            if (auto* combo = qobject_cast<DbLookupCombo*>(w))
                QVERIFY2(combo->keyValue() == g.value, qPrintable(g.control));
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                QVERIFY2(b->isChecked() == g.value.toBool(), qPrintable(g.control));
            else
                QVERIFY2(win.shown(g.control) == g.value.toString(), qPrintable(g.control + QLatin1String(": ") + win.shown(g.control)));
        }
        // The duplicate of a server or workstation holds every column of it.
        if (QMenu* menu = win.bar()->newMenu()) {
            // Only pages with a New menu duplicate; every action whose object name starts with
            // "Duplicate" is triggered.
            for (QAction* a : menu->actions())
                if (a->objectName().startsWith(QLatin1String("Duplicate")))
                    a->trigger();
            // The copy gets a new, larger key, so lastKey finds it.
            const int copy = win.lastKey(c);
            QVERIFY(copy != key);
            QVariantList from = win.row(QLatin1String(c.table), QStringLiteral("%1 = %2").arg(QLatin1String(c.key)).arg(key));
            QVariantList to = win.row(QLatin1String(c.table), QStringLiteral("%1 = %2").arg(QLatin1String(c.key)).arg(copy));
            // The first column, the key, is dropped from both rows; every other column must be
            // equal, and so must the link rows.
            from.removeFirst();
            to.removeFirst();
            QCOMPARE(to, from);
            QCOMPARE(win.linkRows(c, copy), win.linkRows(c, key));
        }
    }

    // A computer named like one already stored, as the user reads it (case
    // and blanks around aside), is asked about before it is stored: No keeps
    // it on the page to be renamed, Yes stores the second one. A record
    // keeping its own name is asked nothing.
    void sameComputerName_data()
    {
        // Pages 23 and 24, each run once answered Yes ("kept") and once answered No ("renamed").
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("keep");
        for (int page : {23, 24})
            for (bool keep : {false, true})
                QTest::newRow(qPrintable(QStringLiteral("page %1, %2").arg(page).arg(keep ? QStringLiteral("kept") : QStringLiteral("renamed"))))
                    << page << keep;
    }
    void sameComputerName()
    {
        QFETCH(int, page);
        QFETCH(bool, keep);
        const PageCase& c = pageCase(page);
        // Full checks off, so only the name question can stop the second save.
        Window win(false, page);
        win.start(c);
        win.typeAll(c.fills);
        win.press(R::Save);
        // Rows after the first record is stored, including any seeded rows of the table.
        const int stored = win.count(c);

        win.start(c);
        QList<Fill> fills = c.fills;
        const QString original = QLatin1String(fills.first().value);
        // The stored name in upper case with a blank on each side. "FS01" becomes " FS01 ", which
        // the page must still treat as the same name.
        const QByteArray typed = " " + original.toUpper().toUtf8() + " ";
        fills.first().value = typed.constData();
        win.typeAll(fills);
        win.dialogs.clear();
        // The answer to the name question: Yes stores the second record, No keeps it on the page.
        win.dialogs.answer(keep ? MsgResult::Yes : MsgResult::No);
        win.press(R::Save);
        QVERIFY(win.dialogs.count() >= 1);
        const MessageRecord asked = win.dialogs.shown().first();
        QCOMPARE(asked.type, MsgType::Warning);
        // The question quotes the name upper-cased without the blanks. Page 24 would ask about
        // 'ACCOUNTS PC'.
        QCOMPARE(asked.text, QStringLiteral("There is already a %1 named '%2'.\rDo you want to save this one under the same name as well?")
                                 .arg(QLatin1String(page == 23 ? "network equipment" : "workstation"), original.toUpper()));
        if (keep) {
            // Stored despite the same name, and the saved notice follows the question in the same
            // Save.
            QCOMPARE(win.count(c), stored + 1);
            QCOMPARE(win.ds()->state(), DatasetState::Browse);
            QCOMPARE(win.messages(), asked.text + QLatin1String(" | ") + QLatin1String(c.saved));
            return;
        }
        // Only the question was shown, so No stores nothing and leaves the record in Insert with
        // the padded text as typed.
        QCOMPARE(win.dialogs.count(), 1);
        QCOMPARE(win.count(c), stored);
        QCOMPARE(win.ds()->state(), DatasetState::Insert);
        QCOMPARE(win.shown(QLatin1String(fills.first().control)), QString::fromUtf8(typed));

        // Renamed to the change value, for example "FS02", so the next Save asks nothing.
        win.type(c.change);
        win.dialogs.clear();
        win.press(R::Save);
        QCOMPARE(win.messages(), QLatin1String(c.saved));
        QCOMPARE(win.count(c), stored + 1);
        // Editing and saving a record under its own name must not ask about it: only the updated
        // notice appears.
        win.press(R::Edit);
        win.dialogs.clear();
        win.press(R::Save);
        QCOMPARE(win.messages(), QLatin1String(c.updated));
    }

    // Two people of one name are told apart by their job titles in every
    // tree that lists the staff; a name no one shares stays as it is, and the
    // trees keep each person's key. Both can be ticked and both reach the
    // summary.
    void sameNamesInTheTrees_data()
    {
        // Pages 9 and 10 have no row in the case table; they are used here only through the names
        // of their staff trees.
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("trees");
        QTest::newRow("page 9") << 9 << QStringList{"tvCEO9"};
        QTest::newRow("page 10") << 10 << QStringList{"tvIMPersonnel10a", "tvIMPersonnel10b"};
        QTest::newRow("page 12") << 12 << QStringList{"tvKeyStaff12a"};
        QTest::newRow("page 17") << 17 << QStringList{"tvKeyStaff17a"};
        QTest::newRow("page 20") << 20 << QStringList{"tvKeyStaff20a"};
    }
    void sameNamesInTheTrees()
    {
        QFETCH(int, page);
        QFETCH(QStringList, trees);
        // No page opened yet, so the rows below are in place before any tree is built.
        Window win(false);
        // insert returns the new key, so each John Smith's key can be checked on its node.
        const int manager = win.insert(QStringLiteral("INSERT INTO KeyStaff (FirstName, LastName, Title) VALUES ('John', 'Smith', 'Office Manager')"));
        const int accountant = win.insert(QStringLiteral("INSERT INTO KeyStaff (FirstName, LastName, Title) VALUES ('John', 'Smith', 'Accountant')"));
        // The same name in other letters is another name; a title alone tells nothing apart.
        win.run(QStringLiteral("INSERT INTO KeyStaff (FirstName, LastName, Title) VALUES ('john', 'smith', 'Driver')"));
        // Opened only after all three rows exist.
        win.open(page);
        // On the record pages a new record is started, so every person is unticked and hitNode
        // below ticks rather than unticks.
        if (page >= 12)
            win.press(R::New); // a new record: every person unticked
        for (const QString& name : trees) {
            auto* tree = qobject_cast<CheckTree*>(win.control(name));
            QVERIFY2(tree, qPrintable(name));
            QStringList texts;
            QMap<QString, qint32> keys;
            // Level 1 holds one node per person; each node's text and record ID are collected.
            for (CheckNode* n : tree->nodes())
                if (n->level() == 1) {
                    texts << n->text();
                    keys.insert(n->text(), n->rec().ID);
                }
            // Sorted case-sensitively, so the lower-case "smith, john " comes last. Shared names
            // get the title in brackets, while names no one shares keep a trailing blank.
            texts.sort();
            QCOMPARE(texts, (QStringList{"Adams, Pat ", "Brown, Sam ", "Smith, John (Accountant)", "Smith, John (Office Manager)", "smith, john "}));
            // The bracketed texts must lead to the right people, not just look right.
            QCOMPARE(keys.value(QStringLiteral("Smith, John (Office Manager)")), manager);
            QCOMPARE(keys.value(QStringLiteral("Smith, John (Accountant)")), accountant);
        }
        // Pages 9 and 10 have no record to tick, so they stop here.
        if (page < 12)
            return;
        auto* tree = qobject_cast<CheckTree*>(win.control(trees.first()));
        // Ticks both John Smith entries, so both should reach the summary.
        for (CheckNode* n : tree->nodes())
            if (n->text().startsWith(QLatin1String("Smith, John")))
                tree->hitNode(n, Qt::NoModifier);
        QStringList summary;
        // The summary lists ticked people at level 2, in the order it places them.
        for (CheckNode* n : tree->summaryTree()->nodes())
            if (n->level() == 2)
                summary << n->text();
        QCOMPARE(summary, (QStringList{"Smith, John (Accountant)", "Smith, John (Office Manager)"}));
    }

    // The staff list of page 8 and its caption tell two people of one name
    // apart as soon as the second is saved, the first one's line included,
    // and the first stands alone again once the second is deleted.
    void sameNamesInTheStaffList()
    {
        // No page given, so the extra John Smith can be inserted before page 8 loads.
        Window win(false);
        win.run(QStringLiteral("INSERT INTO KeyStaff (FirstName, LastName, Title) VALUES ('John', 'Smith', 'Office Manager')"));
        win.open(8);
        auto* grid = win.w->panel(8)->panel->findChild<DbGrid*>(QStringLiteral("dbgTableView8"));
        QVERIFY(grid);
        // Column 0 of the staff grid, in row order.
        const auto listed = [grid] {
            QStringList out;
            for (int r = 0; r < grid->model()->rowCount(); ++r)
                out << grid->model()->index(r, 0).data().toString();
            return out;
        };
        // A single John Smith shows as "Smith, John " with no title.
        QCOMPARE(listed(), (QStringList{"Adams, Pat ", "Brown, Sam ", "Smith, John "}));

        win.press(R::New);
        // A second John Smith with the title Accountant, typed on page 8 itself.
        win.typeAll({{"eFirstName8", "John"}, {"eLastName8", "Smith"}, {"eTitle8", "Accountant"}});
        win.press(R::Save);
        QVERIFY(!win.w->FEditMode);
        // Once the second is saved, the first one's line gains its title too.
        QCOMPARE(listed(), (QStringList{"Adams, Pat ", "Brown, Sam ", "Smith, John (Office Manager)", "Smith, John (Accountant)"}));
        // The dataset's ListView field and the caption below use the same bracketed text.
        QCOMPARE(win.ds()->value(QStringLiteral("ListView")).toString(), QStringLiteral("Smith, John (Accountant)"));
        QCOMPARE(win.w->windowTitle(), QStringLiteral(" Key Personnel: Smith, John (Accountant)"));

        // Renamed, the other stands alone again; renamed back, both are told apart.
        win.press(R::Edit);
        // Renamed to Smyth, the two no longer share a name, so both lines drop their titles.
        win.typeAll({{"eLastName8", "Smyth"}});
        win.press(R::Save);
        QCOMPARE(listed(), (QStringList{"Adams, Pat ", "Brown, Sam ", "Smith, John ", "Smyth, John "}));
        win.press(R::Edit);
        // Renamed back, both are told apart again.
        win.typeAll({{"eLastName8", "Smith"}});
        win.press(R::Save);
        QCOMPARE(listed(), (QStringList{"Adams, Pat ", "Brown, Sam ", "Smith, John (Office Manager)", "Smith, John (Accountant)"}));

        win.dialogs.clear();
        // The delete question names the record by its bracketed text; after the delete the
        // remaining John Smith stands alone again.
        win.dialogs.answer(MsgResult::Yes);
        win.press(R::Delete);
        QVERIFY2(win.dialogs.shown().first().text.contains(QLatin1String("Smith, John (Accountant)")), qPrintable(win.messages()));
        QCOMPARE(listed(), (QStringList{"Adams, Pat ", "Brown, Sam ", "Smith, John "}));
    }

    // A duplicate made at once after its source was saved, while the trees
    // still show what was just ticked, writes each link row once and shows
    // no database error. Stored while another program holds the file, the
    // copy stays on the page with everything typed into it, however often
    // the save meets the lock, and is stored once the lock is gone.
    void duplicateAtOnceAndUnderALock_data()
    {
        // Each row carries its page's software tree and a way to take the lock.
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("software");
        QTest::addColumn<QString>("lock");
        // Pages 23 and 24, each under a plain BEGIN and under BEGIN IMMEDIATE.
        for (const auto& [page, software] : {std::pair{23, "tvSoftware23a"}, std::pair{24, "tvSoftware24a"}})
            for (const char* lock : {"BEGIN", "BEGIN IMMEDIATE"})
                QTest::newRow(qPrintable(QStringLiteral("page %1, %2").arg(page).arg(QLatin1String(lock)))) << page << software << lock;
    }
    void duplicateAtOnceAndUnderALock()
    {
        QFETCH(int, page);
        QFETCH(QString, software);
        QFETCH(QString, lock);
        const PageCase& c = pageCase(page);
        Window win(false, page);
        // Software ticks are stored apart from the business function ticks, so they are counted on
        // their own.
        const QString softwareTable = page == 23 ? QStringLiteral("LANServerSoftware") : QStringLiteral("WorkstationSoftware");
        // Software link rows times 100 plus the case's link rows. One software tick and one
        // function tick read 101, so a doubled row shows as 102 or 201.
        auto links = [&](int key) {
            return win.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = %3").arg(softwareTable, QLatin1String(c.linkOwner)).arg(key)).toInt()
                   * 100 + win.linkRows(c, key);
        };
        // Triggers every Duplicate action of the New menu. The QVERIFY returns only from this
        // lambda.
        auto duplicate = [&] {
            QMenu* menu = win.bar()->newMenu();
            QVERIFY(menu);
            for (QAction* a : menu->actions())
                if (a->objectName().startsWith(QLatin1String("Duplicate")))
                    a->trigger();
        };
        // Source record: the smallest record plus one software tick.
        win.start(c);
        const QByteArray softwareTree = software.toLatin1();
        QList<Fill> fills = c.fills;
        fills << Fill{softwareTree.constData(), "1"};
        win.typeAll(fills);
        win.press(R::Save);
        const int source = win.lastKey(c);
        QCOMPARE(links(source), 101);

        win.dialogs.clear();
        // Duplicated straight after the Save, with the trees still showing the ticks; the copy
        // must get exactly one of each link row.
        duplicate();
        QCOMPARE(win.messages(), QLatin1String(c.saved));
        const int copy = win.lastKey(c);
        QVERIFY(copy != source);
        QCOMPARE(links(copy), 101);

        // Under the lock: the copy is not stored and stays on the page.
        setUpConnection(QSqlDatabase::database(TCRIXDataModule::connectionName(), false), 200);
        // The side connection opens a transaction. BEGIN IMMEDIATE takes SQLite's write lock at
        // once; a plain BEGIN takes nothing until a statement runs.
        win.run(lock);
        // A read inside the open transaction, so even a plain BEGIN holds a lock the window's
        // write has to meet.
        win.run(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.table)));
        // Counted through the side connection, inside its own transaction.
        const int before = win.count(c);
        win.dialogs.clear();
        duplicate();
        // The duplicate meets the lock: the in-use notice for a save, and the copy stays in Insert
        // on the page.
        QCOMPARE(win.messages(), inUseText(DataAction::Save));
        QCOMPARE(win.ds()->state(), DatasetState::Insert);
        // A change typed into the waiting copy must survive every refused Save.
        win.type(c.change);
        // Two more Saves under the lock: each gets the same notice, stays in Insert and edit mode,
        // and keeps the typed value.
        for (int attempt = 0; attempt < 2; ++attempt) {
            win.dialogs.clear();
            win.press(R::Save);
            QCOMPARE(win.messages(), inUseText(DataAction::Save));
            QCOMPARE(win.ds()->state(), DatasetState::Insert);
            QVERIFY(win.w->FEditMode);
            QCOMPARE(win.shown(QLatin1String(c.change.control)), QLatin1String(c.change.value));
        }
        // Nothing got through while the lock was held.
        QCOMPARE(win.count(c), before);
        // Ends the side transaction and releases the lock.
        win.run(QStringLiteral("COMMIT"));

        win.dialogs.clear();
        // The same record, saved once more with nothing retyped, is stored with its change and the
        // full 101 link rows.
        win.press(R::Save);
        QCOMPARE(win.messages(), QLatin1String(c.saved));
        const int corrected = win.lastKey(c);
        QCOMPARE(win.stored(c, columnOf(page, QLatin1String(c.change.control)), corrected).toString(), QLatin1String(c.change.value));
        QCOMPARE(links(corrected), 101);
        QCOMPARE(win.count(c), before + 1);
    }

    // An edit box takes no more than its column holds: what the box lets a
    // user type is what the file stores, never cut short or refused there.
    void editBoxesHoldWhatTheirColumnHolds_data()
    {
        // Page 7 is left out because its fields are all lists.
        QTest::addColumn<int>("page");
        for (const PageCase& c : cases())
            if (c.page != 7) // lists only
                QTest::newRow(qPrintable(QStringLiteral("page %1").arg(c.page))) << c.page;
    }
    void editBoxesHoldWhatTheirColumnHolds()
    {
        QFETCH(int, page);
        const PageCase& c = pageCase(page);
        Window win(false, page);
        // The table's CREATE statement as SQLite keeps it in sqlite_master.
        const QString sql = win.scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE name = '%1'").arg(QLatin1String(c.table))).toString();
        QMap<QString, int> limits;
        // Matches each "length(col) <= n" constraint. A constraint "length(Name) <= 40" would map
        // name to 40.
        static const QRegularExpression limit(QStringLiteral("length\\((\\w+)\\) <= (\\d+)"));
        for (auto m = limit.globalMatch(sql); m.hasNext();) {
            const QRegularExpressionMatch one = m.next();
            // Keys are lower-case, so a column compares with the description's field in any letter
            // case.
            limits[one.captured(1).toLower()] = one.captured(2).toInt();
        }
        // At least one length constraint must be found, or the test would check only defaults.
        QVERIFY(!limits.isEmpty());
        // Started so the page is in edit, as a user would see it.
        win.start(c);
        int checked = 0;
        // Only the top-level Edit and Document items of each tab are checked.
        for (const part2panels::TabDesc& t : part2panels::panel(page)->tabs)
            for (const part2panels::ItemDesc& i : t.items)
                if (i.kind == part2panels::Item::Edit || i.kind == part2panels::Item::Document) {
                    auto* e = qobject_cast<QLineEdit*>(win.control(i.name));
                    QVERIFY(e);
                    // A column with no constraint expects 32767, the default QLineEdit maxLength.
                    const int max = limits.value(i.field.toLower(), 32767);
                    QVERIFY2(e->maxLength() == max, qPrintable(QStringLiteral("%1: %2, the column %3").arg(i.name).arg(e->maxLength()).arg(max)));
                    ++checked;
                }
        // The page must have had at least one edit box to check.
        QVERIFY(checked > 0);
    }

    // The first check refuses the record without its first field: its
    // message, its tab shown and its control focused, everything typed kept
    // and nothing stored.
    void firstCheckRefuses_data() { addPageRowsTwice("corrected", "corrected", "undone"); }
    // Full checks on, the required first field left out, and the other tab shown when Save is
    // pressed.
    void firstCheckRefuses()
    {
        QFETCH(int, page);
        QFETCH(bool, corrected);
        const PageCase& c = pageCase(page);
        // Full checks on from the settings, so the first check is the one that runs.
        Window win(true, page);
        const int before = win.count(c);
        win.start(c);
        // Index 0 is skipped: everything except the required first field is typed.
        const auto typed = win.typeAll(c.fills, 0);
        if (QTest::currentTestFailed())
            return;
        // Looking at another tab when Save is pressed.
        if (QTabWidget* pc = win.tabs(); pc && pc->count() > 2)
            pc->setCurrentIndex(1);
        win.dialogs.clear();
        // Exactly one Warning with the case's first-check text and help context 109.
        win.press(R::Save);
        QCOMPARE(win.messages(), QLatin1String(c.firstCheck));
        QCOMPARE(win.dialogs.shown().first().type, MsgType::Warning);
        QCOMPARE(win.dialogs.shown().first().helpContext, 109);
        // The record stays in edit, so what was typed is not lost.
        QVERIFY(win.ds()->isEditing());
        QVERIFY(win.w->FEditMode);
        // The first field's tab is shown again and that field has the focus, so the user lands
        // where the fix is needed.
        QWidget* first = win.control(QLatin1String(c.fills.first().control));
        if (QTabWidget* pc = win.tabs())
            QVERIFY(pc->widget(pc->currentIndex())->isAncestorOf(first));
        QCOMPARE(win.w->focusWidget(), first);
        QVERIFY(first->isEnabled());
        // Trees still show their tick counts, and every other control shows its fill text exactly.
        for (const auto& [f, v] : typed)
            if (QByteArray(f.control).startsWith("tv"))
                QCOMPARE(win.shown(QLatin1String(f.control)), QString::number(v.toList().size()));
            else
                QCOMPARE(win.shown(QLatin1String(f.control)), QString::fromUtf8(f.value));
        QCOMPARE(win.count(c), before);
        // The "undone" row gives up the record.
        if (!corrected) {
            // Given up: nothing stored, the page browsing again.
            win.press(R::Undo);
            QCOMPARE(win.ds()->state(), DatasetState::Browse);
            QVERIFY(!win.w->FEditMode);
            QCOMPARE(win.count(c), before);
            if (c.linkTable)
                QCOMPARE(win.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(c.linkTable))).toInt(), 0);
            for (const auto& [f, v] : typed)
                if (QByteArray(f.control).startsWith("tv"))
                    QCOMPARE(win.shown(QLatin1String(f.control)), QStringLiteral("0"));
            return;
        }
        // Corrected, it saves (the full checks off).
        win.w->FFullCheck = false;
        // Typing the first fill gives the one field the first check wanted.
        win.type(c.fills.first());
        win.dialogs.clear();
        win.press(R::Save);
        // With it given and the full checks off, the same record saves.
        QCOMPARE(win.messages(), QLatin1String(c.saved));
        QVERIFY(!win.w->FEditMode);
    }

    // All checks on, from an empty record: Save is refused check after check
    // in the order of the rules, each time on the tab of the check with its
    // control focused and enabled and all typed so far kept; what the check
    // wants is given and Save pressed again, until the record is stored.
    void everyCheckInTurn_data() { addPageRows(); }
    // Repeated Saves must meet the page's rules one after another, in the order they are listed.
    void everyCheckInTurn()
    {
        QFETCH(int, page);
        const PageCase& c = pageCase(page);
        // The page's checks in order; each refusal below is matched against this list.
        const recordrules::RecordRuleSet* rules = recordrules::recordRuleSet(page);
        QVERIFY(rules);
        // May be null for a page with no tab table; focus then comes from the check alone.
        const tabtables::TabHandlerDef* handler = tabtables::tabHandler(page);
        Window win(true, page);
        // Clears the organisation's country so the address check is met before anything is typed.
        if (page == 4) // the address must stand refused with the country given
            win.run(QStringLiteral("UPDATE Organization SET CountryID = NULL"));
        win.start(c);
        // Same reason as in everyEditorStoredAndShown: the list keeps each name at a fixed address
        // while Fill points at it.
        std::list<QByteArray> names; // what the fills point at
        QList<Fill> given;
        // Types a value and remembers it, so every later round can check that it is still shown.
        auto give = [&](const QString& control, const char* value) {
            names.push_back(control.toUtf8());
            const Fill f{names.back().constData(), value};
            win.type(f);
            given << f;
        };
        // Index of the last check met, -1 before any. Each new refusal must come from a later
        // index.
        qsizetype last = -1;
        bool saved = false;
        // At most 40 rounds, so a check that keeps refusing ends the test instead of looping for
        // ever.
        for (int round = 0; round < 40 && !saved; ++round) {
            win.dialogs.clear();
            win.press(R::Save);
            // Save succeeded once the dataset has left edit.
            saved = !win.ds()->isEditing();
            if (saved)
                break;
            // A refused Save shows exactly one dialog.
            QVERIFY2(win.dialogs.count() == 1, qPrintable(win.messages()));
            const MessageRecord shown = win.dialogs.shown().first();
            qsizetype at = -1;
            // The message is looked up only after the last matched check. A check met twice, or
            // one out of order, leaves at no greater than last and fails.
            for (qsizetype i = last + 1; i < rules->checks.size() && at < 0; ++i)
                if (rules->checks[i].message == shown.text)
                    at = i;
            QVERIFY2(at > last, qPrintable(QStringLiteral("out of order: ") + shown.text));
            last = at;
            const recordrules::RecordCheck& check = rules->checks[at];
            const QString where = QStringLiteral("check %1: ").arg(at + 1) + check.message;
            QCOMPARE(shown.type, MsgType::Warning);
            // The opening-after-closing check uses its own help context, so only the others are
            // compared with the common one.
            if (check.kind != recordrules::CheckKind::OpeningAfterClosing)
                QCOMPARE(shown.helpContext, recordrules::kCheckHelpContext);
            // The check's own focus control, or else the focus the tab table gives that tab.
            QString focus = check.focus;
            if (check.tab >= 0) {
                QVERIFY2(win.tabs()->currentIndex() == check.tab, qPrintable(where));
                if (focus.isEmpty() && handler && handler->action(check.tab) && handler->action(check.tab)->focus)
                    focus = QLatin1String(handler->action(check.tab)->focus);
            }
            QWidget* focused = win.w->focusWidget();
            // The focused control must be the expected one, and also enabled and visible.
            QVERIFY2(focused && focused->objectName() == focus,
                     qPrintable(where + QLatin1String(" focused ") + (focused ? focused->objectName() : QString())));
            QVERIFY2(focused->isEnabled() && focused->isVisible(), qPrintable(where));
            // Every value typed in earlier rounds is still shown; trees are left out.
            for (const Fill& f : given)
                if (!QByteArray(f.control).startsWith("tv"))
                    QVERIFY2(win.shown(QLatin1String(f.control)) == QLatin1String(f.value), f.control);
            // What the check wants.
            using K = recordrules::CheckKind;
            // For checks that want one of two things, b is what gets filled; for the others a is.
            const QString target = check.kind == K::EmptyAndNoTickedItem || check.kind == K::EmptyAndEmpty || check.kind == K::EmptyAndNoCountry
                                       ? check.b
                                       : check.a;
            // A tree target is met by ticking one item in its selection tree, and country checks
            // by choosing Ireland. Other lists take their first entry, count boxes "3", and
            // anything else "Given".
            if (target.startsWith(QLatin1String("tv")))
                give(QLatin1String(allocationTree(target)->selectionTree), "1");
            else if (check.kind == K::NoCountry || check.kind == K::NoCountryOrBelow1 || check.kind == K::EmptyAndNoCountry)
                give(target, "Ireland");
            else if (auto* combo = qobject_cast<QComboBox*>(win.control(target)))
                give(target, qstrdup(combo->itemText(0).toUtf8().constData()));
            else if (target.startsWith(QLatin1String("eNum")))
                give(target, "3");
            else
                give(target, "Given");
            if (QTest::currentTestFailed())
                return;
        }
        // The loop must end with a stored record whose saved notice is the last message.
        QVERIFY2(saved, qPrintable(win.messages()));
        QVERIFY2(win.messages().endsWith(QLatin1String(c.saved)), qPrintable(win.messages()));
        // At least one check must have refused, or the rule order was never tested.
        QVERIFY(last >= 0);
    }

    // The checks that look at two controls or at what a box holds, with the
    // full checks on: the record refused on the right tab and control; then
    // stored with what was typed once the full checks are off (a document
    // that cannot be stored taken back).
    void conditionalChecks_data()
    {
        QTest::addColumn<int>("page");
        // Each entry is "control=value", typed after the smallest record.
        QTest::addColumn<QStringList>("extra"); // control=value, after the smallest record
        // Tab -1 means the tab is not compared; help context 0 is expected only for the time
        // check.
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<int>("helpContext");
        QTest::newRow("opening after closing")
            << 11 << QStringList{"eProductDescription11=IT support", "dtpStartHours11=19:00"}
            << "The Opening Time must be earlier than the Closing Time." << 0 << "dtpCloseHours11" << 0;
        QTest::newRow("other address without its title")
            << 8 << QStringList{"eEmail81=maeve@example.ie", "eBizTel81=01 555 0101", "eOther8=maeve.byrne"}
            << "Please enter a short title for the other contact address." << 1 << "eOtherTitle8" << 109;
        QTest::newRow("industry Other without its name")
            << 3 << QStringList{"cboIndustry3=Other"}
            << "Please enter an alternative industry or sector, or select one from the picklist." << -1 << "eOther3" << 109;
        QTest::newRow("document that is no PDF")
            << 22 << QStringList{"eDocument22=licence.txt"} << "You can only associate a PDF document with this software." << 1
            << "eDocument22" << 109;
        QTest::newRow("PDF document that is not there")
            << 27 << QStringList{"eDocument27=/nowhere/contract.PDF"}
            << "The PDF document \"/nowhere/contract.PDF\" cannot be found.\rPlease choose the document with the button beside the box, "
               "or clear the box."
            << 1 << "eDocument27" << 109;
    }
    // Each row causes one two-field or content check and expects its message, tab, focus and help
    // context.
    void conditionalChecks()
    {
        QFETCH(int, page);
        QFETCH(QStringList, extra);
        QFETCH(QString, message);
        QFETCH(int, tab);
        QFETCH(QString, focus);
        const PageCase& c = pageCase(page);
        // Full checks on, so these checks run.
        Window win(true, page);
        win.start(c);
        win.typeAll(c.fills);
        std::list<QByteArray> texts;
        QList<Fill> extras;
        // Split at the first '='. "eOther8=maeve.byrne" gives the control "eOther8" and the value
        // "maeve.byrne"; both texts live in the list for the Fill.
        for (const QString& e : extra) {
            texts.push_back(e.section(QLatin1Char('='), 0, 0).toUtf8());
            const char* control = texts.back().constData();
            texts.push_back(e.section(QLatin1Char('='), 1).toUtf8());
            extras << Fill{control, texts.back().constData()};
            win.type(extras.last());
        }
        // Another tab is shown before Save (tab 2 when there are more than three, else tab 0), so
        // moving to the check's tab is part of what is tested.
        if (QTabWidget* pc = win.tabs())
            pc->setCurrentIndex(pc->count() > 3 ? 2 : 0);
        win.dialogs.clear();
        win.press(R::Save);
        // Exactly this one message, with the row's help context.
        QCOMPARE(win.messages(), message);
        QTEST(win.dialogs.shown().first().helpContext, "helpContext");
        QVERIFY(win.ds()->isEditing());
        if (tab >= 0)
            QCOMPARE(win.tabs()->currentIndex(), tab);
        // Focus must land on the row's control, which must also be visible and enabled.
        QVERIFY(win.w->focusWidget());
        QCOMPARE(win.w->focusWidget()->objectName(), focus);
        QVERIFY(win.w->focusWidget()->isVisible() && win.w->focusWidget()->isEnabled());
        // Every extra value is still shown as typed.
        for (const Fill& f : extras)
            QCOMPARE(win.shown(QLatin1String(f.control)), QLatin1String(f.value));
        // With the full checks off, and a document that cannot be stored
        // taken back, the record goes.
        if (focus.startsWith(QLatin1String("eDocument")))
            win.type({extras.last().control, ""});
        // Full checks are turned off before the second Save.
        win.w->FFullCheck = false;
        // Page 3 gets the industry name that its Other entry was refused without.
        if (page == 3)
            win.type({"eOther3", "Veterinary practice"});
        win.dialogs.clear();
        win.press(R::Save);
        QCOMPARE(win.messages(), QLatin1String(c.saved));
        // The stored record's key. Its extras are compared below, except lists (stored as keys)
        // and a document that was cleared.
        const int key = win.lastKey(c);
        for (const Fill& f : extras)
            if (!focus.startsWith(QLatin1String("eDocument")) && !QByteArray(f.control).startsWith("cbo"))
                QCOMPARE(win.stored(c, columnOf(page, QLatin1String(f.control)), key).toString(), QLatin1String(f.value));
    }

    // A write that fails inside Save (here a trigger of another program):
    // the user is warned, nothing of the record or its ticks is stored, the
    // page stays in edit with everything typed; Undo gives it up, or once
    // the cause is gone the same Save stores it all.
    void failedWriteKeepsTheRecord_data() { addPageRowsTwice("retried", "saved again", "undone"); }
    // A trigger makes the write fail inside Save; the record must stay intact on the page.
    void failedWriteKeepsTheRecord()
    {
        QFETCH(int, page);
        QFETCH(bool, retried);
        const PageCase& c = pageCase(page);
        Window win(false, page);
        const int before = win.count(c);
        // The whole organisation row, so an organisation page can be shown to have changed
        // nothing.
        const QVariantList orgBefore = win.row(QStringLiteral("Organization"), QStringLiteral("1"));
        // The link rows are written last: failing there shows the record's own row rolled back.
        const QString failing = QLatin1String(c.linkTable ? c.linkTable : c.table);
        // BEFORE UPDATE on organisation pages and BEFORE INSERT on the others, on the link table
        // when there is one. RAISE(ABORT) fails the statement with the text 'disk full'.
        win.run(QStringLiteral("CREATE TRIGGER injected BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'disk full'); END")
                    .arg(c.organisation ? QStringLiteral("UPDATE") : QStringLiteral("INSERT"), failing));
        win.start(c);
        const auto typed = win.typeAll(c.fills);
        win.dialogs.clear();
        win.press(R::Save);
        // One Warning that carries both the database's text and the notice that nothing was
        // stored.
        QCOMPARE(win.dialogs.count(), 1);
        QCOMPARE(win.dialogs.shown().first().type, MsgType::Warning);
        QVERIFY2(win.messages().contains(QLatin1String("disk full")) && win.messages().contains(QLatin1String("Nothing has been stored")),
                 qPrintable(win.messages()));
        // Still in edit, with Undo and Save (characters 2 and 3 of buttons) both enabled.
        QVERIFY(win.ds()->isEditing());
        QVERIFY(win.w->FEditMode);
        QCOMPARE(win.buttons().mid(2, 2), QByteArray("11"));
        // No new row, an unchanged organisation row, and an empty link table: the record's own row
        // did not stay behind.
        QCOMPARE(win.count(c), before);
        if (c.organisation)
            QCOMPARE(win.row(QStringLiteral("Organization"), QStringLiteral("1")), orgBefore);
        if (c.linkTable)
            QCOMPARE(win.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(failing)).toInt(), 0);
        // Every tick and value typed before the failure is still shown.
        for (const auto& [f, v] : typed)
            if (QByteArray(f.control).startsWith("tv"))
                QCOMPARE(win.shown(QLatin1String(f.control)), QString::number(v.toList().size()));
            else
                QCOMPARE(win.shown(QLatin1String(f.control)), QString::fromUtf8(f.value));
        // The "undone" row gives up the record.
        if (!retried) {
            win.press(R::Undo);
            QCOMPARE(win.ds()->state(), DatasetState::Browse);
            QVERIFY(!win.w->FEditMode);
            QCOMPARE(win.count(c), before);
            // Undo clears the tree's ticks.
            if (c.linkTable)
                QCOMPARE(win.shown(QLatin1String(c.fills.last().control)), QStringLiteral("0"));
            // The trigger is removed once the check is done.
            win.run(QStringLiteral("DROP TRIGGER injected"));
            return;
        }
        // With the trigger gone, the same Save is tried again with nothing retyped.
        win.run(QStringLiteral("DROP TRIGGER injected"));
        win.dialogs.clear();
        win.press(R::Save);
        QCOMPARE(win.messages(), QLatin1String(c.saved));
        QVERIFY(!win.w->FEditMode);
        // Every fill, ticks included, reaches the new record.
        win.verifyStored(c, typed, win.lastKey(c));
    }

    // With the full checks on, the smallest key staff record is refused by
    // the first full check; with them off the same record is stored.
    void fullChecksOnlyWhenOn()
    {
        // Page 8 with the full checks on.
        const PageCase& c = pageCase(8);
        Window win(true, 8);
        win.start(c);
        win.typeAll(c.fills);
        win.dialogs.clear();
        win.press(R::Save);
        // The smallest staff record has no email, so the first full check refuses it.
        QCOMPARE(win.messages(), QStringLiteral("Please enter at least one email address for this key staff member."));
        QCOMPARE(win.tabs()->currentIndex(), 0);
        // The refusal shows tab 0 and focuses the first email box.
        QCOMPARE(win.w->focusWidget(), win.control(QStringLiteral("eEmail81")));
        QVERIFY(win.ds()->isEditing());
        // Turned off on the window directly, so the same record then saves without anything
        // changed.
        win.w->FFullCheck = false;
        win.dialogs.clear();
        win.press(R::Save);
        QCOMPARE(win.messages(), QLatin1String(c.saved));
    }

    // Two records added, then stepped through: each move shows its record.
    void moves_data() { addPageRows(false); }
    // Steps through all the page's rows and checks that each move shows its record.
    void moves()
    {
        QFETCH(int, page);
        const PageCase& c = pageCase(page);
        Window win(false, page);
        // Two records are added, so even an empty table has something to step through.
        win.addTwo(c);
        const QString control = QLatin1String(c.fills.first().control);
        const QString column = columnOf(page, control);
        QStringList all;
        // Every stored value of the first field's column, seeded rows included. Page 8 gives Pat,
        // Sam, Maeve and Maeve B, so n is 4.
        QSqlQuery q = win.run(QStringLiteral("SELECT %1 FROM %2").arg(column, QLatin1String(c.table)));
        while (q.next())
            all << q.value(0).toString();
        // Ends the query before the window moves on the same file.
        q.finish();
        const int n = int(all.size());
        QVERIFY(n >= 2);

        QStringList seen;
        // Record 1: the label and the dataset's field must agree with what the control shows.
        win.move(R::First);
        seen << win.shown(control);
        QCOMPARE(win.bar()->label()->text(), QStringLiteral("Record 1 of %1").arg(n));
        QCOMPARE(win.ds()->fieldByName(column).asString(), seen.last());
        // Next through to the last record, checking the label's position each time.
        for (int i = 2; i <= n; ++i) {
            win.move(R::Next);
            seen << win.shown(control);
            QCOMPARE(win.bar()->label()->text(), QStringLiteral("Record %1 of %2").arg(i).arg(n));
            QCOMPARE(win.ds()->fieldByName(column).asString(), seen.last());
        }
        // Compared as sets: each stored value was seen, in whatever order the page lists them.
        QCOMPARE(QSet<QString>(seen.begin(), seen.end()), QSet<QString>(all.begin(), all.end()));
        // From the last record, Prior shows the one seen just before it.
        win.move(R::Prior);
        QCOMPARE(win.shown(control), seen.at(n - 2));
        win.move(R::First);
        QCOMPARE(win.shown(control), seen.first());
        // Last shows the final record again, with the label "Record n of n".
        win.move(R::Last);
        QCOMPARE(win.shown(control), seen.last());
        QCOMPARE(win.bar()->label()->text(), QStringLiteral("Record %1 of %1").arg(n));
        // The caption names the record shown.
        QVERIFY2(win.w->windowTitle().contains(seen.last()), qPrintable(win.w->windowTitle()));
    }

    // The View button shows the table view and back; a double click on a
    // row shows that record on the first tab.
    void tableView_data() { addPageRows(false); }
    // Toggles the table view and opens a record by double click.
    void tableView()
    {
        QFETCH(int, page);
        const PageCase& c = pageCase(page);
        Window win(false, page);
        // Two records, so there is a first row to double-click away from the last.
        win.addTwo(c);
        QTabWidget* pc = win.tabs();
        const QString control = QLatin1String(c.fills.first().control);
        auto* grid = win.w->panel(page)->panel->findChild<DbGrid*>(QStringLiteral("dbgTableView%1").arg(page));
        QVERIFY(grid);
        // View shows the tab that holds the grid.
        win.press(R::View);
        QVERIFY(pc->widget(pc->currentIndex())->isAncestorOf(grid));
        // In the table view only New and Delete are on ("10001").
        QCOMPARE(win.buttons(), QByteArray("10001"));
        // The grid stands on the record the data view showed.
        QCOMPARE(grid->currentIndex().row(), win.ds()->recNo() - 1);
        // The hidden tab leaves no scrap of its caption above the others.
        const QImage bar = pc->tabBar()->grab().toImage();
        // Every pixel above the tab row's top, plus three rows, must be light. A dark pixel there
        // would be a scrap of a tab caption.
        for (int y = 0; y < pc->tabBar()->tabRect(0).top() + 3; ++y)
            for (int x = 0; x < bar.width(); ++x)
                QVERIFY2(bar.pixelColor(x, y).lightness() > 128, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        // Looking at the table is not editing.
        QVERIFY(!win.w->FEditMode);
        // View again returns to tab 0, with browsing buttons and the fields enabled.
        win.press(R::View);
        QCOMPARE(pc->currentIndex(), 0);
        QCOMPARE(win.buttons(), QByteArray("11001"));
        QVERIFY(win.control(control)->isEnabled());
        // A double click on the first row shows its record, ready for Edit.
        win.press(R::View);
        // Moved to the last record first, so the double click on row 0 changes the record.
        win.move(R::Last);
        const QModelIndex first = grid->model()->index(0, 0);
        grid->scrollTo(first);
        const QPoint at = grid->visualRect(first).center();
        // A click to select, then a double click at the middle of row 0's first cell.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        // Back on tab 0 at record 1, browsing, with the control showing its stored field.
        QCOMPARE(pc->currentIndex(), 0);
        QCOMPARE(win.ds()->recNo(), 1);
        QCOMPARE(win.buttons(), QByteArray("11001"));
        QCOMPARE(win.shown(control), win.ds()->fieldByName(columnOf(page, control)).asString());
        QVERIFY(!win.w->FEditMode);
    }

    // Typing into a field without pressing Edit: nothing changes, unless
    // the option to edit by typing is on.
    void typingInBrowse_data()
    {
        // Only pages whose change control is an edit box (its name starts with 'e') get rows, each
        // without and with the auto-edit option.
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("autoEdit");
        for (const PageCase& c : cases())
            for (bool autoEdit : {false, true})
                if (c.change.control[0] == 'e')
                QTest::newRow(qPrintable(QStringLiteral("page %1%2").arg(c.page).arg(autoEdit ? " auto edit" : ""))) << c.page << autoEdit;
    }
    // Types into a saved record without pressing Edit first.
    void typingInBrowse()
    {
        QFETCH(int, page);
        QFETCH(bool, autoEdit);
        const PageCase& c = pageCase(page);
        // The third argument sets the AutoEdit option before the window is built.
        Window win(false, page, autoEdit);
        // A saved record first, so there is something to type into.
        win.start(c);
        win.typeAll(c.fills);
        win.press(R::Save);
        QVERIFY(!win.w->FEditMode);
        auto* edit = qobject_cast<QLineEdit*>(win.control(QLatin1String(c.change.control)));
        QVERIFY(edit);
        win.showTabOf(edit);
        const QString before = edit->text();
        edit->setFocus();
        // Three letters typed straight into the box while browsing.
        QTest::keyClicks(edit, QStringLiteral("xyz"));
        // Without the option the keys change nothing and the page stays browsing.
        if (!autoEdit) {
            QCOMPARE(edit->text(), before);
            QCOMPARE(win.ds()->state(), DatasetState::Browse);
            QVERIFY(!win.w->FEditMode);
            return;
        }
        // Typing starts the edit the tool bar shows, and Save stores it.
        QCOMPARE(edit->text(), before + QLatin1String("xyz"));
        QCOMPARE(win.ds()->state(), DatasetState::Edit);
        QVERIFY(win.w->FEditMode);
        QCOMPARE(win.buttons().mid(1, 3), QByteArray("011"));
        QVERIFY(win.bar()->label()->text().startsWith(QLatin1String("Editing Record")));
        win.dialogs.clear();
        // The typed letters are stored as an update of the record.
        win.press(R::Save);
        QCOMPARE(win.messages(), QLatin1String(c.updated));
        QCOMPARE(win.stored(c, columnOf(page, edit->objectName()), win.lastKey(c)).toString(), before + QLatin1String("xyz"));
    }

    // What one page stores is offered by the pages that pick from it, in
    // the same session: staff to the staff trees, software to the backup's
    // list and the computers' trees, a workstation to the backup's tree.
    void picksFollowOtherPages_data()
    {
        // A page where a record is made, and a page and control expected to offer it.
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("control");
        QTest::newRow("staff to emergency services") << 8 << "Maeve" << 12 << "tvKeyStaff12a";
        QTest::newRow("staff to industry issues") << 8 << "Maeve" << 17 << "tvKeyStaff17a";
        QTest::newRow("staff to critical records") << 8 << "Maeve" << 20 << "tvKeyStaff20a";
        QTest::newRow("software to backups") << 22 << "Payroll" << 29 << "cboSoftware29";
        QTest::newRow("software to servers") << 22 << "Payroll" << 23 << "tvSoftware23a";
        QTest::newRow("software to workstations") << 22 << "Payroll" << 24 << "tvSoftware24a";
        QTest::newRow("workstation to backups") << 24 << "Accounts PC" << 29 << "tvComputers29a";
        QTest::newRow("server to backups") << 23 << "FS01" << 29 << "tvComputers29a";
    }
    // Saves a record on one page, then looks for it in another page's list or tree.
    void picksFollowOtherPages()
    {
        QFETCH(int, source);
        QFETCH(QString, name);
        QFETCH(int, page);
        QFETCH(QString, control);
        // The picking page is loaded first, so its lists exist before the other page saves.
        Window win(false, page); // the picking page seen first
        win.open(source);
        // The source page's smallest record, saved.
        win.start(pageCase(source));
        win.typeAll(pageCase(source).fills);
        win.press(R::Save);
        QVERIFY(!win.w->FEditMode);
        win.open(page);
        // New or Edit on the picking page, as a user would start there.
        win.start(pageCase(page));
        QWidget* c = win.control(control);
        // Texts of every list entry or every tree node.
        QStringList offered;
        if (auto* combo = qobject_cast<QComboBox*>(c))
            for (int i = 0; i < combo->count(); ++i)
                offered << combo->itemText(i);
        else if (auto* tree = qobject_cast<CheckTree*>(c))
            for (CheckNode* n : tree->nodes())
                offered << n->text();
        // Matched as a substring of the joined texts, so "Maeve" is found in "Byrne, Maeve ".
        QVERIFY2(offered.join(QLatin1Char('|')).contains(name), qPrintable(offered.join(QLatin1Char('|'))));
    }

    // The organisation's country and main telephone, once saved, are what a
    // new key staff member starts with.
    void organisationDefaultsNewStaff()
    {
        // The organisation's address page, in edit.
        Window win(false, 4);
        win.start(pageCase(4));
        // The key of France is kept, to compare with what the new staff record stores.
        const QVariant france = win.type({"cboCountries4", "France"});
        win.press(R::Save);
        // The main telephone is set on page 5.
        win.open(5);
        win.start(pageCase(5));
        win.type({"eMainTel5", "+33 1 555 0100"});
        win.press(R::Save);
        QVERIFY(!win.w->FEditMode);
        win.open(8);
        // A new staff record must start with France and the main telephone already in its boxes.
        win.press(R::New);
        QCOMPARE(win.shown(QStringLiteral("cboCountries8")), QStringLiteral("France"));
        QCOMPARE(win.shown(QStringLiteral("eBizTel81")), QStringLiteral("+33 1 555 0100"));
        // Only the two names are typed, so the country and the telephone stored come from those
        // defaults.
        win.type({"eFirstName8", "Luc"});
        win.type({"eLastName8", "Martin"});
        win.press(R::Save);
        const int key = win.lastKey(pageCase(8));
        // Stored as the organisation's country key and its telephone text.
        QCOMPARE(win.stored(pageCase(8), QStringLiteral("CountryID"), key), france);
        QCOMPARE(win.stored(pageCase(8), QStringLiteral("BizTel1"), key).toString(), QStringLiteral("+33 1 555 0100"));
    }

    // While a record is in edit, the page buttons refuse to leave the page
    // and nothing typed is lost.
    void pageButtonsRefusedInEdit_data() { addPageRows(); }
    // Tries each page button while a record is in edit.
    void pageButtonsRefusedInEdit()
    {
        QFETCH(int, page);
        const PageCase& c = pageCase(page);
        Window win(false, page);
        win.start(c);
        // A changed value makes the page dirty, and it must still show after every refusal.
        win.type(c.change);
        const QString typed = win.shown(QLatin1String(c.change.control));
        // Pointers to TfrmPart's member functions, called on the TfrmPart2 window through ->*.
        for (auto click : {&TfrmPart::btnNextPageClick, &TfrmPart::btnPriorPageClick, &TfrmPart::btnFirstPageClick,
                           &TfrmPart::btnLastPageClick}) {
            win.dialogs.clear();
            (win.w.get()->*click)();
            QCOMPARE(win.messages(), kEditModeWarning);
            QCOMPARE(win.w->FPageNo, page);
        }
        // What was typed is still shown, and the record is still in edit.
        QCOMPARE(win.shown(QLatin1String(c.change.control)), typed);
        QVERIFY(win.ds()->isEditing());
        QVERIFY(win.w->FEditMode);
    }

    // Through the main window: another node of the menu, another part and
    // closing the program are refused while a record is typed in, and what
    // was typed stays; once undone, the menu moves again.
    void shellRefusesWhileInEdit_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("key staff") << 8;
        QTest::newRow("organisation address") << 4;
    }
    // Runs the whole main window opened on part 2 at the given page, without the Window helper.
    void shellRefusesWhileInEdit()
    {
        QFETCH(int, page);
        const PageCase& c = pageCase(page);
        test::ManualTime time;
        test::IsolatedSettings iso;
        test::installDeliveredDatabase(iso.folder());
        auto values = test::installedSettings(iso.folder());
        // The main window opens part 2 on menu index 2400 plus the page.
        values[QStringLiteral("PartNo")] = 2;
        values[QStringLiteral("Menu2")] = 2400 + page;
        values[QStringLiteral("FullCheck")] = 0;
        iso.set(values);
        test::ScriptedDialogs dialogs;
        {
            // In its own block, so the main window is destroyed before the dialog recorder and the
            // settings.
            TfrmMainCRIX main;
            // Counts pageShown signals; no new page may be shown while the record is in edit.
            QSignalSpy shownPages(&main, &TfrmMainCRIX::pageShown);
            test::settle();
            // frmPart2 must exist once the main window has settled.
            QVERIFY(frmPart2);
            QCOMPARE(frmPart2->FPageNo, page);
            RecordToolbar* bar = frmPart2->toolbar(page);
            // New on a record page, Edit on the organisation page.
            bar->action(c.organisation ? R::Edit : R::New)->trigger();
            auto* edit = qobject_cast<QLineEdit*>(frmPart2->control(page, QLatin1String(c.change.control)));
            QVERIFY(edit);
            // Tab 0 first, then the tab holding the edit box, as a user would click it.
            frmPart2->pageControl(page)->setCurrentIndex(0);
            for (int i = 0; i < frmPart2->pageControl(page)->count(); ++i)
                if (frmPart2->pageControl(page)->widget(i)->isAncestorOf(edit))
                    frmPart2->pageControl(page)->setCurrentIndex(i);
            edit->setFocus();
            // The change value typed key by key into the box.
            QTest::keyClicks(edit, QLatin1String(c.change.value));
            // The selected menu node in part 2, to see whether it changes.
            const int node = main.selectedIndex(2);
            const qsizetype pagesBefore = shownPages.count();
            dialogs.clear();
            // Asks for another node: 3 when node 2 is current, else 2. The selection must stay
            // where it was.
            main.tree(2)->setCurrentItem(main.nodeAt(2, node == 2 ? 3 : 2));
            test::settle();
            QCOMPARE(main.selectedIndex(2), node);
            // Part 3's button must not change the current part away from 2.
            main.partButton(3)->click();
            test::settle();
            QCOMPARE(main.FCurrentPart, 2);
            // close() returning false means the window stayed open.
            QVERIFY(!main.close());
            // Three refusals (node, part and close), each a warning that starts with the edit-mode
            // sentence.
            QCOMPARE(dialogs.count(), 3);
            for (const MessageRecord& r : dialogs.shown())
                QVERIFY2(r.text.startsWith(QLatin1String("You are currently in 'Edit Mode'.")), qPrintable(r.text));
            // No page was shown, the same page is still loaded, and the typed text and edit mode
            // remain.
            QCOMPARE(shownPages.count(), pagesBefore);
            QVERIFY(frmPart2);
            QCOMPARE(frmPart2->FPageNo, page);
            QCOMPARE(edit->text(), QLatin1String(c.change.value));
            QVERIFY(frmPart2->FEditMode);
            // Undone, the menu moves on.
            bar->action(R::Undo)->trigger();
            QVERIFY(!frmPart2->FEditMode);
            main.tree(2)->setCurrentItem(main.nodeAt(2, node == 2 ? 3 : 2));
            test::settle();
            QVERIFY(shownPages.count() > pagesBefore);
        }
    }

    // The pages docked in the main window at its smallest usual size, in
    // edit on their longest tab: nothing cut off; into the build tree to
    // look at.
    void dockedScreenshots()
    {
        // Same setup as shellRefusesWhileInEdit, opened on page 8 at 1024 by 768.
        test::ManualTime time;
        test::IsolatedSettings iso;
        test::SideConnection side;
        // A side connection on the new copy, used only for the insert below.
        side.dbPath = test::installDeliveredDatabase(iso.folder());
        // The backup's program is picked from the software entered before.
        side.run(QStringLiteral("INSERT INTO Software (Software) VALUES ('Office Suite')"));
        // Closed before the main window opens the file.
        side.close();
        auto values = test::installedSettings(iso.folder());
        values[QStringLiteral("PartNo")] = 2;
        values[QStringLiteral("Menu2")] = 2408;
        iso.set(values);
        test::ScriptedDialogs dialogs;
        TfrmMainCRIX main;
        main.resize(1024, 768);
        main.show();
        test::settle();
        QVERIFY(frmPart2);
        // Pairs of page and tab: the tab each page is photographed on.
        for (const auto& [page, tab] : {std::pair{8, 1}, {13, 2}, {11, 0}, {29, 0}, {26, 1}, {4, 0}}) {
            frmPart2->LoadPage(2400 + page);
            test::settle();
            // Put in edit, so the fields appear as while typing.
            frmPart2->toolbar(page)->action(pageCase(page).organisation ? R::Edit : R::New)->trigger();
            frmPart2->pageControl(page)->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            // No label cut off and no empty list on that tab.
            verifyReadable(frmPart2->pageControl(page)->widget(tab));
            // The page number is padded to two digits: page 8, tab 1 is saved as
            // docked_page08_tab1.png.
            QVERIFY(main.grab().save(screenshotFolder() + QStringLiteral("/docked_page%1_tab%2.png").arg(page, 2, 10, QLatin1Char('0')).arg(tab)));
            // Undone before the next page loads, so no page is left in edit.
            frmPart2->toolbar(page)->action(R::Undo)->trigger();
        }
    }

    // Every tab shown while in edit: the editors on it are on (the other
    // field tabs' off), the focus where the tab table puts it.
    void tabSwitching_data() { addPageRows(); }
    // Shows every tab in edit and checks which editors are on and where the focus goes.
    void tabSwitching()
    {
        QFETCH(int, page);
        const PageCase& c = pageCase(page);
        Window win(false, page);
        // In edit, so the editors of the shown tab should be on.
        win.start(c);
        Part2Panel* p = win.w->panel(page);
        const part2panels::PanelDesc* desc = part2panels::panel(page);
        const tabtables::TabHandlerDef* handler = tabtables::tabHandler(page);
        // A tab's data editors: edits, lists, times, documents and count boxes, each count box
        // with its list control.
        auto editorsOf = [&](int tab) {
            QList<QWidget*> out;
            for (const part2panels::ItemDesc& i : desc->tabs[tab].items)
                if (i.kind == part2panels::Item::Edit || i.kind == part2panels::Item::Lookup || i.kind == part2panels::Item::Time ||
                    i.kind == part2panels::Item::Count || i.kind == part2panels::Item::Document) {
                    out << p->control(i.name);
                    if (i.kind == part2panels::Item::Count)
                        out << p->control(i.list);
                }
            return out;
        };
        QTabWidget* pc = win.tabs();
        // A page without a tab widget is treated as one tab.
        const int count = pc ? pc->count() : 1;
        // Tab 0 last: it is shown already, and a change is what is tested.
        QList<int> order;
        for (int tab = 1; tab < count; ++tab)
            order << tab;
        order << 0;
        for (int tab : order) {
            if (pc) {
                // Set and then read back, so a refused tab change fails here.
                pc->setCurrentIndex(tab);
                QCOMPARE(pc->currentIndex(), tab);
            }
            // Lets the page act on the change before anything is checked.
            QCoreApplication::processEvents();
            const QString where = QStringLiteral("page %1 tab %2").arg(page).arg(tab);
            // A user in edit finds every editor of the shown tab on.
            for (QWidget* e : editorsOf(tab))
                QVERIFY2(e && e->isEnabled(), qPrintable(where + QLatin1String(": ") + (e ? e->objectName() : QString())));
            // With no tab table only the shown tab is checked.
            if (!handler)
                continue;
            // Tabs listed as off must have their editors disabled while another tab is shown.
            for (int off : handler->off)
                if (off != tab)
                    for (QWidget* e : editorsOf(off))
                        // The document box and the up-downs are not data
                        // editors of their tab: they stay as they are.
                        if (!e->objectName().startsWith(QLatin1String("eDocument")) && !qobject_cast<UpDown*>(e))
                            QVERIFY2(!e->isEnabled(), qPrintable(where + QLatin1String(": on ") + e->objectName()));
            // When the tab table names a focus control, it must be focused after the change.
            const tabtables::TabAction* a = handler->action(tab);
            if (a && a->focus)
                QCOMPARE(win.w->focusWidget() ? win.w->focusWidget()->objectName() : QString(), QLatin1String(a->focus));
        }
    }

    // Each record page in edit with its values, every tab, into the build
    // tree to look at.
    void screenshots_data() { addPageRows(); }
    // Each page in edit with its smallest record, every tab saved as an image.
    void screenshots()
    {
        QFETCH(int, page);
        const PageCase& c = pageCase(page);
        Window win(false, page);
        win.start(c);
        win.typeAll(c.fills);
        QTabWidget* pc = win.tabs();
        // A page without a tab widget gives one image, taken of the whole panel.
        const int count = pc ? pc->count() : 1;
        for (int tab = 0; tab < count; ++tab) {
            if (pc)
                pc->setCurrentIndex(tab);
            QCoreApplication::processEvents();
            // A document box shows its browse button, icon theme or none.
            if (QWidget* doc = win.control(QStringLiteral("eDocument%1").arg(page)); doc && pc && pc->widget(tab)->isAncestorOf(doc)) {
                auto* browse = doc->findChild<QAction*>(QStringLiteral("eDocument%1Btn").arg(page));
                QVERIFY(browse && browse->isVisible() && !browse->icon().isNull());
            }
            // No label cut off and no empty list on the shown sheet.
            verifyReadable(pc ? pc->widget(tab) : win.w->panel(page)->panel.data());
            // Named like page08_tab1.png under the screenshot folder.
            QVERIFY(win.w->grab().save(screenshotFolder() + QStringLiteral("/page%1_tab%2.png").arg(page, 2, 10, QLatin1Char('0')).arg(tab)));
        }
    }
};

// Creates the application and runs every private slot of the class. The moc include below is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestRecordPages)
#include "tst_recordpages.moc"
