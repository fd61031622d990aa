/*
 * Carries out the key handling set out in KeyboardDispatcher.h: one application-wide event filter
 * passes each key press to handleKey, which sorts the receiving widget into the host window, one
 * of its dialogs, the navigation tree or outside, and then tries in turn the text-box exceptions,
 * the Ctrl and Shift tables, Tab walking, F7, F10, Enter and finally the host's otherKey.
 * KeyboardHost supplies the defaults, which find pages, tabs and buttons by object name. The free
 * helpers for clicking buttons, finding tab stops and reading walk tags are shared by the
 * dispatcher and the host.
 */
#include "KeyboardDispatcher.h"

#include "crixSpeedButton.h"
#include "uPartWindow.h"

#include "app/Guard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QVariant>

namespace crix::keys {

namespace {

// The page control of page 8 is the widget named "PageControl8"; null when the window has none.
QWidget* pageControl(const KeyboardHost& host, int page)
{
    return host.control(QStringLiteral("PageControl%1").arg(page));
}

// Only QTabWidget and QStackedWidget are treated as page controls; for anything else, and for
// null, indexOf gives -1, countOf 0 and setIndex does nothing.
int indexOf(QWidget* pc)
{
    if (auto* t = qobject_cast<QTabWidget*>(pc))
        return t->currentIndex();
    if (auto* s = qobject_cast<QStackedWidget*>(pc))
        return s->currentIndex();
    return -1;
}

int countOf(QWidget* pc)
{
    if (auto* t = qobject_cast<QTabWidget*>(pc))
        return t->count();
    if (auto* s = qobject_cast<QStackedWidget*>(pc))
        return s->count();
    return 0;
}

void setIndex(QWidget* pc, int index)
{
    if (auto* t = qobject_cast<QTabWidget*>(pc))
        t->setCurrentIndex(index);
    else if (auto* s = qobject_cast<QStackedWidget*>(pc))
        s->setCurrentIndex(index);
}

// The first entry whose inclusive range holds the tag wins: with 10..19 listed before 15..15, tag
// 15 takes the first. Tag 0 means "untagged" and never matches, so such controls fall back to
// plain tab order.
const WalkEntry* findEntry(const QList<WalkEntry>& table, int tag)
{
    if (tag == 0)
        return nullptr;
    for (const WalkEntry& e : table)
        if (tag >= e.tagFrom && tag <= e.tagTo)
            return &e;
    return nullptr;
}

// A box the user types text into: its selection keys, its undo and (when
// it holds several lines) its Enter are its own, as in every editor.
enum class TextBox { None, SingleLine, MultiLine };

// A read-only editor counts as no text box, so every key there goes through the dispatcher's
// tables.
TextBox textBox(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return e->isReadOnly() ? TextBox::None : TextBox::SingleLine;
    if (const auto* e = qobject_cast<const QTextEdit*>(w))
        return e->isReadOnly() ? TextBox::None : TextBox::MultiLine;
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return e->isReadOnly() ? TextBox::None : TextBox::MultiLine;
    return TextBox::None;
}

// Undo is left to the editor only while it has typing to take back; otherwise Ctrl+Z falls through
// to the Ctrl table.
bool canUndoTyping(const QWidget* w)
{
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        return !e->isReadOnly() && e->isUndoAvailable();
    if (const auto* e = qobject_cast<const QTextEdit*>(w))
        return !e->isReadOnly() && e->document()->isUndoAvailable();
    if (const auto* e = qobject_cast<const QPlainTextEdit*>(w))
        return !e->isReadOnly() && e->document()->isUndoAvailable();
    return false;
}

bool isEnter(int key)
{
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

// The name a control is known by: its own, or that of the nearest named
// parent (Qt's inner widgets carry names starting "qt_").
QString controlName(const QWidget* w)
{
    // The walk stops at the top-level window, so a name from an owning window is never borrowed.
    for (; w; w = w->parentWidget()) {
        const QString n = w->objectName();
        if (!n.isEmpty() && !n.startsWith(QLatin1String("qt_")))
            return n;
        if (w->isWindow())
            break;
    }
    return QString();
}

} // namespace

bool KeyboardHost::isBrowsing(int) const
{
    return true;
}

QWidget* KeyboardHost::control(const QString& name, QWidget* near) const
{
    // When `near` lies in a different top-level window (a dialog), that window is searched first,
    // so a dialog's control shadows one of the same name in the host window.
    if (near && near->window() != hostWindow()->window()) {
        if (QWidget* w = near->window()->findChild<QWidget*>(name))
            return w;
    }
    QWidget* window = hostWindow();
    // findChild searches recursively, and with several matches the first one found is used.
    return window->objectName() == name ? window : window->findChild<QWidget*>(name);
}

void KeyboardHost::clickPageButton(PageButton b)
{
    // Indexed by PageButton, so this array must keep the enum's order First, Prior, Next, Last.
    static const char* const names[] = {"btnFirstPage", "btnPriorPage", "btnNextPage", "btnLastPage"};
    // Not "when enabled": Shift+arrows run the page handlers even on a disabled page button.
    if (auto* button = qobject_cast<QAbstractButton*>(control(QString::fromLatin1(names[int(b)]))))
        clickButton(button, false);
}

void KeyboardHost::clickPageCommand(const QString& prefix, int page)
{
    clickButton(qobject_cast<QAbstractButton*>(control(prefix + QString::number(page))), true);
}

bool KeyboardHost::isNavigationTree(QWidget*) const
{
    return false;
}

bool KeyboardHost::ownsDialog(QWidget*) const
{
    return true;
}

int KeyboardHost::currentTab(int page) const
{
    return indexOf(pageControl(*this, page));
}

void KeyboardHost::showTab(int page, int index)
{
    if (QWidget* pc = pageControl(*this, page))
        setIndex(pc, index);
}

void KeyboardHost::selectNextTab(QWidget* pc)
{
    const int n = countOf(pc);
    // Wraps around: with 3 tabs and tab 2 shown, the next is tab 0. An empty or unknown control is
    // left as it is.
    if (n > 0)
        setIndex(pc, (indexOf(pc) + 1) % n);
}

QAbstractButton* KeyboardHost::dialogSaveButton(QWidget* dialog) const
{
    for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
        if (b->objectName().startsWith(QLatin1String("btnSave")))
            return b;
    return nullptr;
}

bool KeyboardHost::otherKey(QKeyEvent*, QWidget*)
{
    return false;
}

void clickButton(QAbstractButton* button, bool whenEnabled)
{
    // With whenEnabled, a disabled button is ignored entirely, including its menu.
    if (!button || (whenEnabled && !button->isEnabled()))
        return;
    auto* tool = qobject_cast<QToolButton*>(button);
    // Only a button whose menu pops up at once (not after a held press) opens it here; a
    // delayed-popup button is clicked like any other.
    if (tool && tool->menu() && tool->popupMode() != QToolButton::DelayedPopup) {
        tool->showMenu();
        return;
    }
    // click() does nothing on a disabled button, so emitting clicked runs its handlers without
    // toggling its checked state.
    if (button->isEnabled())
        button->click();
    else
        emit button->clicked(button->isChecked());
}

QWidget* nextTabStop(QWidget* from, bool backward)
{
    if (!from)
        return nullptr;
    QWidget* w = from;
    // Walks the window's focus chain to the next control that takes the
    // focus by Tab and can have it now.
    for (int guard = 0; guard < 10000; ++guard) {
        // The 10000-step limit ends the loop even if the focus chain never returns to `from`.
        w = backward ? w->previousInFocusChain() : w->nextInFocusChain();
        if (!w || w == from)
            return nullptr;
        // Skips controls in other windows, controls with a focus proxy and the inner children of
        // `from` itself, such as the line edit inside a combo box.
        if (w->window() == from->window() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()
            && !w->focusProxy() && !from->isAncestorOf(w))
            return w;
    }
    return nullptr;
}

void moveFocus(QWidget* from, bool backward)
{
    if (!from)
        return;
    QWidget* to = nextTabStop(from, backward);
    // Only the nearest TfrmPart ancestor is asked, and only going forward; when it takes over the
    // move, the focus is not set here.
    if (!backward) {
        // The page's last stop leads on to the navigation tree.
        for (QWidget* p = from->parentWidget(); p; p = p->parentWidget())
            if (auto* part = qobject_cast<TfrmPart*>(p)) {
                if (part->tabOutOfThePage(from, to))
                    return;
                break;
            }
    }
    if (to)
        to->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
}

int walkTag(const QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        const QVariant v = w->property("tag");
        // A tag of 0 counts as none, so the search goes on to the parent.
        if (v.isValid() && v.toInt() != 0)
            return v.toInt();
        if (w->isWindow())
            break;
    }
    return 0;
}

void setWalkTag(QWidget* widget, int tag)
{
    widget->setProperty("tag", tag);
}

KeyboardDispatcher::KeyboardDispatcher(KeyboardHost* host, KeyTables tables, QObject* parent)
    : QObject(parent), m_host(host), m_tables(std::move(tables))
{
    // Installed on the whole application so dialogs, which are separate top-level windows, are
    // seen too.
    qApp->installEventFilter(this);
}

KeyboardDispatcher::~KeyboardDispatcher()
{
    // At application shutdown qApp may already be gone.
    if (qApp)
        qApp->removeEventFilter(this);
}

KeyboardDispatcher::Scope KeyboardDispatcher::scopeOf(QWidget* w) const
{
    QWidget* window = m_host->hostWindow();
    if (!w || !window)
        return Scope::Outside;
    if (w == window || window->isAncestorOf(w))
        return Scope::Window;
    if (m_host->isNavigationTree(w))
        return Scope::Tree;
    // A dialog the window (or one of its dialogs) opened; whether its keys
    // are ours is asked of the dialog that has them.
    for (QWidget* top = w->window(); top; top = top->parentWidget() ? top->parentWidget()->window() : nullptr) {
        QWidget* owner = top->parentWidget();
        if (!owner)
            return Scope::Outside;
        if (owner == window || window->isAncestorOf(owner))
            return m_host->ownsDialog(w->window()) ? Scope::Dialog : Scope::Outside;
    }
    return Scope::Outside;
}

bool KeyboardDispatcher::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    auto* receiver = static_cast<QWidget*>(watched);
    // A key a control did not take travels on to its parents: it is seen
    // once, where it was first delivered.
    QWidget* focus = QApplication::focusWidget();
    // Once the focused control has ignored a key, Qt passes it up to the parents, and each of
    // those deliveries reaches this filter again; skipping them keeps one press from being handled
    // twice.
    if (focus && receiver != focus && receiver->isAncestorOf(focus))
        return false;
    bool handled = false;
    guarded([&] { handled = handleKey(static_cast<QKeyEvent*>(event), receiver); });
    return handled;
}

