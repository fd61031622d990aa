/*
 * Edits one pick-list table of the database through a toolbar and a one-column grid.
 * TPickListEditor owns a crix::Dataset ordered by its key field, a DataSource on it, and a
 * PickListModel that reads the dataset's rows. The toolbar buttons call the dataset's insert,
 * edit, cancel, post, delete and move methods. The dataset's event handlers, set in wireEvents,
 * then set the buttons, the record label and the messages. DataSource signals reload the model and
 * move the grid's selection to the current record, and a grid selection made by the user moves the
 * dataset's record. Text typed into the grid goes through the model's setData; a text that is too
 * long is held in the model, and Save refuses it.
 */
#include "PickListEditor.h"

#include "uPart5.h"

#include "app/Guard.h"
#include "core/CrixError.h"
#include "core/MessageDlg.h"
#include "data/Dataset.h"
#include "help/Help.h"
#include "hints/Hints.h"
#include "resources/ModuleResources.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QSqlDatabase>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

// The rows of the list's dataset as a one-column model: the current row shows
// what is being typed, a new row stands after the last one. A text longer
// than the column holds cannot go into the record: it is kept here for the
// cell's editor, until the user shortens it or the row's edit ends, and Save
// refuses it. The cells themselves show what the record holds.
class PickListModel : public QAbstractTableModel {
public:
    // The model does not own the dataset; the editor that creates both keeps the dataset alive for
    // the model's whole life.
    PickListModel(crix::Dataset* table, QString column, QString title, QObject* parent)
        : QAbstractTableModel(parent), m_table(table), m_column(std::move(column)), m_title(std::move(title))
    {
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (parent.isValid() || !m_table->isActive())
            return 0;
        // While inserting, the new record is not yet among recordCount, so one more row is added
        // for it; with 4 records, rows 0–3 are stored and row 4 is the new one.
        return m_table->recordCount() + (m_table->state() == crix::DatasetState::Insert ? 1 : 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 1; }
    // The row of the current record (the new row while inserting), -1 for none.
    int currentRow() const
    {
        if (!m_table->isActive())
            return -1;
        if (m_table->state() == crix::DatasetState::Insert)
            return m_table->recordCount();
        // recNo counts from 1, so record 3 is row 2.
        return m_table->recNo() - 1;
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
            return {};
        // The current row reads the dataset's live field value, so typed but unposted text shows,
        // while other rows read the stored row values.
        if (index.row() == currentRow())
            return m_overLong && role == Qt::EditRole ? QVariant(*m_overLong) : m_table->value(m_column);
        const crix::Field* f = m_table->findField(m_column);
        return f ? m_table->rowValue(index.row(), f->index()) : QVariant();
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        if (role != Qt::EditRole || index.row() != currentRow())
            return false;
        const QString text = value.toString();
        // An unchanged commit with nothing held returns true without calling edit(), so just
        // opening and closing a cell on a browsed record does not put the dataset into Edit.
        if (!m_overLong && text == m_table->value(m_column).toString())
            return true;
        bool done = false;
        // guarded presumably handles anything thrown by edit() or setValue, and then done stays
        // false.
        crix::guarded([&] {
            if (!m_table->isEditing() && !m_table->edit())
                return;
            // The length check uses the trimmed text, so surrounding spaces do not count toward
            // kPickListTextSize; BeforePost trims them anyway.
            if (text.trimmed().size() > tools::kPickListTextSize) {
                m_overLong = text;
            } else {
                m_overLong.reset();
                m_table->setValue(m_column, text);
            }
            done = true;
        });
        if (done)
            emit dataChanged(index, index);
        return done;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        if (!index.isValid())
            return Qt::NoItemFlags;
        const Qt::ItemFlags browse = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
        // Only an open read-only dataset makes the cells non-editable; a closed dataset still
        // reports editable flags.
        return m_table->isActive() && m_table->isReadOnly() ? browse : browse | Qt::ItemIsEditable;
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role == Qt::DisplayRole && o == Qt::Horizontal && section == 0)
            return m_title;
        if (role == Qt::TextAlignmentRole && o == Qt::Horizontal)
            return int(Qt::AlignCenter);
        return QAbstractTableModel::headerData(section, o, role);
    }
    // An empty reset makes attached views query rowCount and data again, so they pick up the extra
    // insert row and any record change.
    void reload()
    {
        beginResetModel();
        endResetModel();
    }
    // The text typed that the record cannot hold, if any.
    const std::optional<QString>& overLong() const { return m_overLong; }
    void dropOverLong() { m_overLong.reset(); }

private:
    std::optional<QString> m_overLong;
    crix::Dataset* m_table;
    QString m_column;
    QString m_title;
};

