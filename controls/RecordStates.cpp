/*
 * Works out which record tool-bar buttons to enable from a numbered state, the current record
 * number and the record count, then applies the result to a RecordToolbar. The Update routines
 * first read the bar's current enabled flags. They pass these through the pure RecordButtonsFor or
 * ShortButtonsFor, so roles a state leaves alone keep their value. Then they force the write
 * buttons off for a read-only connection and write all flags back. Record labels come from the
 * same dataset position or, on a tree page, from the selected node's place among the level-2
 * nodes.
 */
#include "RecordStates.h"

#include "CheckTree.h"
#include "data/Dataset.h"
#include "data/SqliteConnection.h"

#include <QAction>
#include <QMenu>
#include <QLabel>

namespace uCommon2 {

namespace {

using R = RecordToolbar;
using S = ToolbarState;

void both(ToolbarButtons& b, R::Role x, R::Role y, bool on)
{
    b.on[x] = on;
    b.on[y] = on;
}

// Shared by the Inserted and Editing states. Only Undo and Save stay usable, so the user must save
// or undo before moving, creating a record or switching to the table view.
void editing(ToolbarButtons& b)
{
    b.on[R::New] = false;
    both(b, R::Edit, R::Delete, false);
    both(b, R::Undo, R::Save, true);
    both(b, R::First, R::Prior, false);
    both(b, R::Next, R::Last, false);
    b.on[R::View] = false;
}

// Gives 0 and 0 for a missing or inactive dataset. The state functions' tests n >= 2 and n < rc
// are then both false, which turns every move button off.
void position(const crix::Dataset* ds, int& n, int& rc)
{
    n = 0;
    rc = 0;
    if (!ds || !ds->isActive())
        return;
    n = ds->recNo();
    rc = ds->recordCount();
}

// A database the program can only read shows its records and lets the user
// move between them, but offers nothing that would change them.
void browseOnly(ToolbarButtons& b, const crix::Dataset* ds)
{
    // The false argument tells QSqlDatabase::database not to open the connection. For a connection
    // that is not read-only, this function changes nothing.
    if (!ds || !crix::isReadOnlyConnection(QSqlDatabase::database(ds->connectionName(), false)))
        return;
    for (R::Role r : {R::New, R::Edit, R::Undo, R::Save, R::Delete})
        b.on[r] = false;
}

} // namespace

ToolbarButtons RecordButtonsFor(ToolbarButtons b, int state, int n, int rc, bool& editFlag)
{
    switch (state) {
    case S::Inserted:
        editing(b);
        editFlag = true;
        break;
    case S::Editing:
        editing(b);
        editFlag = false;
        break;
    case S::Opened:
        b.on[R::New] = true;
        // For example, record 1 of 3 enables Next and Last but not First and Prior, while record 3
        // of 3 does the reverse.
        both(b, R::Edit, R::Delete, rc > 0);
        both(b, R::Undo, R::Save, false);
        both(b, R::First, R::Prior, n >= 2);
        both(b, R::Next, R::Last, n >= 0 && n < rc);
        b.on[R::View] = true;
        editFlag = false;
        break;
    case S::Saved:
        b.on[R::New] = true;
        both(b, R::Edit, R::Delete, true);
        both(b, R::Undo, R::Save, false);
        both(b, R::First, R::Prior, n >= 2);
        both(b, R::Next, R::Last, n < rc);
        b.on[R::View] = true;
        editFlag = false;
        break;
    case S::Deleted:
        b.on[R::New] = true;
        both(b, R::Edit, R::Delete, rc > 0);
        both(b, R::Undo, R::Save, false);
        both(b, R::First, R::Prior, n >= 2);
        both(b, R::Next, R::Last, n < rc);
        break;
    case S::Browsing:
        b.on[R::New] = true;
        if (rc > 0)
            both(b, R::Edit, R::Delete, true);
        both(b, R::Undo, R::Save, false);
        both(b, R::First, R::Prior, n >= 2);
        both(b, R::Next, R::Last, n < rc);
        editFlag = false;
        break;
    case S::TableView:
        b.on[R::New] = true;
        b.on[R::Edit] = false;
        both(b, R::Undo, R::Save, false);
        break;
    default:
        break;
    }
    return b;
}

ToolbarButtons ShortButtonsFor(ToolbarButtons b, int state, int rc, bool& editFlag)
{
    switch (state) {
    case S::Inserted:
    case S::Editing:
        b.on[R::Edit] = false;
        both(b, R::Undo, R::Save, true);
        editFlag = state == S::Inserted;
        break;
    case S::Opened:
        b.on[R::Edit] = rc > 0;
        both(b, R::Undo, R::Save, false);
        editFlag = false;
        break;
    case S::Saved:
        b.on[R::Edit] = true;
        both(b, R::Undo, R::Save, false);
        editFlag = false;
        break;
    case S::Deleted:
        b.on[R::Edit] = rc > 0;
        both(b, R::Undo, R::Save, false);
        break;
    case S::Browsing:
        if (rc > 0)
            b.on[R::Edit] = true;
        both(b, R::Undo, R::Save, false);
        editFlag = false;
        break;
    default:
        break;
    }
    return b;
}

ToolbarButtons ButtonsOf(const RecordToolbar& toolbar)
{
    ToolbarButtons b;
    // Roles the bar never created have no action, so they stay false in the result.
    for (int r = 0; r < R::RoleCount; ++r)
        if (const QAction* a = toolbar.action(R::Role(r)))
            b.on[r] = a->isEnabled();
    return b;
}

void SetButtons(RecordToolbar& toolbar, const ToolbarButtons& buttons)
{
    toolbar.setRolesEnabled(buttons.on);
}

void UpdateButtons(RecordToolbar& toolbar, const crix::Dataset* dataset, int state, bool& editFlag)
{
    int n, rc;
    position(dataset, n, rc);
    // Starts from the bar's current flags so that roles the state does not set keep their present
    // value.
    ToolbarButtons b = RecordButtonsFor(ButtonsOf(toolbar), state, n, rc, editFlag);
    // Applied after the state so that a read-only plan overrides whatever any state chose.
    browseOnly(b, dataset);
    SetButtons(toolbar, b);
    // A Duplicate item of the New menu needs a shown record to copy: none
    // while the page is empty or while a record is being edited.
    if (QMenu* menu = toolbar.newMenu()) {
        // Duplicate items are recognised by their object-name prefix. Every other item of the New
        // menu keeps its current state.
        const bool canCopy = dataset && dataset->isActive() && !dataset->isEmpty() && !dataset->isEditing();
        for (QAction* item : menu->actions())
            if (item->objectName().startsWith(QLatin1String("Duplicate")))
                item->setEnabled(canCopy);
    }
}

void UpdateButtons3(RecordToolbar& toolbar, const crix::Dataset* dataset, int state, bool& editFlag)
{
    int n, rc;
    position(dataset, n, rc);
    ToolbarButtons b = ShortButtonsFor(ButtonsOf(toolbar), state, rc, editFlag);
    // A short bar's New is not one of its states: it keeps what it has.
    if (QAction* a = toolbar.action(R::New))
        b.on[R::New] = a->isEnabled();
    // After this step, the read-only rule is the only thing that can turn New off on a short bar.
    browseOnly(b, dataset);
    SetButtons(toolbar, b);
}

QString RecordSetLabelText(const QString& text, int n, int rc)
{
    if (!text.isEmpty())
        return text;
    if (rc <= 0)
        return QString();
    // For example, n 3 and rc 12 give "Record 3 of 12". A non-empty text replaces the count
    // entirely.
    return QLatin1String("Record ") + QString::number(n) + QLatin1String(" of ") + QString::number(rc);
}

void UpdateRecordSetLabel(QLabel* label, const crix::Dataset* dataset, const QString& text)
{
    if (!label)
        return;
    int n, rc;
    position(dataset, n, rc);
    label->setText(RecordSetLabelText(text, n, rc));
}

int TreeRecordOrdinal(const CheckTree& tree)
{
    const CheckNode* selected = tree.currentNode();
    // Only level-2 nodes count as records. A selected node at any other level gives 0.
    if (!selected || selected->level() != 2)
        return 0;
    const CheckNode* parent = selected->parentNode();
    int ordinal = 0;
    const QList<CheckNode*> all = tree.nodes();
    // Starts at index 1 and adds the child count of every node listed before the parent. For
    // example, if those nodes hold 6 children in all and the selected node sits at index 2 under
    // its parent, the result is 6 + 2 + 1 = 9.
    for (int i = 1; i < all.size(); ++i) {
        if (all[i] == parent)
            return ordinal + parent->indexOfChild(const_cast<CheckNode*>(selected)) + 1;
        ordinal += all[i]->childCount();
    }
    // Reached when the parent is not found from index 1 onward, for example when it is the first
    // node of the list.
    return 0;
}

void UpdateRecordSetLabel16(QLabel* label, const CheckTree* tree, const QString& total)
{
    if (!label)
        return;
    const int ordinal = tree ? TreeRecordOrdinal(*tree) : 0;
    // The total is printed exactly as given and is never checked against the ordinal.
    label->setText(ordinal > 0 ? QStringLiteral("Record %1 of %2").arg(ordinal).arg(total) : QString());
}

} // namespace uCommon2
