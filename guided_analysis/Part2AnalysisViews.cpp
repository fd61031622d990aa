// The guided analysis window's side of the selection and summary pages: it
// places each page's view on the page's sheet, hands the short tool bar's
// buttons to the view, opens the view with the page, and shows the view's
// state in the tool bar and the window's edit flag.

#include "uPart2.h"

#include "Part2PanelBuilder.h"
#include "RecordToolbar.h"
#include "udCRIXData.h"

#include "app/Guard.h"

#include <QAction>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QScopedValueRollback>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The sheet the page's description left empty for its view.
QWidget* viewSheet(const Part2Panel& p)
{
    if (p.pageControl)
        return p.pageControl->widget(0);
    QLayout* layout = p.panel ? p.panel->layout() : nullptr;
    for (int i = layout ? layout->count() - 1 : -1; i >= 0; --i)
        if (QWidget* w = layout->itemAt(i)->widget(); w && w != p.toolbar)
            return w;
    return nullptr;
}

void placeOn(QWidget* sheet, QWidget* view)
{
    auto* layout = qobject_cast<QVBoxLayout*>(sheet->layout());
    if (!layout) {
        layout = new QVBoxLayout(sheet);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // The empty sheet ends in a stretch; the view fills the sheet instead.
    while (layout->count() > 0 && layout->itemAt(layout->count() - 1)->spacerItem())
        delete layout->takeAt(layout->count() - 1);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view, 1);
    view->show();
}

} // namespace

QWidget* TfrmPart2::analysisView(int page) const
{
    auto it = m_analysisViews.find(page);
    return it == m_analysisViews.end() ? nullptr : it->second;
}

void TfrmPart2::attachAnalysisView(Part2Panel& p)
{
    // The views read the data module they are made with: they are made once
    // it exists, and once only.
    if (!CRIXDataModule || m_analysisViews.count(p.page))
        return;
    QWidget* sheet = viewSheet(p);
    if (!sheet)
        return;
    AnalysisPageView* view = nullptr;
    switch (p.page) {
    case 9: view = new KeyManagerView(CRIXDataModule, this, sheet); break;
    case 10: view = new IMPersonnelView(CRIXDataModule, this, sheet); break;
    case 15: view = new FunctionReviewView(CRIXDataModule, this, sheet); break;
    case 16: view = new CriticalityView(CRIXDataModule, this, sheet); break;
    case 25: {
        auto* summary = new ComputerSummaryView(CRIXDataModule, sheet);
        placeOn(sheet, summary);
        m_analysisViews.emplace(p.page, summary);
        return;
    }
    default: return;
    }
    placeOn(sheet, view);
    m_analysisViews.emplace(p.page, view);

    if (auto* people = qobject_cast<IMPersonnelView*>(view)) {
        // The page's two tabs are the view's: the window sets the first one
        // current on opening, and Tab out of them goes to the navigation tree.
        p.pageControl = people->PageControl10;
        people->PageControl10->tabBar()->installEventFilter(this);
    }
    if (RecordToolbar* bar = p.toolbar) {
        connect(bar->action(RecordToolbar::Edit), &QAction::triggered, view, crix::guard([view] { view->edit(); }));
        connect(bar->action(RecordToolbar::Undo), &QAction::triggered, view, crix::guard([view] { view->undo(); }));
        connect(bar->action(RecordToolbar::Save), &QAction::triggered, view, crix::guard([view] { view->save(); }));
    }
    if (auto* review = qobject_cast<FunctionReviewView*>(view); review && p.toolbar && p.toolbar->newMenu()) {
        for (QAction* a : p.toolbar->newMenu()->actions()) {
            if (a->objectName() == QLatin1String("NewBusinessCategory15"))
                connect(a, &QAction::triggered, review, crix::guard(review, &FunctionReviewView::NewBusinessCategory15Click));
            else if (a->objectName() == QLatin1String("NewBusinessFunction15"))
                connect(a, &QAction::triggered, review, crix::guard(review, &FunctionReviewView::NewBusinessFunction15Click));
        }
    }
}

bool TfrmPart2::loadAnalysisView(int page)
{
    QWidget* view = analysisView(page);
    // The window sets the tool bar once the page is open (LoadData); what
    // the view reports while it loads would only make the buttons flicker.
    const QScopedValueRollback<bool> loading(m_loadingAnalysisView, true);
    if (auto* v = qobject_cast<AnalysisPageView*>(view))
        v->load();
    else if (auto* summary = qobject_cast<ComputerSummaryView*>(view))
        summary->LoadPCSummary();
    else
        return false;
    return true;
}

void TfrmPart2::releaseAnalysisView(int page)
{
    if (auto* v = qobject_cast<AnalysisPageView*>(analysisView(page)))
        v->release();
    else if (auto* summary = qobject_cast<ComputerSummaryView*>(analysisView(page)))
        summary->release();
}

void TfrmPart2::showAnalysisViewState(int page)
{
    if (auto* v = qobject_cast<AnalysisPageView*>(analysisView(page)); v && v->logic())
        showPageState(page, v->logic()->state());
}

void TfrmPart2::showPageState(int page, const AnalysisPageState& state)
{
    if (m_loadingAnalysisView)
        return;
    if (CRIXDataModule && CRIXDataModule->isReadOnly()) {
        // Shown, not changed: the pages' own state may predate the connection.
        AnalysisPageState browse = state;
        browse.newEnabled = browse.editEnabled = browse.undoSaveEnabled = browse.editMode = false;
        if (state.editEnabled || state.undoSaveEnabled || state.newEnabled || state.editMode)
            return showPageState(page, browse);
    }
    auto it = m_panels.find(page);
    RecordToolbar* bar = it == m_panels.end() ? nullptr : it->second->toolbar;
    if (bar) {
        // Only the review page's New acts (its menu of two items).
        if (QAction* a = bar->action(RecordToolbar::New))
            a->setEnabled(page == 15 && state.newEnabled);
        if (QAction* a = bar->action(RecordToolbar::Edit))
            a->setEnabled(state.editEnabled);
        for (RecordToolbar::Role r : {RecordToolbar::Undo, RecordToolbar::Save})
            if (QAction* a = bar->action(r))
                a->setEnabled(state.undoSaveEnabled);
        if (bar->label())
            bar->label()->setText(state.label);
    }
    FEditMode = state.editMode;
}
