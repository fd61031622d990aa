#include "Part2RecordPages.h"

#include "PageAllocations.h"
#include "Part2PanelBuilder.h"
#include "RecordStates.h"
#include "RecordToolbar.h"
#include "UpDown.h"
#include "uPartWindow.h"
#include "udCRIXData.h"

#include "app/Guard.h"
#include "core/CrixError.h"
#include "core/MessageDlg.h"
#include "data/Dataset.h"
#include "dbcontrols/DbGrid.h"
#include "dbcontrols/DbLineEdit.h"

#include <QAction>
#include <QMenu>
#include <QTabWidget>

using crix::Dataset;
using crix::DatasetEvent;

const QList<Part2RecordTable>& part2RecordTables()
{
    static const QList<Part2RecordTable> rows = {
        {3, "tblOrganisation3", true, "", "", "", {}, "cboIndustry3"},
        {4, "tblOrganisation4", true, "", "", "", {}, "eAddress41"},
        {5, "tblOrganisation5", true, "", "", "", {}, "eMainTel5"},
        {7, "tblOrganisation7", true, "", "", "", {}, "cboNumEmployees7"},
        {8, "tblKeyStaff8", false, "New Key Staff Record", "key staff member", "ListView",
         {"LastName", ", ", "FirstName", " ", "Initials"}, "eFirstName8"},
        {11, "tblKeyTechSupport11", false, "New Key Provider Record", "key tech support", "ListView",
         {"Vendor", " - ", "City"}, "eProviderName11"},
        {12, "tblEServices12", false, "New Emergency Service Record", "emergency service", "EService", {}, "eServiceName12"},
        {13, "tblReserveSites13", false, "New Reserve Site", "reserve site", "ListView", {"ReserveSite", " - ", "City"},
         "eReserveSite13"},
        {17, "tblIndIssues17", false, "New Industry Issue Record", "industry issue", "Issue", {}, "eIndIssue17"},
        {18, "tblKeyClients18", false, "New Customer Record", "key customer", "ListView", {"Customer", " - ", "City"},
         "eClientName18"},
        {19, "tblKeyVendors19", false, "New Vendor Record", "key vendor", "ListView", {"Vendor", " - ", "City"},
         "eVendorName19"},
        {20, "tblCriticalRecords20", false, "New Critical Record", "critical", "Record", {}, "eRecord20"},
        {22, "tblSoftware22", false, "New Software Record", "software", "Software", {"Vendor", " - ", "Software"},
         "eSoftware22"},
        {23, "tblLANServers23", false, "New Network Record", "network equipment", "LanServer", {}, "eLANServer23"},
        {24, "tblWorkstations24", false, "New Workstation Record", "workstation", "Workstation", {}, "eWorkstation24"},
        {26, "tblOutsourcedResources26", false, "New Resource Record", "outsourced resource", "OutsourcedResource", {},
         "eOutsourcedResource26"},
        {27, "tblCommTechnologies27", false, "New Comms Technology Record", "communications technology",
         "CommTechnology", {}, "eCommTechnology27"},
        {28, "tblInternetResources28", false, "New Internet Resource Record", "internet resource", "InternetResource",
         {}, "eInternetRes28"},
        {29, "tblBackups29", false, "New Backup Record", "backup", "Backup", {}, "eBackup29"},
    };
    return rows;
}

const Part2RecordTable* part2RecordTable(int page)
{
    for (const Part2RecordTable& t : part2RecordTables())
        if (t.page == page)
            return &t;
    return nullptr;
}

QString listViewText(const Part2RecordTable& table, const Dataset& ds)
{
    QString out;
    for (int i = 0; i < table.listView.size(); ++i) {
        const QString part = QString::fromUtf8(table.listView[i]);
        if (i % 2) {
            out += part;
        } else if (const crix::Field* f = ds.findField(part)) {
            out += f->asString();
        }
    }
    return out;
}

QString deleteQuestion(const Part2RecordTable& table, const QString& name)
{
    return QStringLiteral("Are you sure you want to delete this %1 record\r%2?").arg(QString::fromUtf8(table.kind), name);
}