// The help topic on how the pick lists work.
constexpr int kPickListsHelp = 10;

// The grid: the editor open in it is committed by Save and dropped by Undo,
// whose buttons never take the focus from it.
class PickListGrid : public QTableView {
public:
    using QTableView::QTableView;
    // The editor is found as the focus widget, which works because the toolbar buttons are NoFocus
    // and the focus stays in the editor while they are clicked.
    void finishEditing(bool commit)
    {
        if (state() != QAbstractItemView::EditingState)
            return;
        QWidget* editor = QApplication::focusWidget();
        if (!editor || !isAncestorOf(editor))
            return;
        // commitData passes the editor's text to PickListModel::setData, and that call may hold
        // the text as over-long instead of writing it.
        if (commit)
            commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
};


// Object names end in the page number, and help contexts come from the definition.
TPickListEditor::TPickListEditor(const tools::PickListDef& def, TfrmPart5* window, QWidget* parent)
    : QWidget(parent), m_def(def), m_window(window)
{
    const QString n = QString::number(def.page);
    setObjectName(QStringLiteral("pnl") + n);
    crix::setHelpContext(this, def.helpContext);

    m_table = new crix::Dataset(this, QStringLiteral("tbl") + def.name + n);
    m_table->setConnectionName(TfrmPart5::connectionName());
    m_table->setTableName(def.table);
    m_table->setKeyField(def.key);
    m_table->setOrderBy(def.key);
    m_source = new crix::DataSource(this, QStringLiteral("ds") + def.name + n);
    m_source->setDataset(m_table);

    toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("ToolBar") + n);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolBar->setIconSize(QSize(24, 24));
    const QStringList hints = tools::buttonHints(def);
    // The image number picks both the icon and the hint from buttonHints, so the two lists must
    // share one order.
    auto add = [&](const char* role, const char* caption, int image) {
        auto* b = new QToolButton(toolBar);
        b->setObjectName(QLatin1String(role) + n);
        b->setText(QLatin1String(caption));
        b->setIcon(tools::toolImage(image));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setAutoRaise(true);
        // NoFocus keeps an open grid editor focused, so finishEditing can still find it when Save
        // or Undo is clicked.
        b->setFocusPolicy(Qt::NoFocus);
        crix::setHint(b, hints.value(image));
        toolBar->addWidget(b);
        return b;
    };
    btnNew = add("btnNew", "New", 0);
    toolBar->addSeparator();
    btnEdit = add("btnEdit", "Edit", 1);
    btnEdit->setCheckable(true);
    toolBar->addSeparator();
    btnUndo = add("btnUndo", "Undo", 2);
    toolBar->addSeparator();
    btnSave = add("btnSave", "Save", 3);
    toolBar->addSeparator();
    btnDel = add("btnDel", "Delete", 4);
    toolBar->addSeparator();
    btnFirst = add("btnFirst", "First", 5);
    btnPrior = add("btnPrior", "Previous", 6);
    lblRecordSet = new QLabel(toolBar);
    lblRecordSet->setObjectName(QStringLiteral("lblRecordSet") + n);
    lblRecordSet->setAlignment(Qt::AlignCenter);
    lblRecordSet->setMinimumWidth(200);
    toolBar->addWidget(lblRecordSet);
    btnNext = add("btnNext", "Next", 7);
    btnLast = add("btnLast", "Last", 8);

