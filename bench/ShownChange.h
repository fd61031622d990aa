#pragma once
// What a window shows differently after a step: which widgets in sight
// turned read-only or editable, on or off, or show another text, and which
// of its actions turned on or off. The save benchmark learns this from one
// untimed save, so that its second anchor, Qt's own widgets making the same
// change, does what the window's save does to the screen.

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAbstractTableModel>
#include <QAction>
#include <QActionEvent>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <cstdio>
#include <map>

namespace crix::bench {

// The kinds of widget whose change the anchor makes with a widget of the
// same Qt class.
enum class ShownKind { LineEdit, TextEdit, SpinBox, ComboBox, Button, Label, Other };

inline ShownKind shownKind(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w))
        return ShownKind::LineEdit;
    if (qobject_cast<const QTextEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w))
        return ShownKind::TextEdit;
    if (qobject_cast<const QAbstractSpinBox*>(w))
        return ShownKind::SpinBox;
    if (qobject_cast<const QComboBox*>(w))
        return ShownKind::ComboBox;
    if (qobject_cast<const QAbstractButton*>(w))
        return ShownKind::Button;
    if (qobject_cast<const QLabel*>(w))
        return ShownKind::Label;
    return ShownKind::Other;
}

inline const char* shownKindName(ShownKind k)
{
    switch (k) {
    case ShownKind::LineEdit: return "line edit";
    case ShownKind::TextEdit: return "text edit";
    case ShownKind::SpinBox: return "spin box";
    case ShownKind::ComboBox: return "combo box";
    case ShownKind::Button: return "button";
    case ShownKind::Label: return "label";
    case ShownKind::Other: return "other";
    }
    return "other";
}

// One widget's state as the user sees it.
struct ShownState {
    ShownKind kind = ShownKind::Other;
    bool enabled = true;
    int readOnly = -1; // -1: the widget has no read-only state
    QString text;      // labels only
};

inline ShownState shownState(const QWidget* w)
{
    ShownState s;
    s.kind = shownKind(w);
    s.enabled = w->isEnabled();
    if (const auto* e = qobject_cast<const QLineEdit*>(w))
        s.readOnly = e->isReadOnly();
    else if (const auto* t = qobject_cast<const QTextEdit*>(w))
        s.readOnly = t->isReadOnly();
    else if (const auto* p = qobject_cast<const QPlainTextEdit*>(w))
        s.readOnly = p->isReadOnly();
    else if (const auto* b = qobject_cast<const QAbstractSpinBox*>(w))
        s.readOnly = b->isReadOnly();
    if (const auto* l = qobject_cast<const QLabel*>(w))
        s.text = l->text();
    return s;
}

// Every widget in sight in the window, and whether each action of its tool
// bars is on.
struct ShownSnapshot {
    std::map<const QObject*, ShownState> widgets;
    std::map<const QObject*, bool> actions;

    static ShownSnapshot of(const QWidget& window)
    {
        ShownSnapshot s;
        for (const QWidget* w : window.findChildren<QWidget*>()) {
            // A tool bar's buttons follow its actions, counted below.
            if (!w->isVisible() || (qobject_cast<const QAbstractButton*>(w) && qobject_cast<const QToolBar*>(w->parentWidget())))
                continue;
            s.widgets[w] = shownState(w);
        }
        for (const QToolBar* bar : window.findChildren<QToolBar*>()) {
            if (!bar->isVisible())
                continue;
            for (const QAction* a : bar->actions())
                s.actions[a] = a->isEnabled();
        }
        return s;
    }
};

// A widget's change: from one state to the other.
struct WidgetChange {
    ShownState before, after;
};

// What changed between two snapshots of the same window.
struct ShownChange {
    QList<WidgetChange> widgets;
    QList<bool> actionsBefore, actionsAfter; // the actions that turned
    int actionsOnBar = 0; // all the actions of the bars, for the anchor's bar