Part2RecordPage::Part2RecordPage(const Part2RecordTable& table, Part2Panel& panel, TCRIXDataModule& dm, TfrmPart& window,
                                 QObject* parent)
    : QObject(parent), m_table(table), m_panel(panel), m_dm(&dm), m_window(window)
{
    m_ds = dm.dataset(QString::fromLatin1(table.dataset));
    m_toolbar = panel.toolbar;
    if (const Part2DataPage* row = part2DataPage(table.page))
        m_tableViewTab = row->tableViewTab;
    if (!table.organisation && !allocationTreesOfPage(table.page).isEmpty() && panel.panel)
        m_allocations = new PageAllocations(table.page, &dm, panel.panel, this);
    installHandlers();
    connectButtons();
}

Part2RecordPage::~Part2RecordPage()
{
    // The handlers refer to this page: the dataset outlives it.
    if (m_ds)
        for (DatasetEvent e : {DatasetEvent::AfterInsert, DatasetEvent::AfterEdit, DatasetEvent::AfterPost,
                               DatasetEvent::AfterCancel, DatasetEvent::AfterDelete, DatasetEvent::AfterScroll,
                               DatasetEvent::BeforeDelete, DatasetEvent::OnCalcFields})
            m_ds->setHandler(e, {});
}

void Part2RecordPage::setState(int state)
{
    if (!m_toolbar)
        return;
    if (m_table.organisation)
        uCommon2::UpdateButtons3(*m_toolbar, m_ds, state, m_window.FEditMode);
    else
        uCommon2::UpdateButtons(*m_toolbar, m_ds, state, m_window.FEditMode);
}

void Part2RecordPage::updateLabel(const QString& text)
{
    if (m_toolbar)
        uCommon2::UpdateRecordSetLabel(m_toolbar->label(), m_ds, text);
}

void Part2RecordPage::reloadTrees()
{
    if (m_allocations)
        m_allocations->load();
}

void Part2RecordPage::followSpinners()
{
    if (m_table.page != 13 || !m_ds || !m_ds->isActive())
        return;
    for (const auto& [box, field] : {std::pair{"udWorkstations13", "NumWorkstations"}, std::pair{"udServers13", "NumServers"}})
        if (auto* ud = qobject_cast<UpDown*>(m_panel.control(QLatin1String(box))))
            if (const crix::Field* f = m_ds->findField(QLatin1String(field)))
                ud->setPosition(m_ds->isEmpty() ? 0 : f->asString().toInt());
}

void Part2RecordPage::installHandlers()
{
    if (!m_ds)
        return;
    m_ds->setHandler(DatasetEvent::AfterEdit, [this](Dataset& ds) {
        setState(2);
        updateLabel(m_table.organisation ? QStringLiteral("Editing Record")
                                         : QStringLiteral("Editing Record %1").arg(ds.recNo()));
        m_window.FEditMode = true;
    });
    m_ds->setHandler(DatasetEvent::AfterPost, [this](Dataset&) {
        setState(4);
        updateLabel();
    });
    m_ds->setHandler(DatasetEvent::AfterCancel, [this](Dataset&) {
        reloadTrees();
        setState(3);
        updateLabel();
    });
    m_ds->setHandler(DatasetEvent::AfterScroll, [this](Dataset& ds) {
        if (ds.isEditing())
            return;
        reloadTrees();
        setState(6);
        updateLabel();
        followSpinners();
    });
    if (m_table.organisation)
        return;
    m_ds->setHandler(DatasetEvent::AfterInsert, [this](Dataset&) {
        reloadTrees();
        setState(1);
        updateLabel(QString::fromUtf8(m_table.newLabel));
    });
    m_ds->setHandler(DatasetEvent::AfterDelete, [this](Dataset&) {
        setState(5);
        updateLabel();
    });
    m_ds->setHandler(DatasetEvent::BeforeDelete, [this](Dataset& ds) {
        const crix::Field* f = ds.findField(QString::fromLatin1(m_table.nameField));
        const QString name = f ? f->asString() : QString();
        if (crix::messageDlg(deleteQuestion(m_table, name), crix::MsgType::Confirmation, crix::mbYes | crix::mbNo, 0,
                             &m_window)
            != crix::MsgResult::Yes)
            throw crix::SilentAbort();
    });
    if (!m_table.listView.isEmpty())
        m_ds->setHandler(DatasetEvent::OnCalcFields, [this](Dataset& ds) {
            if (crix::Field* f = ds.findField(QStringLiteral("ListView")))
                f->setValue(listViewText(m_table, ds));
        });
}

