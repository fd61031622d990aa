/*
 * Keeps the review page's rows of business functions, writes their critical ticks, and runs the
 * checks and inserts behind the two add dialogs. The page reads its rows with load, enters edit
 * through edit and leaves it through rest; undo, save and the two add notices each call rest
 * before reading the rows again. Each add dialog first refuses empty, overlong or already taken
 * names with a warning, then asks for confirmation, then checks the name once more and inserts.
 * Database errors during the check or the insert become a warning naming the dialog's failure.
 */
#include "FunctionReview.h"

#include "core/MessageDlg.h"
#include "data/Dataset.h"
#include "data/Field.h"
#include "data/SqlStatement.h"
#include "udCRIXData.h"

#include <QSet>
#include <QSqlQuery>

using namespace crix;

namespace {

// The value save gives an unticked function's TimingID, ImpactID and OperationalImpact.
constexpr int kNotApplicable = 10000;
// The help topic that every warning of this file passes to messageDlg.
constexpr int kAddHelp = 106;

void warn(const QString& text, QWidget* parent)
{
    messageDlg(text, MsgType::Warning, mbOK | mbHelp, kAddHelp, parent);
}

QString couldNotAdd(const QString& what)
{
    // Two lines joined by a carriage return, e.g. "The business function 'X' could not be added to
    // the CRIX database." followed by "It may already exist."
    return what + QStringLiteral(" could not be added to the CRIX database.") + QStringLiteral("\r") + QStringLiteral("It may already exist.");
}

QSqlDatabase planDatabase()
{
    // The false argument looks the connection up without opening it; a connection that is invalid
    // or closed throws here rather than letting a query run on it.
    QSqlDatabase db = QSqlDatabase::database(TCRIXDataModule::connectionName(), false);
    if (!db.isValid() || !db.isOpen())
        throw DatasetError(QStringLiteral("The plan database is not open, so nothing could be added."));
    return db;
}

// Prepares on the plan database and binds the values by position, in the order of the ? marks; the
// executed query is returned so callers can read its rows, lastInsertId or numRowsAffected.
QSqlQuery run(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(planDatabase());
    if (!q.prepare(sql))
        throw DatasetError(QStringLiteral("The catalogue cannot be read: %1").arg(sql));
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values[i]);
    execOrThrow(q, QStringLiteral("Adding to the catalogue"));
    return q;
}

