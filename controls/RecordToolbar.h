#pragma once
// The tool bar above a page of records: New, Edit, Undo, Save, Delete, the
// four moves with the record label between them, and View; or the short form
// with Edit, Undo and Save (and a New button that never does anything) of a
// page that shows a single record or a selection. Every button is an action
// the page reaches by its role, never by its place in the bar; the buttons
// and the label are named after the page (btnNew8, lblRecordSet8, ...), so
// tests and the keyboard find them.
//
// The pictures come from the tool-bar image lists of the shared controls
// (ilImages_NN, ilHot_NN, ilDisabled_NN of the "crix2" images): New 0,
// Edit 1, Undo 2, Save 3, Delete 4, First 5, Previous 6, Next 7, Last 8,
// View 9 (10 its list-view look), Duplicate 21.

#include <QIcon>
#include <QString>
#include <QStringList>
#include <QToolBar>

class QLabel;
class QMenu;
class QToolButton;

class RecordToolbar : public QToolBar {
    Q_OBJECT
public:
    enum Role { New, Edit, Undo, Save, Delete, First, Prior, Next, Last, View, RoleCount };

    enum class Layout {
        Record,   // New | Edit | Undo | Save || Delete | First Previous label Next Last (View)
        Short,    // New | Edit | Undo | Save || label; New never enabled
        ShortSaveFirst, // the same with Save before Undo
    };

    struct Def {
        Layout layout = Layout::Record;
        QString suffix;       // the page: "8" names btnNew8 ... lblRecordSet8
        QString title;        // the bar's title ("Key Personnel")
        bool view = true;     // Record layout: a View button after Last
        // New drops down a menu of these items (named by the caller) instead
        // of acting itself; the items' images and hints are set by the caller.
        bool newMenu = false;
        QStringList hints;    // by role ("" where none); see recordHints()
    };

    RecordToolbar(const Def& def, QWidget* parent = nullptr);

    bool isRecordLayout() const { return m_def.layout == Layout::Record; }
    // Null for a role the layout has no button for.
    QAction* action(Role role) const { return m_actions[role]; }
    QToolButton* button(Role role) const;
    QLabel* label() const { return m_label; }
    // The drop-down menu of New (null without one).
    QMenu* newMenu() const { return m_newMenu; }

    // Turns the buttons on or off, by role (roles the bar lacks are left
    // out). A tool button takes every property of its action again at any
    // change of it (picture, texts, hints), and the bar lays itself out
    // again: here only whether each button is on changes, so only that is
    // passed on.
    void setRolesEnabled(const bool (&on)[RoleCount]);

    // The Edit button drawn pressed (a look only: it is not a toggle).
    void setEditShownDown(bool down);
    bool editShownDown() const;
    // The View button's picture and hint (the table view or the list view look).
    void setViewLook(int imageIndex, const QString& hint);

    // The caption of a role's button: "New", "Edit", ... "Previous", "View".
    static QString caption(Role role);
    // The image of a role (-1 for none).
    static int imageIndex(Role role);
    // A picture of the tool-bar image lists with its hover and disabled forms.
    static QIcon image(int index);
    // The hints of a record page's buttons for a kind of record, title case
    // ("Key Staff Record"): "New Key Staff Record|Create a new key staff
    // record.", ...; View starts as "Table View|View all records in a table.".
    static QStringList recordHints(const QString& recordTitle);
    // The hints of a short tool bar for what its page holds ("employee numbers").
    static QStringList shortHints(const QString& what);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void actionEvent(QActionEvent* event) override;

private:
    QAction* addRole(Role role);

    Def m_def;
    QAction* m_actions[RoleCount] = {};
    QLabel* m_label = nullptr;
    QMenu* m_newMenu = nullptr;
    bool m_enabling = false; // setRolesEnabled is at work
};
