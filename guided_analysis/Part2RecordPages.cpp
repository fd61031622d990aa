/*
 * Part2RecordPage connects one record page's widgets, tool bar and dataset to the shared record
 * events and tab handler, choosing what to connect from the page's table rows. The constructor
 * looks up the dataset, tool bar, table view tab and tab handler for the page number. It builds
 * the allocation trees before the record events, then wires the tool bar actions, the document
 * box, the up-downs and the data source's change signal, each slot running under crix::guard or
 * crix::guarded. Up-downs and the default country are not bound, so recordShown and setRecordLabel
 * push the record's values into them whenever the record is shown again. The window keeps the
 * edit-mode flag, the full-check flag and the caption.
 */
#include "Part2RecordPages.h"

#include "FormatBar.h"
#include "PageAllocations.h"
#include "Part2PanelBuilder.h"
#include "Part2Pages.h"
#include "RecordStates.h"
#include "RecordToolbar.h"
#include "UpDown.h"
#include "uPart2.h"
#include "udCRIXData.h"

#include "PageCommands.h"

#include "app/Guard.h"
#include "data/DataSource.h"
#include "data/Dataset.h"
#include "dbcontrols/DbGrid.h"
#include "dbcontrols/DbRichEdit.h"
#include "dialogs/FileDialogs.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

using crix::Dataset;

Part2RecordPage::Part2RecordPage(const recordevents::RecordEventTable& table, Part2Panel& panel, TCRIXDataModule& dm,
                                 TfrmPart2& window, QObject* parent)
    : QObject(parent), m_table(table), m_panel(panel), m_dm(&dm), m_window(window), m_form(panel.panel)
{
    // When the data module has no dataset of this name, m_ds stays null: no record events are
    // made, and most commands below then do nothing.
    m_ds = dm.dataset(QString::fromLatin1(table.dataset));
    m_toolbar = panel.toolbar;
    // Without a data page row m_tableViewTab stays -1, which turns off both the View command and
    // the grid's double-click.
    if (const Part2DataPage* row = part2DataPage(table.page))
        m_tableViewTab = row->tableViewTab;
    m_tabs = tabtables::tabHandler(table.page);
    // The trees first: the events reload them, and their link writer is part
    // of every post.
    if (!table.organisation && !allocationTreesOfPage(table.page).isEmpty() && panel.panel)
        m_allocations = new PageAllocations(table.page, &dm, panel.panel, this);
    if (m_ds)
        m_events = std::make_unique<recordevents::RecordEvents>(table, *m_ds, dm, *this);
    // The tab change handler is wired only when the page has both a tab handler and a page
    // control.
    if (m_tabs && panel.pageControl)
        connect(panel.pageControl, &QTabWidget::currentChanged, this,
                [this](int tab) { crix::guarded([this, tab] { tabChanged(tab); }); });
    connectButtons();
    connectPageControls();
}

// The events uninstall their handlers: the dataset outlives the page.
Part2RecordPage::~Part2RecordPage() = default;

// --- IRecordPage ---

void Part2RecordPage::setToolbarState(int state)
{
    if (!m_toolbar)
        return;
    // The organisation views use their own button update; every other record page uses the common
    // one.
    if (m_table.organisation)
        uCommon2::UpdateButtons3(*m_toolbar, m_ds, state, m_window.FEditMode);
    else
        uCommon2::UpdateButtons(*m_toolbar, m_ds, state, m_window.FEditMode);
}

void Part2RecordPage::setRecordLabel(const QString& text)
{
    if (m_toolbar)
        uCommon2::UpdateRecordSetLabel(m_toolbar->label(), m_ds, text);
    // The up-downs are not bound: they follow the record whenever its label does.
    followSpinners();
}

bool Part2RecordPage::editMode() const { return m_window.FEditMode; }
void Part2RecordPage::setEditMode(bool on) { m_window.FEditMode = on; }
void Part2RecordPage::setCaption(const QString& caption) { m_window.setWindowTitle(caption); }
bool Part2RecordPage::fullCheck() const { return m_window.FFullCheck; }

void Part2RecordPage::showTab(int tab)
{
    QTabWidget* pc = m_panel.pageControl;
    // A missing page control or a tab outside 0..count-1 is ignored.
    if (!pc || tab < 0 || tab >= pc->count())
        return;
    if (pc->currentIndex() == tab)
        tabChanged(tab); // no change signal: run the handler all the same
    else
        pc->setCurrentIndex(tab);
}

