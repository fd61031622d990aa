#pragma once
// What the selection pages of the guided analysis share (the key manager,
// the incident-management people, the business-function review and the
// criticality ranking): the state of their short tool bar and the window's
// edit flag, kept here without widgets, and the save that writes the page's
// rows by key inside one transaction.
//
// A page is either showing what is stored (Edit enabled) or holding changes
// (Undo and Save enabled, the edit flag set). A save that fails takes back
// every row it wrote, tells the user, and leaves the page in edit with the
// user's choices as they were, so nothing typed is lost.

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QWidget;
class TCRIXDataModule;

namespace crix {
class Dataset;
}

struct AnalysisPageState {
    bool newEnabled = false;      // only the review page has a New that acts
    bool editEnabled = true;
    bool undoSaveEnabled = false;
    bool editMode = false;        // the window's FEditMode
    QString label;                // the tool bar's record label
};

// Reads a page's dataset again from the database, open or not. While a
// FreshPageData exists the page is being opened and the window read its
// datasets a moment ago for this visit: an open dataset is then taken as it
// is rather than read a second time.
crix::Dataset& rereadDataset(crix::Dataset* dataset);

class FreshPageData {
public:
    FreshPageData();
    ~FreshPageData();
    FreshPageData(const FreshPageData&) = delete;
    FreshPageData& operator=(const FreshPageData&) = delete;
};

class AnalysisPage {
public:
    explicit AnalysisPage(TCRIXDataModule* dm) : m_dm(dm) {}
    virtual ~AnalysisPage() = default;

    const AnalysisPageState& state() const { return m_state; }
    bool editMode() const { return m_state.editMode; }
    // Called after every change of the state (the view mirrors it into the
    // tool bar and the window's flag).
    void setStateListener(std::function<void(const AnalysisPageState&)> listener) { m_listener = std::move(listener); }
    // The window the page's messages belong to.
    void setDialogParent(QWidget* parent) { m_parent = parent; }
    QWidget* dialogParent() const { return m_parent; }
    TCRIXDataModule* dataModule() const { return m_dm; }

    // Edit: Edit off, Undo and Save on, the flag set; nothing while the
    // plan database can only be read.
    virtual void edit();
    // The plan database can only be read: the page shows what is stored and
    // refuses every change.
    bool readOnly() const;

protected:
    void setState(const AnalysisPageState& s);
    // Leaves edit state: Edit on, Undo and Save off, the flag cleared.
    void leaveEdit();
    // Shows an information message with OK.
    void inform(const QString& text) const;
    // Runs a save; a failure is reported (its own text, then that nothing was
    // saved) and returns false, the page staying as it is.
    bool guardedSave(const std::function<void()>& save) const;
    // The dataset, read again from the database (open or not).
    crix::Dataset& reread(crix::Dataset* dataset) const;

    AnalysisPageState m_state;

private:
    TCRIXDataModule* m_dm;
    QWidget* m_parent = nullptr;
    std::function<void(const AnalysisPageState&)> m_listener;
};

// The rows of an opened dataset read in place, without moving its record
// (no scroll events reach the page's handlers); a column the dataset lacks
// reads as null.
class DatasetRows {
public:
    explicit DatasetRows(const crix::Dataset& dataset) : m_dataset(dataset) {}
    int count() const;
    QVariant value(int row, const QString& column) const;

private:
    const crix::Dataset& m_dataset;
};

// One row to write: its key and the new values of the columns.
struct KeyedValues {
    qint64 key = 0;
    QVariantList values;
};

// Writes "UPDATE table SET column = value, ... WHERE keyColumn = key" for
// every row inside one transaction on the plan database's connection; the
// names are the program's own, the values bound. A row whose key is no longer
// stored is skipped (someone deleted it meanwhile). Throws the database's
// error after rolling everything back. Returns the rows written.
int SaveByKey(const QString& table, const QStringList& columns, const QString& keyColumn, const QList<KeyedValues>& rows);