    static ShownChange between(const ShownSnapshot& a, const ShownSnapshot& b)
    {
        ShownChange c;
        for (const auto& [w, after] : b.widgets) {
            const auto it = a.widgets.find(w);
            if (it == a.widgets.end())
                continue;
            const ShownState& before = it->second;
            if (before.enabled != after.enabled || before.readOnly != after.readOnly || before.text != after.text)
                c.widgets << WidgetChange{before, after};
        }
        for (const auto& [act, after] : b.actions) {
            const auto it = a.actions.find(act);
            if (it != a.actions.end() && it->second != after) {
                c.actionsBefore << it->second;
                c.actionsAfter << after;
            }
        }
        c.actionsOnBar = int(b.actions.size());
        return c;
    }

    void print(const char* what) const
    {
        std::map<ShownKind, int> readOnly, enabled, text;
        for (const WidgetChange& w : widgets) {
            if (w.before.readOnly != w.after.readOnly)
                ++readOnly[w.after.kind];
            if (w.before.enabled != w.after.enabled)
                ++enabled[w.after.kind];
            if (w.before.text != w.after.text)
                ++text[w.after.kind];
        }
        std::printf("  what %s changes on the screen:", what);
        for (const auto& [k, n] : readOnly)
            std::printf(" %d %s%s read-only or editable;", n, shownKindName(k), n == 1 ? "" : "s");
        for (const auto& [k, n] : enabled)
            std::printf(" %d %s%s on or off;", n, shownKindName(k), n == 1 ? "" : "s");
        for (const auto& [k, n] : text)
            std::printf(" %d %s%s text;", n, shownKindName(k), n == 1 ? "'s" : "s'");
        std::printf(" %d of the tool bar's %d actions on or off\n", int(actionsAfter.size()), actionsOnBar);
    }
};

// A table model of so many rows and columns, each cell a short text, to
// stand for the window's record list.
class AnchorTableModel : public QAbstractTableModel {
public:
    AnchorTableModel(int rows, int columns) : m_rows(rows), m_columns(columns) {}
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_columns; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole)
            return {};
        return QStringLiteral("Row %1 %2").arg(index.row()).arg(index.column());
    }
    // A row moved to another place in the order (its name changed), or a
    // new row at its place in the order.
    void moveRow(int from, int to)
    {
        beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
        endMoveRows();
        emit dataChanged(index(to, 0), index(to, m_columns - 1));
    }
    void insertRowAt(int row)
    {
        beginInsertRows({}, row, row);
        ++m_rows;
        endInsertRows();
    }

private:
    int m_rows;
    int m_columns;
};

