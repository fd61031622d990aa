#include "uPart2.h"

#include "AnalysisPage.h"
#include "CheckTree.h"
#include "KeyboardDispatcher.h"
#include "Part2PanelBuilder.h"
#include "Part2Pages.h"
#include "Part2RecordPages.h"
#include "RecordStates.h"
#include "RecordToolbar.h"
#include "UpDown.h"

#include "app/CrixApplication.h"
#include "app/Guard.h"
#include "data/Dataset.h"
#include "database/PlanDatabase.h"
#include "dbcontrols/DbLineEdit.h"
#include "dbcontrols/DbRichEdit.h"
#include "hints/Hints.h"
#include "settings/Settings.h"
#include "spelling/Dictionaries.h"
#include "spelling/SpellChecker.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QToolBar>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>

#include <memory>
#include <optional>

TfrmPart2* frmPart2 = nullptr;

namespace {

bool packagedBool(const crix::setting::Key<bool>& key)
{
    return crix::Settings::packagedDefault(*key.def).trimmed() != QLatin1String("0");
}

// When and what the database was when connecting to it last failed: a later
// page tries again only when the file or the setting has changed since.
QString fileStamp(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() ? QStringLiteral("%1/%2").arg(fi.size()).arg(fi.lastModified().toMSecsSinceEpoch()) : QString();
}

} // namespace

TfrmPart2::TfrmPart2(QWidget* parent) : TfrmPart(TPartConstants::forPart(2, QStringLiteral(CRIX_MODULE)), parent)
{
    FormCreate();
}

TfrmPart2::~TfrmPart2()
{
    // The record pages hold handlers on the module's datasets: they go first,
    // then the module with its connection. The keyboard and the checker go
    // before the editors that use them.
    shutDownSpellingAndKeyboard();
    m_recordPages.clear();
    delete CRIXDataModule;
    CRIXDataModule = nullptr;
    if (frmPart2 == this)
        frmPart2 = nullptr;
}

void TfrmPart2::FormCreate()
{
    FEditMode = false;
    FMayClose = false;
    GetFontNames();
    readSettings();
    setupSpelling();
    setupKeyboard();
    DisableControls();
    PageControl1->setCurrentWidget(tab0);
    FPageCount = QStringLiteral("30");
}

void TfrmPart2::readSettings()
{
    using namespace crix::setting;
    // A read that fails leaves the window built as the packaged defaults
    // say; the failure is told through the error dialog.
    FProgramLocation = crix::Settings::packagedDefault(*ProgramLocation.def);
    FAutoEdit = packagedBool(AutoEdit);
    FFullCheck = packagedBool(FullCheck);
    FShowHint = packagedBool(ShowHint);
    FSpell = Part2SpellSettings();
    try {
        crix::Settings s;
        FProgramLocation = s.value(ProgramLocation);
        FAutoEdit = s.value(AutoEdit);
        FFullCheck = s.value(FullCheck);
        FShowHint = s.value(ShowHint);
        FSpell.alwaysSuggest = s.value(AlwaysSuggest);
        FSpell.checkSpellingAsYouType = s.value(CheckSpellingAsYouType);
        FSpell.suggestFromMainDictionaryOnly = s.value(SuggestFromMainDictionaryOnly);
        FSpell.ignoreUpperCase = s.value(IgnoreUpperCase);
        FSpell.ignoreAlphaNumeric = s.value(IgnoreAlphaNumeric);
        FSpell.ignoreInternetAddresses = s.value(IgnoreInternetAddresses);
        FSpell.dictionary = crix::dictionaries::readSetting();
    } catch (...) {
        crix::CrixApplication::reportCurrentException();
    }
    crix::setShowHint(PageControl1, FShowHint);
    FSpell.mainDictionary = crix::dictionaries::language(FSpell.dictionary);
    FSpell.customDictionary = crix::dictionaries::customPath(FProgramLocation);
}

void TfrmPart2::GetFontNames()
{
    FFontNames.clear();
    for (const QString& family : QFontDatabase::families())
        if (!family.contains(QLatin1Char('@')) && QFontDatabase::isScalable(family))
            FFontNames << family;
}

void TfrmPart2::setupNotesEditor(QTextEdit* editor)
{
    // Verdana 11 pt black for what is typed into an empty note; the family
    // keeps its name in the RTF, the screen shows its stand-in.
    QFont f(QStringLiteral("Verdana"));
    f.setPointSize(11);
    editor->document()->setDefaultFont(f);
    QTextCharFormat fmt;
    fmt.setFont(f);
    fmt.setForeground(Qt::black);
    editor->setCurrentCharFormat(fmt);
}

QTextCharFormat TfrmPart2::CurrText(const QTextEdit* editor)
{
    if (!editor)
        return {};
    const QTextCursor c = editor->textCursor();
    if (c.hasSelection())
        return c.charFormat();
    return editor->currentCharFormat();
}

