/*
 * Shows part 3 of the plan: a report tree page, text pages and report pages that display generated
 * PDFs. It drives generation, printing and merging from its tool bar and its keys. OutputReports
 * is the one path for every run: it recalculates the operational impact, takes the ticked reports
 * (or, for printing, the ones the last PDF run wrote), shows a progress window and hands the work
 * to generation::generateReports. That run's per-report feedback updates the tree's dates and
 * shows messages. A PDF run leaves its results in m_writtenReports, m_unwrittenReports and
 * m_combinedReports, which the print pass and the combined-plan merge read later. While FBusy is
 * set through setBusy, page changes, keys and new commands are blocked during a run or a merge.
 */
#include "uPart3.h"

#include "CheckNode.h"
#include "CheckTree.h"
#include "CheckTreeActions.h"
#include "crixSpeedButton.h"
#include "uDocSettings.h"
#include "uOperationalImpact.h"
#include "uPrinterSetup.h"
#include "uProgressBar.h"
#include "uProgressBar3.h"

#include "app/DesktopOpen.h"
#include "app/Guard.h"
#include "core/Allocator.h"
#include "core/CrixError.h"
#include "core/FileInUse.h"
#include "core/MessageDlg.h"
#include "database/PlanDatabase.h"
#include "help/Help.h"
#include "hints/Hints.h"
#include "pdf/PdfViewer.h"
#include "pdfkit/PdfToolkit.h"
#include "resources/ModuleResources.h"
#include "richviews/RichView.h"
#include "settings/Settings.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPointer>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using generation::OutputCode;

// The destructor clears this only when it still points at the window being destroyed.
TfrmPart3* frmPart3 = nullptr;

namespace {

// The page number of the report tree; every other page that is neither this one nor a text page
// shows a PDF.
constexpr int kTreePage = 2;
constexpr int kTreeHelpContext = 53;
constexpr int kPrintHelpContext = 3;
constexpr int kReportHelpContext = 72;
constexpr int kNoViewerHelpContext = 8;
constexpr int kMissingDocumentHelpContext = 101;

// The x of the date column and of the boxes in the tree's viewport.
constexpr int kDateColumn = 350;
// The check boxes sit 100 pixels to the right of the date column, which is the width the date text
// gets.
constexpr int kCheckColumn = 450;

const QString kRootText = QStringLiteral("CRIX Incident Management Reports");

// Thrown by LoadTreeView when the report list cannot be read.
CRIX_ERROR_CLASS(ReportListError)

struct FormatCommand {
    OutputCode code;
    const char* name;    // of the Generate menu's item; "GenerateAll" + name + "1" in the other
    const char* caption;
    // An index passed to toolIcon, which picks the entries of that number in the three image
    // lists.
    int image;
    // Hints have the form "short|long": the short part becomes the tool tip and the long part the
    // status tip.
    const char* hint;
    const char* allHint;
};

// One entry per format, in menu order; both Generate menus are built from it, so the print code
// has no entry.
const FormatCommand kFormats[] = {
    {OutputCode::Pdf, "PDF", "Generate PDF Documents", 0, "Generate PDF|Generate the selected reports as PDF documents.",
     "Generate All as PDF|Generate the entire CRIX Report as PDF documents."},
    {OutputCode::Rtf, "Word", "Generate Word Documents", 7, "Generate Word|Generate the selected reports as Word documents.",
     "Generate All as Word|Generate the entire CRIX Report as Word documents."},
    {OutputCode::Excel, "Excel", "Generate Excel Documents", 8,
     "Generate Excel|Generate the selected reports as Excel documents.",
     "Generate All as Excel|Generate the entire CRIX Report as Excel documents."},
    {OutputCode::Text, "Text", "Generate Text Documents", 9, "Generate Text|Generate the selected reports as text files.",
     "Generate All as Text|Generate the entire CRIX Report as text files."},
    {OutputCode::Html, "HTML", "Generate HTML Documents", 10, "Generate HTML|Generate the selected reports as HTML files.",
     "Generate All as HTML|Generate the entire CRIX Report as HTML files."},
};

// A tool bar or menu image of this part in its three forms.
QIcon toolIcon(int index)
{
    QIcon icon;
    struct Form {
        const char* list;
        QIcon::Mode mode;
    };
    for (const Form& f : {Form{"ilImages3", QIcon::Normal}, Form{"ilHot3", QIcon::Active}, Form{"ilDisabled3", QIcon::Disabled}}) {
        // Example: index 7 in the first list gives "ilImages3_07" and then "ilImages3_07_16" for
        // the small size. An image that is not found is skipped, so the icon can lack a mode or be
        // empty.
        const QString name = QStringLiteral("%1_%2").arg(QLatin1String(f.list)).arg(index, 2, 10, QLatin1Char('0'));
        for (const QString& n : {name, name + QStringLiteral("_16")}) {
            const QImage img = crix::ModuleResources::image(QStringLiteral(CRIX_MODULE), n);
            if (!img.isNull())
                icon.addPixmap(QPixmap::fromImage(img), f.mode);
        }
    }
    return icon;
}

void setActionHint(QAction* action, const QString& hint)
{
    action->setToolTip(crix::shortHint(hint));
    action->setStatusTip(crix::longHint(hint));
}

// The date a report was last generated, as the tree shows it.
QString treeDate(const QVariant& stored)
{
    // Only the first ten characters are parsed as an ISO date, so a stored value with a time after
    // them still reads; an unreadable value gives an empty column.
    const QDate d = QDate::fromString(stored.toString().left(10), Qt::ISODate);
    // Month names are English whatever the system locale, so the column reads the same on every
    // computer.
    return d.isValid() ? QLocale(QLocale::English).toString(d, QStringLiteral("dd-MMM-yyyy")) : QString();
}

// Shows what a run is doing, and passes Cancel on to it.
class ProgressFeedback : public generation::GenerationFeedback {
public:
    // tell runs for every outcome before the bar moves.
    ProgressFeedback(TfrmProgressBar* window, QString prefix, std::function<void(const generation::ReportOutcome&)> tell)
        : m_window(window), m_prefix(std::move(prefix)), m_tell(std::move(tell))
    {
    }
    // The QPointer turns a deleted progress window into null, and then the run is not cancelled.
    bool isCanceled() const override { return m_window && m_window->cancelRequested(); }
    void reportStarted(const generation::ReportRequest& report, int, int) override
    {
        // Once Cancel has been asked for, the label keeps its text, and the run stops before the
        // next report.
        if (m_window && !m_window->cancelRequested())
            m_window->lblReport->setText(m_prefix + report.name + QStringLiteral(" . . ."));
    }
    void reportFinished(const generation::ReportOutcome& outcome, int, int count) override
    {
        // The outcome's messages are shown before events are processed, so they appear before a
        // Cancel click is read.
        m_tell(outcome);
        // Here, between two reports, a click on Cancel is seen.
        QCoreApplication::processEvents();
        if (m_window)
            m_window->ProgressBar1->setValue(std::min(100, m_window->ProgressBar1->value() + 100 / std::max(1, count)));
    }

private:
    QPointer<TfrmProgressBar> m_window;
    QString m_prefix;
    std::function<void(const generation::ReportOutcome&)> m_tell;
};

} // namespace

