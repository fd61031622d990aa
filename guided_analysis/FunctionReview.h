#pragma once
// The business-function review: which functions of the catalogue are
// critical to the organisation, and adding a category (with its first
// function) or a function to the catalogue. The ticks themselves live in the
// review tree (CheckTree's review rules: a function someone is responsible
// for stays ticked); this holds the rows, the tool bar state, the save and
// the two add dialogs' checks and inserts.

#include "AnalysisPage.h"

struct ReviewRow {
    qint32 id = 0;
    QString category;
    QString function;
    bool critical = false;
    bool assigned = false; // a key staff member is responsible for it: ticked and locked
    bool ticked() const { return critical || assigned; }
};

// Names of the catalogue are at most this long.
constexpr int kCatalogueNameLength = 100;

// A function or category name as it is stored and compared: without the
// blanks around it.
QString catalogueName(const QString& typed);

class FunctionReviewPage : public AnalysisPage {
public:
    explicit FunctionReviewPage(TCRIXDataModule* dm);

    // LoadTreeView15's rows: every function of the catalogue by category and
    // name, read again from the database.
    void load();
    const QList<ReviewRow>& rows() const { return m_rows; }

    // Edit: New and Edit off, Undo and Save on, "Editing  . . .".
    void edit() override;
    void undo();
    // Writes the ticks by key: a ticked function becomes critical and keeps
    // its assessment; an unticked one is not critical and its survival time,
    // impact and operational impact become 10000 (not applicable). A function
    // someone is responsible for is written critical whatever the tick says.
    bool save(const QList<QPair<qint32, bool>>& ticks);

    // After an add dialog closed with OK: tells the user and reads the rows
    // again (ticks not yet saved are lost, as the page warns in edit).
    void categoryAdded(const QString& category);
    void functionAdded(const QString& function);

private:
    void rest();
    QList<ReviewRow> m_rows;
};

// --- the add dialogs' Save ---

struct CatalogueAddition {
    qint64 categoryID = 0; // the new or chosen category
    qint64 functionID = 0; // the new function; 0 when nothing was added
};

// "Add Business Function Category": the checks, the confirmation and, on Yes,
// both rows in one transaction, the new category's key taken from its insert.
// A name already in the catalogue (ignoring case and the blanks around it) or
// longer than a name may be is refused with a warning. Returns the keys of
// what was added; functionID 0 when the dialog is to stay open.
CatalogueAddition AddFunctionCategory(const QString& category, const QString& function, QWidget* parent = nullptr);

// "Add Business Function": the same for a function of an existing category
// (categoryID 0: none chosen). The same name may stand in two categories,
// never twice in one.
CatalogueAddition AddBizFunction(qint64 categoryID, const QString& categoryText, const QString& function, QWidget* parent = nullptr);