// --- panels ---

Part2Panel* TfrmPart2::panel(int page)
{
    if (auto it = m_panels.find(page); it != m_panels.end())
        return it->second.get();
    std::unique_ptr<Part2Panel> built = buildPart2Panel(page, pnlData);
    if (!built)
        return nullptr;
    Part2Panel* p = built.get();
    m_panels.emplace(page, std::move(built));
    pnlData->addWidget(p->panel);
    for (crix::DbRichEdit* e : p->notesEditors)
        setupNotesEditor(e);
    connectSpelling(*p);
    connectKeyboard(*p);
    attachAnalysisView(*p);
    if (p->pageControl) {
        connect(p->pageControl, &QTabWidget::currentChanged, this, [this] { crix::guarded([this] { currentSpellTarget(); }); });
        if (const Part2DataPage* row = part2DataPage(page); row && row->tabsExitToTree)
            p->pageControl->tabBar()->installEventFilter(this);
    }
    // The names in the tick trees read as plain text exactly while the
    // page's record is being edited, which is while its Undo is on.
    // The action tells every change of its own (a save changes it once, the
    // other buttons' changes not at all); the trees, all made with the page,
    // are found once.
    if (QAction* undo = p->toolbar ? p->toolbar->action(RecordToolbar::Undo) : nullptr) {
        QWidget* sheet = p->panel;
        struct Followed {
            std::optional<bool> editing;
            QList<QPointer<CheckTree>> trees;
            bool found = false;
        };
        auto followed = std::make_shared<Followed>();
        auto follow = [undo, sheet, followed] {
            const bool editing = undo->isEnabled();
            if (followed->editing == editing)
                return;
            followed->editing = editing;
            if (!followed->found) {
                for (CheckTree* tree : sheet->findChildren<CheckTree*>())
                    followed->trees << tree;
                // By the first edit the page has made all its trees.
                followed->found = editing;
            }
            for (const QPointer<CheckTree>& tree : followed->trees)
                if (tree)
                    tree->setEditing(editing);
        };
        connect(undo, &QAction::changed, sheet, follow);
        follow();
    }
    // A new panel starts with its editors off, as DisableControls leaves them.
    switchOnLeave(page);
    if (QWidget* other = p->control(QStringLiteral("eOther3")))
        other->setVisible(m_otherIndustryVisible);
    if (QWidget* other = p->control(QStringLiteral("lblOther3")))
        other->setVisible(m_otherIndustryVisible);
    if (CRIXDataModule) {
        p->bind(*CRIXDataModule);
        if (const recordevents::RecordEventTable* t = recordevents::recordEventTable(page))
            m_recordPages.emplace(page, std::make_unique<Part2RecordPage>(*t, *p, *CRIXDataModule, *this));
    }
    // After the page's own Edit, which is connected above.
    if (QAction* edit = p->toolbar ? p->toolbar->action(RecordToolbar::Edit) : nullptr)
        connect(edit, &QAction::triggered, this, crix::guard([this, page] { focusFirstField(page); }));
    return p;
}

namespace {

// A control the user changes a record with (the format bars' boxes are not).
bool isField(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QToolBar*>(p))
            return false;
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QTextEdit*>(w))
        return !e->isReadOnly();
    if (const auto* e = qobject_cast<const QAbstractSpinBox*>(w))
        return !e->isReadOnly();
    return qobject_cast<const QComboBox*>(w) || qobject_cast<const QCheckBox*>(w) || qobject_cast<const CheckTree*>(w);
}

} // namespace

