#include "PageAllocations.h"

#include "AllocationLoader.h"
#include "CheckTree.h"
#include "CheckTreePair.h"
#include "data/SqlStatement.h"
#include "help/Help.h"

#include <QLabel>

namespace {

CheckTree::Kind treeKind(AllocationKind kind)
{
    switch (kind) {
    case AllocationKind::BizFunctions: return CheckTree::Kind::Categorised;
    case AllocationKind::Computers: return CheckTree::Kind::Computers;
    case AllocationKind::KeyStaff:
    case AllocationKind::Software: break;
    }
    return CheckTree::Kind::Flat;
}

// Puts the record into edit before a tick (on an empty table this starts the
// new record); true when it is being edited.
bool editRecord(crix::Dataset* record)
{
    if (!record || !record->isActive())
        return false;
    if (record->isEditing())
        return true;
    return record->edit() && record->isEditing();
}

} // namespace

void configureAllocationTree(const AllocationTreeDef& def, CheckTree* selection, CheckTree* summary)
{
    selection->setKind(treeKind(def.kind));
    selection->setSummaryTree(summary);
    selection->setSpaceToggles(def.spaceToggles);
    crix::setHelpContext(selection, def.helpContext);
    if (summary)
        crix::setHelpContext(summary, def.helpContext);
}

CheckTreePair* makeAllocationTreePair(const AllocationTreeDef& def, QWidget* parent)
{
    auto* pair = new CheckTreePair(QLatin1String(def.selectionTree), QLatin1String(def.summaryTree), parent);
    pair->setCaptions(selectionCaption(def), QString::fromUtf8(def.summaryCaption));
    configureAllocationTree(def, pair->selection(), pair->summary());
    crix::setHelpContext(pair, def.helpContext);
    return pair;
}

PageAllocations::PageAllocations(int page, TCRIXDataModule* dm, QWidget* panel, QObject* parent)
    : QObject(parent), m_page(page), m_dm(dm), m_panel(panel), m_defs(allocationTreesOfPage(page))
{
    for (const AllocationTreeDef* def : m_defs) {
        CheckTree* selection = selectionTree(*def);
        if (!selection)
            continue;
        configureAllocationTree(*def, selection, summaryTree(*def));
        crix::Dataset* record = dm->*def->recordTable;
        selection->setEditRequest([record](bool) { return editRecord(record); });
        if (!m_records.contains(record))
            m_records << record;
    }
    for (crix::Dataset* record : m_records)
        record->setLinkWriter([this](crix::Dataset& d, const QVariant& key) { saveLinks(d, key); });
}

PageAllocations::~PageAllocations()
{
    if (m_dm)
        for (crix::Dataset* record : m_records)
            record->setLinkWriter({});
}

CheckTree* PageAllocations::selectionTree(const AllocationTreeDef& def) const
{
    return m_controls.find<CheckTree>(m_panel, QLatin1String(def.selectionTree));
}

CheckTree* PageAllocations::summaryTree(const AllocationTreeDef& def) const
{
    return m_controls.find<CheckTree>(m_panel, QLatin1String(def.summaryTree));
}

void PageAllocations::load()
{
    for (const AllocationTreeDef* def : m_defs)
        load(*def);
}

void PageAllocations::load(const AllocationTreeDef& def)
{
    if (CheckTree* selection = selectionTree(def); selection && m_dm)
        LoadAllocationTree(def, *m_dm, selection, summaryTree(def));
}

void PageAllocations::saveLinks(crix::Dataset& record, const QVariant& key)
{
    m_lastSave.clear();
    TCRIXDataModule* dm = m_dm.data();
    if (!dm)
        return;
    QList<Outcome> outcomes;
    // Inside the post's transaction, and nothing but the post's: a saver
    // that fails throws out of the post, whose rollback takes back the
    // record and every link written before the failure alike. (A savepoint
    // of the links' own would undo them a step earlier, to the same end.)
    for (const AllocationTreeDef* def : m_defs) {
        if (dm->*def->recordTable != &record)
            continue;
        Outcome outcome;
        outcome.def = def;
        const CheckTree* selection = selectionTree(*def);
        // Only a tree that shows this record's ticks may replace its links: a
        // tree never loaded, or loaded for another record, leaves them alone.
        const QVariant shown = selection ? selection->ownerKey() : QVariant();
        const bool inserting = record.state() == crix::DatasetState::Insert;
        const bool forThisRecord = selection && selection->root() && !shown.isNull()
                                   && (shown.toLongLong() == key.toLongLong() || (inserting && shown.toLongLong() == 0));
        if (forThisRecord) {
            outcome.result = SaveLinks(*def, *(dm->*def->saveStatement), key, *selection);
            outcome.saved = true;
        }
        outcomes << outcome;
    }
    m_lastSave = outcomes;
}

QString PageAllocations::lastSaveFailure() const
{
    for (const Outcome& o : m_lastSave)
        if (o.saved && !o.result.complete())
            return QString::fromUtf8(o.def->failureText);
    return {};
}

bool PageAllocations::adoptForNewRecord(const QVariant& sourceKey)
{
    if (sourceKey.isNull() || m_defs.isEmpty())
        return false;
    QList<CheckTree*> trees;
    for (const AllocationTreeDef* def : m_defs) {
        CheckTree* selection = selectionTree(*def);
        if (!selection || !selection->root() || selection->ownerKey().isNull()
            || selection->ownerKey().toLongLong() != sourceKey.toLongLong())
            return false;
        trees << selection;
    }
    // A new record's key reads as 0 until the post gives it one.
    for (CheckTree* selection : trees)
        selection->setOwnerKey(QVariant(qint64(0)));
    return true;
}

bool PageAllocations::hasTickedItems(const QString& selectionTreeName) const
{
    const AllocationTreeDef* def = allocationTree(selectionTreeName);
    const CheckTree* selection = def ? selectionTree(*def) : nullptr;
    return selection && selection->checkedCount(def->itemLevel()) > 0;
}