bool KeyboardDispatcher::handleKey(QKeyEvent* e, QWidget* receiver)
{
    const Scope scope = scopeOf(receiver);
    if (scope == Scope::Outside)
        return false;
    const Qt::KeyboardModifiers mods = e->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const int key = e->key();
    const bool tab = key == Qt::Key_Tab || key == Qt::Key_Backtab;
    const bool backward = key == Qt::Key_Backtab || shift;

    // In the navigation tree only the commands of the shown page are ours;
    // moving, walking and typing stay the tree's.
    if (scope == Scope::Tree && (tab || !(ctrl || key == Qt::Key_F7 || key == Qt::Key_F10)))
        return false;

    if (scope == Scope::Dialog) {
        if (tab)
            return walk(receiver, backward, scope);
        // A zero f10AsCtrl turns off both save keys in dialogs.
        if ((ctrl && key == m_tables.f10AsCtrl) || (key == Qt::Key_F10 && m_tables.f10AsCtrl))
            return saveInDialog(receiver);
        if (isEnter(key))
            return enterKey(receiver, backward, scope);
        return false;
    }

    // Where the user types text the editing keys are the editor's: Shift
    // with the arrows, Home and End selects, and Ctrl+Z takes back the last
    // typing while there is any (then it is the record's Undo).
    const TextBox box = textBox(QApplication::focusWidget());
    if (box != TextBox::None) {
        const bool selecting = shift && !ctrl
            && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Home || key == Qt::Key_End);
        // With shiftSwallowsEveryKey, Shift+letter in a text box must still type a capital, so it
        // is let through here before the swallow below.
        if (selecting || (shift && !ctrl && m_tables.shiftSwallowsEveryKey && !tab))
            return false;
        if (ctrl && !shift && key == Qt::Key_Z && canUndoTyping(QApplication::focusWidget()))
            return false;
        if (isEnter(key) && !ctrl && box == TextBox::MultiLine)
            return false;
    }

    bool handled = false;
    if (ctrl) {
        // Handling goes on after a listed Ctrl key: the later checks can still return, and
        // otherKey is still asked.
        handled = ctrlKey(key);
    } else if (shift) {
        if (m_tables.shiftTurnsPages) {
            switch (key) {
            case Qt::Key_End: m_host->clickPageButton(PageButton::Last); handled = true; break;
            case Qt::Key_Home: m_host->clickPageButton(PageButton::First); handled = true; break;
            case Qt::Key_Left: m_host->clickPageButton(PageButton::Prior); handled = true; break;
            case Qt::Key_Right: m_host->clickPageButton(PageButton::Next); handled = true; break;
            default: break;
            }
        }
        // The Shift key pressed alone and Shift+Tab are never swallowed, so Shift+Tab still walks
        // backwards.
        handled = handled || (m_tables.shiftSwallowsEveryKey && key != Qt::Key_Shift && !tab);
    }
    // The page buttons are stops of the main window's Tab order (the tree,
    // the part buttons, the page buttons, the page), which walks on from them.
    if (tab && qobject_cast<TcrixSpeedButton*>(QApplication::focusWidget()))
        return false;
    if (tab)
        return walk(receiver, backward, scope);
    // Returns true whether or not the table has an entry for the page and tab shown, so F7 never
    // reaches the control once any spell key is listed.
    if (key == Qt::Key_F7 && !m_tables.spellKeys.isEmpty())
        return spellKey();
    if (key == Qt::Key_F10 && m_tables.f10AsCtrl) {
        // F10 runs the Ctrl command of f10AsCtrl: with that set to Qt::Key_S it does whatever
        // Ctrl+S does on the current page.
        ctrlKey(m_tables.f10AsCtrl);
        return true;
    }
    if (isEnter(key) && !ctrl && enterKey(receiver, backward, scope))
        return true;
    // otherKey is called before `handled` is read, so the host sees every key that gets this far,
    // even one already handled.
    return m_host->otherKey(e, receiver) || handled;
}

