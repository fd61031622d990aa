#include "data/DataSource.h"

#include "data/Dataset.h"

namespace crix {

DataSource::DataSource(QObject* parent, const QString& name) : QObject(parent)
{
    setObjectName(name);
}

DataSource::~DataSource()
{
    if (m_dataset)
        m_dataset->detachSource(this);
    const auto links = m_links;
    for (FieldLink* l : links)
        l->m_source = nullptr;
}

void DataSource::setDataset(Dataset* dataset)
{
    if (m_dataset == dataset)
        return;
    if (m_dataset)
        m_dataset->detachSource(this);
    m_dataset = dataset;
    if (m_dataset)
        m_dataset->attachSource(this);
    rowsChanged();
    stateChangedByDataset();
}

Dataset* DataSource::dataset() const
{
    return m_dataset;
}

bool DataSource::isEditing() const
{
    return m_dataset && m_dataset->isEditing();
}

bool DataSource::edit()
{
    if (!m_dataset || !m_dataset->isActive())
        return false;
    if (m_dataset->isEditing())
        return true;
    if (!m_autoEdit || m_dataset->isReadOnly())
        return false;
    return m_dataset->edit() && m_dataset->isEditing();
}

// Each link the source has when this starts and still has when its turn
// comes (a handler may close a control and its link with it). Whether one
// went is known without a search unless a link was removed meanwhile.
template <class F>
void DataSource::forEachLink(F&& f)
{
    const auto links = m_links;
    const quint64 removals = m_removals;
    for (FieldLink* l : links)
        if (removals == m_removals || m_links.contains(l))
            f(l);
}

void DataSource::recordChanged(Field* field)
{
    forEachLink([field](FieldLink* l) { l->notifyRecord(field); });
    emit dataChanged(field);
}

void DataSource::rowsChanged()
{
    forEachLink([](FieldLink* l) {
        l->notifyState();
        l->notifyRecord(nullptr);
    });
    emit rowsReloaded();
    emit dataChanged(nullptr);
}

void DataSource::rowChangedByDataset(int from, int to, bool stateChanged)
{
    // Another record's change leaves the controls alone. The current one's
    // goes to them as a read of the rows does: a control may depend on
    // whether there are rows at all (the notes editor is off without one).
    const bool current = to < 0 || (m_dataset && m_dataset->recNo() == to + 1);
    if (current || stateChanged)
        forEachLink([current](FieldLink* l) {
            l->notifyState();
            if (current)
                l->notifyRecord(nullptr);
        });
    emit rowChanged(from, to);
    if (current)
        emit dataChanged(nullptr);
}

void DataSource::stateChangedByDataset(bool controls)
{
    if (controls)
        forEachLink([](FieldLink* l) { l->notifyState(); });
    emit stateChanged();
}

void DataSource::updateRecord()
{
    forEachLink([](FieldLink* l) {
        if (l->isModified())
            l->updateRecord();
    });
}

void DataSource::addLink(FieldLink* link)
{
    if (!m_links.contains(link))
        m_links.append(link);
}

void DataSource::removeLink(FieldLink* link)
{
    if (m_links.removeAll(link) > 0)
        ++m_removals;
}

// --- FieldLink ---

FieldLink::~FieldLink()
{
    if (m_source)
        m_source->removeLink(this);
}

void FieldLink::setDataSource(DataSource* source)
{
    if (m_source == source)
        return;
    if (m_source)
        m_source->removeLink(this);
    m_source = source;
    if (m_source)
        m_source->addLink(this);
    notifyState();
    notifyRecord(nullptr);
}

void FieldLink::setFieldName(const QString& name)
{
    m_fieldName = name;
    m_foundIn = nullptr;
    notifyState();
    notifyRecord(nullptr);
}

Field* FieldLink::field() const
{
    const Dataset* ds = m_source ? m_source->dataset() : nullptr;
    if (!ds || !ds->isActive() || m_fieldName.isEmpty())
        return nullptr;
    if (ds != m_foundIn || ds->fieldsGeneration() != m_foundGeneration) {
        m_found = ds->findField(m_fieldName);
        m_foundIn = ds;
        m_foundGeneration = ds->fieldsGeneration();
    }
    return m_found;
}

bool FieldLink::isActive() const
{
    return m_source && m_source->dataset() && m_source->dataset()->isActive();
}

bool FieldLink::isEditing() const
{
    return m_source && m_source->isEditing();
}

bool FieldLink::canModify() const
{
    const Field* f = field();
    return isEditing() && f && !f->isReadOnly() && !f->isCalculated();
}

bool FieldLink::edit()
{
    if (!m_source || !field())
        return false;
    return m_source->edit() && canModify();
}

void FieldLink::updateRecord()
{
    if (!m_modified)
        return;
    if (onUpdateData && canModify())
        onUpdateData();
    m_modified = false;
}

void FieldLink::reset()
{
    notifyRecord(nullptr);
}

void FieldLink::notifyRecord(Field* changed)
{
    // Every link of the page hears of every field written: another field's
    // change is told apart by the field the link keeps.
    if (changed && changed != field())
        return;
    m_modified = false;
    if (onDataChange)
        onDataChange();
}

void FieldLink::notifyState()
{
    if (onStateChange)
        onStateChange();
}

} // namespace crix