QString TfrmPart3::connectionName()
{
    // The constructor opens this connection, the destructor closes it, and every run and query of
    // the part uses it.
    return QStringLiteral("frmPart3.ADOConnection");
}

TfrmPart3::TfrmPart3(QWidget* parent) : TfrmPart(TPartConstants::forPart(3, QStringLiteral(CRIX_MODULE)), parent)
{
    crix::setHint(btnFirstPage, QStringLiteral("First Page|Go to the first page of this section."));
    crix::setHint(btnPriorPage, QStringLiteral("Previous Page|Go to the previous page."));
    crix::setHint(btnNextPage, QStringLiteral("Next Page|Go to the next page."));
    crix::setHint(btnLastPage, QStringLiteral("Last Page|Go to the last page of this section."));

    // Page 2: the intro above the tool bar and the report tree.
    pnlReports = new QWidget(pnlData);
    pnlReports->setObjectName(QStringLiteral("pnlReports"));
    buildToolBar();
    buildTree();
    auto* lr = new QVBoxLayout(pnlReports);
    lr->setContentsMargins(0, 0, 0, 0);
    lr->setSpacing(2);
    lr->addWidget(ToolBar1);
    lr->addWidget(tvReportList, 1);
    pnlData->addWidget(pnlReports);
    pnlData->setCurrentWidget(pnlReports);
    for (QWidget* w : {tab1, static_cast<QWidget*>(rvIntro), static_cast<QWidget*>(ToolBar1),
                       static_cast<QWidget*>(tvReportList)})
        crix::setHelpContext(w, kTreeHelpContext);

    // The report pages: the viewer alone.
    tab3 = new QWidget;
    tab3->setObjectName(QStringLiteral("tab3"));
    tab3->setAutoFillBackground(true);
    WebBrowser = new crix::PdfViewer(tab3);
    WebBrowser->setObjectName(QStringLiteral("WebBrowser"));
    auto* l3 = new QVBoxLayout(tab3);
    l3->setContentsMargins(0, 0, 0, 0);
    l3->addWidget(WebBrowser);
    PageControl1->addWidget(tab3);
    crix::setHelpContext(tab3, kReportHelpContext);
    crix::setHelpContext(WebBrowser, kReportHelpContext);

    // FormCreate: each setting in its own step, so that one unreadable
    // value never keeps the others or the connection from being set up.
    crix::guarded([this] { crix::setShowHint(PageControl1, crix::Settings().value(crix::setting::ShowHint)); });
    crix::guarded([this] { FNumLogSheets = crix::Settings().value(crix::setting::NumLogSheets); });
    crix::guarded([this] { FReportLocation = crix::Settings().value(crix::setting::ReportLocation); });
    // If opening the database throws, the assignment is skipped and m_connected keeps its previous
    // value.
    crix::guarded([this] { m_connected = crix::isConnected(crix::openPlanDatabase(connectionName(), this)); });
    PageControl1->setCurrentWidget(tab0);
    FPageCount = QStringLiteral("35");

    // The keys of this part work wherever the focus is in this window.
    qApp->installEventFilter(this);
}

