/*
 * Drives the tools and preferences window: the constructor builds every working panel into
 * m_panels by page number, fills the controls from the settings and leaves all four settings tool
 * bars idle. Page changes go through LoadPage, which disables all settings sheets, and
 * loadOtherPage, which re-enables the current sheet and runs LoadData. LoadData titles the window,
 * resets the page's tool bar, opens the plan-database connection the first time a pick-list page
 * needs it, and shows the page's panel and texts. An application-wide event filter turns double
 * clicks on location edits into browsing and passes key presses to KeyboardSpyKeyDown.
 */
#include "uPart5.h"

#include "PickListEditor.h"
#include "PickLists.h"
#include "ToolsTexts.h"
#include "VersionList.h"
#include "crixSpeedButton.h"
#include "uCommon2.h"

#include "app/Guard.h"
#include "database/PlanDatabase.h"
#include "docking/DockPanel.h"
#include "help/Help.h"
#include "hints/Hints.h"
#include "richviews/RichView.h"
#include "settings/Settings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

// The destructor clears this pointer only when it still points at the window being destroyed.
TfrmPart5* frmPart5 = nullptr;

namespace {

constexpr int kTagProperty = 0; // the tag is the "tag" property of a control

int tagOf(const QWidget* w)
{
    // A null widget yields 0, which matches none of the first and last tab tags used in
    // KeyboardSpyKeyDown.
    return w ? w->property("tag").toInt() : kTagProperty;
}

bool isPickListPage(int page)
{
    // Pages 9 to 17 are the nine pick-list pages; pickList maps page 9 to editor 0 and page 17 to
    // editor 8.
    return page >= 9 && page <= 17;
}

} // namespace

QString TfrmPart5::connectionName()
{
    // Open and close both use this one fixed name, so they always address the same connection.
    return QStringLiteral("frmPart5.ADOConnection");
}

TfrmPart5::TfrmPart5(QWidget* parent) : TfrmPart(TPartConstants::forPart(5, QStringLiteral(CRIX_MODULE)), parent)
{
    crix::setHint(btnFirstPage, QStringLiteral("First Page|Go to the first page of Part T."));
    crix::setHint(btnPriorPage, QStringLiteral("Previous Page|Go to the previous page."));
    crix::setHint(btnNextPage, QStringLiteral("Next Page|Go to the next page."));
    crix::setHint(btnLastPage, QStringLiteral("Last Page|Go to the last page of Part T."));

    // The build steps below store their panels at m_panels[page], so the list has to be sized to
    // lastPage() + 1 before any of them runs.
    m_panels.fill(nullptr, lastPage() + 1);
    buildPreferences();
    buildFileLocations();
    buildBackup();
    buildRestore();
    buildPickLists();
    buildVersionList();

    // FormCreate: every setting into its control, each in its own step, so
    // that one unreadable value never keeps the others, the connection or
    // the page count from being set up.
    m_loading = true;
    readSettings();
    m_loading = false;
    // The connection opens with the first page that needs it: a user who
    // comes here to set the database folder after a missing-file message is
    // not shown the same message again on arrival.
    PageControl1->setCurrentWidget(tab0);
    // This is the total shown in "Page n of 19" by LoadData.
    FPageCount = QStringLiteral("19");
    // readSettings' setText calls fire the textChanged handlers, which put pages 5 and 6 into
    // pending mode. These calls, made after it, return every bar to idle: Edit on, Undo and Save
    // off.
    UpdateButtons3(2);
    UpdateButtons4(2);
    UpdateButtons5(2);
    UpdateButtons6(2);

    // Installed on the application, the filter sees events for every widget. eventFilter therefore
    // passes on anything outside this window.
    qApp->installEventFilter(this);
}

TfrmPart5::~TfrmPart5()
{
    // The application outlives this window, so the filter has to be removed before the window goes
    // away.
    qApp->removeEventFilter(this);
    crix::guarded([this] { CloseConnection(); });
    if (frmPart5 == this)
        frmPart5 = nullptr;
}

