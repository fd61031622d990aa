/*
 * Gives the analysis pages their shared edit state and save plumbing. Every state change goes
 * through setState, which removes New, Edit, Undo and Save and clears edit mode while the database
 * is read-only, then hands the result to the listener. guardedSave turns a thrown error into one
 * message and a false result. rereadDataset skips the requery of an open dataset while any
 * FreshPageData is alive. SaveByKey writes rows by key through one prepared statement inside one
 * transaction.
 */
#include "AnalysisPage.h"

#include "core/MessageDlg.h"
#include "data/Dataset.h"
#include "data/Field.h"
#include "data/SqlStatement.h"
#include "udCRIXData.h"

#include <QSqlQuery>
#include <exception>
#include <memory>

// The read-only override is applied after copying, so even a caller that asks for edit mode
// publishes a state with edit off. The listener is called on every call, changed or not.
void AnalysisPage::setState(const AnalysisPageState& s)
{
    m_state = s;
    if (readOnly()) {
        m_state.newEnabled = m_state.editEnabled = m_state.undoSaveEnabled = false;
        m_state.editMode = false;
    }
    if (m_listener)
        m_listener(m_state);
}

bool AnalysisPage::readOnly() const
{
    return m_dm && m_dm->isReadOnly();
}

void AnalysisPage::edit()
{
    // Re-publishes the current state, which has already been stripped by setState, so the view's
    // tool bar is brought back in line after a refused Edit.
    if (readOnly()) {
        setState(m_state);
        return;
    }
    AnalysisPageState s = m_state;
    s.editEnabled = false;
    s.undoSaveEnabled = true;
    s.editMode = true;
    setState(s);
}

void AnalysisPage::leaveEdit()
{
    AnalysisPageState s = m_state;
    s.editEnabled = true;
    s.undoSaveEnabled = false;
    s.editMode = false;
    setState(s);
}

void AnalysisPage::inform(const QString& text) const
{
    crix::messageDlg(text, crix::MsgType::Information, crix::mbOK, 0, m_parent);
}

// Only crix::Error and std::exception are caught; any other exception type leaves this function
// unreported. The message is the error's own text, then a blank line, then the advice to correct
// and save again or undo.
bool AnalysisPage::guardedSave(const std::function<void()>& save) const
{
    QString reason;
    try {
        save();
        return true;
    } catch (const crix::Error& e) {
        reason = e.message();
    } catch (const std::exception& e) {
        reason = QString::fromLocal8Bit(e.what());
    }
    crix::messageDlg(reason + QStringLiteral("\r\rNothing has been saved: your changes are still on the page. "
                                             "Correct the problem and click Save again, or click Undo."),
                     crix::MsgType::Error, crix::mbOK, 0, m_parent);
    return false;
}

namespace {
// This is a counter rather than a flag, so nested FreshPageData objects are allowed: requeries
// stay suppressed until the last one is destroyed.
int freshPageData = 0;
} // namespace

FreshPageData::FreshPageData()
{
    ++freshPageData;
}

FreshPageData::~FreshPageData()
{
    --freshPageData;
}

// A closed dataset is opened whatever the counter says; only an open one is requeried, and only
// when no FreshPageData exists. A null pointer throws instead of returning.
crix::Dataset& rereadDataset(crix::Dataset* dataset)
{
    if (!dataset)
        throw crix::DatasetError(QStringLiteral("The page's list is not available."));
    if (!dataset->isActive())
        dataset->open();
    else if (freshPageData == 0)
        dataset->requery();
    return *dataset;
}

crix::Dataset& AnalysisPage::reread(crix::Dataset* dataset) const
{
    return rereadDataset(dataset);
}

int DatasetRows::count() const
{
    return m_dataset.recordCount();
}

// Looks the field up by name, ignoring case, on each call. A column the dataset lacks returns an
// invalid QVariant, which reads as null.
QVariant DatasetRows::value(int row, const QString& column) const
{
    for (int i = 0; i < m_dataset.fieldCount(); ++i)
        if (m_dataset.fieldAt(i)->name().compare(column, Qt::CaseInsensitive) == 0)
            return m_dataset.rowValue(row, i);
    return {};
}

// Builds one UPDATE with every name passed through crix::quoteIdentifier and every value left as a
// placeholder. For example, columns {A, B} with key ID give "UPDATE table SET A = ?, B = ? WHERE
// ID = ?", with A and B bound at 0 and 1 and the key at 2.
int SaveByKey(const QString& table, const QStringList& columns, const QString& keyColumn, const QList<KeyedValues>& rows)
{
    const QString connection = TCRIXDataModule::connectionName();
    QSqlDatabase db = QSqlDatabase::database(connection, false);
    if (!db.isValid() || !db.isOpen())
        throw crix::DatasetError(QStringLiteral("The plan database is not open, so nothing could be saved."));
    QStringList sets;
    for (const QString& c : columns)
        sets << crix::quoteIdentifier(c) + QStringLiteral(" = ?");
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                            .arg(crix::quoteIdentifier(table), sets.join(QStringLiteral(", ")), crix::quoteIdentifier(keyColumn));
    // Commit is reached only when the statement was prepared and every row ran without throwing,
    // so a throw anywhere in the loop never commits.
    crix::Transaction transaction(connection);
    // One statement for every row, kept by the connection and run on SQLite
    // itself with each row's values bound: a page saves a few hundred rows.
    std::unique_ptr<crix::BoundQuery> query;
    try {
        query = std::make_unique<crix::BoundQuery>(db, sql);
    } catch (const crix::DatasetError&) {
        throw crix::DatasetError(QStringLiteral("The changes to %1 cannot be written.").arg(table));
    }
    const QString what = QStringLiteral("Saving %1").arg(table);
    int written = 0;
    for (const KeyedValues& row : rows) {
        for (int i = 0; i < columns.size(); ++i)
            query->bind(i, i < row.values.size() ? row.values[i] : QVariant());
        query->bind(int(columns.size()), row.key);
        // A row counts as written when its exec reports at least one affected row. A key no longer
        // in the table affects none and adds 0, without an error.
        written += query->exec(what) > 0 ? 1 : 0;
    }
    // The prepared statement is released before the commit, so nothing of it is still open on the
    // connection when the transaction ends.
    query.reset();
    transaction.commit();
    return written;
}
