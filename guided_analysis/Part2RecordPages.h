#pragma once
// The record pages of the guided analysis: the fifteen pages of one table
// with many records, and the four views of the single organisation row. One
// row per table says what its page shows of a record; one controller per
// open page keeps the tool bar, the record label, the edit-mode flag and the
// allocation trees in step with the table's events, and gives the tool bar's
// buttons their commands.
//
// What it does on the table's events (the states of RecordStates.h):
//   after insert  trees for a new record, state 1, the new-record label
//   after edit    state 2, "Editing Record n" ("Editing Record" on the
//                 organisation pages), edit mode on
//   after post    state 4, the record label
//   after cancel  the trees from the stored links, state 3, the record label
//   after delete  state 5, the record label
//   after scroll  while browsing: the trees of the current record, state 6,
//                 the record label (and page 13's up-downs)
//   calc fields   the text of the table view (ListView)
// Deleting asks first. Checks before a post and the outcome messages are the
// table's validation and message handling, which build on these rows.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class PageAllocations;
class RecordToolbar;
class TCRIXDataModule;
class TfrmPart;
struct Part2Panel;

namespace crix {
class Dataset;
}

struct Part2RecordTable {
    int page;
    const char* dataset;
    bool organisation;        // a view of the organisation row (a short tool bar)
    const char* newLabel;     // the record label of a new record
    const char* kind;         // the kind of record in the messages ("key staff member")
    const char* nameField;    // the record's name in captions and questions
    // ListView: field, separator, field, ... (an empty field gives an empty
    // text; the separators stay). Empty for a table without one.
    QList<const char*> listView;
    const char* firstField;   // focused by New
};

const QList<Part2RecordTable>& part2RecordTables();
const Part2RecordTable* part2RecordTable(int page);
// The ListView text of the table's current record (the calculation of its
// CalcFields handler).
QString listViewText(const Part2RecordTable& table, const crix::Dataset& dataset);
// "Are you sure you want to delete this <kind> record\r<name>?" (critical
// records read "this critical record").
QString deleteQuestion(const Part2RecordTable& table, const QString& name);

class Part2RecordPage : public QObject {
    Q_OBJECT
public:
    // Binds the table's events and the tool bar's commands; the window's
    // FEditMode is the edit-mode flag.
    Part2RecordPage(const Part2RecordTable& table, Part2Panel& panel, TCRIXDataModule& dm, TfrmPart& window,
                    QObject* parent = nullptr);
    ~Part2RecordPage() override;

    const Part2RecordTable& table() const { return m_table; }
    crix::Dataset* dataset() const { return m_ds; }
    PageAllocations* allocations() const { return m_allocations; }
    // The state routine of the page's tool bar (record or short).
    void setState(int state);
    void updateLabel(const QString& text = QString());

    // The commands of the tool bar.
    void btnNewClick();
    void btnEditClick();
    void btnUndoClick();
    void btnSaveClick();
    void btnDelClick();
    void btnViewClick();
    void tableViewDblClick();

private:
    void installHandlers();
    void connectButtons();
    void reloadTrees();
    void followSpinners();

    const Part2RecordTable& m_table;
    Part2Panel& m_panel;
    QPointer<TCRIXDataModule> m_dm;
    TfrmPart& m_window;
    crix::Dataset* m_ds = nullptr;
    RecordToolbar* m_toolbar = nullptr;
    PageAllocations* m_allocations = nullptr;
    int m_tableViewTab = -1;
};