void TfrmPart5::readSettings()
{
    crix::Settings s;
    // edits and keys are paired by index, so both arrays must keep the same order and the same
    // length of six.
    QLineEdit* const edits[] = {eReportLocation4, eDatabaseLocation4, eMP3Location4, eUpdateLocation4,
                                eBackupLocation5, eRestoreLocation6};
    const crix::setting::Key<QString> keys[] = {crix::setting::ReportLocation, crix::setting::DatabaseLocation,
                                                crix::setting::MP3Location,    crix::setting::UpdateLocation,
                                                crix::setting::BackupLocation, crix::setting::RestoreLocation};
    for (int i = 0; i < 6; ++i)
        crix::guarded([&] { edits[i]->setText(s.value(keys[i])); });
    crix::guarded([&] {
        // The program location also gives the help folder listed in the version list, next to the
        // executable's own folder.
        m_programLocation = s.value(crix::setting::ProgramLocation);
        mVersionInfo->setPlainText(tools::ReadStoredData(m_programLocation, QCoreApplication::applicationDirPath()));
    });
    crix::guarded([&] {
        FAutoEdit = s.value(crix::setting::AutoEdit);
        cbxAutoEdit3->setChecked(FAutoEdit);
    });
    crix::guarded([&] { eOrganization3->setText(s.value(crix::setting::Organization)); });
    crix::guarded([&] { cbxFullCheck3->setChecked(s.value(crix::setting::FullCheck)); });
    crix::guarded([&] {
        cbxShowHint3->setChecked(s.value(crix::setting::ShowHint));
        // The choice is applied to the whole page control at once, not only stored in the box.
        crix::setShowHint(PageControl1, cbxShowHint3->isChecked());
    });
    crix::guarded([&] { cbxSaveMenuLocation3->setChecked(s.value(crix::setting::SaveMenuLocation)); });
    crix::guarded([&] {
        // storedDictionary returns 0..4, which is always a valid index of the five dictionary
        // entries.
        m_dictionaryShown = tools::storedDictionary();
        cboDictionary3->setCurrentIndex(m_dictionaryShown);
    });
    crix::guarded([&] { udNumLogSheets3->setValue(s.value(crix::setting::NumLogSheets)); });
}

bool TfrmPart5::OpenConnection()
{
    // The pick-list editors are closed before the connection they read from is replaced.
    CloseDataSets();
    const crix::PlanDatabaseStatus status = crix::openPlanDatabase(connectionName(), this);
    // m_connected keeps the outcome, so LoadData opens the connection only while it is not yet up.
    m_connected = crix::isConnected(status);
    return m_connected;
}

void TfrmPart5::CloseConnection()
{
    CloseDataSets();
    crix::closePlanDatabase(connectionName());
    m_connected = false;
}

void TfrmPart5::CloseDataSets()
{
    // Every editor is closed, whichever page is shown. LoadData relies on this for each page
    // change, and the connection methods rely on it before they touch the database.
    for (TPickListEditor* e : m_pickLists)
        e->close();
    FEditMode = false;
}

TPickListEditor* TfrmPart5::pickList(int pageNo) const
{
    // QList::value yields null for an index out of range, so a missing editor gives null rather
    // than a crash.
    return isPickListPage(pageNo) ? m_pickLists.value(pageNo - 9) : nullptr;
}

QWidget* TfrmPart5::pagePanel(int pageNo) const
{
    // This is null for text pages and for any number outside the list.
    return m_panels.value(pageNo);
}

void TfrmPart5::EnableControls(QWidget* sheet, bool on)
{
    // Edits, check boxes, memos and buttons placed on the sheet; the
    // dictionary list and the log-sheet count keep their state.
    for (QWidget* w : sheet->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Only these four kinds are switched, and only as direct children of the sheet. The
        // dictionary combo and the log-sheet spin box stay enabled, btnCompact5 on tab50 is
        // switched, and the tool bar buttons are never touched here.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QTextEdit*>(w)
            || qobject_cast<QToolButton*>(w))
            w->setEnabled(on);
    }
}

