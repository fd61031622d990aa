/*
 * Builds the widgets of the selection pages 9, 10, 15 and 16 and of the computer summary on page
 * 25. Each of the first four owns a page logic object, attaches it so state changes reach the host
 * under the view's page number, and sends tree hits and list choices to the logic before redrawing
 * from the logic's data. Their release() does nothing while the logic is in edit mode, so unsaved
 * choices survive leaving the page. The summary view fills its tree from LoadPCSummary and steps
 * the current line with four buttons whose enabled states follow that line.
 */
#include "AnalysisPageViews.h"

#include "CheckTree.h"
#include "CheckTreeActions.h"
#include "CheckTreePair.h"
#include "app/Guard.h"
#include "core/MessageDlg.h"
#include "help/Help.h"
#include "uAddFunctionCat.h"
#include "udCRIXData.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace uCommon2;

namespace {

// The place of a person's node among the root's children; -1 for the root.
int personOf(const CheckNode* node)
{
    // People are the level-1 nodes, added by fillStaffTree in the order of people(), so a child's
    // index is the matching person's index; a category or any other node gives -1.
    return node && node->level() == 1 ? node->parent()->indexOfChild(const_cast<CheckNode*>(node)) : -1;
}

// Clears the tree, then adds the root and one node per person in list order, then makes the root
// current and expanded.
void fillStaffTree(CheckTree* tree, const QList<KeyPerson>& people)
{
    tree->clearNodes();
    CheckNode* root = AddRootNode(tree, QStringLiteral("Key Staff"));
    for (const KeyPerson& p : people)
        AddKeyStaffChildNode(tree, p.name, p.id, p.responsibility, p.ceo);
    tree->setCurrentItem(root);
    root->setExpanded(true);
}

QLabel* caption(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

// A caption above a tree, which is also the tree's name for a screen reader
// (a tree takes no name from a label).
QLabel* caption(const QString& text, CheckTree* tree, QWidget* parent)
{
    tree->setAccessibleName(text);
    return caption(text, parent);
}

} // namespace

// --- the shared part ---

AnalysisPageView::AnalysisPageView(int page, AnalysisPageHost* host, QWidget* parent) : QWidget(parent), m_page(page), m_host(host)
{
}

void AnalysisPageView::attach(AnalysisPage& logic)
{
    // Without a host, the view itself parents the logic's message boxes.
    logic.setDialogParent(m_host ? m_host->dialogParent() : this);
    logic.setStateListener([this](const AnalysisPageState& s) {
        if (m_host)
            m_host->showPageState(m_page, s);
    });
}

void AnalysisPageView::edit()
{
    logic()->edit();
}

// --- page 9 ---

KeyManagerView::KeyManagerView(TCRIXDataModule* dm, AnalysisPageHost* host, QWidget* parent)
    : AnalysisPageView(9, host, parent), tvCEO9(new CheckTree(this, QStringLiteral("tvCEO9"))), m_logic(std::make_unique<KeyManagerPage>(dm))
{
    attach(*m_logic);
    crix::setHelpContext(this, 45);
    tvCEO9->setKind(CheckTree::Kind::Custom);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(caption(QStringLiteral("Tick the person who leads your organization."), tvCEO9, this));
    layout->addWidget(tvCEO9, 1);
    connect(tvCEO9, &CheckTree::nodeHit, this, crix::guard([this](CheckNode* node) {
                // A refused choice (the database can only be read) puts the ticks back.
                m_logic->choose(personOf(node));
                showTicks();
            }));
}

void KeyManagerView::load()
{
    m_logic->load();
    fillStaffTree(tvCEO9, m_logic->people());
    showTicks();
}

void KeyManagerView::showTicks()
{
    CheckNode* root = tvCEO9->root();
    // The loop is bounded by both the node count and the person count, so a tree and list of
    // different lengths never index past either.
    for (int i = 0; root && i < root->childCount() && i < m_logic->people().size(); ++i) {
        CheckNode* n = root->childNode(i);
        const bool ceo = m_logic->people()[i].ceo;
        // Only the ticked person's node is locked and checked; every other node is unlocked and
        // unchecked.
        n->rec().Locked = ceo;
        n->setCheckState(ceo ? cbChecked : cbUnchecked);
    }
}

void KeyManagerView::undo()
{
    m_logic->undo();
    fillStaffTree(tvCEO9, m_logic->people());
    showTicks();
}

void KeyManagerView::save()
{
    m_logic->save();
}

void KeyManagerView::release()
{
    // While the page holds unsaved changes the trees and the logic keep them, so returning to the
    // page shows the user's choices.
    if (m_logic->editMode())
        return;
    tvCEO9->clearNodes();
    m_logic->release();
}

// --- page 10 ---

IMPersonnelView::IMPersonnelView(TCRIXDataModule* dm, AnalysisPageHost* host, QWidget* parent)
    : AnalysisPageView(10, host, parent), PageControl10(new QTabWidget(this)), m_logic(std::make_unique<IMPersonnelPage>(dm))
{
    attach(*m_logic);
    crix::setHelpContext(this, 46);
    PageControl10->setObjectName(QStringLiteral("PageControl10"));
    // Each tab gets a caption that names its tree, a Custom tree and the given box style; the tree
    // is returned so the constructor can keep it.
    auto makeTab = [this](const QString& title, const QString& text, const QString& name, CheckTree::BoxStyle style) {
        auto* sheet = new QWidget(PageControl10);
        auto* l = new QVBoxLayout(sheet);
        auto* tree = new CheckTree(sheet, name);
        l->addWidget(caption(text, tree, sheet));
        tree->setKind(CheckTree::Kind::Custom);
        tree->setBoxStyle(style);
        l->addWidget(tree, 1);
        PageControl10->addTab(sheet, title);
        return tree;
    };
    tvIMPersonnel10a = makeTab(QStringLiteral("Primary"), QStringLiteral("Select the person primarily responsible for the Incident Management Plan."),
                               QStringLiteral("tvIMPersonnel10a"), CheckTree::BoxStyle::Primary);
    tvIMPersonnel10b = makeTab(QStringLiteral("Secondary"), QStringLiteral("Select the staff who provide support for the Incident Management Plan."),
                               QStringLiteral("tvIMPersonnel10b"), CheckTree::BoxStyle::Support);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl10);
    connect(tvIMPersonnel10a, &CheckTree::nodeHit, this, crix::guard([this](CheckNode* node) {
                m_logic->togglePrimary(personOf(node));
                showResponsibilities();
            }));
    connect(tvIMPersonnel10b, &CheckTree::nodeHit, this, crix::guard([this](CheckNode* node) {
                m_logic->toggleSupport(personOf(node));
                showResponsibilities();
            }));
    // The logic chooses the shown tab through this listener, for example to bring the relevant tab
    // forward.
    m_logic->setTabListener([this](int tab) { PageControl10->setCurrentIndex(tab); });
}

