#pragma once
// TfrmPart: what the five part windows have in common. A part window shows one
// page of its part at a time (page text with its figure, or the part's own
// kind of page), a help pane and a status text, and four page buttons. It
// talks to the main window only through the part messages, and writes which
// part and page were shown when it is destroyed.

#include <QSet>
#include <QString>
#include <QWidget>

class QLabel;
class QStackedWidget;
class TcrixSpeedButton;

namespace crix {
class RichView;
}

// What a part window is built with. forPart() takes every value from the
// part table (uPartTable.h); a window may change what it needs before it
// hands the constants on.
struct TPartConstants {
    int part = 1;                 // 1..5
    QString module;               // own string table ("crix_part1", ...)
    QString windowName;           // component name, "frmPart1" ...
    QString pageViewName;         // "rvPart1" ...
    int lastPage = 0;             // last page number
    QSet<int> textPages;          // page numbers shown by the text-page loader
    bool hasIntro = false;        // an intro strip above the data pages
    bool refuseButtonsInEditMode = false;
    int basePageId() const { return part * 1000 + 400; }

    static TPartConstants forPart(int part, const QString& module);
};

class TfrmPart : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPart(const TPartConstants& constants, QWidget* parent = nullptr);
    ~TfrmPart() override;

    // Shows a page (the main window's entry).
    virtual void LoadPage(int pageId);
    // Called by the main window after it docked the window back.
    virtual void EndDock() {}

    int partNo() const { return m_c.part; }
    const TPartConstants& constants() const { return m_c; }
    QString statusText() const;

    // What the window knows of each of its pages (by page number). The
    // defaults come from the part table; a part with a page table of its own
    // overrides them.
    virtual int pageHelpContext(int pageNo) const;
    virtual QString firstControl(int pageNo) const;
    virtual QString pageCaption(int pageNo) const;
    int firstPage() const { return 0; }
    int lastPage() const { return m_c.lastPage; }
    // Whether the window has a page of this number: what it builds for it
    // (a page text of its own module, a data panel, a report or document
    // page), never a list kept beside the window. The pattern's own loaders
    // have a text page with its page text and any other page with its intro.
    virtual bool hasPage(int pageNo) const;
    // A text page of the part whose page text is in the part's module.
    bool hasTextPage(int pageNo) const;
    // The page a request for a page number shows: the page itself, the
    // nearest end of the part for a number outside it, or the front page
    // for a page the part does not have (the user is told once).
    int pageToShow(int pageNo) const;
    // The control the focus moves to when it enters the docked window at
    // the control named focusedName; "" keeps it there.
    QString focusTargetOnEnter(const QString& focusedName) const;

    // Loaders of the pattern; each returns whether its text loaded.
    bool LoadTextPage(int pageId);
    bool LoadRichViewIntro(int pageId);
    bool LoadRichViewHelp(int pageId);
    bool LoadStatusbarText(int pageId);
    void SetTreeViewFocus();
    // Forward Tab from inside the docked window's page: when the next stop
    // (to; null for none) lies outside the page (the page buttons, the main
    // window's controls), the focus goes to the navigation tree instead, from
    // which the part and page buttons lead back into the page. True when the
    // focus moved there.
    bool tabOutOfThePage(const QWidget* from, const QWidget* to);

    // Fields the main window reads and writes.
    bool FMayClose = false;
    int FPageNo = 0;
    QString FPageCount;
    bool FEditMode = false;
    bool FPdfAvailable = false;
    // A long task of the window is working (plan generation): the main
    // window keeps the part, its page and the program as they are.
    bool FBusy = false;

    // Controls of the pattern.
    QStackedWidget* PageControl1 = nullptr;
    QWidget* tab0 = nullptr;
    QWidget* tab1 = nullptr;
    crix::RichView* rvPage = nullptr;
    crix::RichView* rvIntro = nullptr;
    QStackedWidget* pnlData = nullptr; // the data panels of tab1, one per page
    QWidget* pnlHelp = nullptr;
    crix::RichView* rvHelp = nullptr;
    QWidget* pnlFooter = nullptr;
    QWidget* pnlButtons = nullptr;
    TcrixSpeedButton* btnFirstPage = nullptr;
    TcrixSpeedButton* btnPriorPage = nullptr;
    TcrixSpeedButton* btnNextPage = nullptr;
    TcrixSpeedButton* btnLastPage = nullptr;
    QLabel* lblPageNo = nullptr;

    void btnFirstPageClick();
    void btnPriorPageClick();
    void btnNextPageClick();
    void btnLastPageClick();

protected:
    // The page being left is about to change (part 2 disables its editors).
    virtual void prepareLeavingPage() {}
    // The part's own caption and help contexts of a page, after the page
    // table's (applyPageTable) have been set.
    virtual void setPageCaption(int pageNo);
    // Loads a page that is not a text page; the default is the data-page
    // loader: intro strip, help pane and status text above an empty panel.
    virtual void loadOtherPage(int pageId);
    // False when the page buttons must not move (edit mode); shows why.
    virtual bool pageButtonsAllowed();
    // Links in the page text and in the help pane.
    virtual void pageLinkClicked(const QString& target);
    virtual void helpLinkClicked(const QString& target);

    void setPageLabel();
    void applyDockHeights();

    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    TcrixSpeedButton* makePageButton(const QString& name, const QString& caption, const QString& hint);
    void writeBookkeeping();
    // Caption and help contexts of the page from pageCaption() and
    // pageHelpContext(): F1 anywhere on the page opens the page's topic.
    void applyPageTable(int pageNo);

    TPartConstants m_c;
    QPoint m_pressPos;
    bool m_pressed = false;
};