    m_model = new PickListModel(m_table, def.column, def.gridTitle, this);
    m_grid = new PickListGrid(this);
    m_grid->setObjectName(QStringLiteral("dbg") + def.name + n);
    m_grid->setAccessibleName(def.gridTitle);
    m_grid->setModel(m_model);
    // The "tag" property is not read in this file.
    m_grid->setProperty("tag", 90);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::DoubleClicked
                            | QAbstractItemView::EditKeyPressed);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->verticalHeader()->setDefaultSectionSize(22);
    m_grid->setTabKeyNavigation(false);
    // The filter watches the grid's FocusOut, so an untouched new row can be dropped in
    // eventFilter.
    m_grid->installEventFilter(this);
    crix::setHelpContext(m_grid, def.helpContext);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(toolBar);
    l->addWidget(m_grid, 1);

    connect(btnNew, &QToolButton::clicked, this, crix::guard(this, &TPickListEditor::btnNewClick));
    connect(btnEdit, &QToolButton::clicked, this, crix::guard(this, &TPickListEditor::btnEditClick));
    connect(btnUndo, &QToolButton::clicked, this, crix::guard(this, &TPickListEditor::btnUndoClick));
    connect(btnSave, &QToolButton::clicked, this, crix::guard(this, &TPickListEditor::btnSaveClick));
    connect(btnDel, &QToolButton::clicked, this, crix::guard(this, &TPickListEditor::btnDelClick));
    connect(btnFirst, &QToolButton::clicked, this, crix::guard([this] { m_table->first(); }));
    connect(btnPrior, &QToolButton::clicked, this, crix::guard([this] { m_table->prior(); }));
    connect(btnNext, &QToolButton::clicked, this, crix::guard([this] { m_table->next(); }));
    connect(btnLast, &QToolButton::clicked, this, crix::guard([this] { m_table->last(); }));

    // The dataset's data, reload and state signals all run this lambda, so the grid always shows
    // the dataset's current record as its selected row.
    auto follow = [this] {
        // A refused text belongs to the edit it was typed in: saved, undone
        // or moved away from, it is gone.
        if (!m_table->isActive() || !m_table->isEditing())
            m_model->dropOverLong();
        m_model->reload();
        const int row = m_model->currentRow();
        if (row >= 0)
            m_grid->selectRow(row);
    };
    connect(m_source, &crix::DataSource::dataChanged, this, follow);
    connect(m_source, &crix::DataSource::rowsReloaded, this, follow);
    connect(m_source, &crix::DataSource::stateChanged, this, follow);
    // Only a user's selection change needs handling here; a selection set by follow already
    // matches currentRow and returns at once.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            crix::guard([this](const QModelIndex& current) {
                if (!current.isValid() || current.row() == m_model->currentRow())
                    return;
                // While a row is being edited the other rows wait.
                if (m_table->isEditing()) {
                    m_grid->selectRow(m_model->currentRow());
                    return;
                }
                // Rows count from 0 and recNo from 1.
                m_table->setRecNo(current.row() + 1);
            }));
    wireEvents();
    // Mode 3 sets the browsing buttons before the dataset is opened, when both record number and
    // count count as 0.
    UpdateButtons(3);
}

// Disconnecting first stops follow and the selection handler from running on this editor while its
// children are torn down.
TPickListEditor::~TPickListEditor()
{
    // The dataset and the grid go after this object: nothing of theirs may
    // call back into it on the way.
    m_source->disconnect(this);
    m_grid->selectionModel()->disconnect(this);
    m_table->close();
}

void TPickListEditor::open()
{
    // Closing first makes open reread the table, even if the dataset is already open.
    m_table->close();
    m_table->open();
    UpdateButtons(3);
}

void TPickListEditor::close()
{
    m_table->close();
}

void TPickListEditor::setEditShownDown(bool down)
{
    btnEdit->setChecked(down);
}

void TPickListEditor::fitColumn()
{
    // Keeps 16 pixels spare, with a floor of 50: a 300-wide grid gets a 284 column, a 40-wide grid
    // gets 50.
    m_grid->setColumnWidth(0, qMax(50, m_grid->width() - 16));
}

// Modes 1 and 2 (insert and edit) enable only Undo and Save. Modes 3–6 (opened, posted, deleted,
// scrolled) enable browsing. Any other mode returns without changing anything.
void TPickListEditor::UpdateButtons(int mode)
{
    const int n = m_table->isActive() ? m_table->recNo() : 0;
    const int count = m_table->isActive() ? m_table->recordCount() : 0;
    auto set = [](QToolButton* b, bool on) { b->setEnabled(on); };
    switch (mode) {
    case 1:
    case 2:
        set(btnNew, false);
        set(btnEdit, false);
        set(btnDel, false);
        set(btnUndo, true);
        set(btnSave, true);
        for (QToolButton* b : {btnFirst, btnPrior, btnNext, btnLast})
            set(b, false);
        // Only mode 1 sets FEditMode here; the AfterEdit handler sets it after calling mode 2.
        m_window->FEditMode = mode == 1;
        break;
    case 3:
    case 4:
    case 5:
    case 6: {
        set(btnNew, true);
        // After a post (mode 4) a record surely exists; otherwise Edit and Delete follow the
        // record count, and mode 6 with no records leaves them unchanged.
        if (mode == 4)
            set(btnEdit, true), set(btnDel, true);
        else if (count > 0)
            set(btnEdit, true), set(btnDel, true);
        else if (mode != 6)
            set(btnEdit, false), set(btnDel, false);
        set(btnUndo, false);
        set(btnSave, false);
        // With 5 records at record 1, First and Prior are off and Next and Last are on; at record
        // 5 it is the other way round.
        const bool back = n >= 2;
        const bool forward = mode == 3 ? (n >= 0 && n < count) : n < count;
        set(btnFirst, back);
        set(btnPrior, back);
        set(btnNext, forward);
        set(btnLast, forward);
        // After a delete (mode 5) FEditMode keeps its value.
        if (mode != 5)
            m_window->FEditMode = false;
        break;
    }
    default:
        return;
    }
    // Both checks come after the switch, so they override whatever any mode enabled.
    if (!m_def.canDelete)
        btnDel->setEnabled(false);
    // A database the program can only read is browsed, never changed.
    if (m_table->isActive() && m_table->isReadOnly())
        for (QToolButton* b : {btnNew, btnEdit, btnUndo, btnSave, btnDel})
            b->setEnabled(false);
}