void TfrmPart5::DisableControls()
{
    // All four settings sheets go off together; loadOtherPage turns the current one back on.
    for (QWidget* sheet : {tab30, tab40, tab50, tab60})
        EnableControls(sheet, false);
}

bool TfrmPart5::hasPage(int pageNo) const
{
    return pagePanel(pageNo) || hasTextPage(pageNo);
}

void TfrmPart5::LoadPage(int pageId)
{
    // Disabling first means only the sheet that loadOtherPage re-enables is live after the page
    // change.
    DisableControls();
    TfrmPart::LoadPage(pageId);
}

bool TfrmPart5::LoadPart5(int pageId)
{
    return LoadTextPage(pageId);
}

void TfrmPart5::loadOtherPage(int pageId)
{
    QWidget* const sheets[] = {tab30, tab40, tab50, tab60};
    // FPageNo picks the sheet: page 5 gives sheets[2], which is tab50. Other pages leave every
    // sheet disabled.
    if (FPageNo >= 3 && FPageNo <= 6)
        EnableControls(sheets[FPageNo - 3], true);
    LoadData(pageId);
    PageControl1->setCurrentWidget(tab1);
}

bool TfrmPart5::LoadData(int pageId)
{
    // Page ids are offset by 5400: 5403 is page 3.
    const int page = pageId - 5400;
    lblPageNo->setText(QStringLiteral("Page %1 of %2").arg(page).arg(FPageCount));
    CloseDataSets();
    switch (page) {
    case 3:
        setWindowTitle(QStringLiteral(" CRIX Preferences"));
        // The Edit toggle follows the Auto Edit preference each time the page is shown.
        btnEdit3->setChecked(FAutoEdit);
        UpdateButtons3(2);
        break;
    case 4:
        setWindowTitle(QStringLiteral(" CRIX File Locations"));
        btnEdit4->setChecked(FAutoEdit);
        UpdateButtons4(2);
        break;
    case 5:
        setWindowTitle(QStringLiteral(" Database Backup"));
        btnEdit5->setChecked(FAutoEdit);
        UpdateButtons5(2);
        break;
    case 6:
        setWindowTitle(QStringLiteral(" Database Restore"));
        btnEdit6->setChecked(FAutoEdit);
        UpdateButtons6(2);
        break;
    case 18:
        setWindowTitle(QStringLiteral(" CRIX Version Information"));
        break;
    default:
        // Only pick-list pages get an editor here; text pages and pages 7 and 19 get only the
        // intro, help and status text below.
        if (TPickListEditor* e = pickList(page)) {
            setWindowTitle(e->def().pageCaption);
            // Without a database the user has been told so, and the rest of
            // the page is not set up.
            if (!m_connected && !OpenConnection())
                return false;
            e->open();
            e->setEditShownDown(FAutoEdit);
        }
        break;
    }
    // Text pages have no panel, and the stack is left as it was.
    if (QWidget* panel = pagePanel(page))
        pnlData->setCurrentWidget(panel);

    bool result = false;
    try {
        // The help and status-bar texts load only when the intro loaded. An exception from any of
        // the three makes the result false instead of leaving the method.
        result = LoadRichViewIntro(pageId);
        if (result) {
            LoadRichViewHelp(pageId);
            LoadStatusbarText(pageId);
        }
    } catch (const std::exception&) {
        result = false;
    }
    return result;
}

void TfrmPart5::UpdateButtons3(int mode)
{
    // Pages 3 and 4 pass no action button. Pages 5 and 6 pass Backup or Restore, so those buttons
    // are off while changes are pending.
    tools::updateSettingsBar(mode, btnEdit3, btnUndo3, btnSave3, nullptr);
}

void TfrmPart5::UpdateButtons4(int mode)
{
    tools::updateSettingsBar(mode, btnEdit4, btnUndo4, btnSave4, nullptr);
}

void TfrmPart5::UpdateButtons5(int mode)
{
    tools::updateSettingsBar(mode, btnEdit5, btnUndo5, btnSave5, btnBackup5);
}