void Part2RecordPage::connectButtons()
{
    if (!m_toolbar)
        return;
    auto on = [this](RecordToolbar::Role role, void (Part2RecordPage::*slot)()) {
        if (QAction* a = m_toolbar->action(role))
            connect(a, &QAction::triggered, this, crix::guard(this, slot));
    };
    // Each move as its own small slot (the dataset's moves by role).
    auto move = [this](RecordToolbar::Role role) {
        QAction* a = m_toolbar->action(role);
        if (!a)
            return;
        connect(a, &QAction::triggered, this, crix::guard([this, role] {
                    if (!m_ds || !m_ds->isActive())
                        return;
                    switch (role) {
                    case RecordToolbar::First: m_ds->first(); break;
                    case RecordToolbar::Prior: m_ds->prior(); break;
                    case RecordToolbar::Next: m_ds->next(); break;
                    case RecordToolbar::Last: m_ds->last(); break;
                    default: break;
                    }
                }));
    };
    on(RecordToolbar::Edit, &Part2RecordPage::btnEditClick);
    on(RecordToolbar::Undo, &Part2RecordPage::btnUndoClick);
    on(RecordToolbar::Save, &Part2RecordPage::btnSaveClick);
    if (m_table.organisation)
        return;
    // Pages with a New menu act through its items.
    if (!m_toolbar->newMenu())
        on(RecordToolbar::New, &Part2RecordPage::btnNewClick);
    else if (QAction* item = m_toolbar->newMenu()->actions().value(0))
        connect(item, &QAction::triggered, this, crix::guard(this, &Part2RecordPage::btnNewClick));
    on(RecordToolbar::Delete, &Part2RecordPage::btnDelClick);
    on(RecordToolbar::View, &Part2RecordPage::btnViewClick);
    for (RecordToolbar::Role role : {RecordToolbar::First, RecordToolbar::Prior, RecordToolbar::Next, RecordToolbar::Last})
        move(role);
    if (m_tableViewTab >= 0 && m_panel.pageControl)
        if (auto* grid = m_panel.pageControl->widget(m_tableViewTab)->findChild<crix::DbGrid*>())
            connect(grid, &crix::DbGrid::recordActivated, this, crix::guard(this, &Part2RecordPage::tableViewDblClick));
}

void Part2RecordPage::btnNewClick()
{
    if (!m_ds || !m_ds->isActive())
        return;
    if (m_panel.pageControl)
        m_panel.pageControl->setCurrentIndex(0);
    m_ds->insert();
    if (QWidget* first = m_panel.control(QString::fromLatin1(m_table.firstField)))
        first->setFocus();
}

void Part2RecordPage::btnEditClick()
{
    if (m_ds && m_ds->isActive())
        m_ds->edit();
}

void Part2RecordPage::btnUndoClick()
{
    if (m_ds && m_ds->isEditing())
        m_ds->cancel();
}

void Part2RecordPage::btnSaveClick()
{
    if (m_ds && m_ds->isEditing())
        m_ds->post();
}

void Part2RecordPage::btnDelClick()
{
    if (!m_ds || !m_ds->isActive() || m_ds->isEmpty())
        return;
    // The primary and secondary reserve sites are the plan's own: they stay.
    if (m_table.page == 13) {
        const int key = m_ds->keyValue().toInt();
        if (key == 4 || key == 5) {
            crix::messageDlg(QStringLiteral("You cannot delete the primary or secondary reserve sites."),
                             crix::MsgType::Warning, crix::mbOK, 0, &m_window);
            return;
        }
    }
    m_ds->deleteRecord();
}

void Part2RecordPage::btnViewClick()
{
    QTabWidget* pc = m_panel.pageControl;
    if (!pc || m_tableViewTab < 0)
        return;
    if (pc->currentIndex() == m_tableViewTab) {
        m_toolbar->setViewLook(10, QStringLiteral("List View|View records in a table."));
        pc->setCurrentIndex(0);
        setState(6);
    } else {
        m_toolbar->setViewLook(9, QStringLiteral("Data View|View records individually."));
        pc->setCurrentIndex(m_tableViewTab);
        setState(7);
    }
}

void Part2RecordPage::tableViewDblClick()
{
    QTabWidget* pc = m_panel.pageControl;
    if (!pc)
        return;
    pc->setCurrentIndex(0);
    m_toolbar->setViewLook(9, QStringLiteral("Table View|View records in a table."));
    setState(7);
}
