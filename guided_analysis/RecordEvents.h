#pragma once
// The events of the record tables and organisation views, as one table and
// one handler family.
//
// A row says what differs between the tables: the label of a new record, the
// kind of record the messages name, the field shown in the window caption and
// in the delete question, the caption prefix, the ListView text of the table
// view, when the allocation trees reload, which link savers run (and in what
// order their outcome is told), the defaults of a new record, and what is
// the reserve sites' own: the country shown for a site stored without one,
// the spinners beside the counts, the sites that cannot be deleted.
//
// RecordEvents binds a row to its dataset: it installs the dataset's handlers
// (after insert, after edit, before post, after post, after cancel, before
// and after delete, after scroll, calculated fields) and gives the page Save
// and Duplicate. Everything it does to the page goes through IRecordPage, so
// the handlers run in tests without a window.
//
// Wiring a page (page 8):
//
//     struct Page8 : IRecordPage { ... };              // toolbar, label, caption, form
//     RecordEvents events(*recordEventTable(8), *dm.tblKeyStaff8, dm, page8);
//     btnSave8 -> events.save();   btnUndo8 -> events.undo();
//
// Saving is one transaction: the record and all its link rows (written by the
// page's PageAllocations inside the post) are stored together or not at all.
// When anything fails, nothing is stored, the user is told what failed, and
// the page stays in insert or edit with everything typed, so Save and Undo
// still work.

#include "PageCommands.h"
#include "RecordRules.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

class QWidget;
class PageAllocations;
class TCRIXDataModule;

namespace crix {
class Dataset;
}

namespace recordevents {

// Where AfterInsert reloads the allocation trees for the empty record.
enum class InsertTrees {
    None,        // the page has no trees
    AfterLabel,  // after the toolbar state and the label
    BeforeState, // before the toolbar state
};

// How AfterPost tells the outcome of the link savers.
enum class PostOutcome {
    Plain,         // toolbar state Saved, the record label, the post message
    SaversFirst,   // saver warnings first, then state Saved, label and post message
    StateFirst,    // state Saved and label, then the savers: the post message only when the last one succeeded
    StoreCountry,  // organisation page 4: the default country setting first
    StoreMainTel,  // organisation page 5: the main telephone setting first
};

// A link saver of the record, by its name in the allocation tree table
// (SaveBizFunctions, SaveKeyStaff12, ...); its warning comes from that table.
struct RecordSaver {
    const char* saver;
};

enum class DefaultKind { Country, MainTel, Time };

struct RecordDefault {
    const char* control; // the control that shows it
    const char* field;   // the field it is written to
    DefaultKind kind;
    const char* time = nullptr; // DefaultKind::Time: "hh:nn"
};

// One row of the table, written with its fields named; a field left out is
// one the page does not use (the organisation views leave out all that is
// about records).
struct RecordEventTable {
    int page;
    const char* dataset;
    bool organisation = false;      // a view of the organisation row
    const char* newLabel = "";
    const char* kind = "";          // "key staff member"; the critical records say "critical"
    const char* captionField = "";  // the name in the caption
    const char* questionField = ""; // the name in the delete question
    const char* captionPrefix = "";
    QList<const char*> listView = {}; // field, separator, field, ...; empty: no ListView
    InsertTrees insertTrees = InsertTrees::None;
    bool hasTrees = false;
    QList<RecordSaver> savers = {};
    PostOutcome postOutcome = PostOutcome::Plain;
    QList<RecordDefault> defaults = {};
    int cancelHelpContext = 0;      // 0: the cancel information has OK only
    bool idleWhileDuplicating = false; // AfterInsert does nothing while the duplicate fills the record
    const char* scrollFormatEditor = nullptr; // the notes editor whose format bar follows the record
    const char* firstField;         // focused by New
    // The country box of a page whose records may be stored without a
    // country (-1): such a record shows the default country there while it
    // is browsed, and takes it once it is edited. Null: no such box.
    const char* unsetCountryControl = nullptr;
    // The spinners beside the page's count editors; null: none.
    const QList<pagecommands::SpinnerDef>* spinners = nullptr;
    // The warning that refuses to delete the record of a key ("" lets it
    // go); null: every record can be deleted.
    QString (*deleteRefusal)(const QVariant& key) = nullptr;
    // Added in brackets to the ListView text of two records listed alike
    // (two "Smith, John" and their job titles); null: the text alone.
    const char* distinguishBy = nullptr;