void Part2RecordPage::focusControl(const QString& name)
{
    if (QWidget* w = m_panel.control(name))
        w->setFocus(Qt::OtherFocusReason);
}

void Part2RecordPage::reloadTrees()
{
    if (m_allocations)
        m_allocations->load();
}

bool Part2RecordPage::adoptTreesForCopy(const QVariant& sourceKey)
{
    // False on pages without allocation trees, so the caller must copy the links by other means or
    // not at all.
    return m_allocations && m_allocations->adoptForNewRecord(sourceKey);
}

QList<recordevents::SaverOutcome> Part2RecordPage::lastLinkSave() const
{
    return m_allocations ? recordevents::saverOutcomes(*m_allocations) : QList<recordevents::SaverOutcome>();
}

void Part2RecordPage::refreshFormatBar(const QString& editor)
{
    // Every format bar whose editor has this name is refreshed; with no panel, none is.
    for (FormatBar* bar : m_panel.panel ? m_panel.panel->findChildren<FormatBar*>() : QList<FormatBar*>())
        if (bar->editor() && bar->editor()->objectName() == editor)
            bar->refresh();
}

QWidget* Part2RecordPage::dialogParent() const { return &m_window; }

void Part2RecordPage::showControlValue(const QString& control, const QVariant& value)
{
    QWidget* w = m_panel.control(control);
    // An up-down takes the value as a whole number (toInt gives 0 for text that is not a number).
    if (auto* ud = qobject_cast<UpDown*>(w)) {
        ud->setPosition(value.toInt());
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        // The choice is shown only: the field is written when the user picks.
        const QSignalBlocker block(combo);
        // A null value clears the choice; so does a value no item holds, since findData then gives
        // -1.
        combo->setCurrentIndex(value.isNull() ? -1 : combo->findData(value));
    }
    // A bound edit box follows its field by itself.
}

// --- ITabPage ---

void Part2RecordPage::enableControls(const QString& tabSheet, bool on)
{
    // Browsing without the database leaves the panel off as a whole.
    m_window.EnableControls(m_panel.sheets.value(tabSheet), on);
}

void Part2RecordPage::formatBarFollows(const QString& editor, const QString& formatBar)
{
    if (!m_panel.panel)
        return;
    if (auto* bar = m_panel.panel->findChild<FormatBar*>(formatBar)) {
        // The bar is refreshed when it has no editor yet or already serves this one; a bar
        // attached to another editor is left alone.
        if (!bar->editor() || bar->editor()->objectName() == editor)
            bar->refresh();
    }
}

void Part2RecordPage::setSpellTarget(const QString& editor)
{
    Q_UNUSED(editor) // the window's spelling table names the same editor for the tab
    m_window.currentSpellTarget();
}

void Part2RecordPage::tabChanged(int tab)
{
    if (m_tabs)
        tabtables::runTabChange(*m_tabs, tab, *this);
}

// The controls have shown the record anew (a move, a reload) or one of its
// fields: what is shown without being bound follows.
void Part2RecordPage::recordShown(const crix::Field* field)
{
    followSpinners();
    // The default country is shown again on a whole-record refresh (null field) or a change of
    // CountryID, compared without case.
    if (m_table.unsetCountryControl && m_events
        && (!field || field->name().compare(QLatin1String("CountryID"), Qt::CaseInsensitive) == 0))
        m_events->showDefaultCountry();
}

void Part2RecordPage::followSpinners()
{
    // Nothing to do without a spinner table, or while the dataset is missing or closed.
    if (!m_table.spinners || !m_ds || !m_ds->isActive())
        return;
    for (const pagecommands::SpinnerDef& def : *m_table.spinners)
        if (auto* ud = qobject_cast<UpDown*>(m_panel.control(QLatin1String(def.name))))
            if (const crix::Field* f = m_ds->findField(QLatin1String(def.field)))
                ud->setPosition(m_ds->isEmpty() ? 0 : f->asString().toInt());
}

// --- commands ---