TfrmPart3::~TfrmPart3()
{
    // The application-wide filter is removed first, so no key press reaches a window that is being
    // destroyed.
    qApp->removeEventFilter(this);
    crix::guarded([] { crix::closePlanDatabase(connectionName()); });
    if (frmPart3 == this)
        frmPart3 = nullptr;
}

// Builds one format menu. all picks GenerateAll, which ticks the whole plan, over Generate, which
// uses the ticks as they are. Example: the PDF item is named "GeneratePDF1" or "GenerateAllPDF1".
QMenu* TfrmPart3::buildFormatMenu(const QString& name, bool all)
{
    auto* menu = new QMenu(this);
    menu->setObjectName(name);
    menu->setToolTipsVisible(true);
    for (const FormatCommand& f : kFormats) {
        QAction* a = menu->addAction(toolIcon(f.image), QString::fromLatin1(f.caption));
        a->setObjectName((all ? QStringLiteral("GenerateAll") : QStringLiteral("Generate")) + QLatin1String(f.name)
                         + QStringLiteral("1"));
        a->setProperty("helpContext", kTreeHelpContext);
        setActionHint(a, QString::fromLatin1(all ? f.allHint : f.hint));
        // The code is copied into the lambda, so each item keeps its own format after the loop
        // moves on.
        const OutputCode code = f.code;
        connect(a, &QAction::triggered, this, crix::guard([this, code, all] {
                    if (all)
                        GenerateAll(code);
                    else
                        Generate(code);
                }));
    }
    return menu;
}

void TfrmPart3::buildToolBar()
{
    ToolBar1 = new QToolBar(pnlReports);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    ToolBar1->setIconSize(QSize(24, 24));
    ToolBar1->setMovable(false);
    ToolBar1->setFloatable(false);

    // key: the shortcut of the button, which its tool tip names.
    auto button = [this](const QString& name, const QString& caption, int image, const QString& hint,
                         const QString& key = QString()) {
        auto* b = new QToolButton(ToolBar1);
        b->setObjectName(name);
        b->setText(caption);
        b->setIcon(toolIcon(image));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        // NoFocus keeps the keyboard focus in the tree or the page when a button is clicked.
        b->setFocusPolicy(Qt::NoFocus);
        crix::setHint(b, hint);
        // The key is added to the short tip only; the status tip stays the long hint.
        if (!key.isEmpty())
            b->setToolTip(crix::shortHint(hint) + QStringLiteral(" (") + key + QStringLiteral(")"));
        ToolBar1->addWidget(b);
        return b;
    };
    popGenerate = buildFormatMenu(QStringLiteral("popGenerate"), false);
    popGenerateAll = buildFormatMenu(QStringLiteral("popGenerateAll"), true);

    btnGenerate = button(QStringLiteral("btnGenerate"), QStringLiteral("Generate"), 1,
                         QStringLiteral("Generate|Generate the selected reports."), QStringLiteral("Ctrl+G"));
    // A click on the face opens the menu: nothing is generated until a
    // format is chosen.
    btnGenerate->setMenu(popGenerate);
    btnGenerate->setPopupMode(QToolButton::InstantPopup);
    btnGenerateAll = button(QStringLiteral("btnGenerateAll"), QStringLiteral("Generate All"), 2,
                            QStringLiteral("Generate All|Generate the entire CRIX Report."), QStringLiteral("Ctrl+A"));
    btnGenerateAll->setMenu(popGenerateAll);
    btnGenerateAll->setPopupMode(QToolButton::InstantPopup);
    ToolBar1->addSeparator();
    btnPrint = button(QStringLiteral("btnPrint"), QStringLiteral("Print"), 3,
                      QStringLiteral("Print|Print the selected reports."), QStringLiteral("Ctrl+P"));
    btnPageSetup = button(QStringLiteral("btnPageSetup"), QStringLiteral("Page Setup"), 11,
                          QStringLiteral("Page Setup|Configure how your PDF documents are printed."));
    ToolBar1->addSeparator();
    btnReport = button(QStringLiteral("btnReport"), QStringLiteral("Print Report"), 4,
                       QStringLiteral("Generate and Print CRIX Report|Generate and print the entire CRIX Report."),
                       QStringLiteral("Ctrl+R"));
    // The generation buttons share the tree's help topic, and Print and Page Setup share the print
    // topic.
    for (QToolButton* b : {btnGenerate, btnGenerateAll, btnReport})
        crix::setHelpContext(b, kTreeHelpContext);
    for (QToolButton* b : {btnPrint, btnPageSetup})
        crix::setHelpContext(b, kPrintHelpContext);
    connect(btnPrint, &QToolButton::clicked, this, crix::guard(this, &TfrmPart3::btnPrintClick));
    connect(btnPageSetup, &QToolButton::clicked, this, crix::guard(this, &TfrmPart3::btnPageSetupClick));
    connect(btnReport, &QToolButton::clicked, this, crix::guard(this, &TfrmPart3::btnReportClick));
}