void TfrmPart2::focusFirstField(int page)
{
    Part2Panel* p = panel(page);
    if (!p || !FEditMode || page != FPageNo)
        return;
    const QWidget* focus = QApplication::focusWidget();
    if (focus && p->panel->isAncestorOf(focus) && isField(focus))
        return;
    QWidget* area = p->pageControl ? p->pageControl->currentWidget() : p->panel.data();
    if (!area)
        return;
    for (QWidget* w = area->nextInFocusChain(); w && w != area && area->isAncestorOf(w); w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy() && isField(w)) {
            w->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

RecordToolbar* TfrmPart2::toolbar(int page)
{
    Part2Panel* p = panel(page);
    return p ? p->toolbar : nullptr;
}

QTabWidget* TfrmPart2::pageControl(int page)
{
    Part2Panel* p = panel(page);
    return p ? p->pageControl : nullptr;
}

QWidget* TfrmPart2::control(int page, const QString& name)
{
    Part2Panel* p = panel(page);
    return p ? p->control(name) : nullptr;
}

Part2RecordPage* TfrmPart2::recordPage(int page) const
{
    auto it = m_recordPages.find(page);
    return it == m_recordPages.end() ? nullptr : it->second.get();
}

void TfrmPart2::setOtherIndustryVisible(bool visible)
{
    m_otherIndustryVisible = visible;
    // Only a panel that exists: this may be called while page 3 is being bound.
    auto it = m_panels.find(3);
    if (it == m_panels.end())
        return;
    for (const char* name : {"lblOther3", "eOther3"})
        if (QWidget* w = it->second->control(QLatin1String(name)))
            w->setVisible(visible);
}

// --- enabling ---

void TfrmPart2::EnableControls(QWidget* tabSheet, bool enabled)
{
    if (!tabSheet)
        return;
    for (const auto& [page, p] : m_panels) {
        auto sheet = p->sheets.constFind(tabSheet->objectName());
        if (sheet == p->sheets.constEnd() || sheet.value() != tabSheet)
            continue;
        for (QWidget* editor : p->editors.value(tabSheet->objectName()))
            editor->setEnabled(enabled);
        return;
    }
}

void TfrmPart2::switchOnLeave(int page)
{
    const Part2DataPage* row = part2DataPage(page);
    auto it = m_panels.find(page);
    if (!row || it == m_panels.end())
        return;
    for (const char* name : row->disabledOnLeave) {
        const QString n = QLatin1String(name);
        if (QWidget* sheet = it->second->sheets.value(n))
            EnableControls(sheet, false);
        else if (QWidget* c = it->second->control(n))
            c->setEnabled(false);
    }
}

void TfrmPart2::switchOnOpen(int page, bool enabled)
{
    const Part2DataPage* row = part2DataPage(page);
    Part2Panel* p = panel(page);
    if (!row || !p)
        return;
    for (const char* name : row->enabledOnOpen) {
        const QString n = QLatin1String(name);
        if (QWidget* sheet = p->sheets.value(n))
            EnableControls(sheet, enabled);
        else if (QWidget* c = p->control(n))
            c->setEnabled(enabled);
    }
}

void TfrmPart2::DisableControls()
{
    for (const Part2DataPage& row : part2DataPages())
        switchOnLeave(row.page);
}

bool TfrmPart2::hasPage(int pageNo) const
{
    return isPart2DataPage(pageNo) || hasTextPage(pageNo);
}

void TfrmPart2::prepareLeavingPage()
{
    if (!isPart2DataPage(FPageNo))
        return;
    switchOnLeave(FPageNo);
    releasePage(FPageNo);
}

void TfrmPart2::releasePage(int page)
{
    // Every visit reads its page afresh, so what a page holds (its rows, the
    // trees of every key staff member) is let go as the user leaves it,
    // for a text page too. A page is left only once its changes are saved or
    // undone; one that still holds any keeps everything.
    if (FEditMode || !CRIXDataModule)
        return;
    const Part2DataPage* row = part2DataPage(page);
    for (const char* name : row ? row->datasets : QList<const char*>())
        if (const crix::Dataset* ds = CRIXDataModule->dataset(QLatin1String(name)); ds && ds->isEditing())
            return;
    releaseAnalysisView(page);
    CloseDataSets();
}

// --- the data module ---

bool TfrmPart2::databaseUsable() const
{
    return CRIXDataModule && CRIXDataModule->isConnected();
}

void TfrmPart2::ensureDataModule()
{
    if (!CRIXDataModule) {
        CRIXDataModule = new TCRIXDataModule(this, this);
        for (auto& [page, p] : m_panels) {
            p->bind(*CRIXDataModule);
            attachAnalysisView(*p);
            if (const recordevents::RecordEventTable* t = recordevents::recordEventTable(page))
                m_recordPages.emplace(page, std::make_unique<Part2RecordPage>(*t, *p, *CRIXDataModule, *this));
        }
    } else if (!CRIXDataModule->isConnected()) {
        // The user was told once; try again only when there is something new
        // to find (Part T moved the folder, or the file came back).
        const QString path = crix::planDatabasePathFromSettings();
        if (path == m_failedPath && fileStamp(path) == m_failedStamp)
            return;
        CRIXDataModule->reconnect();
    }
    if (!CRIXDataModule->isConnected()) {
        m_failedPath = crix::planDatabasePathFromSettings();
        m_failedStamp = fileStamp(m_failedPath);
    }
}

void TfrmPart2::CloseDataSets()
{
    if (CRIXDataModule)
        CRIXDataModule->closeAll();
}

bool TfrmPart2::openPageDatasets(int page)
{
    const Part2DataPage* row = part2DataPage(page);
    if (!row || !databaseUsable())
        return false;
    try {
        CRIXDataModule->reconnectIfWritable();
        for (const char* name : row->datasets)
            if (crix::Dataset* ds = CRIXDataModule->dataset(QLatin1String(name)))
                ds->open();
        return true;
    } catch (...) {
        // The page stays empty and disabled; what went wrong is told and logged.
        CloseDataSets();
        crix::CrixApplication::reportCurrentException();
        return false;
    }
}

void TfrmPart2::runPageLoader(int page)
{
    const Part2DataPage* row = part2DataPage(page);
    if (!row)
        return;
    switch (row->loader) {
    case Part2Loader::Spinners13:
        // The up-downs start from the site counts the record shows; a text
        // that is not a number counts as 0.
        for (const auto& [box, edit] : {std::pair{"udWorkstations13", "eNumWorkstations13"},
                                        std::pair{"udServers13", "eNumServers13"}}) {
            auto* ud = qobject_cast<UpDown*>(control(page, QLatin1String(box)));
            auto* e = qobject_cast<QLineEdit*>(control(page, QLatin1String(edit)));
            if (ud && e)
                ud->setPosition(e->text().trimmed().toInt());
        }
        break;
    case Part2Loader::PCSummary25:
    case Part2Loader::KeyManager9:
    case Part2Loader::IMPersonnel10:
    case Part2Loader::Review15:
    case Part2Loader::Criticality16: {
        // The datasets were read for this visit just now: the loader takes
        // them as they are (the summary page's loader closes its two after).
        const FreshPageData fresh;
        loadAnalysisView(page);
        break;
    }
    case Part2Loader::None:
        break;
    }
}

// --- page loading ---

void TfrmPart2::loadOtherPage(int pageId)
{
    LoadData(pageId);
}

bool TfrmPart2::LoadData(int pageId)
{
    const int page = pageId - 2400;
    setPageLabel();
    const Part2DataPage* row = part2DataPage(page);
    if (!row)
        return false;
    ensureDataModule();
    CloseDataSets();
    Part2Panel* p = panel(page);

    setWindowTitle(QString::fromUtf8(row->caption));
    if (p->toolbar)
        p->toolbar->setEditShownDown(FAutoEdit);
    const bool opened = openPageDatasets(page);
    if (opened)
        runPageLoader(page);
    if (p->toolbar) {
        crix::Dataset* table = CRIXDataModule ? CRIXDataModule->dataset(QLatin1String(row->table)) : nullptr;
        if (!opened) {
            uCommon2::SetButtons(*p->toolbar, uCommon2::ToolbarButtons());
            FEditMode = false;
        } else if (row->toolbar == Part2Toolbar::Record) {
            uCommon2::UpdateButtons(*p->toolbar, table, uCommon2::ToolbarState::Opened, FEditMode);
        } else {
            uCommon2::UpdateButtons3(*p->toolbar, table, uCommon2::ToolbarState::Opened, FEditMode);
        }
        if (row->toolbar == Part2Toolbar::Record || (table && recordPage(page)))
            uCommon2::UpdateRecordSetLabel(p->toolbar->label(), opened ? table : nullptr);
    }
    if (opened)
        showAnalysisViewState(page);
    if (p->pageControl)
        p->pageControl->setCurrentIndex(0);
    currentSpellTarget();
    switchOnOpen(page, opened);
    // Without the database the page shows empty and cannot be worked in.
    p->panel->setEnabled(opened);
    pnlData->setCurrentWidget(p->panel);
    PageControl1->setCurrentWidget(tab1);

    bool result = LoadRichViewIntro(pageId);
    if (result) {
        LoadRichViewHelp(pageId);
        result = LoadStatusbarText(pageId);
    }
    return result;
}

QWidget* TfrmPart2::currentSpellTarget()
{
    auto it = m_panels.find(FPageNo);
    if (it == m_panels.end())
        return nullptr;
    const int tab = it->second->pageControl ? it->second->pageControl->currentIndex() : -1;
    const QString name = part2SpellTarget(FPageNo, tab);
    if (name.isEmpty())
        return nullptr;
    FSpellTarget = it->second->control(name);
    return FSpellTarget;
}

void TfrmPart2::resizeEvent(QResizeEvent* event)
{
    TfrmPart::resizeEvent(event);
    crix::guarded([this] { currentSpellTarget(); });
}

bool TfrmPart2::eventFilter(QObject* watched, QEvent* event)
{
    // Leaving a page control's tabs by Tab for a control outside it hands the
    // focus to the navigation tree.
    if (event->type() == QEvent::FocusOut) {
        auto* fe = static_cast<QFocusEvent*>(event);
        auto* bar = qobject_cast<QTabBar*>(watched);
        QWidget* pc = bar ? bar->parentWidget() : nullptr;
        QWidget* now = QApplication::focusWidget();
        if (pc && (fe->reason() == Qt::TabFocusReason || fe->reason() == Qt::BacktabFocusReason)
            && (!now || (now != pc && !pc->isAncestorOf(now))))
            crix::guarded([this] { SetTreeViewFocus(); });
    }
    return TfrmPart::eventFilter(watched, event);
}