void TfrmPart5::UpdateButtons6(int mode)
{
    tools::updateSettingsBar(mode, btnEdit6, btnUndo6, btnSave6, btnRestore6);
}

// ---------------------------------------------------------------- links

void TfrmPart5::openEndpoint(const QString& url)
{
    // The endpoints are settings anyone can edit: only web and mail
    // addresses are handed to the desktop, never a local file or program.
    const QUrl u(url.trimmed());
    // The scheme is lower-cased first, so "HTTPS:" passes as well. A string without a scheme, or
    // with "file", is dropped.
    const QString scheme = u.scheme().toLower();
    if (!u.isValid() || !(scheme == QLatin1String("http") || scheme == QLatin1String("https")
                          || scheme == QLatin1String("mailto")))
        return;
    uCommon2::OpenHelpPaneLink(u.toString());
}

void TfrmPart5::pageLinkClicked(const QString&)
{
    // The link target is ignored; the current page alone decides which configured address opens.
    crix::Settings s;
    if (FPageNo == 7)
        openEndpoint(QStringLiteral("mailto:") + s.value(crix::setting::SupportMailAddress));
    else if (FPageNo == 19)
        openEndpoint(s.value(crix::setting::ReaderDownloadPage));
    else if (FPageNo == 18) // the intro strip of the version list
        openEndpoint(s.value(crix::setting::VersionInfoPage));
}

void TfrmPart5::helpLinkClicked(const QString&)
{
    crix::Settings s;
    if (FPageNo == 7)
        openEndpoint(QStringLiteral("mailto:") + s.value(crix::setting::SupportMailAddress));
    else if (FPageNo == 18)
        openEndpoint(s.value(crix::setting::VersionInfoPage));
}

// ---------------------------------------------------------------- keyboard

QToolButton* TfrmPart5::pageButton(int pageNo, const char* role) const
{
    // Buttons are found by object name plus page number: role "btnSave" on page 3 finds btnSave3.
    // Renaming a button breaks its shortcut.
    QWidget* panel = pagePanel(pageNo);
    if (!panel)
        return nullptr;
    return panel->findChild<QToolButton*>(QLatin1String(role) + QString::number(pageNo));
}

QWidget* TfrmPart5::nextTabControl(QWidget* from, bool forward) const
{
    QWidget* w = from;
    // The walk stops when the chain ends or comes back to the start. The 500-step guard bounds a
    // chain with no usable stop.
    for (int guard = 0; guard < 500; ++guard) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == from)
            return nullptr;
        // Only enabled, visible widgets inside this window that accept Tab focus count as a stop;
        // read-only memos with NoFocus are skipped.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible() && isAncestorOf(w))
            return w;
    }
    return nullptr;
}