void TfrmPart3::buildTree()
{
    // Node levels are root 0, group 1 and report 2; checkedReports and showGenerationDate rely on
    // this.
    tvReportList = new CheckTree(pnlReports, QStringLiteral("tvReportList"), CheckTree::Role::Selection);
    tvReportList->setKind(CheckTree::Kind::Report);
    tvReportList->setAccessibleName(QStringLiteral("Reports of the plan"));
    tvReportList->setCheckColumn(kCheckColumn);
    tvReportList->setSecondColumn(kDateColumn, [](const CheckNode& node) {
        // The root heads the date column; a report shows its last date.
        if (node.level() == 0)
            return CheckTree::ColumnText{QStringLiteral("Generated"), true};
        // A report with no stored date shows nothing; a stored date is shown in parentheses.
        if (node.level() == 2 && !node.rec().Detail.isEmpty())
            return CheckTree::ColumnText{QStringLiteral("(") + node.rec().Detail + QStringLiteral(")"), false};
        return CheckTree::ColumnText{};
    });
}

// --- pages ---

bool TfrmPart3::isReportPage(int pageNo) const
{
    // Example: page 2 is never a report page, and neither is a page listed among the text pages or
    // one past lastPage().
    return pageNo >= 0 && pageNo <= lastPage() && pageNo != kTreePage && !constants().textPages.contains(pageNo);
}

bool TfrmPart3::hasPage(int pageNo) const
{
    // The tree page and the text pages always exist; a report page exists only when its resource
    // string, the file name LoadPDFDocument opens, is not blank.
    if (pageNo == kTreePage || hasTextPage(pageNo))
        return true;
    return isReportPage(pageNo)
        && !crix::ModuleResources::string(constants().module, constants().basePageId() + pageNo).trimmed().isEmpty();
}

int TfrmPart3::pageHelpContext(int pageNo) const
{
    // The pages of the two procedure sections open their own topics (the
    // navigation tree's lines keep the contexts of the main window's table).
    if (pageNo == 12)
        return 97;
    if (pageNo == 16)
        return 98;
    return TfrmPart::pageHelpContext(pageNo);
}

void TfrmPart3::LoadPage(int pageId)
{
    // The run walks the tree and shows its messages over this window: the
    // page stays until the run is over.
    if (FBusy)
        return;
    TfrmPart::LoadPage(pageId);
}

void TfrmPart3::prepareLeavingPage()
{
    // A report shown before is released on every page change, so that
    // opening a report page again reads its file again.
    WebBrowser->clear();
}

bool TfrmPart3::LoadPart3(int pageId)
{
    return LoadTextPage(pageId);
}

void TfrmPart3::loadOtherPage(int pageId)
{
    // On the tree page the base class loads its page first, and then the tree is rebuilt from the
    // database, so dates stored since the last visit show.
    if (FPageNo == kTreePage) {
        TfrmPart::loadOtherPage(pageId);
        LoadTreeView();
        return;
    }
    // Every other page that reaches this point is a report page: its PDF is loaded and the viewer
    // tab is brought forward.
    LoadPDFDocument(pageId);
    PageControl1->setCurrentWidget(tab3);
}

void TfrmPart3::showReportWarning(const QString& text, int helpContext)
{
    // Every report warning has this form: an OK button, plus a Help button that opens the given
    // topic.
    crix::messageDlg(text, crix::MsgType::Warning, crix::mbOK | crix::mbHelp, helpContext, this);
}