    QString cancelText() const;
    QString deletedText() const;
    QString deleteQuestion(const QString& name) const;
};

const QList<RecordEventTable>& recordEventTables();
const RecordEventTable* recordEventTable(int page);

// The caption text, label texts and the ListView text from a record.
QString listViewText(const RecordEventTable& row, const crix::Dataset& ds);
QString captionText(const RecordEventTable& row, const crix::Dataset& ds);
QString editingLabel(const RecordEventTable& row, const crix::Dataset& ds);

const QString& organisationCancelText();

// One saver's outcome after a post: ok is false when it could not store
// every tick (its warning is then shown).
struct SaverOutcome {
    QString saver;
    bool ok = true;
};
QList<SaverOutcome> saverOutcomes(const PageAllocations& allocations);

// What the handlers do to the page.
class IRecordPage {
public:
    virtual ~IRecordPage() = default;
    // UpdateButtons (UpdateButtons3 on an organisation page) on the page's
    // toolbar with the window's FEditMode; the state is one of
    // uCommon2::ToolbarState.
    virtual void setToolbarState(int state) = 0;
    // UpdateRecordSetLabel: the text, or the record count when it is empty.
    virtual void setRecordLabel(const QString& text) = 0;
    virtual bool editMode() const = 0;
    virtual void setEditMode(bool on) = 0;
    virtual void setCaption(const QString& caption) = 0;
    virtual bool fullCheck() const = 0;
    virtual const recordrules::IRecordForm& form() const = 0;
    // Selects a tab of the page's tab control and runs its change handler.
    virtual void showTab(int tab) = 0;
    virtual void focusControl(const QString& name) = 0;
    // Loads the page's allocation trees for the current record (all unticked
    // for a new one).
    virtual void reloadTrees() {}
    virtual QList<SaverOutcome> lastLinkSave() const { return {}; }
    // A copy that is still being corrected: the trees that show the ticks of
    // the record it was copied from become the copy's, so what the user
    // ticks or unticks before saving it is what Save stores. True when every
    // tree of the page now holds the copy's ticks.
    virtual bool adoptTreesForCopy(const QVariant& sourceKey)
    {
        Q_UNUSED(sourceKey)
        return false;
    }
    // Shows a value in a control without writing its field (a bound control
    // follows its field by itself and needs nothing here).
    virtual void showControlValue(const QString& control, const QVariant& value) { Q_UNUSED(control) Q_UNUSED(value) }
    virtual void refreshFormatBar(const QString& editor) { Q_UNUSED(editor) }
    virtual QWidget* dialogParent() const { return nullptr; }
};

class RecordEvents {
public:
    RecordEvents(const RecordEventTable& row, crix::Dataset& dataset, TCRIXDataModule& dm, IRecordPage& page);
    ~RecordEvents();
    RecordEvents(const RecordEventTable&) = delete;
    RecordEvents& operator=(const RecordEventTable&) = delete;

    const RecordEventTable& row() const { return m_row; }
    crix::Dataset& dataset() const { return m_ds; }

    // Save: posts the record with its checks, link rows and messages. False
    // when nothing was stored (refused, or failed and told); the record is
    // then still in insert or edit.
    bool save();
    // Undo: cancels the pending changes.
    bool undo();
    // New: the first tab, a new record, the focus in its first field.
    bool newRecord();
    // Delete, after the question of the before-delete handler; the primary
    // and secondary reserve sites are refused with a warning.
    bool deleteRecord();
    // The duplicate of pages 23 and 24: a new record with every column of
    // the current one and its link rows, stored in one transaction. A refused
    // or failed copy stays in insert to be corrected and saved, or undone,
    // with everything typed into it. False when nothing was stored.
    bool duplicate();
    // The document picker: path is the file the user chose for the document
    // box editor ("" when the dialog was cancelled, which changes nothing).
    // A PDF file that exists and fits the column puts the record into edit
    // and goes into the box; any other path is refused with a warning and
    // changes nothing. False when nothing changed.
    bool chooseDocument(const QString& editor, const QString& path);
    // A click on a spinner of the reserve sites (by its name): the record
    // goes into edit and the spinner's editor takes its count one up or down.
    // The count is read from the editor, so it is always the shown record's.
    bool stepSpinner(const QString& spinner, bool up);
    // A reserve site stored without a country (-1) shows the default
    // country while it is browsed (its field keeps -1 until it is edited).
    // Run after every scroll; a page runs it again whenever its controls
    // showed the record anew.
    void showDefaultCountry();

    // The handlers, public so a page can run one directly.
    void afterInsert();
    void afterEdit();
    void beforePost();
    void afterPost();
    void afterCancel();
    void beforeDelete();
    void afterDelete();
    void afterScroll();
    void calcFields();

private:
    bool listedAlike(const QString& text);
    // The index of the rows by their ListView text, and by the name another
    // computer may already have; made when first needed.
    int listIndex();
    int nameIndex(const QString& column);
    // The ListView text of the record as stored, before the edit.
    QString storedListViewText() const;
    // After a post: the other records whose name the saved one now shares,
    // or no longer shares, show their names anew.
    void relistAlike(const QString& before);
    void install();
    void uninstall();
    void info(const QString& text, int helpContext = 0) const;
    void warning(const QString& text, int buttons, int helpContext) const;
    // Asks whether a computer of a name another one has already is to be
    // kept; a No stops the post.
    void confirmSameName();
    void showEditState(bool inserting);
    void adoptDefaultCountry();
    bool postWithDuplicateLinks();
    std::pair<QString, int> documentRefusal(const QString& editor, const QString& path) const;

    const RecordEventTable& m_row;
    const recordrules::RecordRuleSet* m_rules;
    crix::Dataset& m_ds;
    TCRIXDataModule& m_dm;
    IRecordPage& m_page;
    // A duplicate whose link rows are still to be copied: its source's key.
    QVariant m_duplicateSource;
    // The record being inserted was made by Duplicate: it keeps its
    // source's name on purpose.
    bool m_insertedCopy = false;
    // The ListView text of the record being posted as it was stored.
    QString m_listedBefore;
    // The row's ListView terms and distinguishing field as texts, made once.
    const QStringList m_listTerms;
    const QString m_distinguishBy;
    // The dataset's numbers of the text indexes, once asked for.
    int m_listIndex = -1;
    int m_nameIndex = -1;
    QString m_nameColumn;
};

// The columns a duplicate copies, in order (pages 23 and 24); empty for
// other pages.
QStringList duplicateColumns(int page);
// Copies the link rows of the page's allocation trees from one record to
// another, inside the caller's transaction; the number of rows written.
int copyLinkRows(int page, const QVariant& fromKey, const QVariant& toKey);

// The warning when a save failed with an error: nothing was stored.
QString saveFailedText(const RecordEventTable& row, const QString& reason);
// The warning when a chosen document's path is longer than the column holds.
QString documentPathTooLongText(int length, int maximum);

} // namespace recordevents
