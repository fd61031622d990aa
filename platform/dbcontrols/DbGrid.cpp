#include "dbcontrols/DbGrid.h"

#include "data/Dataset.h"
#include "dbcontrols/DbInput.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace crix {

// The rows of the dataset as a table model; texts only, never editable. It
// counts the rows it has told its views of, so a row the dataset has placed
// already is announced to them as it arrives, removed or moved.
class DbGridModel : public QAbstractTableModel {
public:
    explicit DbGridModel(QObject* parent) : QAbstractTableModel(parent) {}

    void setSource(Dataset* ds, const QList<DbGridColumn>& columns)
    {
        beginResetModel();
        m_ds = ds;
        m_fields.clear();
        m_titles.clear();
        if (ds && ds->isActive()) {
            if (columns.isEmpty()) {
                for (int i = 0; i < ds->fieldCount(); ++i) {
                    m_fields << i;
                    m_titles << ds->fieldAt(i)->name();
                }
            } else {
                for (const DbGridColumn& c : columns) {
                    const Field* f = ds->findField(c.field);
                    m_fields << (f ? f->index() : -1);
                    m_titles << (c.title.isEmpty() ? c.field : c.title);
                }
            }
        }
        m_rows = datasetRows();
        endResetModel();
    }

    // The dataset's rowChanged, told to the views as that one row; false
    // when it does not fit the rows they hold (the model is to be reset).
    bool rowChanged(int from, int to)
    {
        const int now = datasetRows();
        const bool fits = m_ds && !m_fields.isEmpty() && (from >= 0 || to >= 0) && from < m_rows && to < now
            && now == m_rows + (from < 0 ? 1 : 0) - (to < 0 ? 1 : 0);
        if (!fits)
            return false;
        if (from < 0) {
            beginInsertRows({}, to, to);
            m_rows = now;
            endInsertRows();
        } else if (to < 0) {
            beginRemoveRows({}, from, from);
            m_rows = now;
            endRemoveRows();
        } else if (from != to) {
            // Qt names the place of a row moved down by the row it goes
            // before. A view lays out and repaints all it shows after a
            // move, the moved row's new texts included.
            if (beginMoveRows({}, from, from, {}, to > from ? to + 1 : to))
                endMoveRows();
            else
                emit dataChanged(index(to, 0), index(to, columnCount() - 1));
        } else {
            emit dataChanged(index(to, 0), index(to, columnCount() - 1));
        }
        return true;
    }

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : m_rows; }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_fields.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !m_ds || !index.isValid())
            return {};
        const int fi = m_fields.value(index.column(), -1);
        if (fi < 0)
            return {};
        const QVariant v = m_ds->rowValue(index.row(), fi);
        if (v.isNull())
            return QString();
        switch (m_ds->fieldAt(fi)->type()) {
        case FieldType::YesNo:
            return v.toBool() ? QStringLiteral("Yes") : QStringLiteral("No");
        case FieldType::Time:
            return v.toTime().toString(QStringLiteral("HH:mm"));
        case FieldType::Date:
            return v.toDate().toString(Qt::ISODate);
        default:
            return v.toString();
        }
    }

    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (role == Qt::DisplayRole && o == Qt::Horizontal)
            return m_titles.value(section);
        return QAbstractTableModel::headerData(section, o, role);
    }

    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
    }

private:
    int datasetRows() const { return !m_ds || !m_ds->isActive() || m_fields.isEmpty() ? 0 : m_ds->recordCount(); }

    QPointer<Dataset> m_ds;
    QList<int> m_fields;
    QStringList m_titles;
    int m_rows = 0;
};

DbGrid::DbGrid(QWidget* parent, const QString& name) : QTableView(parent), m_model(new DbGridModel(this))
{
    setObjectName(name);
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    // Every row is as high as the others, none is hidden and the user cannot
    // reorder them: a row that moves leaves the row header as it was. Qt's
    // header would still go over all its rows, before and after, to find
    // rows of their own size or place (tens of microseconds for 50,000 staff
    // at every save that moves a record), so it is not told of moves; it is
    // told of rows that come and go, which change how many it holds.
    QObject::disconnect(m_model, &QAbstractItemModel::rowsAboutToBeMoved, verticalHeader(), nullptr);
    QObject::disconnect(m_model, &QAbstractItemModel::rowsMoved, verticalHeader(), nullptr);
    // Nor is it told which row is current: all it does with that is repaint
    // the old and the new row's header, which is never shown, and to find
    // where they are it places all its rows again after every row that came
    // or went (a tenth of a millisecond for 20,000 workstations at each new
    // one). The view paints its rows from the header whenever it paints.
    QObject::disconnect(selectionModel(), &QItemSelectionModel::currentChanged, verticalHeader(), nullptr);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& cur) {
        if (!m_following && cur.isValid())
            rowChosen(cur.row());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex& idx) {
        if (idx.isValid()) {
            rowChosen(idx.row());
            emit recordActivated();
        }
    });
}

DbGrid::~DbGrid() = default;

void DbGrid::setDataSource(DataSource* source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    if (source) {
        connect(source, &DataSource::rowsReloaded, this, [this] { reload(); });
        connect(source, &DataSource::rowChanged, this, [this](int from, int to) { rowChanged(from, to); });
        connect(source, &DataSource::dataChanged, this, [this](Field* f) {
            if (!f)
                followDataset();
        });
    }
    reload();
}

void DbGrid::setColumns(const QList<DbGridColumn>& columns)
{
    m_columns = columns;
    reload();
}

void DbGrid::reload()
{
    m_following = true;
    m_model->setSource(m_source ? m_source->dataset() : nullptr, m_columns);
    for (int i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].width > 0)
            setColumnWidth(i, m_columns[i].width);
    m_following = false;
    followDataset();
}

void DbGrid::rowChanged(int from, int to)
{
    // The view ends up as a read of all rows leaves it: the current record
    // chosen anew in the first column, which also brings it into sight (at
    // once, or when the view is next shown). Dropped first, so the view does
    // not move it, nor scroll, while the row goes.
    m_following = true;
    selectionModel()->clearCurrentIndex();
    const bool told = m_model->rowChanged(from, to);
    m_following = false;
    if (!told) {
        reload();
        return;
    }
    followDataset();
}

void DbGrid::followDataset()
{
    Dataset* ds = m_source ? m_source->dataset() : nullptr;
    if (!ds || !ds->isActive() || ds->recNo() < 1 || ds->recNo() > m_model->rowCount())
        return;
    const QModelIndex idx = m_model->index(ds->recNo() - 1, std::max(0, currentIndex().column()));
    // A row notice is followed by the record's own notice: the second finds
    // the row current and chosen already, and choosing it again would change
    // nothing.
    if (idx == currentIndex()) {
        const QItemSelection chosen = selectionModel()->selection();
        const QItemSelectionRange row(m_model->index(idx.row(), 0), m_model->index(idx.row(), m_model->columnCount() - 1));
        if (chosen.size() == 1 && chosen.first() == row)
            return;
    }
    m_following = true;
    selectionModel()->setCurrentIndex(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_following = false;
}

void DbGrid::rowChosen(int row)
{
    Dataset* ds = m_source ? m_source->dataset() : nullptr;
    if (!ds || !ds->isActive() || ds->recNo() == row + 1)
        return;
    try {
        ds->setRecNo(row + 1);
    } catch (...) {
        reportCurrentError();
    }
    followDataset();
}

} // namespace crix