void Part2RecordPage::connectButtons()
{
    if (!m_toolbar)
        return;
    // Null actions are skipped, so a tool bar without a role simply lacks that command.
    auto on = [this](QAction* a, void (Part2RecordPage::*slot)()) {
        if (a)
            connect(a, &QAction::triggered, this, crix::guard(this, slot));
    };
    auto role = [this](RecordToolbar::Role r) { return m_toolbar->action(r); };
    on(role(RecordToolbar::Edit), &Part2RecordPage::btnEditClick);
    on(role(RecordToolbar::Undo), &Part2RecordPage::btnUndoClick);
    on(role(RecordToolbar::Save), &Part2RecordPage::btnSaveClick);
    // The organisation views get only Edit, Undo and Save.
    if (m_table.organisation)
        return;
    // Pages with a New menu act through its items: the new record, and the
    // duplicate of the current one.
    if (QMenu* menu = m_toolbar->newMenu()) {
        const QList<QAction*> items = menu->actions();
        for (QAction* item : items)
            on(item, item->objectName().startsWith(QLatin1String("Duplicate")) ? &Part2RecordPage::btnDuplicateClick
                                                                               : &Part2RecordPage::btnNewClick);
    } else {
        on(role(RecordToolbar::New), &Part2RecordPage::btnNewClick);
    }
    on(role(RecordToolbar::Delete), &Part2RecordPage::btnDelClick);
    on(role(RecordToolbar::View), &Part2RecordPage::btnViewClick);
    for (RecordToolbar::Role r : {RecordToolbar::First, RecordToolbar::Prior, RecordToolbar::Next, RecordToolbar::Last}) {
        if (QAction* a = role(r))
            connect(a, &QAction::triggered, this, crix::guard([this, r] {
                        // Navigation moves the dataset directly; a missing or closed dataset
                        // ignores it.
                        if (!m_ds || !m_ds->isActive())
                            return;
                        switch (r) {
                        case RecordToolbar::First: m_ds->first(); break;
                        case RecordToolbar::Prior: m_ds->prior(); break;
                        case RecordToolbar::Next: m_ds->next(); break;
                        case RecordToolbar::Last: m_ds->last(); break;
                        default: break;
                        }
                    }));
    }
    // The grid is looked for on the table view tab; activating a record there brings back the
    // single-record tab.
    if (m_tableViewTab >= 0 && m_panel.pageControl)
        if (auto* grid = m_panel.pageControl->widget(m_tableViewTab)->findChild<crix::DbGrid*>())
            connect(grid, &crix::DbGrid::recordActivated, this, crix::guard(this, &Part2RecordPage::tableViewDblClick));
}

void Part2RecordPage::connectPageControls()
{
    if (!m_panel.panel)
        return;
    // Only pages that name a document editor get one; its browse button is the line edit's action
    // named after the box plus "Btn".
    if (const char* name = pagecommands::documentEditor(m_table.page)) {
        if (auto* e = qobject_cast<QLineEdit*>(m_panel.control(QLatin1String(name)))) {
            m_documentEditor = e;
            const QString button = QLatin1String(name) + QLatin1String("Btn");
            for (QAction* a : e->actions())
                if (a->objectName() == button)
                    connect(a, &QAction::triggered, this, crix::guard(this, &Part2RecordPage::documentBtnClick));
            e->installEventFilter(this); // the double-click
        }
    }
    // Nothing more to wire when the page has neither up-downs nor a default country.
    if (!m_table.spinners && !m_table.unsetCountryControl)
        return;
    if (m_table.spinners) {
        for (const pagecommands::SpinnerDef& def : *m_table.spinners) {
            auto* ud = qobject_cast<UpDown*>(m_panel.control(QLatin1String(def.name)));
            if (!ud)
                continue;
            const QString name = QLatin1String(def.name);
            // Each up-down's two buttons step the spinner's field through the events, by its
            // spinner name; the up-down itself is not bound.
            connect(ud->upButton(), &QToolButton::clicked, this, crix::guard([this, name] { spinnerClick(name, true); }));
            connect(ud->downButton(), &QToolButton::clicked, this, crix::guard([this, name] { spinnerClick(name, false); }));
        }
    }
    // The spinners and the default country are not bound: they follow every
    // change of the record.
    const Part2DataPage* row = part2DataPage(m_table.page);
    // m_dm is a QPointer, so a destroyed data module gives no connection, as does a page without a
    // data page row.
    if (crix::DataSource* source = m_dm && row ? m_dm->dataSource(QLatin1String(row->dataSource)) : nullptr)
        connect(source, &crix::DataSource::dataChanged, this,
                [this](crix::Field* field) { crix::guarded([this, field] { recordShown(field); }); });
}