void IMPersonnelView::load()
{
    m_logic->load();
    fillStaffTree(tvIMPersonnel10a, m_logic->people());
    fillStaffTree(tvIMPersonnel10b, m_logic->people());
    PageControl10->setCurrentIndex(0);
}

// Responsibilities are written only into the first tree's person nodes, matched by position to
// people(); the second tree is then handed to UpdateTreeView10 together with the first.
void IMPersonnelView::showResponsibilities()
{
    CheckNode* root = tvIMPersonnel10a->root();
    for (int i = 0; root && i < root->childCount() && i < m_logic->people().size(); ++i) {
        root->childNode(i)->rec().Responsibility = m_logic->people()[i].responsibility;
        root->childNode(i)->changed();
    }
    UpdateTreeView10(tvIMPersonnel10b, tvIMPersonnel10a);
}

void IMPersonnelView::undo()
{
    m_logic->undo();
    fillStaffTree(tvIMPersonnel10a, m_logic->people());
    fillStaffTree(tvIMPersonnel10b, m_logic->people());
}

void IMPersonnelView::save()
{
    m_logic->save();
}

void IMPersonnelView::release()
{
    if (m_logic->editMode())
        return;
    tvIMPersonnel10a->clearNodes();
    tvIMPersonnel10b->clearNodes();
    m_logic->release();
}

// --- page 15 ---