void TfrmPart3::LoadPDFDocument(int pageId)
{
    setPageLabel();
    // The help topic follows the page number within the part, which is pageId minus basePageId.
    const int context = pageHelpContext(pageId - constants().basePageId());
    crix::setHelpContext(tab3, context);
    crix::setHelpContext(WebBrowser, context);
    if (LoadRichViewHelp(pageId))
        LoadStatusbarText(pageId);
    try {
        const QString name = crix::ModuleResources::string(constants().module, pageId).trimmed();
        const QString path = FReportLocation + name;
        // The checks run in this order, and each one ends with its own warning: no viewer, no name
        // or no file, the file held open, the file not loadable.
        if (!FPdfAvailable) {
            showReportWarning(QStringLiteral("CRIX cannot find a copy of Adobe on this computer.\rAdobe is required to view Report '")
                                  + name + QStringLiteral("'.\rPlease see Part T - Tools && Preferences for further help."),
                              kNoViewerHelpContext);
            return;
        }
        if (name.isEmpty() || !QFileInfo::exists(path)) {
            showReportWarning(QStringLiteral("Report '") + name
                                  + QStringLiteral("' appears to be missing.\rPlease generate it before trying to view it."),
                              kReportHelpContext);
            return;
        }
        // A file that another program holds open is not loaded.
        if (crix::FileInUse(path)) {
            showReportWarning(QStringLiteral("Report '") + name
                                  + QStringLiteral("' appears to be in use.\rPlease close all instances of this report "
                                                   "before trying to view it in CRIX."),
                              kReportHelpContext);
            return;
        }
        const auto loaded = WebBrowser->load(path);
        if (loaded == crix::PdfViewer::LoadResult::Loaded) {
            // The window title changes only after a successful load.
            setWindowTitle(QStringLiteral(" ") + name);
            return;
        }
        showReportWarning(QStringLiteral("Report '") + name
                              + QStringLiteral("' cannot be shown: the file is damaged or is not a PDF document.\r"
                                               "Please generate it again."),
                          kReportHelpContext);
    } catch (...) {
        // A report that cannot be shown leaves the viewer empty; the page
        // itself stays usable.
    }
}

void TfrmPart3::EndDock()
{
    // Nothing is reloaded on the tree page, on text pages or while a run is going.
    if (!isReportPage(FPageNo) || FBusy)
        return;
    TfrmProgressBar3::reloadBehind(this, [this] { LoadPDFDocument(constants().basePageId() + FPageNo); });
}

// --- the report tree ---

void TfrmPart3::LoadTreeView()
{
    // The tree is rebuilt from scratch, so ticks made before are lost.
    tvReportList->clearNodes();
    CheckNode* root = uCommon2::AddRootNode(tvReportList, kRootText);
    // Root ID -1 and group ID 0 keep these nodes apart from every report, whose node carries its
    // ReportID.
    root->rec().ID = -1;

    QSqlQuery q(QSqlDatabase::database(connectionName(), false));
    // Rows come in group order, then report order, and a new group node starts whenever the group
    // name differs from the row before. Example: rows (A, r1), (A, r2), (B, r3) give group A with
    // two reports and group B with one.
    if (!q.exec(QStringLiteral("SELECT Reports.ReportID, ReportGroups.ReportGroup, Reports.Report, Reports.\"Order\", "
                               "Reports.GenerationDate FROM ReportGroups JOIN Reports ON Reports.ReportGroupID = "
                               "ReportGroups.ReportGroupID ORDER BY ReportGroups.\"Order\", Reports.\"Order\"")))
        throw ReportListError(QStringLiteral("The list of reports could not be read from the plan database: ")
                              + q.lastError().text());
    CheckNode* group = nullptr;
    QString lastGroup;
    while (q.next()) {
        const QString groupName = q.value(1).toString();
        if (!group || groupName != lastGroup) {
            group = uCommon2::AddGroupNode(tvReportList, groupName);
            group->rec().ID = 0;
            lastGroup = groupName;
        }
        // The stored generation date goes through treeDate into the node's second-column text.
        CheckNode* report = uCommon2::AddChildNode(tvReportList, group, q.value(2).toString(), treeDate(q.value(4)));
        report->rec().ID = q.value(0).toInt();
    }
    // The group check states are set from their reports once every report has been added.
    uCommon2::UpdateCategoryStates(tvReportList);
    tvReportList->setCurrentItem(root);
    root->setExpanded(true);
}

