#pragma once
// A read-only table of a dataset's rows (the table view of the record pages).
// The selected row follows the dataset's current record; choosing a row moves
// the dataset there. Without explicit columns every field is shown.

#include "data/DataSource.h"

#include <QList>
#include <QPointer>
#include <QTableView>

namespace crix {

struct DbGridColumn {
    QString field;
    QString title;
    int width = 0; // pixels; 0 = the view's default
};

class DbGridModel;

class DbGrid : public QTableView {
    Q_OBJECT
public:
    explicit DbGrid(QWidget* parent = nullptr, const QString& name = QString());
    ~DbGrid() override;

    void setDataSource(DataSource* source);
    DataSource* dataSource() const { return m_source; }
    void setColumns(const QList<DbGridColumn>& columns);

signals:
    // A row was double-clicked (after the dataset moved to it).
    void recordActivated();

private:
    void reload();
    void rowChanged(int from, int to);
    void followDataset();
    void rowChosen(int row);

    QPointer<DataSource> m_source;
    DbGridModel* m_model;
    QList<DbGridColumn> m_columns;
    bool m_following = false;
};

} // namespace crix
