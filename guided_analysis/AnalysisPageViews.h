#pragma once
// The widgets of the selection and summary pages of the guided analysis:
// the key manager (9), the incident management people (10), the business
// function review (15), the criticality ranking (16) and the summary of
// computers (25). Each view is one widget the window places on its page; it
// holds the page's logic (KeyPersonnelPages.h, FunctionReview.h,
// CriticalityAnalysis.h, ComputerSummary.h), shows it in check trees and
// lists, and hands its tool bar state to the window through AnalysisPageHost.
// The window connects its tool bar's Edit, Undo and Save to the view's slots
// of those names (and, on page 15, the New menu's two items).

#include "AnalysisPage.h"
#include "ComputerSummary.h"
#include "CriticalityAnalysis.h"
#include "FunctionReview.h"
#include "KeyPersonnelPages.h"

#include <QWidget>
#include <memory>

class CheckNode;
class CheckTree;
class CheckTreePair;
class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;

// What a view needs of the window that shows it.
class AnalysisPageHost {
public:
    virtual ~AnalysisPageHost() = default;
    // The page's buttons, record label and the window's FEditMode, after
    // every change.
    virtual void showPageState(int page, const AnalysisPageState& state) = 0;
    // The window the page's messages and dialogs belong to.
    virtual QWidget* dialogParent() const = 0;
};

class AnalysisPageView : public QWidget {
    Q_OBJECT
public:
    int page() const { return m_page; }
    virtual AnalysisPage* logic() const = 0;

public slots:
    // Reads the page from the database (opening the page).
    virtual void load() = 0;
    virtual void edit();
    virtual void undo() = 0;
    virtual void save() = 0;

public:
    // The user left the page: what the next visit reads again anyway is let
    // go (nothing while the page holds changes).
    virtual void release() {}

protected:
    AnalysisPageView(int page, AnalysisPageHost* host, QWidget* parent);
    // Connects the logic's state to the host; call once the logic exists.
    void attach(AnalysisPage& logic);

    int m_page;
    AnalysisPageHost* m_host;
};

class KeyManagerView : public AnalysisPageView {
    Q_OBJECT
public:
    KeyManagerView(TCRIXDataModule* dm, AnalysisPageHost* host, QWidget* parent = nullptr);
    AnalysisPage* logic() const override { return m_logic.get(); }
    KeyManagerPage& page9() const { return *m_logic; }
    CheckTree* tvCEO9;

public slots:
    void load() override; // LoadTreeView9
    void undo() override;
    void save() override;

public:
    void release() override;

private:
    void showTicks();
    std::unique_ptr<KeyManagerPage> m_logic;
};

class IMPersonnelView : public AnalysisPageView {
    Q_OBJECT
public:
    IMPersonnelView(TCRIXDataModule* dm, AnalysisPageHost* host, QWidget* parent = nullptr);
    AnalysisPage* logic() const override { return m_logic.get(); }
    IMPersonnelPage& page10() const { return *m_logic; }
    QTabWidget* PageControl10;
    CheckTree* tvIMPersonnel10a;
    CheckTree* tvIMPersonnel10b;

public slots:
    void load() override; // LoadTreeView10
    void undo() override;
    void save() override;

public:
    void release() override;

private:
    void showResponsibilities();
    std::unique_ptr<IMPersonnelPage> m_logic;
};

class FunctionReviewView : public AnalysisPageView {
    Q_OBJECT
public:
    FunctionReviewView(TCRIXDataModule* dm, AnalysisPageHost* host, QWidget* parent = nullptr);
    AnalysisPage* logic() const override { return m_logic.get(); }
    FunctionReviewPage& page15() const { return *m_logic; }
    CheckTreePair* trees;
    CheckTree* tvBizFunctions15a;
    CheckTree* tvBizFunctions15b;

    // Test seam: runs a dialog instead of exec() (returns its result).
    void setDialogRunner(std::function<int(QDialog&)> runner) { m_runDialog = std::move(runner); }

public slots:
    void load() override; // LoadTreeView15
    void undo() override;
    void save() override;
    void NewBusinessCategory15Click();
    void NewBusinessFunction15Click();

public:
    void release() override;

private:
    void buildTrees();
    int runDialog(QDialog& dialog);
    std::unique_ptr<FunctionReviewPage> m_logic;
    std::function<int(QDialog&)> m_runDialog;
    TCRIXDataModule* m_dm;
};

class CriticalityView : public AnalysisPageView {
    Q_OBJECT
public:
    CriticalityView(TCRIXDataModule* dm, AnalysisPageHost* host, QWidget* parent = nullptr);
    AnalysisPage* logic() const override { return m_logic.get(); }
    CriticalityPage& page16() const { return *m_logic; }
    CheckTree* tvBizFunctions16;
    QComboBox* cboTimings16;
    QComboBox* cboImpact16;
    QLabel* lblCriticalityRanking16;

    // The function a node stands for (-1 for the root, categories and lines).
    int functionOf(const CheckNode* node) const;

public slots:
    void load() override; // LoadFunctions16
    void undo() override;
    void save() override;
    void cboTimings16Change(int position);
    void cboImpact16Change(int position);

public:
    void release() override;

private:
    void tvBizFunctions16Change();
    void showSelection();
    std::unique_ptr<CriticalityPage> m_logic;
};

class ComputerSummaryView : public QWidget {
    Q_OBJECT
public:
    ComputerSummaryView(TCRIXDataModule* dm, QWidget* parent = nullptr);
    CheckTree* tvPCSummary;
    QPushButton* btnFirst25;
    QPushButton* btnBack25;
    QPushButton* btnNext25;
    QPushButton* btnLast25;

public slots:
    void LoadPCSummary();
    void UpdateButtons25();
    void step(Step step);

public:
    // The user left the page: its next visit reads the summary again.
    void release();

private:
    int position() const;
    TCRIXDataModule* m_dm;
    bool m_hasRows = false; // a critical function is summarised
};
