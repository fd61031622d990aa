#pragma once
// The allocation trees of one record page, ready for the page to use.
//
// How a page uses them:
//
//   1. Building the panel: for each row of allocationTreesOfPage(page), place
//      makeAllocationTreePair(*def, tab) where the trees go. The block holds
//      the two trees under their captions, with their component names and
//      help context, and the selection tree already knows its summary and how
//      a click ticks.
//   2. Opening the page: make one PageAllocations(page, CRIXDataModule, panel).
//      It finds the trees under the panel by name, has them put the record
//      into edit before a tick (a tick on an empty table starts the new
//      record first), and sets the record table's link writer, so every
//      Save stores the ticks in the same transaction as the record.
//   3. The record table's events call load() to show the current record's
//      ticks: after a scroll while browsing, after an insert, after a cancel.
//   4. After a post, lastSave() tells, saver by saver, whether every ticked
//      item was stored; a saver that could not store them all carries the
//      failure text the page shows. A saver that fails with an error throws
//      out of the post: nothing of the record or its links is stored, and
//      the record stays in edit.
//   5. The record checks ask hasTickedItems(tree name) for "no item chosen"
//      (the ticked items of the selection tree, not the summary's nodes: a
//      summary keeps an emptied category).

#include "AllocationTrees.h"
#include "LinkSaver.h"
#include "NamedControls.h"

#include <QList>
#include <QObject>
#include <QPointer>

class CheckTree;
class CheckTreePair;
class QWidget;

// The tree pair block of one row, named and captioned as the row says.
CheckTreePair* makeAllocationTreePair(const AllocationTreeDef& def, QWidget* parent = nullptr);
// Gives a selection tree the behaviour of its row: its kind, its summary and
// whether Space ticks.
void configureAllocationTree(const AllocationTreeDef& def, CheckTree* selection, CheckTree* summary);

class PageAllocations : public QObject {
    Q_OBJECT
public:
    struct Outcome {
        const AllocationTreeDef* def = nullptr;
        LinkSaveResult result;
        bool saved = false; // false: the tree did not show this record's ticks, its links were left as stored
    };

    PageAllocations(int page, TCRIXDataModule* dm, QWidget* panel, QObject* parent = nullptr);
    ~PageAllocations() override;

    int page() const { return m_page; }
    const QList<const AllocationTreeDef*>& trees() const { return m_defs; }
    CheckTree* selectionTree(const AllocationTreeDef& def) const;
    CheckTree* summaryTree(const AllocationTreeDef& def) const;

    // Shows the current record's ticks in every tree pair of the page, in
    // the order of the rows.
    void load();
    void load(const AllocationTreeDef& def);

    // The savers of the last post, in order (empty until a post stored
    // something, and after a post that failed).
    const QList<Outcome>& lastSave() const { return m_lastSave; }
    // The first failure text among them; empty when all were stored.
    QString lastSaveFailure() const;

    bool hasTickedItems(const QString& selectionTreeName) const;

    // The trees showing the ticks of the record sourceKey become the new
    // record's (the one being inserted), ticks kept, so its Save writes
    // them. True when every tree of the page was loaded for sourceKey and
    // now belongs to the new record; otherwise nothing changes.
    bool adoptForNewRecord(const QVariant& sourceKey);

private:
    void saveLinks(crix::Dataset& record, const QVariant& key);

    int m_page;
    QPointer<TCRIXDataModule> m_dm;
    QPointer<QWidget> m_panel;
    NamedControls m_controls;
    QList<const AllocationTreeDef*> m_defs;
    QList<crix::Dataset*> m_records;
    QList<Outcome> m_lastSave;
};