bool KeyboardDispatcher::ctrlKey(int key)
{
    // `listed` makes every key of the table count as handled, even on a page outside its set, so
    // it never reaches the control there.
    bool listed = false;
    const int page = m_host->currentPage();
    for (const CtrlKey& k : m_tables.ctrlKeys) {
        if (k.key != key)
            continue;
        listed = true;
        // pages is a 64-bit set: pages = 0x100 has only bit 8, so the entry acts on page 8 alone,
        // where prefix "btnSave" clicks "btnSave8". Only the first entry covering the page is
        // used.
        if (page >= 0 && page < 64 && (k.pages >> page) & 1) {
            m_host->clickPageCommand(QString::fromLatin1(k.buttonPrefix), page);
            break;
        }
    }
    return listed;
}

bool KeyboardDispatcher::walk(QWidget* focus, bool backward, Scope scope)
{
    const int tag = walkTag(focus);
    const WalkEntry* e = findEntry(backward ? m_tables.backward : m_tables.forward, tag);
    const int page = m_host->currentPage();
    // An untagged control, or a tag with no entry, walks like NextControl.
    if (!e || e->action == Walk::NextControl) {
        moveFocus(focus, backward);
        return true;
    }
    // A dialog walks among its own fields only.
    if (scope == Scope::Dialog && e->action != Walk::OtherField) {
        moveFocus(focus, backward);
        return true;
    }
    switch (e->action) {
    case Walk::NextControl:
        break;
    case Walk::NextTab:
        if (QWidget* pc = m_host->control(QStringLiteral("PageControl%1").arg(page)))
            m_host->selectNextTab(pc);
        break;
    case Walk::TableView:
        // While the record is edited the table view stays hidden: Tab
        // leaves the page for the navigation tree instead of staying put.
        if (m_host->isBrowsing(page))
            m_host->showTab(page, e->tab);
        else
            m_host->setTreeViewFocus();
        break;
    case Walk::ShowTab:
        m_host->showTab(page, e->tab);
        break;
    case Walk::TreeFocus:
        m_host->setTreeViewFocus();
        break;
    case Walk::Focus: {
        // `focus` is passed so that a target inside the dialog holding the focus is found first.
        QWidget* w = m_host->control(QString::fromLatin1(e->target), focus);
        if (w && w->isVisible())
            w->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        else
            m_host->setTreeViewFocus();
        break;
    }
    case Walk::OtherField:
        if (QWidget* w = m_host->control(QString::fromLatin1(e->target), focus))
            w->setFocus(backward ? Qt::BacktabFocusReason : Qt::TabFocusReason);
        break;
    case Walk::PageControlNext:
        if (QWidget* pc = m_host->control(QString::fromLatin1(e->target)))
            m_host->selectNextTab(pc);
        break;
    }
    return true;
}

