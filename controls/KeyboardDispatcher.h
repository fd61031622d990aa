#pragma once
// The keyboard of a part window: one application event filter that sees every
// key pressed in the window, and in the dialogs the window opens, before the
// focused control does, and turns keys into the window's commands from
// tables:
//
//   - Ctrl + a key of the Ctrl table clicks the current page's button
//     (prefix + page number) when it is enabled; the key is swallowed on
//     every page, also where the page has no such button. A button with a
//     drop-down menu shows its menu.
//   - Shift + End/Home/Left/Right turn the pages (the page buttons'
//     commands, whatever their enabled state).
//   - Tab and Shift+Tab walk by the walk tag of the focused control (its
//     "tag" property, or that of its nearest tagged parent): across the
//     tabs of a page, out to the table view or to the navigation tree; any
//     other control passes the focus on in tab order (tab stops only).
//   - F7 clicks the Spelling button of the tab shown; F10 acts as Ctrl+S.
//   - Enter (and Shift+Enter) in the named single-line editors moves the
//     focus on (back) instead of reaching the editor.
//
// A key the dispatcher handles never reaches the control. In a dialog of the
// window only Tab, Shift+Tab, Enter and the save keys (Ctrl+S, F10: the
// dialog's Save button) are handled: page moves and page commands never run
// behind a modal dialog.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <functional>

class QAbstractButton;
class QKeyEvent;
class QWidget;

namespace crix::keys {

enum class PageButton { First, Prior, Next, Last };

// Ctrl + key clicks prefix + page when the page is in pages (page set bits).
struct CtrlKey {
    int key;
    const char* buttonPrefix;
    quint64 pages;
};

enum class Walk {
    NextControl,     // the next (Shift+Tab: previous) control in tab order
    NextTab,         // the page's next tab, by its page control
    TableView,       // while browsing, the table-view tab `tab`; while editing nothing
    ShowTab,         // tab `tab` of the page's page control
    TreeFocus,       // the part's navigation tree
    Focus,           // the control `target` when it is visible, else the tree
    OtherField,      // the control `target` of the same dialog
    PageControlNext, // the next tab of the page control named `target`
};

// What Tab (or Shift+Tab) does from a control whose walk tag lies in
// tagFrom..tagTo.
struct WalkEntry {
    int tagFrom;
    int tagTo;
    Walk action;
    const char* target = nullptr;
    int tab = -1;
};

// F7 on the page with that tab shown clicks the button.
struct FunctionKey {
    int page;
    int tab;
    const char* button;
};

struct KeyTables {
    QList<CtrlKey> ctrlKeys;
    bool shiftTurnsPages = true;
    bool shiftSwallowsEveryKey = false;
    QList<WalkEntry> forward;
    QList<WalkEntry> backward;
    QList<FunctionKey> spellKeys; // F7
    int f10AsCtrl = 0;            // F10 acts as Ctrl + this key (0: F10 is not handled)
    QSet<QString> enterEditors;   // by object name
};

// What the window does for the dispatcher. The defaults work by names in the
// window: the page control of page 8 is "PageControl8", the page buttons are
// "btnFirstPage" ... "btnLastPage".
class KeyboardHost {
public:
    virtual ~KeyboardHost() = default;
    virtual QWidget* hostWindow() const = 0;
    virtual int currentPage() const = 0;
    virtual void setTreeViewFocus() = 0;
    // True while the page's record is only shown (not being edited).
    virtual bool isBrowsing(int page) const;
    // The control of that name in the window (in a dialog first, when the
    // focus is in one).
    virtual QWidget* control(const QString& name, QWidget* near = nullptr) const;
    virtual void clickPageButton(PageButton button);
    // Ctrl + a key of the table on a page listed for it: clicks the page's
    // button (prefix + page) when it is enabled. The default finds the
    // button by that name.
    virtual void clickPageCommand(const QString& buttonPrefix, int page);
    // The tab shown by the page's page control (-1 without one).
    virtual int currentTab(int page) const;
    // Shows a tab: the page control's tab-change handler runs, as for a tab
    // chosen with the mouse, so links and format bars follow.
    virtual void showTab(int page, int index);
    virtual void selectNextTab(QWidget* pageControl);
    // The Save button of a dialog of the window (Ctrl+S and F10 there).
    virtual QAbstractButton* dialogSaveButton(QWidget* dialog) const;
    // Whether the keys of a dialog the window opened are the dispatcher's
    // (its own add dialogs: yes; a message box or another program dialog:
    // no). The default takes every dialog of the window.
    virtual bool ownsDialog(QWidget* dialog) const;
    // Whether a control outside the window is the part's navigation tree:
    // there the Ctrl keys of the table, F7 and F10 act on the shown page
    // (a page just chosen in the tree answers Ctrl+N at once), and every
    // other key stays the tree's. The default knows no tree.
    virtual bool isNavigationTree(QWidget* widget) const;
    // Any other key in the window itself; true when handled.
    virtual bool otherKey(QKeyEvent* event, QWidget* focus);
};

// Clicks a button from code: "when enabled" tests Enabled first; otherwise it
// runs the click handlers whatever the state. A button with a menu shows it.
void clickButton(QAbstractButton* button, bool whenEnabled);
// The next (or previous) tab stop of the control's window: a control that
// takes the focus by Tab and can have it now; null when there is none.
QWidget* nextTabStop(QWidget* from, bool backward);
// Moves the focus to the next (or previous) tab stop of the focused
// control's window; forward from the last stop of a docked part window's
// page, to the part's navigation tree.
void moveFocus(QWidget* from, bool backward);
// The walk tag of a control: its "tag" property, or that of the nearest
// parent that has one (an editable combo box's inner line edit has none).
int walkTag(const QWidget* widget);
void setWalkTag(QWidget* widget, int tag);

class KeyboardDispatcher : public QObject {
    Q_OBJECT
public:
    KeyboardDispatcher(KeyboardHost* host, KeyTables tables, QObject* parent = nullptr);
    ~KeyboardDispatcher() override;

    const KeyTables& tables() const { return m_tables; }
    // More single-line editors in which Enter moves on (a window that builds
    // its pages when they are first shown adds theirs then).
    void addEnterEditors(const QSet<QString>& names) { m_tables.enterEditors.unite(names); }
    // Handles one key press as if the focused control received it; true when
    // handled (the control then never sees it).
    bool handleKey(QKeyEvent* event, QWidget* receiver);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Scope { Outside, Window, Dialog, Tree };
    Scope scopeOf(QWidget* widget) const;
    bool ctrlKey(int key);
    bool walk(QWidget* focus, bool backward, Scope scope);
    bool spellKey();
    bool saveInDialog(QWidget* focus);
    bool enterKey(QWidget* focus, bool backward, Scope scope);

    KeyboardHost* m_host;
    KeyTables m_tables;
};

} // namespace crix::keys
