/*
 * Builds a QToolBar of record buttons from a Def. The long record layout has New, Edit, Undo,
 * Save, Delete, the four move buttons around a record label, and an optional View. The short
 * layout has New, Edit, Undo and Save (Save before Undo in ShortSaveFirst), followed by the label.
 * Each role gets one QAction, stored in m_actions by role, and its button is named from kNames
 * plus the Def's suffix. setRolesEnabled switches every role in one pass while the event filter
 * and actionEvent skip the relayout. The static helpers supply captions, module icons and hint
 * texts.
 */
#include "RecordToolbar.h"

#include "hints/Hints.h"
#include "resources/ModuleResources.h"

#include <QAction>
#include <QActionEvent>
#include <QLabel>
#include <QMenu>
#include <QPixmap>
#include <QToolButton>

namespace {

// Both arrays are indexed by Role value, so their entries must stay in the same order as each
// other and as the hint lists built below.
const char* const kNames[RecordToolbar::RoleCount] = {"btnNew", "btnEdit", "btnUndo", "btnSave", "btnDel",
                                                     "btnFirst", "btnPrior", "btnNext", "btnLast", "btnView"};
const char* const kCaptions[RecordToolbar::RoleCount] = {"New", "Edit", "Undo", "Save", "Delete",
                                                        "First", "Previous", "Next", "Last", "View"};

QString imageName(const char* list, int index)
{
    // For example, list ilHot with index 3 gives "ilHot_03", with the index zero-padded to two
    // digits.
    return QStringLiteral("%1_%2").arg(QLatin1String(list)).arg(index, 2, 10, QLatin1Char('0'));
}

void giveHint(QAction* action, QWidget* button, const QString& hint)
{
    action->setToolTip(crix::shortHint(hint));
    action->setStatusTip(crix::longHint(hint));
    if (button)
        crix::setHint(button, hint);
}

} // namespace

RecordToolbar::RecordToolbar(const Def& def, QWidget* parent) : QToolBar(parent), m_def(def)
{
    setObjectName(QStringLiteral("ToolBar") + def.suffix);
    setWindowTitle(def.title);
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(24, 24));
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    addRole(New);
    addSeparator();
    addRole(Edit);
    addSeparator();
    if (def.layout == Layout::ShortSaveFirst) {
        addRole(Save);
        addSeparator();
        addRole(Undo);
    } else {
        addRole(Undo);
        addSeparator();
        addRole(Save);
    }
    addSeparator();

    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("lblRecordSet") + def.suffix);
    m_label->setAlignment(Qt::AlignCenter);
    // Wide enough for "Editing Record 1234" without shifting the buttons.
    m_label->setMinimumWidth(isRecordLayout() ? 150 : 191);
    if (isRecordLayout()) {
        addRole(Delete);
        addSeparator();
        addRole(First);
        addRole(Prior);
        addWidget(m_label);
        addRole(Next);
        addRole(Last);
        if (def.view)
            addRole(View);
    } else {
        addWidget(m_label);
        // The New button of a short bar has no action (unless it drops down
        // a menu of its own): it stays disabled, without a picture.
        if (!def.newMenu) {
            m_actions[New]->setEnabled(false);
            m_actions[New]->setIcon(QIcon());
        }
    }
    // Only New is usable before the page has been opened.
    for (int r = Edit; r < RoleCount; ++r)
        if (m_actions[r])
            m_actions[r]->setEnabled(false);
}

QAction* RecordToolbar::addRole(Role role)
{
    auto* a = new QAction(caption(role), this);
    // kNames[role] + 3 skips the "btn" prefix, so role Save with suffix "8" names the action
    // actSave8 and, further down, the button btnSave8.
    a->setObjectName(QStringLiteral("act%1%2").arg(QLatin1String(kNames[role] + 3), m_def.suffix));
    a->setIcon(image(imageIndex(role)));
    m_actions[role] = a;
    QToolButton* b = nullptr;
    // Only New with a newMenu gets its own QToolButton. m_newMenu is parented to that button, and
    // button() relies on this to find it again.
    if (role == New && m_def.newMenu) {
        // Clicking the button itself drops the menu down too.
        b = new QToolButton(this);
        b->setDefaultAction(a);
        b->setToolButtonStyle(toolButtonStyle());
        b->setIconSize(iconSize());
        m_newMenu = new QMenu(b);
        b->setMenu(m_newMenu);
        b->setPopupMode(QToolButton::InstantPopup);
        addWidget(b);
    } else {
        addAction(a);
        // For a plain action the tool bar creates the button itself. If the cast yields null, only
        // the action receives the hint.
        b = qobject_cast<QToolButton*>(widgetForAction(a));
    }
    if (b) {
        b->setObjectName(QLatin1String(kNames[role]) + m_def.suffix);
        // The filter routes this button's ActionChanged events to eventFilter while
        // setRolesEnabled is running.
        b->installEventFilter(this);
    }
    giveHint(a, b, m_def.hints.value(role));
    return a;
}