void TfrmPart3::SelectAll()
{
    // The whole plan can be asked for from any page, also before the report
    // tree was first shown.
    if (!tvReportList->root())
        LoadTreeView();
    CheckNode* root = tvReportList->root();
    if (!root)
        return;
    for (int i = 0; i < root->childCount(); ++i) {
        CheckNode* group = root->childNode(i);
        // Each group is first set unchecked, so BizCategoryAction starts from the same state for
        // every group, whatever was ticked before.
        group->setCheckState(uCommon2::cbUnchecked);
        uCommon2::BizCategoryAction(tvReportList, nullptr, group);
    }
}

std::vector<generation::ReportRequest> TfrmPart3::checkedReports() const
{
    std::vector<generation::ReportRequest> out;
    // Only level-2 nodes are reports; the node's text becomes the base name of the report's files.
    for (const CheckNode* n : tvReportList->checkedNodes(2))
        out.push_back({n->rec().ID, n->text()});
    return out;
}

// --- commands ---

void TfrmPart3::setBusy(bool busy)
{
    // A call with the current value changes nothing, so a second setBusy(true) does not overwrite
    // the saved Print state.
    if (busy == FBusy)
        return;
    // Print's enabled state is recorded on entering the busy state and set again on leaving it.
    if (busy)
        m_printEnabled = btnPrint->isEnabled();
    FBusy = busy;
    for (QWidget* w : {static_cast<QWidget*>(ToolBar1), pnlButtons, static_cast<QWidget*>(tvReportList)})
        w->setEnabled(!busy);
    if (!busy)
        btnPrint->setEnabled(m_printEnabled);
}

bool TfrmPart3::pageButtonsAllowed()
{
    // The page buttons are refused during a run or a merge.
    return !FBusy;
}

void TfrmPart3::Generate(OutputCode code)
{
    // Generate relies on the busy check inside OutputReports.
    OutputReports(code, false);
}

void TfrmPart3::GenerateAll(OutputCode code)
{
    // The busy check comes before SelectAll, so the ticks of a run in progress are not changed.
    if (FBusy)
        return;
    SelectAll();
    OutputReports(code, false);
}

void TfrmPart3::btnPrintClick()
{
    if (FBusy)
        return;
    // An empty selection is caught here, with a print message, before any recalculation or run.
    if (checkedReports().empty()) {
        crix::messageDlg(QStringLiteral("Please select at least one report to print."), crix::MsgType::Warning, crix::mbOK,
                         0, this);
        return;
    }
    // The PDF pass uses the ticks as they are; the reports it writes are the ones the print pass
    // prints.
    OutputReports(OutputCode::Pdf, false);
    // The print pass runs also after a cancelled PDF pass, for what it wrote;
    // only a run that broke off with an error prints nothing.
    if (!m_lastRunFailed)
        printWrittenReports(false);
}

void TfrmPart3::printWrittenReports(bool printReportFlag)
{
    // The unwritten list comes from the last PDF pass and is told once, before printing starts.
    if (!m_unwrittenReports.isEmpty())
        showReportWarning(QStringLiteral("These reports were not printed, because their PDF files could not be written:\r")
                              + m_unwrittenReports.join(QStringLiteral("\r")),
                          kPrintHelpContext);
    // When nothing was written, no print pass runs.
    if (!m_writtenReports.empty())
        OutputReports(OutputCode::Print, printReportFlag);
}

void TfrmPart3::btnReportClick()
{
    if (FBusy)
        return;
    // Ticks the whole plan. Unlike Print, a cancelled PDF pass here prints nothing, and the print
    // pass gets the whole-plan copy counts.
    SelectAll();
    OutputReports(OutputCode::Pdf, false);
    if (!FCancelled && !m_lastRunFailed)
        printWrittenReports(true);
}

void TfrmPart3::btnPageSetupClick()
{
    if (FBusy)
        return;
    printing::PageSetupDialog(this);
}

void TfrmPart3::showGenerationDate(const generation::ReportOutcome& outcome, const QDate& date)
{
    // Only an outcome whose date was stored changes the tree; the date is passed to treeDate in
    // ISO form, so it looks the way LoadTreeView shows it.
    if (!outcome.dated)
        return;
    for (CheckNode* n : tvReportList->nodes())
        if (n->level() == 2 && n->rec().ID == outcome.report.reportId)
            n->rec().Detail = treeDate(date.toString(Qt::ISODate));
    // The tree draws the second column itself, so the viewport is repainted to show the new text.
    tvReportList->viewport()->update();
}

void TfrmPart3::tellOutcome(const generation::ReportOutcome& outcome)
{
    // First a warning for each skipped attachment, then the report's failure message, then its
    // notices as information; all are modal and appear between two reports.
    for (const auto& skipped : outcome.skipped)
        showReportWarning(skipped.message, kMissingDocumentHelpContext);
    if (!outcome.message.isEmpty())
        showReportWarning(outcome.message, kPrintHelpContext);
    for (const QString& notice : outcome.notices)
        crix::messageDlg(notice, crix::MsgType::Information, crix::mbOK, 0, this);
}

