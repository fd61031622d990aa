#pragma once
// The link between a dataset and the controls bound to it. A data source
// carries the "edit on typing" flag: when it is off, typing into a bound
// control changes nothing until the record is put into edit mode by other
// means (the page's Edit button).
//
// Notifications reach the field links of the controls first, then the data
// source's own signals, so a dataChanged handler sees the controls already
// showing the new record.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace crix {

class Dataset;
class Field;
class FieldLink;

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* parent = nullptr, const QString& name = QString());
    ~DataSource() override;

    void setDataset(Dataset* dataset);
    Dataset* dataset() const;
    void setAutoEdit(bool on) { m_autoEdit = on; }
    bool autoEdit() const { return m_autoEdit; }

    // Asks for the record to be editable: when it is browsing and autoEdit is
    // set, the dataset is put into edit (an empty one inserts). True when the
    // dataset is now editing or inserting.
    bool edit();
    bool isEditing() const;

    // Called by the dataset.
    void recordChanged(Field* field); // null = the whole record (moved, reloaded)
    void rowsChanged();
    // Dataset::rowChanged; stateChanged: the controls have not yet heard of
    // the dataset's new state, and hear of it now.
    void rowChangedByDataset(int from, int to, bool stateChanged = false);
    // controls: whether the controls hear of it now (else with a row's notice).
    void stateChangedByDataset(bool controls = true);
    void updateRecord();              // every link writes its pending change

    void addLink(FieldLink* link);
    void removeLink(FieldLink* link);

signals:
    // A field value changed (field set) or the record changed (field null).
    void dataChanged(crix::Field* field);
    void stateChanged();
    // The rows were read again (open, requery, a save that read them all) or
    // dropped (close).
    void rowsReloaded();
    // One row was saved, placed, removed or recalculated, the others kept
    // (Dataset::rowChanged). When the current record is that row, or the row
    // removed, the controls show it anew first and dataChanged(nullptr)
    // follows.
    void rowChanged(int from, int to);

private:
    template <class F>
    void forEachLink(F&& f);

    QPointer<Dataset> m_dataset;
    bool m_autoEdit = true;
    QList<FieldLink*> m_links;
    quint64 m_removals = 0; // links removed so far
};

// The tie of one control to one field of a data source. The control supplies
// callbacks; the link tracks whether the control holds a change not yet
// written into the record.
class FieldLink {
public:
    FieldLink() = default;
    ~FieldLink();
    FieldLink(const FieldLink&) = delete;
    FieldLink& operator=(const FieldLink&) = delete;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return m_source; }
    void setFieldName(const QString& name);
    QString fieldName() const { return m_fieldName; }
    Field* field() const;   // null while the dataset is closed or lacks the field
    bool isActive() const;
    bool isEditing() const;
    bool canModify() const; // editing and the field is writable

    bool edit();            // asks the data source; true when editing now
    void setModified() { m_modified = true; }
    bool isModified() const { return m_modified; }
    // Writes the control's pending change into the field (via onUpdateData).
    void updateRecord();
    // Reloads the control from the field and drops its pending change.
    void reset();

    std::function<void()> onDataChange;   // show the field's value
    std::function<void()> onUpdateData;   // write the control's value
    std::function<void()> onStateChange;  // editing began or ended, or the dataset opened or closed

private:
    friend class DataSource;
    void notifyRecord(Field* field);
    void notifyState();

    QPointer<DataSource> m_source;
    QString m_fieldName;
    bool m_modified = false;
    // The field last found, and of which fields of which dataset: every
    // notice asks for it, and a search by name each time would walk the
    // fields.
    mutable Field* m_found = nullptr;
    mutable const Dataset* m_foundIn = nullptr;
    mutable quint64 m_foundGeneration = 0;
};

} // namespace crix