FunctionReviewView::FunctionReviewView(TCRIXDataModule* dm, AnalysisPageHost* host, QWidget* parent)
    : AnalysisPageView(15, host, parent),
      trees(new CheckTreePair(QStringLiteral("tvBizFunctions15a"), QStringLiteral("tvBizFunctions15b"), this)),
      tvBizFunctions15a(trees->selection()),
      tvBizFunctions15b(trees->summary()),
      m_logic(std::make_unique<FunctionReviewPage>(dm)),
      m_dm(dm)
{
    attach(*m_logic);
    crix::setHelpContext(this, 103);
    trees->setCaptions(QStringLiteral("Tick the business functions your organization performs:"), QStringLiteral("Selected:"));
    tvBizFunctions15a->setKind(CheckTree::Kind::Review);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(trees, 1);
    // A click that will toggle a box while the page is not in edit mode enters edit mode first.
    // The callback returns true in every case.
    tvBizFunctions15a->setEditRequest([this](bool willToggle) {
        if (willToggle && !m_logic->editMode())
            m_logic->edit();
        return true;
    });
    // A locked function cannot be unticked; the warning carries help context 106.
    connect(tvBizFunctions15a, &CheckTree::lockedNodeHit, this, crix::guard([this](CheckNode* node) {
                crix::messageDlg(QStringLiteral("You cannot deselect '") + node->text()
                                     + QStringLiteral("' as it has already been assigned to a member of staff."),
                                 crix::MsgType::Warning, crix::mbOK | crix::mbHelp, 106, m_logic->dialogParent());
            }));
}

void FunctionReviewView::buildTrees()
{
    CheckTree* sel = tvBizFunctions15a;
    CheckTree* sum = tvBizFunctions15b;
    sel->clearNodes();
    sum->clearNodes();
    CheckNode* root = AddRootNode(sel, QStringLiteral("Business Functions Analysis"));
    CheckNode* sumRoot = AddRootNode(sum, QStringLiteral("Selected Business Functions"));
    CheckNode* category = nullptr;
    QString current;
    for (const ReviewRow& r : m_logic->rows()) {
        // A new category node starts whenever the category text differs from the previous row's,
        // so rows must arrive grouped by category. Rows A, A, B, A would give three category
        // nodes, A, B and A again.
        if (!category || r.category != current) {
            category = AddFunctionCatNode(sel, root, r.category);
            current = r.category;
        }
        // Each function node takes its tick and its assigned flag from the row, and every ticked
        // node is copied into the summary tree as it is added.
        CheckNode* n = AddBizFunctionAnalysisChildNode(sel, category, r.function, r.id, r.ticked() ? cbChecked : cbUnchecked, r.assigned);
        if (r.ticked())
            AddSummaryNode(sum, n);
    }
    // Category states are set only after all their functions exist, since they depend on the
    // children.
    UpdateCategoryStates(sel);
    sel->setCurrentItem(root);
    root->setExpanded(true);
    sumRoot->setExpanded(true);
}

void FunctionReviewView::load()
{
    m_logic->load();
    buildTrees();
}

void FunctionReviewView::undo()
{
    m_logic->undo();
    buildTrees();
}

void FunctionReviewView::release()
{
    if (m_logic->editMode())
        return;
    tvBizFunctions15a->clearNodes();
    tvBizFunctions15b->clearNodes();
}

// Only level-2 nodes, the functions, are sent with their ID and tick; the root and categories are
// skipped. The trees are rebuilt only after a successful save, so on failure the user's ticks stay
// on screen.
void FunctionReviewView::save()
{
    QList<QPair<qint32, bool>> ticks;
    for (const CheckNode* n : tvBizFunctions15a->nodes())
        if (n->level() == 2)
            ticks << qMakePair(n->rec().ID, n->isChecked());
    if (m_logic->save(ticks))
        buildTrees();
}

// When a dialog runner is set it replaces exec(), so the dialog can be driven without a modal
// loop.
int FunctionReviewView::runDialog(QDialog& dialog)
{
    return m_runDialog ? m_runDialog(dialog) : dialog.exec();
}