void TfrmPart3::OutputReports(OutputCode code, bool printReportFlag)
{
    if (FBusy)
        return;
    // Reset for every run; only a failed result sets it again below.
    m_lastRunFailed = false;
    // The ranking factors and activation times the reports sort by are
    // brought up to date first, also when nothing is ticked.
    SaveOperationalImpact(connectionName());
    FCancelled = false;
    // The print pass takes the reports the last PDF pass wrote, not the current ticks.
    const std::vector<generation::ReportRequest> reports = code == OutputCode::Print ? m_writtenReports : checkedReports();
    if (reports.empty()) {
        crix::messageDlg(QStringLiteral("Please select at least one report to generate."), crix::MsgType::Warning,
                         crix::mbOK, 0, this);
        return;
    }
    const int count = int(reports.size());
    const QString prefix = generation::progressPrefix(code);

    generation::GenerationResult result;
    {
        setBusy(true);
        // Scope guards run in reverse order, so the release guard below runs before this one: the
        // progress window is gone before the part is enabled again.
        const auto notBusy = qScopeGuard([this] { setBusy(false); });
        QPointer<TfrmProgressBar> progress = new TfrmProgressBar(this);
        // The global gives other code access to the window during the run; the release guard
        // clears it.
        frmProgressBar = progress;
        // Whatever ends the walk, the bar reaches 100 and the window goes
        // before anything else is said.
        const auto release = qScopeGuard([&progress] {
            if (progress) {
                progress->ProgressBar1->setValue(100);
                QCoreApplication::processEvents();
                // The window is deleted at once, not later, so it is gone before the next message
                // box.
                delete progress.data();
            }
            frmProgressBar = nullptr;
        });
        // Example: the prefix "Generating PDF " with one report gives the title "Generating PDF
        // Report" and the label "Generating PDF 1 report . . .".
        progress->setWindowTitle(prefix + (count == 1 ? QStringLiteral("Report") : QStringLiteral("Reports")));
        progress->lblReport->setText(prefix + QString::number(count)
                                     + (count == 1 ? QStringLiteral(" report . . .") : QStringLiteral(" reports . . .")));
        progress->show();

        generation::GenerationSettings settings;
        settings.connectionName = connectionName();
        settings.folder = FReportLocation;
        settings.code = code;
        settings.organization = crix::Settings().value(crix::setting::Organization);
        // One date serves the whole run, so every report written gets the same generation date,
        // and the callback shows that same date.
        settings.date = QDate::currentDate();
        settings.reports = reports;
        settings.printReport = printReportFlag;
        settings.numLogSheets = FNumLogSheets;
        settings.printerName = printing::readPrinterSettings().printerName;
        ProgressFeedback feedback(progress, prefix, [this, date = settings.date](const generation::ReportOutcome& o) {
            showGenerationDate(o, date);
            tellOutcome(o);
        });
        result = generation::generateReports(settings, &feedback);
        // btnReportClick reads FCancelled after this returns.
        FCancelled = result.cancelled;
    }
    // Only a PDF pass replaces these lists; the print pass reads them and leaves them as they are.
    // Example: three ticked reports with the second held open give the first and third in
    // m_writtenReports, the second's name in m_unwrittenReports, and no combined plan offered.
    if (code == OutputCode::Pdf) {
        m_combinedReports = result.writtenFiles();
        m_writtenReports.clear();
        m_unwrittenReports.clear();
        for (const generation::ReportOutcome& o : result.reports) {
            if (o.status == generation::ReportStatus::Written)
                m_writtenReports.push_back(o.report);
            else if (o.status != generation::ReportStatus::NoLayout)
                m_unwrittenReports << o.report.name;
        }
    }
    if (result.failed()) {
        m_lastRunFailed = true;
        // The cause is written to the error log only when there is one beyond the message.
        if (!result.failureReason.isEmpty())
            crix::recordError(QStringLiteral("ReportGenerationError"), result.failureReason);
        // The failure is shown after the progress window is gone; the reports written before it
        // keep the dates the tree already shows.
        showReportWarning(result.failure, kPrintHelpContext);
        return;
    }
    // A combined plan is offered only of a run that wrote every report: one
    // whose report kept its old file (in use, a full disk) would put an
    // older report into the plan.
    if (count > 1 && code == OutputCode::Pdf && !FCancelled && result.allWritten())
        askForCombinedDocument();
}