// A tool bar whose buttons are turned on or off as cheaply as Qt allows, as
// the program's own bar turns its buttons: each button follows its action's
// on or off state directly, and the bar is not laid out again for it.
class AnchorToolBar : public QToolBar {
public:
    using QToolBar::QToolBar;
    QAction* addButton(const QString& text)
    {
        QAction* a = addAction(text);
        if (QWidget* b = widgetForAction(a))
            b->installEventFilter(this);
        return a;
    }
    // The first actions take the states given.
    void setEnabledStates(const QList<QAction*>& actions, const QList<bool>& on)
    {
        m_enabling = true;
        for (int i = 0; i < actions.size() && i < on.size(); ++i)
            actions[i]->setEnabled(on[i]);
        m_enabling = false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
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
    void actionEvent(QActionEvent* event) override
    {
        if (m_enabling && event->type() == QEvent::ActionChanged)
            return;
        QToolBar::actionEvent(event);
    }

private:
    bool m_enabling = false;
};

// The save benchmark's second anchor: Qt's own widgets making the change a
// save makes to the window (the boxes that turn read-only, the labels that
// show another text, the tool bar's actions turned on or off, the record
// list's row changed or added and chosen), with nothing of ours, so that the
// window's save can be set against SQLite's writes plus Qt's own work for
// what the user sees change. Shown offscreen at the window's size.
class QtChangeAnchor {
public:
    // What the save does to the record list.
    enum class Row { Added, Moved };
    QtChangeAnchor(const ShownChange& change, int gridRows, int gridColumns, Row row, QSize size)
        : m_change(change), m_model(gridRows, gridColumns), m_rowChange(row)
    {
        auto* layout = new QVBoxLayout(&m_window);
        m_bar = new AnchorToolBar(&m_window);
        layout->addWidget(m_bar);
        for (int i = 0; i < change.actionsOnBar; ++i)
            m_actions << m_bar->addButton(QStringLiteral("Action %1").arg(i));
        for (const WidgetChange& w : change.widgets) {
            QWidget* made = nullptr;
            switch (w.after.kind) {
            case ShownKind::LineEdit:
                made = new QLineEdit(QStringLiteral("A value typed in"), &m_window);
                break;
            case ShownKind::TextEdit:
                made = new QTextEdit(QStringLiteral("A note typed in"), &m_window);
                break;
            case ShownKind::SpinBox:
                made = new QSpinBox(&m_window);
                break;
            case ShownKind::ComboBox: {
                auto* c = new QComboBox(&m_window);
                c->addItems({QStringLiteral("One"), QStringLiteral("Two")});
                made = c;
                break;
            }
            case ShownKind::Label:
                made = new QLabel(w.before.text, &m_window);
                break;
            default:
                made = new QPushButton(QStringLiteral("Button"), &m_window);
                break;
            }
            layout->addWidget(made);
            m_widgets << made;
        }
        // Set up as well as Qt allows, as the program's list is: the hidden
        // row header hears neither of moved rows nor of the current row,
        // both of which make it place all its rows again.
        m_view.setModel(&m_model);
        m_view.setEditTriggers(QAbstractItemView::NoEditTriggers);
        m_view.setSelectionBehavior(QAbstractItemView::SelectRows);
        m_view.setSelectionMode(QAbstractItemView::SingleSelection);
        m_view.verticalHeader()->hide();
        QObject::disconnect(&m_model, &QAbstractItemModel::rowsAboutToBeMoved, m_view.verticalHeader(), nullptr);
        QObject::disconnect(&m_model, &QAbstractItemModel::rowsMoved, m_view.verticalHeader(), nullptr);
        QObject::disconnect(m_view.selectionModel(), &QItemSelectionModel::currentChanged, m_view.verticalHeader(), nullptr);
        layout->addWidget(&m_view);
        m_window.resize(size);
        m_window.show();
        reset();
    }

    // Back to the window's state before the save (untimed).
    void reset()
    {
        apply(true);
        m_row = (m_row + 37) % std::max(1, m_model.rowCount());
        m_view.setCurrentIndex(m_model.index(m_row, 0));
    }

    // What the save changes on the screen (timed).
    void change()
    {
        apply(false);
        m_view.selectionModel()->clearCurrentIndex();
        int now = m_row;
        switch (m_rowChange) {
        case Row::Added:
            m_model.insertRowAt(m_row);
            break;
        case Row::Moved:
            now = m_row >= m_model.rowCount() / 2 ? m_row - m_model.rowCount() / 4 : m_row + m_model.rowCount() / 4;
            m_model.moveRow(m_row, now);
            break;
        }
        m_view.selectionModel()->setCurrentIndex(m_model.index(now, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

private:
    void apply(bool before)
    {
        for (int i = 0; i < m_change.widgets.size(); ++i) {
            const ShownState& s = before ? m_change.widgets[i].before : m_change.widgets[i].after;
            QWidget* w = m_widgets[i];
            if (w->isEnabled() != s.enabled)
                w->setEnabled(s.enabled);
            if (s.readOnly >= 0) {
                if (auto* e = qobject_cast<QLineEdit*>(w))
                    e->setReadOnly(s.readOnly == 1);
                else if (auto* t = qobject_cast<QTextEdit*>(w))
                    t->setReadOnly(s.readOnly == 1);
                else if (auto* b = qobject_cast<QAbstractSpinBox*>(w))
                    b->setReadOnly(s.readOnly == 1);
            }
            if (auto* l = qobject_cast<QLabel*>(w))
                l->setText(s.text);
        }
        m_bar->setEnabledStates(m_actions, before ? m_change.actionsBefore : m_change.actionsAfter);
    }

    ShownChange m_change;
    QWidget m_window;
    QList<QWidget*> m_widgets;
    AnchorToolBar* m_bar = nullptr;
    QList<QAction*> m_actions;
    AnchorTableModel m_model;
    QTableView m_view{&m_window};
    Row m_rowChange;
    int m_row = 0;
};

} // namespace crix::bench