void RecordToolbar::setRolesEnabled(const bool (&on)[RoleCount])
{
    // m_enabling is true only for the length of this loop. eventFilter and actionEvent check it,
    // so they handle these enable changes specially and leave all other action changes alone.
    m_enabling = true;
    for (int r = 0; r < RoleCount; ++r)
        if (m_actions[r])
            m_actions[r]->setEnabled(on[r]);
    m_enabling = false;
}

bool RecordToolbar::eventFilter(QObject* watched, QEvent* event)
{
    // Each filtered button takes its enabled state straight from its default action. Returning
    // true consumes the event, so the button's own ActionChanged handling does not run.
    if (m_enabling && event->type() == QEvent::ActionChanged) {
        auto* button = qobject_cast<QToolButton*>(watched);
        QAction* a = static_cast<QActionEvent*>(event)->action();
        if (button && a && button->defaultAction() == a) {
            button->setEnabled(a->isEnabled());
            return true;
        }
    }
    return QToolBar::eventFilter(watched, event);
}

void RecordToolbar::actionEvent(QActionEvent* event)
{
    // A button turned on or off keeps its size: nothing to lay out.
    if (m_enabling && event->type() == QEvent::ActionChanged)
        return;
    QToolBar::actionEvent(event);
}

QToolButton* RecordToolbar::button(Role role) const
{
    QAction* a = m_actions[role];
    if (!a)
        return nullptr;
    // The menu New button was added with addWidget, so widgetForAction cannot find it through the
    // action. It is found as the menu's parent instead.
    if (role == New && m_newMenu)
        return qobject_cast<QToolButton*>(m_newMenu->parentWidget());
    return qobject_cast<QToolButton*>(widgetForAction(a));
}

void RecordToolbar::setEditShownDown(bool down)
{
    // Does nothing if no Edit button can be found for the action.
    if (QToolButton* b = button(Edit))
        b->setDown(down);
}

bool RecordToolbar::editShownDown() const
{
    const QToolButton* b = button(Edit);
    return b && b->isDown();
}

void RecordToolbar::setViewLook(int imageIndex, const QString& hint)
{
    // Only bars built with def.view have a View action; on any other bar this call does nothing.
    QAction* a = m_actions[View];
    if (!a)
        return;
    a->setIcon(image(imageIndex));
    giveHint(a, button(View), hint);
}

QString RecordToolbar::caption(Role role)
{
    return QLatin1String(kCaptions[role]);
}

int RecordToolbar::imageIndex(Role role)
{
    // The image index equals the role value. An out-of-range role gives -1, for which image()
    // returns an empty icon.
    return role < RoleCount ? int(role) : -1;
}

QIcon RecordToolbar::image(int index)
{
    QIcon icon;
    if (index < 0)
        return icon;
    const QString module = QStringLiteral("crix2");
    struct Form {
        const char* list;
        QIcon::Mode mode;
    };
    // The three image lists supply the normal, hot (Active) and disabled modes. For each mode,
    // both the plain image and its _16 variant are added when present, so QIcon can pick by size.
    // Missing images are skipped, which leaves an empty icon when none exist.
    for (const Form& f : {Form{"ilImages", QIcon::Normal}, Form{"ilHot", QIcon::Active}, Form{"ilDisabled", QIcon::Disabled}}) {
        const QString name = imageName(f.list, index);
        for (const QString& n : {name, name + QStringLiteral("_16")}) {
            const QImage img = crix::ModuleResources::image(module, n);
            if (!img.isNull())
                icon.addPixmap(QPixmap::fromImage(img), f.mode);
        }
    }
    return icon;
}

QStringList RecordToolbar::recordHints(const QString& recordTitle)
{
    const QString k = recordTitle.toLower();
    QStringList h;
    // Each hint has the form "short|long" for shortHint and longHint to split. The list follows
    // the role order, so Def.hints can be indexed by role; for example, "Key Staff" gives "New Key
    // Staff|Create a new key staff."
    h << QStringLiteral("New %1|Create a new %2.").arg(recordTitle, k)
      << QStringLiteral("Edit %1|Edit the current %2.").arg(recordTitle, k)
      << QStringLiteral("Undo Changes|Undo all changes to the current %1.").arg(k)
      << QStringLiteral("Save %1|Save the changes to the current %2.").arg(recordTitle, k)
      << QStringLiteral("Delete %1|Delete the current %2.").arg(recordTitle, k)
      << QStringLiteral("First %1|Show the first %2.").arg(recordTitle, k)
      << QStringLiteral("Previous %1|Show the previous %2.").arg(recordTitle, k)
      << QStringLiteral("Next %1|Show the next %2.").arg(recordTitle, k)
      << QStringLiteral("Last %1|Show the last %2.").arg(recordTitle, k)
      << QStringLiteral("Table View|View all records in a table.");
    return h;
}

QStringList RecordToolbar::shortHints(const QString& what)
{
    QStringList h;
    // The first entry is empty, so a short bar's New gets no hint, while Edit, Undo and Save sit
    // at their role indices.
    h << QString() << QStringLiteral("Edit|Change the %1.").arg(what)
      << QStringLiteral("Undo Changes|Undo all changes to the %1.").arg(what)
      << QStringLiteral("Save|Save the changes to the %1.").arg(what);
    return h;
}