void FunctionReviewView::NewBusinessCategory15Click()
{
    TfrmAddFunctionCat dialog(m_logic->dialogParent());
    // A cancelled dialog, or one reporting no added function (ID 0 or below), changes nothing.
    if (runDialog(dialog) != QDialog::Accepted || dialog.added().functionID <= 0)
        return;
    m_logic->categoryAdded(catalogueName(dialog.eBizFunctionCat->text()));
    buildTrees();
}

void FunctionReviewView::NewBusinessFunction15Click()
{
    // Without a data module the dialog gets an empty category list.
    TfrmAddBizFunction dialog(m_dm ? FunctionCategories(*m_dm) : QList<QPair<qint64, QString>>(), m_logic->dialogParent());
    if (runDialog(dialog) != QDialog::Accepted || dialog.added().functionID <= 0)
        return;
    m_logic->functionAdded(catalogueName(dialog.eBizFunction->text()));
    buildTrees();
}

// --- page 16 ---

CriticalityView::CriticalityView(TCRIXDataModule* dm, AnalysisPageHost* host, QWidget* parent)
    : AnalysisPageView(16, host, parent),
      tvBizFunctions16(new CheckTree(this, QStringLiteral("tvBizFunctions16"), CheckTree::Role::Summary)),
      cboTimings16(new QComboBox(this)),
      cboImpact16(new QComboBox(this)),
      lblCriticalityRanking16(new QLabel(this)),
      m_logic(std::make_unique<CriticalityPage>(dm))
{
    attach(*m_logic);
    crix::setHelpContext(this, 107);
    tvBizFunctions16->setKind(CheckTree::Kind::Custom);
    tvBizFunctions16->setAccessibleName(QStringLiteral("Critical business functions"));
    // The root's second column shows the heading text. A function shows its ranking text, with the
    // flag set when its ranking value is 0 or below, and a category shows nothing.
    tvBizFunctions16->setSecondColumn(296, [this](const CheckNode& n) -> CheckTree::ColumnText {
        if (n.level() == 0)
            return {QStringLiteral("Criticality Ranking Factor"), true};
        const int f = functionOf(&n);
        if (f < 0)
            return {};
        return {m_logic->rankingText(f), m_logic->rankingValue(f) <= 0};
    });
    cboTimings16->setObjectName(QStringLiteral("cboTimings16"));
    cboImpact16->setObjectName(QStringLiteral("cboImpact16"));
    lblCriticalityRanking16->setObjectName(QStringLiteral("lblCriticalityRanking16"));
    QFont bold = lblCriticalityRanking16->font();
    bold.setBold(true);
    lblCriticalityRanking16->setFont(bold);
    lblCriticalityRanking16->setAlignment(Qt::AlignCenter);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tvBizFunctions16, 1);
    auto* form = new QFormLayout;
    auto* timingLabel = new QLabel(QStringLiteral("&Survival Times:"), this);
    timingLabel->setBuddy(cboTimings16);
    auto* impactLabel = new QLabel(QStringLiteral("&Operational Impact:"), this);
    impactLabel->setBuddy(cboImpact16);
    form->addRow(timingLabel, cboTimings16);
    form->addRow(impactLabel, cboImpact16);
    form->addRow(new QLabel(QStringLiteral("Criticality Ranking:"), this), lblCriticalityRanking16);
    layout->addLayout(form);

    // Only the user's choices count: a list set by the program to follow the
    // selection is no change.
    connect(cboTimings16, &QComboBox::activated, this, crix::guard(this, &CriticalityView::cboTimings16Change));
    connect(cboImpact16, &QComboBox::activated, this, crix::guard(this, &CriticalityView::cboImpact16Change));
    connect(tvBizFunctions16, &QTreeWidget::currentItemChanged, this, crix::guard([this] { tvBizFunctions16Change(); }));
}

// A function's index is the count of functions under all earlier categories plus its own place in
// its category. With categories of 3 and 2 functions, the second function of the second category
// gives 3 + 1 = 4.
int CriticalityView::functionOf(const CheckNode* node) const
{
    if (!node || node->level() != 2 || node->rec().ID <= 0)
        return -1;
    // The tree holds the functions in the logic's order.
    const CheckNode* category = node->parentNode();
    const CheckNode* root = category->parentNode();
    int before = 0;
    for (int i = 0; i < root->indexOfChild(const_cast<CheckNode*>(category)); ++i)
        before += root->child(i)->childCount();
    return before + category->indexOfChild(const_cast<CheckNode*>(node));
}

