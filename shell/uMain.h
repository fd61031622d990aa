#pragma once
// TfrmMainCRIX: the main window. A left column with the five part buttons
// above the five navigation trees; a content area with the part's title
// picture above the dock panel that holds the current part window; a status
// strip. The shell keeps no data of its own: the part and page shown last are
// settings the part windows write.

#include "messages/DelayTimer.h"
#include "messages/PartMessages.h"

#include <QItemSelectionModel>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QSplitter;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TcrixSpeedButton;
class TReadWriteLED;
class TfrmPart;
class TMenuNode;

namespace crix {
class DockPanel;
class HintHandler;
}

// A selection model that can refuse a change of the current node: a tree
// whose part window is editing a record must not move.
class TGuardedSelectionModel : public QItemSelectionModel {
    Q_OBJECT
public:
    TGuardedSelectionModel(QAbstractItemModel* model, std::function<bool()> mayChange);
    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

private:
    bool allowed(const QModelIndex& index);
    bool selectionAllowed(const QModelIndex& target) const;
    std::function<bool()> m_mayChange;
    bool m_inSetCurrent = false;
};

class TfrmMainCRIX : public QWidget, public crix::PartMessageReceiver {
    Q_OBJECT
public:
    explicit TfrmMainCRIX(QWidget* parent = nullptr);
    ~TfrmMainCRIX() override;

    // Per-part constants.
    static int frontPageId(int part) { return part * 1000 + 400; }
    static int idlePage(int part) { return part * 1000 + 399; }
    static int lastPageId(int part);
    static int lastPageNo(int part);
    static int defaultHelpContext(int part);
    // The help context of a page of a part (the default of the part on a miss;
    // -1 for a part outside 1..5).
    static int menuHelpContext(int part, int pageId);

    bool LoadMenu(int part, QTreeWidget* tree);
    void WriteMenuPage(int part, int pageId);
    void SetMenuHelpContext(int part, int pageId);

    void btnPartClick(int part);
    // Alt+1, Alt+2, Alt+3, Alt+4 (A) and Alt+5 (T): as a click on the
    // part's button, from anywhere in the program but behind a dialog.
    void switchPartByKey(int part);
    void tvMenuChange(int part, QTreeWidgetItem* node);
    // False (after the warning) when the tree must not leave its node.
    bool tvMenuChanging(int part);

    void partMessage(int msg, int wParam, qintptr lParam) override;

    TfrmPart* partWindow(int part) const;
    TcrixSpeedButton* partButton(int part) const;
    QTreeWidget* tree(int part) const;
    TMenuNode* nodeAt(int part, int absoluteIndex) const;
    int nodeCount(int part) const;
    int selectedIndex(int part) const;

    // The status line.
    QLineEdit* eHelp = nullptr;

    // Private state, public for the tests' sake.
    int FPendingPage = 0;
    QTreeWidgetItem* FHotNode = nullptr;
    QString FProgramLocation;
    bool FPdfAvailable = false;
    int FCurrentPart = 0;
    int FSavedPage = 0;
    bool FSaveMenuLocation = false;

    crix::DockPanel* pnlDock = nullptr;

signals:
    // A page was shown (the smoke test and the start-up benchmark wait for it).
    void pageShown(int part, int pageId);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void FormCreate();
    // The notices of the settings layer and the first start, shown together
    // in one message once the current event is done.
    void scheduleNotices();
    void showNotices();
    void selectNode(int part, int absoluteIndex);
    void focusChanged(QWidget* old, QWidget* now);
    void pnlDockEnter(QWidget* now);
    void FormActivate();
    void destroyPartWindows();
    void closePartWindowsExcept(int part);
    // Sets the part's global instance variable to null.
    static void forgetPartWindow(int part);
    void showNodeHint(int part, const QPoint& pos);
    // The keyboard's way round the window: the navigation tree, the part
    // buttons, the docked window's page buttons, then into the page. Tab (or
    // Shift+Tab, backward) on one of these stops; false for another widget.
    bool tabFromStop(QWidget* from, bool backward);
    QList<QWidget*> tabStops() const;
    void watchPageButtons(TfrmPart* w);

    QWidget* pnlTreeView = nullptr;
    QLabel* iHarbex40 = nullptr;
    QLabel* iFooterLogo = nullptr;
    TcrixSpeedButton* m_buttons[6] = {};
    QStackedWidget* m_treeStack = nullptr;
    QTreeWidget* m_trees[6] = {};
    QVector<TMenuNode*> m_nodes[6];
    crix::DelayTimer m_changeTimers[6];
    QSplitter* Splitter1 = nullptr;
    QWidget* pnlContent = nullptr;
    QStackedWidget* m_titles = nullptr;
    QLabel* m_titlePictures[6] = {};
    QWidget* pnlStatusBar = nullptr;
    TReadWriteLED* ReadWriteLED = nullptr;
    crix::HintHandler* m_hintHandler = nullptr;
    bool m_noticesScheduled = false;
    // Closed part windows waiting for their deferred deletion.
    QList<QPointer<TfrmPart>> m_released;
};

extern TfrmMainCRIX* frmMainCRIX;