void TfrmPart3::askForCombinedDocument()
{
    if (crix::messageDlg(QStringLiteral("Would you like to create a combined report of all created PDF documents?"),
                         crix::MsgType::Confirmation, crix::mbYes | crix::mbNo, 0, this)
        != crix::MsgResult::Yes)
        return;
    TfrmDocSettings dialog(this);
    // The global points at the dialog on the stack only while it is open; the guard clears it also
    // when the function is left through an exception.
    frmDocSettings = &dialog;
    const auto forget = qScopeGuard([] { frmDocSettings = nullptr; });
    dialog.setInitialDir(FReportLocation);
    if (dialog.exec() == QDialog::Accepted)
        CreateMergedPDF(dialog);
}

void TfrmPart3::CreateMergedPDF(const TfrmDocSettings& settings)
{
    setBusy(true);
    const auto notBusy = qScopeGuard([this] { setBusy(false); });
    // The disabled controls are drawn before the merge, which holds up the event loop until it
    // finishes.
    repaint();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    // The plan holds the reports the last PDF run wrote, in tree order, and
    // nothing older.
    const crix::pdf::PdfResult merged =
        crix::pdf::mergeReports(m_combinedReports, settings.fileName(), settings.information());
    crix::releaseFreeMemory();
    // The merge result says whether it succeeded; on failure its message is what the user is
    // shown.
    if (!merged.ok()) {
        // A plan held open by another program is the user's to close; every
        // other failure is also recorded for a supporter.
        if (merged.status != crix::pdf::PdfStatus::InUse)
            crix::recordError(QStringLiteral("PdfMergeError"), merged.message);
        showReportWarning(merged.message, kPrintHelpContext);
        return;
    }
    if (settings.openAfterCreation()) {
        const QString file = settings.fileName();
        // The callback runs only when the desktop cannot open the file; the plan has still been
        // written.
        crix::openWithDesktop(file, this, [this, file] {
            crix::messageDlg(QStringLiteral("The combined plan was written to:\r") + file
                                 + QStringLiteral("\r\rCRIX could not open it: this computer has no program set up to "
                                                  "show PDF documents. Please install a PDF viewer, or open the file on "
                                                  "a computer that has one."),
                             crix::MsgType::Information, crix::mbOK, 0, this);
        });
    }
}

// --- keys ---

bool TfrmPart3::keyCommand(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad flag is dropped, so Shift with a keypad arrow, Home or End counts the same as the
    // main keys.
    const Qt::KeyboardModifiers m = modifiers & ~Qt::KeypadModifier;
    if (m & Qt::ControlModifier) {
        // Ctrl comes first: Ctrl+Shift+End is not a page key.
        QToolButton* button = nullptr;
        switch (key) {
        case Qt::Key_A: button = btnGenerateAll; break;
        case Qt::Key_G: button = btnGenerate; break;
        case Qt::Key_P: button = btnPrint; break;
        case Qt::Key_R: button = btnReport; break;
        // Ctrl+U is taken and does nothing, so it reaches no widget of this window.
        case Qt::Key_U: return true;
        default: return false;
        }
        // The commands work from every page of the part, also where their
        // tool bar is not shown: a menu then opens over the page.
        if (FBusy || !button->isEnabled())
            return true;
        // Print and Print Report have no menu and are clicked; the Generate buttons open their
        // menu, shown over the page when the tool bar is hidden.
        if (!button->menu())
            button->click();
        else if (button->isVisible())
            button->showMenu();
        else
            button->menu()->exec(PageControl1->mapToGlobal(QPoint(8, 8)));
        return true;
    }
    if (m != Qt::ShiftModifier)
        return false;
    void (TfrmPart::*click)() = nullptr;
    switch (key) {
    case Qt::Key_End: click = &TfrmPart::btnLastPageClick; break;
    case Qt::Key_Home: click = &TfrmPart::btnFirstPageClick; break;
    case Qt::Key_Left: click = &TfrmPart::btnPriorPageClick; break;
    case Qt::Key_Right: click = &TfrmPart::btnNextPageClick; break;
    default: return false;
    }
    // Page keys are consumed during a run too, but they act only when the part is not busy.
    if (!FBusy)
        crix::guarded([&] { (this->*click)(); });
    return true;
}

bool TfrmPart3::eventFilter(QObject* watched, QEvent* event)
{
    // Because it is installed on the application, this filter sees every key press; only presses
    // aimed at this window or a widget inside it are handled.
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return TfrmPart::eventFilter(watched, event);
    auto* target = static_cast<QWidget*>(watched);
    if (target != this && !isAncestorOf(target))
        return TfrmPart::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // keyCommand's answer decides whether the press is consumed; a key it does not know goes on to
    // its widget as usual.
    return keyCommand(key->key(), key->modifiers());
}
