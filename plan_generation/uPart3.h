#pragma once
// The plan generation and review part's window: text pages, the report tree
// with the generation tool bar (page 2), and the report pages, which show a
// generated PDF report in the built-in viewer. It has its own connection to
// the plan database, on which every report layout runs.
//
// While a generation run or a merge works, the window is busy (FBusy): its
// tool bar, keys, page buttons and tree do nothing, LoadPage leaves the page
// alone, and the main window refuses to leave the part or close.

#include "ReportGenerator.h"
#include "uPartWindow.h"

class CheckNode;
class CheckTree;
class QMenu;
class QToolBar;
class QToolButton;
class TfrmDocSettings;
class TfrmProgressBar;

namespace crix {
class PdfViewer;
}

class TfrmPart3 : public TfrmPart {
    Q_OBJECT
public:
    explicit TfrmPart3(QWidget* parent = nullptr);
    ~TfrmPart3() override;

    // "frmPart3.ADOConnection".
    static QString connectionName();

    // The text pages, by the pattern's loader.
    bool LoadPart3(int pageId);
    // A report page: page label, help and status text, then the report's
    // file from the reports folder in the viewer, or the warning that says
    // why it cannot be shown.
    void LoadPDFDocument(int pageId);
    // Shows the report page again behind "Reloading Document" after the
    // window was docked back; other pages are left alone.
    void EndDock() override;
    void LoadPage(int pageId) override;

    // The report tree (page 2): every report under its group with the date
    // it was last generated; nothing ticked.
    void LoadTreeView();
    // Ticks every group and report.
    void SelectAll();
    // The ticked reports, in tree order.
    std::vector<generation::ReportRequest> checkedReports() const;
    void printWrittenReports(bool printReportFlag);

    // The commands of the tool bar and its menus.
    void Generate(generation::OutputCode code);
    void GenerateAll(generation::OutputCode code);
    void btnPrintClick();
    void btnReportClick();
    void btnPageSetupClick();
    // One run over the ticked reports (the print pass with code Print).
    void OutputReports(generation::OutputCode code, bool printReportFlag);
    // The PDF files the last PDF run wrote merged into the file the dialog
    // names.
    void CreateMergedPDF(const TfrmDocSettings& settings);

    bool isBusy() const { return FBusy; }
    int pageHelpContext(int pageNo) const override;
    // The text pages, the report tree and a page for each report named in the
    // string table.
    bool hasPage(int pageNo) const override;

    QString FReportLocation;
    int FNumLogSheets = 1;
    bool FCancelled = false;

    QWidget* tab3 = nullptr;
    QWidget* pnlReports = nullptr;
    QToolBar* ToolBar1 = nullptr;
    QToolButton* btnGenerate = nullptr;
    QToolButton* btnGenerateAll = nullptr;
    QToolButton* btnPrint = nullptr;
    QToolButton* btnPageSetup = nullptr;
    QToolButton* btnReport = nullptr;
    QMenu* popGenerate = nullptr;
    QMenu* popGenerateAll = nullptr;
    CheckTree* tvReportList = nullptr;
    crix::PdfViewer* WebBrowser = nullptr;

protected:
    void prepareLeavingPage() override;
    void loadOtherPage(int pageId) override;
    bool pageButtonsAllowed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildToolBar();
    void buildTree();
    QMenu* buildFormatMenu(const QString& name, bool all);
    void setBusy(bool busy);
    bool isReportPage(int pageNo) const;
    void showReportWarning(const QString& text, int helpContext);
    // A report's new generation date in the tree, as soon as it is stored.
    void showGenerationDate(const generation::ReportOutcome& outcome, const QDate& date);
    // What a finished report tells the user (its warnings), during the run.
    void tellOutcome(const generation::ReportOutcome& outcome);
    void askForCombinedDocument();
    bool keyCommand(int key, Qt::KeyboardModifiers modifiers);

    bool m_connected = false;
    QStringList m_combinedReports; // what the last PDF run wrote
    // The print pass prints what the PDF pass before it wrote, and only that:
    // a report that pass could not write would come out of its older file.
    std::vector<generation::ReportRequest> m_writtenReports;
    QStringList m_unwrittenReports; // the names of those it could not write
    bool m_lastRunFailed = false;
    bool m_printEnabled = true;
};

extern TfrmPart3* frmPart3;