void CriticalityView::load()
{
    m_logic->load();
    // Signals are blocked so that clearing and rebuilding do not fire currentItemChanged into
    // tvBizFunctions16Change half way; the selection is shown explicitly at the end instead.
    const QSignalBlocker block(tvBizFunctions16);
    tvBizFunctions16->clearNodes();
    CheckNode* root = AddRootNode(tvBizFunctions16, QStringLiteral("Business Functions Impact Analysis"));
    CheckNode* category = nullptr;
    QString current;
    for (const CriticalFunction& f : m_logic->functions()) {
        if (!category || f.category != current) {
            category = AddFunctionCatNode(tvBizFunctions16, root, f.category);
            current = f.category;
        }
        AddChildNode16(tvBizFunctions16, category, f.name, f.id, f.timingID, f.impactID);
    }
    // With no functions the tree holds two level-1 lines that carry the message, which functionOf
    // maps to -1.
    if (m_logic->functions().isEmpty()) {
        AddFunctionCatNode(tvBizFunctions16, root, QStringLiteral("Please go to Page 15 and review your business functions before "));
        AddFunctionCatNode(tvBizFunctions16, root, QStringLiteral("doing the criticality analysis."));
    }
    // The lists are refilled with signals blocked, so filling them counts as no choice.
    const QSignalBlocker b1(cboTimings16), b2(cboImpact16);
    cboTimings16->clear();
    for (const LookupChoice& c : m_logic->timings())
        cboTimings16->addItem(c.text, c.key);
    cboImpact16->clear();
    for (const LookupChoice& c : m_logic->impacts())
        cboImpact16->addItem(c.text, c.key);
    tvBizFunctions16->expandAll();
    tvBizFunctions16->setCurrentItem(root);
    tvBizFunctions16->scrollToTop();
    showSelection();
}

void CriticalityView::tvBizFunctions16Change()
{
    m_logic->select(functionOf(tvBizFunctions16->currentNode()));
    showSelection();
}

void CriticalityView::showSelection()
{
    const QSignalBlocker b1(cboTimings16), b2(cboImpact16);
    cboTimings16->setCurrentIndex(m_logic->timingPosition());
    cboImpact16->setCurrentIndex(m_logic->impactPosition());
    lblCriticalityRanking16->setText(m_logic->rankingLabel());
    // Only when a current node exists and the logic has a selected function are that node's stored
    // timing, impact and ranking refreshed and redrawn.
    if (CheckNode* n = tvBizFunctions16->currentNode(); n && m_logic->selected() >= 0) {
        const CriticalFunction& f = m_logic->functions()[m_logic->selected()];
        n->rec().TimingID = f.timingID;
        n->rec().ImpactID = f.impactID;
        n->rec().RankingValue = m_logic->rankingValue(m_logic->selected());
        n->rec().RankingText = m_logic->rankingText(m_logic->selected());
        n->changed();
    }
}

void CriticalityView::cboTimings16Change(int position)
{
    m_logic->chooseTiming(position);
    showSelection();
}

void CriticalityView::cboImpact16Change(int position)
{
    m_logic->chooseImpact(position);
    showSelection();
}

// Undo reloads the whole page from the logic, tree and lists together.
void CriticalityView::undo()
{
    m_logic->undo();
    load();
}

void CriticalityView::release()
{
    if (m_logic->editMode())
        return;
    // The lists stay: they follow the selection, which goes with the tree.
    const QSignalBlocker block(tvBizFunctions16);
    tvBizFunctions16->clearNodes();
}

// The selected position is saved before load() rebuilds the tree with the root current.
// Afterwards, the node at the same position becomes current again, which matches the same function
// only if the reload keeps the order.
void CriticalityView::save()
{
    const int keep = m_logic->selected();
    if (!m_logic->save())
        return;
    load();
    // Back on the function that was selected.
    for (CheckNode* n : tvBizFunctions16->nodes())
        if (keep >= 0 && functionOf(n) == keep)
            tvBizFunctions16->setCurrentItem(n);
}

// --- page 25 ---