bool KeyboardDispatcher::spellKey()
{
    const int page = m_host->currentPage();
    const int tab = m_host->currentTab(page);
    for (const FunctionKey& k : m_tables.spellKeys)
        if (k.page == page && k.tab == tab) {
            clickButton(qobject_cast<QAbstractButton*>(m_host->control(QString::fromLatin1(k.button))), false);
            break;
        }
    return true;
}

bool KeyboardDispatcher::saveInDialog(QWidget* focus)
{
    // Returning false when the dialog has no Save button lets the dialog handle the key itself.
    QAbstractButton* save = m_host->dialogSaveButton(focus->window());
    if (!save)
        return false;
    clickButton(save, true);
    return true;
}

bool KeyboardDispatcher::enterKey(QWidget* focus, bool backward, Scope scope)
{
    // Matched by controlName, so the inner Qt widgets of a named editor count as that editor.
    if (m_tables.enterEditors.contains(controlName(focus))) {
        moveFocus(focus, backward);
        return true;
    }
    // The fields of a dialog that walk to each other do so on Enter too.
    if (scope == Scope::Dialog) {
        // Always the forward table and a forward walk, so Shift+Enter moves on the same way as
        // Enter.
        const WalkEntry* e = findEntry(m_tables.forward, walkTag(focus));
        if (e && e->action == Walk::OtherField)
            return walk(focus, false, scope);
    }
    return false;
}

} // namespace crix::keys