// Whether a name of the column (within the category, for functions) equals
// the name given, as the user would read them: case and blanks around aside.
bool nameTaken(const QString& sql, const QVariantList& values, const QString& name)
{
    // Each stored name is trimmed before the case-insensitive comparison, so a stored " Finance "
    // matches a typed "finance", which callers have already trimmed.
    QSqlQuery q = run(sql, values);
    while (q.next())
        if (catalogueName(q.value(0).toString()).compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool functionTaken(qint64 categoryID, const QString& name)
{
    return nameTaken(QStringLiteral("SELECT BizFunction FROM BizFunctions WHERE FunctionCatID = ?"), {categoryID}, name);
}

QString tooLong(const QString& what)
{
    return QStringLiteral("The name of the %1 is too long: it may have at most %2 characters.").arg(what).arg(kCatalogueNameLength);
}

// A database error inside an add dialog is told as the dialog's own failure.
template <typename F>
CatalogueAddition guarded(const QString& failure, QWidget* parent, F add)
{
    // A value from add is returned as it is, including an empty CatalogueAddition when add has
    // warned itself; only a thrown Error reaches the warning below, its message after a blank
    // line.
    QString reason;
    try {
        return add();
    } catch (const Error& e) {
        reason = e.message();
    }
    warn(failure + QStringLiteral("\r\r") + reason, parent);
    // An empty result keeps functionID 0, which keeps the dialog open.
    return {};
}

// Whether a name is free to be added. A name already taken (or a catalogue
// that cannot be read) is told as the dialog's failure, so the user is never
// asked to confirm an addition that is then refused.
template <typename F>
bool nameFree(const QString& failure, QWidget* parent, F taken)
{
    // True only when the check ran and found no clash; a clash and a failed read both warn and
    // return false.
    try {
        if (!taken())
            return true;
        warn(failure, parent);
    } catch (const Error& e) {
        warn(failure + QStringLiteral("\r\r") + e.message(), parent);
    }
    return false;
}

} // namespace

QString catalogueName(const QString& typed)
{
    return typed.trimmed();
}

// --- the page ---

FunctionReviewPage::FunctionReviewPage(TCRIXDataModule* dm) : AnalysisPage(dm)
{
    // The page starts at rest, so New is available before any edit.
    m_state.newEnabled = true;
}

void FunctionReviewPage::load()
{
    // The rows are cleared first, so a reread that yields no rows leaves the page with none rather
    // than stale ones.
    m_rows.clear();
    const DatasetRows rows(reread(dataModule() ? dataModule()->qryBizFunctions15 : nullptr));
    for (int r = 0; r < rows.count(); ++r) {
        ReviewRow row;
        row.id = rows.value(r, QStringLiteral("BizFunctionID")).toInt();
        row.category = rows.value(r, QStringLiteral("FunctionCat")).toString();
        row.function = rows.value(r, QStringLiteral("BizFunction")).toString();
        // Critical is compared with zero, so the -1 that save writes reads as critical; Assigned
        // counts only when it is positive.
        row.critical = rows.value(r, QStringLiteral("Critical")).toInt() != 0;
        row.assigned = rows.value(r, QStringLiteral("Assigned")).toInt() > 0;
        m_rows << row;
    }
}

void FunctionReviewPage::edit()
{
    // New is turned off and the editing label set before the base class enters edit.
    AnalysisPageState s = m_state;
    s.newEnabled = false;
    s.label = QStringLiteral("Editing  . . .");
    m_state = s;
    AnalysisPage::edit();
}

void FunctionReviewPage::rest()
{
    AnalysisPageState s = m_state;
    s.newEnabled = true;
    s.label.clear();
    m_state = s;
    leaveEdit();
}

void FunctionReviewPage::undo()
{
    // Edit is left first, then the rows are read again, which drops every tick not yet saved.
    rest();
    load();
    inform(QStringLiteral("Changes to the Business Function Analysis have been cancelled."));
}

bool FunctionReviewPage::save(const QList<QPair<qint32, bool>>& ticks)
{
    // The keys of functions someone is responsible for come from the loaded rows, so an unticked
    // entry in ticks cannot make them non-critical.
    QSet<qint32> assigned;
    for (const ReviewRow& r : m_rows)
        if (r.assigned)
            assigned.insert(r.id);
    QList<KeyedValues> critical, notCritical;
    // For ticks (5, false) and (7, false), where row 5 is assigned: 5 is written with Critical -1
    // and its timing and impact untouched; 7 is written with Critical 0 and TimingID, ImpactID and
    // OperationalImpact all 10000.
    for (const auto& [id, ticked] : ticks) {
        if (ticked || assigned.contains(id))
            critical << KeyedValues{id, {-1}};
        else
            notCritical << KeyedValues{id, {0, kNotApplicable, kNotApplicable, kNotApplicable}};
    }
    // Both writes share one transaction; if either throws, commit is never reached, and the false
    // return leaves the page in edit with its ticks.
    if (!guardedSave([&] {
            Transaction transaction(TCRIXDataModule::connectionName());
            SaveByKey(QStringLiteral("BizFunctions"), {QStringLiteral("Critical")}, QStringLiteral("BizFunctionID"), critical);
            SaveByKey(QStringLiteral("BizFunctions"),
                      {QStringLiteral("Critical"), QStringLiteral("TimingID"), QStringLiteral("ImpactID"), QStringLiteral("OperationalImpact")},
                      QStringLiteral("BizFunctionID"), notCritical);
            transaction.commit();
        }))
        return false;
    // The page leaves edit and reloads only after a successful write, so the rows then show what
    // was stored.
    inform(QStringLiteral("The Business Function Analysis has been saved and updated."));
    rest();
    load();
    return true;
}

void FunctionReviewPage::categoryAdded(const QString& category)
{
    inform(QStringLiteral("Business function category '") + category + QStringLiteral("' has been added to the CRIX database."));
    // Reloading after an add drops unsaved ticks and lists the new row in its category.
    rest();
    load();
}

void FunctionReviewPage::functionAdded(const QString& function)
{
    inform(QStringLiteral("Business function '") + function + QStringLiteral("' has been added to the CRIX database."));
    rest();
    load();
}

// --- the add dialogs ---

CatalogueAddition AddFunctionCategory(const QString& categoryTyped, const QString& functionTyped, QWidget* parent)
{
    // Both names are trimmed before any check, so a name of blanks only counts as empty and the
    // length limit applies to the trimmed text.
    const QString category = catalogueName(categoryTyped);
    const QString function = catalogueName(functionTyped);
    if (category.isEmpty() || function.isEmpty()) {
        warn(QStringLiteral("Please enter both a business function category and a business function."), parent);
        return {};
    }
    if (category.size() > kCatalogueNameLength || function.size() > kCatalogueNameLength) {
        // When both names are too long, the category is the one named in the warning.
        warn(tooLong(category.size() > kCatalogueNameLength ? QStringLiteral("business function category") : QStringLiteral("business function")),
             parent);
        return {};
    }
    const QString failure = couldNotAdd(QStringLiteral("The business function category '") + category + QStringLiteral("'"));
    // The clash check runs before the confirmation, so the user is never asked about a name that
    // will be refused; category names are compared across the whole catalogue.
    if (!nameFree(failure, parent, [&] { return nameTaken(QStringLiteral("SELECT FunctionCat FROM FunctionCats"), {}, category); }))
        return {};
    if (messageDlg(QStringLiteral("Are you sure you want to create the business function category '") + category + QStringLiteral("'?"),
                   MsgType::Confirmation, mbYes | mbNo, 0, parent)
        != MsgResult::Yes)
        return {};
    return guarded(failure, parent, [&]() -> CatalogueAddition {
        // Checked again inside the guarded call, since the catalogue may have changed while the
        // confirmation was open.
        if (nameTaken(QStringLiteral("SELECT FunctionCat FROM FunctionCats"), {}, category)) {
            warn(failure, parent);
            return {};
        }
        Transaction transaction(TCRIXDataModule::connectionName());
        CatalogueAddition added;
        // The category's key comes from its insert's lastInsertId and is bound as the new
        // function's FunctionCatID, so both inserts run inside the same transaction.
        added.categoryID = run(QStringLiteral("INSERT INTO FunctionCats (FunctionCat) VALUES (?)"), {category}).lastInsertId().toLongLong();
        QSqlQuery f = run(QStringLiteral("INSERT INTO BizFunctions (FunctionCatID, BizFunction) VALUES (?, ?)"), {added.categoryID, function});
        // A category key of 0 or less, or a function insert that changed no row, returns before
        // commit.
        if (added.categoryID <= 0 || f.numRowsAffected() <= 0) {
            warn(failure, parent);
            return {}; // the transaction takes the category back
        }
        added.functionID = f.lastInsertId().toLongLong();
        transaction.commit();
        return added;
    });
}

CatalogueAddition AddBizFunction(qint64 categoryID, const QString& categoryText, const QString& functionTyped, QWidget* parent)
{
    const QString function = catalogueName(functionTyped);
    // A categoryID of 0 or below means no category was chosen in the dialog.
    if (categoryID <= 0) {
        warn(QStringLiteral("Please select a business function category for this business function."), parent);
        return {};
    }
    if (function.isEmpty()) {
        warn(QStringLiteral("Please enter the name of the new business function."), parent);
        return {};
    }
    if (function.size() > kCatalogueNameLength) {
        warn(tooLong(QStringLiteral("business function")), parent);
        return {};
    }
    const QString failure = couldNotAdd(QStringLiteral("The business function '") + function + QStringLiteral("'"));
    // Only names within the chosen category are checked, so the same function name may exist under
    // another category.
    if (!nameFree(failure, parent, [&] { return functionTaken(categoryID, function); }))
        return {};
    if (messageDlg(QStringLiteral("Are you sure you want to create the business function '") + function
                       + QStringLiteral("' under the business function category ") + categoryText + QStringLiteral("?"),
                   MsgType::Confirmation, mbYes | mbNo, 0, parent)
        != MsgResult::Yes)
        return {};
    return guarded(failure, parent, [&]() -> CatalogueAddition {
        if (functionTaken(categoryID, function)) {
            warn(failure, parent);
            return {};
        }
        // Only into a category that is still there: a function of a deleted
        // category would be listed nowhere.
        QSqlQuery f = run(QStringLiteral("INSERT INTO BizFunctions (FunctionCatID, BizFunction) "
                                         "SELECT FunctionCatID, ? FROM FunctionCats WHERE FunctionCatID = ?"),
                          {function, categoryID});
        // No row inserted means the category no longer exists; that case gets the usual failure
        // warning.
        if (f.numRowsAffected() <= 0) {
            warn(failure, parent);
            return {};
        }
        // The chosen category's key is returned with the new function's key; one statement does
        // the insert, so no transaction is opened here.
        return CatalogueAddition{categoryID, f.lastInsertId().toLongLong()};
    });
}