ComputerSummaryView::ComputerSummaryView(TCRIXDataModule* dm, QWidget* parent)
    : QWidget(parent), tvPCSummary(new CheckTree(this, QStringLiteral("tvPCSummary"), CheckTree::Role::Plain)), m_dm(dm)
{
    crix::setHelpContext(this, 33);
    tvPCSummary->setKind(CheckTree::Kind::Custom);
    tvPCSummary->setAccessibleName(QStringLiteral("Computers of each critical business function"));
    tvPCSummary->setHeaderHidden(true);
    // Each line's second column is its Detail text, as set for categories and functions by
    // LoadPCSummary.
    tvPCSummary->setSecondColumn(330, [](const CheckNode& n) { return CheckTree::ColumnText{n.rec().Detail, false}; });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tvPCSummary, 1);
    auto* row = new QHBoxLayout;
    // Every button starts disabled with auto-default off and steps the current line by its own
    // Step; UpdateButtons25 enables them later.
    auto button = [&](const char* name, const QString& text, Step s) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        b->setEnabled(false);
        connect(b, &QPushButton::clicked, this, crix::guard([this, s] { step(s); }));
        row->addWidget(b);
        return b;
    };
    row->addStretch(1);
    btnFirst25 = button("btnFirst25", QStringLiteral("First"), Step::First);
    btnBack25 = button("btnBack25", QStringLiteral("Previous"), Step::Back);
    btnNext25 = button("btnNext25", QStringLiteral("Next"), Step::Next);
    btnLast25 = button("btnLast25", QStringLiteral("Last"), Step::Last);
    layout->addLayout(row);
    // A line chosen with the mouse or the arrow keys is where the buttons
    // step from: they follow it, or Next would stay on at the last line.
    connect(tvPCSummary, &QTreeWidget::currentItemChanged, this, crix::guard([this] { UpdateButtons25(); }));
}

void ComputerSummaryView::LoadPCSummary()
{
    tvPCSummary->clearNodes();
    CheckNode* root = AddRootNode(tvPCSummary, QStringLiteral("Summary of Computers and Associated Business Functions"));
    // The summary counts as having rows only if some group has at least one category; without a
    // data module only the root is added.
    m_hasRows = false;
    if (m_dm) {
        for (const SummaryGroup& g : ::LoadPCSummary(*m_dm)) {
            CheckNode* group = AddGroupNode(tvPCSummary, g.name);
            m_hasRows = m_hasRows || !g.categories.isEmpty();
            for (const SummaryCategory& c : g.categories) {
                CheckNode* cat = AddFunctionCatNode(tvPCSummary, group, c.name);
                cat->rec().Detail = c.detail();
                for (const SummaryFunction& f : c.functions)
                    AddChildNode(tvPCSummary, cat, f.name, f.detail);
            }
        }
    }
    tvPCSummary->setCurrentItem(root);
    tvPCSummary->scrollToTop();
    tvPCSummary->expandAll();
    UpdateButtons25();
}

void ComputerSummaryView::release()
{
    tvPCSummary->clearNodes();
    m_hasRows = false;
    UpdateButtons25();
}

int ComputerSummaryView::position() const
{
    // Gives the current node's index among all nodes, or -1 when there is none.
    return int(tvPCSummary->nodes().indexOf(tvPCSummary->currentNode()));
}

void ComputerSummaryView::UpdateButtons25()
{
    // The heading lines of an empty summary are nothing to step through.
    const StepButtons b = ::UpdateButtons25(position(), m_hasRows ? int(tvPCSummary->nodes().size()) : 0);
    btnFirst25->setEnabled(b.first);
    btnBack25->setEnabled(b.back);
    btnNext25->setEnabled(b.next);
    btnLast25->setEnabled(b.last);
}

void ComputerSummaryView::step(Step s)
{
    const QList<CheckNode*> nodes = tvPCSummary->nodes();
    // StepTo gives the target index; a target outside the node list leaves the current line as it
    // is, and the buttons are refreshed either way.
    const int to = StepTo(s, position(), m_hasRows ? int(nodes.size()) : 0);
    if (to >= 0 && to < nodes.size())
        tvPCSummary->setCurrentItem(nodes[to]);
    UpdateButtons25();
}