void TPickListEditor::UpdateRecordSetLabel(const QString& text)
{
    // A caller's text, such as the new-record or editing label, wins over the position.
    if (!text.isEmpty()) {
        lblRecordSet->setText(text);
        return;
    }
    const int count = m_table->isActive() ? m_table->recordCount() : 0;
    // With no records the label is blank; otherwise the text is like "Record 2 of 7".
    lblRecordSet->setText(count <= 0 ? QString()
                                     : QStringLiteral("Record %1 of %2").arg(m_table->recNo()).arg(count));
}

// Gives the texts to compare a new or edited text against.
QStringList TPickListEditor::otherTexts() const
{
    QStringList out;
    const crix::Field* f = m_table->findField(m_def.column);
    if (!f)
        return out;
    // In Edit state the record being changed is left out, so its own old text does not count
    // against it. In Insert state the new row is not among recordCount, so every stored text is
    // listed.
    const int current = m_table->state() == crix::DatasetState::Edit ? m_table->recNo() - 1 : -1;
    for (int r = 0; r < m_table->recordCount(); ++r)
        if (r != current)
            out << m_table->rowValue(r, f->index()).toString();
    return out;
}

void TPickListEditor::wireEvents()
{
    using E = crix::DatasetEvent;
    m_table->setHandler(E::AfterInsert, [this](crix::Dataset&) {
        UpdateButtons(1);
        UpdateRecordSetLabel(m_def.newLabel);
    });
    m_table->setHandler(E::AfterEdit, [this](crix::Dataset& t) {
        UpdateButtons(2);
        UpdateRecordSetLabel(QStringLiteral("Editing Record %1").arg(t.recNo()));
        m_window->FEditMode = true;
    });
    m_table->setHandler(E::BeforePost, [this](crix::Dataset& t) {
        const QString text = t.value(m_def.column).toString();
        // A non-empty refusal text means the text breaks a rule; throwing SilentAbort stops the
        // post, and the record stays in edit for the user to correct.
        const QString refused = tools::refusedText(m_def, text, otherTexts());
        if (!refused.isEmpty()) {
            crix::messageDlg(refused, crix::MsgType::Warning, crix::mbOK | crix::mbHelp, kPickListsHelp, m_window);
            throw crix::SilentAbort();
        }
        if (text != text.trimmed())
            t.setValue(m_def.column, text.trimmed());
        // Insert or edit wording is chosen here because by AfterPost the state is no longer
        // Insert; the text waits in FPostMessage.
        m_window->FPostMessage = tools::postedText(m_def, t.state() == crix::DatasetState::Insert);
    });
    m_table->setHandler(E::AfterPost, [this](crix::Dataset&) {
        UpdateButtons(4);
        UpdateRecordSetLabel();
        crix::messageDlg(m_window->FPostMessage, crix::MsgType::Information, crix::mbOK, 0, m_window);
    });
    m_table->setHandler(E::AfterCancel, [this](crix::Dataset&) {
        UpdateButtons(3);
        UpdateRecordSetLabel();
        crix::messageDlg(tools::cancelledText(m_def), crix::MsgType::Information, crix::mbOK, 0, m_window);
    });
    m_table->setHandler(E::BeforeDelete, [this](crix::Dataset& t) {
        // The question includes how many records, read over the part's database connection, use
        // this key.
        const QString question = tools::deleteQuestion(
            m_def, t.value(m_def.column).toString(),
            tools::recordsUsing(m_def, QSqlDatabase::database(TfrmPart5::connectionName(), false), t.keyValue()));
        // The confirmation defaults to No, and any answer but Yes aborts the delete.
        if (crix::messageDlg(question, crix::MsgType::Confirmation, crix::mbYes | crix::mbNo, 0, m_window, crix::mbNo)
            != crix::MsgResult::Yes)
            throw crix::SilentAbort();
    });
    m_table->setHandler(E::AfterDelete, [this](crix::Dataset&) {
        UpdateButtons(5);
        UpdateRecordSetLabel();
        crix::messageDlg(tools::deletedText(m_def), crix::MsgType::Information, crix::mbOK, 0, m_window);
    });
    m_table->setHandler(E::AfterScroll, [this](crix::Dataset& t) {
        // The window title follows the current record on every scroll.
        m_window->setWindowTitle(m_def.scrollPrefix + t.value(m_def.column).toString());
        // Scrolls during an edit leave the insert or edit buttons and label alone.
        if (!t.isEditing()) {
            UpdateButtons(6);
            UpdateRecordSetLabel();
        }
    });
}