bool TfrmPart5::KeyboardSpyKeyDown(QWidget* sender, int key, Qt::KeyboardModifiers shift)
{
    // A button that is missing or disabled is not clicked, so shortcuts follow the tool bar's
    // current mode.
    auto click = [this](const char* role) {
        if (QToolButton* b = pageButton(FPageNo, role); b && b->isEnabled())
            b->click();
    };
    const bool pick = isPickListPage(FPageNo);
    const bool settingsOrPick = pick || FPageNo == 3 || FPageNo == 4;
    if (shift & Qt::ControlModifier) {
        const char* role = nullptr;
        // Record moves (Ctrl+Home/End/Left/Right/Del/N) work on pick-list pages only. Edit, Save
        // and Undo also work on pages 3 and 4, but not on 5 or 6.
        bool allowed = pick;
        switch (key) {
        case Qt::Key_End: role = "btnLast"; break;
        case Qt::Key_Home: role = "btnFirst"; break;
        case Qt::Key_Left: role = "btnPrior"; break;
        case Qt::Key_Right: role = "btnNext"; break;
        case Qt::Key_Delete: role = "btnDel"; break;
        case Qt::Key_N: role = "btnNew"; break;
        case Qt::Key_E: role = "btnEdit"; allowed = settingsOrPick; break;
        case Qt::Key_S: role = "btnSave"; allowed = settingsOrPick; break;
        case Qt::Key_Z: role = "btnUndo"; allowed = settingsOrPick; break;
        default: break;
        }
        if (role) {
            if (allowed)
                click(role);
            // A recognised Ctrl combination is consumed even when it is not allowed on this page,
            // so it never reaches the focused control.
            return true;
        }
    } else if (shift & Qt::ShiftModifier) {
        switch (key) {
        case Qt::Key_End: btnLastPageClick(); return true;
        case Qt::Key_Home: btnFirstPageClick(); return true;
        case Qt::Key_Left: btnPriorPageClick(); return true;
        case Qt::Key_Right: btnNextPageClick(); return true;
        default: break;
        }
    }
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
        // Both Backtab and Tab held with Shift move backwards.
        const bool back = key == Qt::Key_Backtab || (shift & Qt::ShiftModifier);
        const int tag = tagOf(sender);
        // Tab tags: 30 and 31 are the first and last stops of page 3, 40 and 41 of page 4, 50 and
        // 51 of page 5. 60 is both on page 6, which has a single edit. Shift+Tab from a first
        // stop, or Tab from a last one, jumps to the tree.
        static const QList<int> firstTags{30, 40, 50, 60, 90};
        static const QList<int> lastTags{31, 41, 51, 60, 90};
        if ((back ? firstTags : lastTags).contains(tag)) {
            SetTreeViewFocus();
            return true;
        }
        // Without a sender there is no chain to walk, and the key is still consumed below.
        QWidget* next = sender ? nextTabControl(sender, !back) : nullptr;
        // The page's last stop leads on to the navigation tree.
        if (!back && tabOutOfThePage(sender, next))
            return true;
        if (next)
            next->setFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        return true;
    }
    if (key == Qt::Key_F10) {
        // F10 is consumed on every page but saves only where Save is allowed.
        if (settingsOrPick)
            click("btnSave");
        return true;
    }
    return false;
}

bool TfrmPart5::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonDblClick && watched->isWidgetType()) {
        // A double click on any of the six location edits browses, and it is consumed so the edit
        // does not also select text.
        if (watched == eReportLocation4 || watched == eDatabaseLocation4 || watched == eMP3Location4
            || watched == eUpdateLocation4) {
            crix::guarded([&] { browseLocation4(static_cast<QLineEdit*>(watched)); });
            return true;
        }
        if (watched == eBackupLocation5) {
            crix::guarded([this] { eBackupLocation5DblClick(); });
            return true;
        }
        if (watched == eRestoreLocation6) {
            crix::guarded([this] { eRestoreLocation6DblClick(); });
            return true;
        }
    }
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return TfrmPart::eventFilter(watched, event);
    auto* target = static_cast<QWidget*>(watched);
    if (target != this && !isAncestorOf(target))
        return TfrmPart::eventFilter(watched, event);
    // The key reaches the focused control first through the filter; act once.
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != target && isAncestorOf(focus))
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // The keypad flag is stripped, so keypad keys with Ctrl or Shift match the same cases as the
    // main keys.
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    // Enter in a location edit moves on instead of reaching the edit.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && qobject_cast<QLineEdit*>(target)
        && target->parentWidget() && (target->parentWidget() == tab30 || target->parentWidget() == tab40 || target->parentWidget() == tab50
                                      || target->parentWidget() == tab60)) {
        if (QWidget* next = nextTabControl(target, !(mods & Qt::ShiftModifier)))
            next->setFocus();
        return true;
    }
    bool handled = false;
    // Any exception from the dispatcher is contained in crix::guarded, and the key then counts as
    // not handled.
    crix::guarded([&] { handled = KeyboardSpyKeyDown(target, key->key(), mods); });
    return handled;
}

void TfrmPart5::resizeEvent(QResizeEvent* event)
{
    TfrmPart::resizeEvent(event);
    // Every editor refits its column, including the hidden ones, so each is already sized when its
    // page is shown.
    for (TPickListEditor* e : m_pickLists)
        e->fitColumn();
}