bool Part2RecordPage::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps the double-click from the box itself, so it opens the dialog instead of
    // selecting text.
    if (watched == m_documentEditor && event->type() == QEvent::MouseButtonDblClick) {
        crix::guarded([this] { documentBtnClick(); });
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void Part2RecordPage::documentBtnClick()
{
    auto* editor = qobject_cast<QLineEdit*>(m_documentEditor.data());
    // A disabled box (the record is not being edited) ignores the button and the double-click.
    if (!editor || !m_events || !editor->isEnabled())
        return;
    // The dialog opens where the present document is.
    const QString current = editor->text().trimmed();
    // An empty box leaves the start folder empty, for the dialog's own default.
    const QString start = current.isEmpty() ? QString() : QFileInfo(current).absolutePath();
    const QString path = crix::chooseOpenFile(
        &m_window, {pagecommands::documentDialogTitle(), pagecommands::documentDialogFilter(), pagecommands::documentDefaultSuffix(), start});
    // The events decide what is stored; focus returns to the box only when they report the
    // document taken.
    if (m_events->chooseDocument(editor->objectName(), path))
        editor->setFocus(Qt::OtherFocusReason);
}

void Part2RecordPage::spinnerClick(const QString& spinner, bool up)
{
    if (m_events)
        m_events->stepSpinner(spinner, up);
}

void Part2RecordPage::undoNotes(const char* editor)
{
    // A null name means the page has no notes editor to undo for this command.
    if (!editor)
        return;
    if (auto* notes = qobject_cast<crix::DbRichEdit*>(m_panel.control(QLatin1String(editor))))
        notes->undo();
}

void Part2RecordPage::btnNewClick()
{
    if (m_events)
        m_events->newRecord();
}

void Part2RecordPage::btnEditClick()
{
    // Ignored while already editing, so a second click neither undoes the notes again nor
    // re-enters edit.
    if (!m_ds || !m_ds->isActive() || m_ds->isEditing())
        return;
    // The notes editor's history holds nothing of a browsed record (it is
    // cleared with every load), so this takes nothing stored back.
    if (const pagecommands::RecordPageDef* row = pagecommands::recordPage(m_table.page))
        undoNotes(row->undoOnEdit);
    m_ds->edit();
}

void Part2RecordPage::btnUndoClick()
{
    if (!m_events)
        return;
    // The notes editor is undone only while the record is in edit; the events' undo runs in every
    // case.
    if (const pagecommands::RecordPageDef* row = pagecommands::recordPage(m_table.page); row && m_ds && m_ds->isEditing())
        undoNotes(row->undoOnUndo);
    m_events->undo();
}

void Part2RecordPage::btnSaveClick()
{
    if (m_events)
        m_events->save();
}

void Part2RecordPage::btnDelClick()
{
    if (m_events)
        m_events->deleteRecord();
}

void Part2RecordPage::btnDuplicateClick()
{
    if (m_events)
        m_events->duplicate();
}

void Part2RecordPage::btnViewClick()
{
    QTabWidget* pc = m_panel.pageControl;
    if (!pc || m_tableViewTab < 0)
        return;
    // View toggles between tabs: from the table view back to tab 0 in the browsing state,
    // otherwise to the table view tab in the TableView state. The look (image and "caption|hint")
    // names what the next click will show.
    if (pc->currentIndex() == m_tableViewTab) {
        m_toolbar->setViewLook(10, QStringLiteral("List View|View records in a table."));
        pc->setCurrentIndex(0);
        setToolbarState(uCommon2::ToolbarState::Browsing);
    } else {
        m_toolbar->setViewLook(9, QStringLiteral("Data View|View records individually."));
        pc->setCurrentIndex(m_tableViewTab);
        setToolbarState(uCommon2::ToolbarState::TableView);
    }
}

void Part2RecordPage::tableViewDblClick()
{
    QTabWidget* pc = m_panel.pageControl;
    if (!pc)
        return;
    // Always tab 0: the grid's current record is the dataset's, so that tab shows the record
    // double-clicked.
    pc->setCurrentIndex(0);
    m_toolbar->setViewLook(9, QStringLiteral("Table View|View records in a table."));
    // The record opened is shown on its own: it can be edited at once.
    setToolbarState(uCommon2::ToolbarState::Browsing);
}