void TPickListEditor::btnNewClick()
{
    m_table->insert();
    m_grid->setFocus();
    m_grid->edit(m_model->index(m_model->currentRow(), 0));
}

void TPickListEditor::btnEditClick()
{
    // The button is always shown down, even when an empty table leaves nothing to edit.
    btnEdit->setChecked(true);
    if (m_table->isEmpty())
        return;
    m_table->edit();
    m_grid->setFocus();
    m_grid->edit(m_model->index(m_model->currentRow(), 0));
}

void TPickListEditor::btnUndoClick()
{
    // The editor is closed without committing, so its text never reaches setData and cannot start
    // an edit after the cancel.
    m_grid->finishEditing(false);
    m_model->dropOverLong();
    // Cancelling runs AfterCancel, which resets the buttons and reports the cancel.
    m_table->cancel();
}

void TPickListEditor::btnSaveClick()
{
    // The text still in the grid's editor goes into the record first.
    m_grid->finishEditing(true);
    // A held over-long text means the record still has the older text, so posting now would save
    // the wrong value.
    if (const std::optional<QString>& typed = m_model->overLong()) {
        // Refused before it reaches the record; the text stays in its cell.
        crix::messageDlg(tools::refusedText(m_def, *typed, otherTexts()), crix::MsgType::Warning, crix::mbOK | crix::mbHelp,
                         kPickListsHelp, m_window);
        backToTheCell();
        return;
    }
    // post returns false when BeforePost refused; the editor is reopened only if the dataset is
    // still editing.
    if (!m_table->post() && m_table->isEditing())
        backToTheCell();
}

void TPickListEditor::backToTheCell()
{
    // After a refused save the user corrects the text where it is: the
    // cell's editor opens again with it; closed, F2 or typing opens it.
    const QModelIndex cell = m_model->index(m_model->currentRow(), 0);
    // Focus goes to the grid first so that edit() can open the editor on the current cell.
    m_grid->setFocus(Qt::OtherFocusReason);
    m_grid->setCurrentIndex(cell);
    m_grid->edit(cell);
}

void TPickListEditor::btnDelClick()
{
    // With canDelete off the button is also disabled in UpdateButtons; this check also guards
    // direct calls.
    if (!m_def.canDelete || m_table->isEmpty())
        return;
    m_table->deleteRecord();
}

bool TPickListEditor::eventFilter(QObject* watched, QEvent* event)
{
    // A new row the user left for another control of the window without
    // typing anything is dropped; a message or any other window taking the
    // focus leaves it alone, and so does a text typed that Save refused.
    const QWidget* to = QApplication::focusWidget();
    // All conditions must hold: an insert with no typed change and no held text, with the focus
    // moving to another widget of the same window outside the grid and the toolbar. Cancelling
    // then runs AfterCancel and its message.
    if (watched == m_grid && event->type() == QEvent::FocusOut && m_table->isActive()
        && m_table->state() == crix::DatasetState::Insert && !m_table->modified() && !m_model->overLong() && to
        && to->window() == m_grid->window() && !m_grid->isAncestorOf(to) && !toolBar->isAncestorOf(to))
        crix::guarded([this] { m_table->cancel(); });
    // The event is never consumed here, so the grid still handles its own focus loss.
    return QWidget::eventFilter(watched, event);
}

QTableView* TPickListEditor::grid() const
{
    return m_grid;
}
