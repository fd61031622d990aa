// The business-function review and its two add dialogs on a copy of the
// delivered plan database: what a Save stores by key, what the dialogs
// refuse, and that an addition is whole or not there at all.
#include "AnalysisPlan.h"
#include "FunctionReview.h"
#include "data/SqlStatement.h"

#include <QtTest>

using namespace crix;
using analysis_test::Plan;

namespace {

// Counts the rows of a table. The name is pasted into the statement text, so callers pass only
// table names written in the test.
int count(const Plan& plan, const char* table)
{
    return plan.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table))).toInt();
}

} // namespace

// Each slot builds its own Plan, so no row or message carries over from one slot to the next.
class TestFunctionReview : public QObject {
    Q_OBJECT
private slots:
    // A function someone is responsible for loads ticked and is saved
    // critical; an unticked one loses its assessment (10000 three times),
    // a ticked one keeps it, and ticking again later keeps the 10000s.
    void saveWritesTicksByKey()
    {
        Plan plan;
        // Ben Adams is made responsible for function 3, while functions 1 and 2 get Critical set
        // with an assessment. After the load, 3 is assigned but not yet critical, and 1 and 2 are
        // ticked without anyone assigned.
        const int member = plan.staff(QStringLiteral("Adams"), QStringLiteral("Ben"));
        plan.run(QStringLiteral("INSERT INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) VALUES (?, 3)"), {member});
        plan.run(QStringLiteral("UPDATE BizFunctions SET Critical = -1, TimingID = 3, ImpactID = 5, OperationalImpact = 120 WHERE BizFunctionID IN (1, 2)"));
        plan.dm->openPage(15);
        FunctionReviewPage page(plan.dm.get());
        page.load();
        // The page lists one row for every row in BizFunctions.
        QCOMPARE(page.rows().size(), count(plan, "BizFunctions"));
        // Looks up a row by id and returns a copy, or a default ReviewRow if the id is absent. It
        // reads page.rows() afresh on each call, which is how the check after the save sees the
        // reloaded rows.
        auto row = [&](int id) {
            for (const ReviewRow& r : page.rows())
                if (r.id == id)
                    return r;
            return ReviewRow{};
        };
        // A function with a responsible member loads ticked even though its Critical flag is still
        // off.
        QVERIFY(row(3).assigned && row(3).ticked() && !row(3).critical);
        QVERIFY(row(1).ticked() && !row(1).assigned);
        QVERIFY(page.state().newEnabled);

        page.edit();
        QCOMPARE(page.state().label, QStringLiteral("Editing  . . ."));
        QVERIFY(!page.state().newEnabled && page.editMode());
        // Maps function id to ticked. Traced against the expected column: 1 stays ticked and keeps
        // 3/5/120; 2 and 4 are unticked, so Critical becomes 0 and the three assessment columns
        // become 10000; 3 is ticked from 0/0/0, gets -1 and keeps its zeros; 5 is not in the list
        // and stays 0/0/0/0.
        QVERIFY(page.save({{1, true}, {2, false}, {3, false}, {4, false}}));
        // The column helper joins the rows with commas, in the ORDER BY order.
        QCOMPARE(plan.column(QStringLiteral("SELECT BizFunctionID || ':' || Critical || '/' || TimingID || '/' || ImpactID || '/' || OperationalImpact "
                                            "FROM BizFunctions WHERE BizFunctionID <= 5 ORDER BY BizFunctionID")),
                 QStringLiteral("1:-1/3/5/120,2:0/10000/10000/10000,3:-1/0/0/0,4:0/10000/10000/10000,5:0/0/0/0"));
        QCOMPARE(plan.messages().last(), QStringLiteral("The Business Function Analysis has been saved and updated."));
        // A successful save leaves edit mode, enables New again and clears the editing label.
        QVERIFY(!page.editMode() && page.state().newEnabled && page.state().label.isEmpty());
        QVERIFY(row(3).critical); // read back

        // Ticking 2 again sets Critical to -1 and keeps the 10000 written by the earlier untick,
        // instead of resetting it.
        QVERIFY(page.save({{2, true}}));
        QCOMPARE(plan.column(QStringLiteral("SELECT Critical || '/' || TimingID FROM BizFunctions WHERE BizFunctionID = 2")), QStringLiteral("-1/10000"));
    }

    // A failure while saving takes every row back and keeps the page in edit.
    void failedSaveStoresNothing()
    {
        Plan plan;
        plan.dm->openPage(15);
        FunctionReviewPage page(plan.dm.get());
        page.load();
        page.edit();
        // Only the update of function 4 is made to fail. Functions 1 and 2 come before it in the
        // list, yet both must read 0/0 afterwards, the values of a fresh plan.
        plan.failOn(QStringLiteral("UPDATE"), QStringLiteral("BizFunctions"), QStringLiteral("NEW.BizFunctionID = 4"));
        QVERIFY(!page.save({{1, true}, {2, false}, {4, true}}));
        QCOMPARE(plan.dialogs.shown().last().type, MsgType::Error);
        QCOMPARE(plan.column(QStringLiteral("SELECT Critical || '/' || TimingID FROM BizFunctions WHERE BizFunctionID IN (1, 2) ORDER BY 1")),
                 QStringLiteral("0/0,0/0"));
        QVERIFY(page.editMode());
        QCOMPARE(page.state().label, QStringLiteral("Editing  . . ."));
        // No transaction may remain open on the data module's connection after the failure.
        QVERIFY(!Transaction::active(TCRIXDataModule::connectionName()));
    }

    // Adding a category with its first function: both rows or neither, the
    // function under the category just added, names stored as typed.
    void addCategory()
    {
        Plan plan;
        const int categories = count(plan, "FunctionCats");
        const int functions = count(plan, "BizFunctions");

        // The dialog stub answers No to the next question, so the category is refused at the
        // confirmation step.
        plan.dialogs.answer(MsgResult::No); // the confirmation cancelled
        // A functionID of 0 is how an addition reports that nothing was added.
        QCOMPARE(AddFunctionCategory(QStringLiteral("Logistics"), QStringLiteral("Fleet")).functionID, 0);
        QCOMPARE(plan.messages().last(), QStringLiteral("Are you sure you want to create the business function category 'Logistics'?"));
        QCOMPARE(count(plan, "FunctionCats"), categories);

        plan.dialogs.answer(MsgResult::Yes);
        // The spaces around the category name are trimmed, but the quotes inside it are kept. The
        // function name, semicolon included, must come back exactly as typed.
        const CatalogueAddition added = AddFunctionCategory(QStringLiteral("  Owner's \"Desk\" "), QStringLiteral("Diary; DROP TABLE x"));
        QVERIFY(added.categoryID > 0 && added.functionID > 0);
        QCOMPARE(plan.scalar(QStringLiteral("SELECT FunctionCat FROM FunctionCats WHERE FunctionCatID = ?"), {added.categoryID}).toString(),
                 QStringLiteral("Owner's \"Desk\""));
        // The new function sits under the new category and starts out not critical (0).
        QCOMPARE(plan.scalar(QStringLiteral("SELECT FunctionCatID || '/' || BizFunction || '/' || Critical FROM BizFunctions WHERE BizFunctionID = ?"),
                             {added.functionID})
                     .toString(),
                 QStringLiteral("%1/Diary; DROP TABLE x/0").arg(added.categoryID));
        QCOMPARE(count(plan, "BizFunctions"), functions + 1);

        // The page tells the user and lists the new function.
        plan.dm->openPage(15);
        FunctionReviewPage page(plan.dm.get());
        // The page reports the new category and reloads its rows, so the new function appears
        // among them.
        page.categoryAdded(QStringLiteral("Owner's \"Desk\""));
        QCOMPARE(plan.messages().last(), QStringLiteral("Business function category 'Owner's \"Desk\"' has been added to the CRIX database."));
        QVERIFY(std::any_of(page.rows().begin(), page.rows().end(), [&](const ReviewRow& r) { return r.id == added.functionID; }));

        // The function insert fails: no category is left behind.
        plan.failOn(QStringLiteral("INSERT"), QStringLiteral("BizFunctions"), QStringLiteral("1"));
        plan.dialogs.answer(MsgResult::Yes);
        QCOMPARE(AddFunctionCategory(QStringLiteral("Logistics"), QStringLiteral("Fleet")).functionID, 0);
        // The failure message is the same "may already exist" text even though the cause here is
        // the failed function insert.
        QVERIFY(plan.messages().last().startsWith(
            QStringLiteral("The business function category 'Logistics' could not be added to the CRIX database.\rIt may already exist.")));
        // The +1 is the category added earlier in this test. The failed attempt left no category
        // behind.
        QCOMPARE(count(plan, "FunctionCats"), categories + 1);
        QVERIFY(!Transaction::active(TCRIXDataModule::connectionName()));
    }

    // What the add dialogs refuse before anything is asked or stored.
    void addRefusals_data()
    {
        // True selects AddFunctionCategory, false selects AddBizFunction.
        QTest::addColumn<bool>("category"); // the category dialog, else the function dialog
        QTest::addColumn<QString>("categoryText");
        QTest::addColumn<QString>("function");
        QTest::addColumn<QString>("message");
        const QString both = QStringLiteral("Please enter both a business function category and a business function.");
        const QString exists = QStringLiteral("The business function category 'administration' could not be added to the CRIX database.\rIt may already exist.");
        QTest::newRow("empty category") << true << "" << "Fleet" << both;
        QTest::newRow("blank function") << true << "Logistics" << "   " << both;
        // The existing-category check ignores case and the surrounding spaces, and the message
        // quotes the trimmed text as the user typed it.
        QTest::newRow("existing category in another case") << true << " administration " << "Fleet" << exists;
        // 101 characters is one over the 100 the message allows.
        QTest::newRow("category too long") << true << QString(101, QLatin1Char('x')) << "Fleet"
                                           << "The name of the business function category is too long: it may have at most 100 characters.";
        // An empty category text becomes id 0 in addRefusals, meaning no category was chosen.
        QTest::newRow("no category chosen") << false << "" << "Fleet" << "Please select a business function category for this business function.";
        // Duplicate function names are matched without regard to case within the category.
        QTest::newRow("function twice in one category") << false << "Administration" << "office SUPPLIES"
                                                        << "The business function 'office SUPPLIES' could not be added to the CRIX database.\rIt may already exist.";
        QTest::newRow("empty function") << false << "Administration" << "" << "Please enter the name of the new business function.";
    }
    void addRefusals()
    {
        QFETCH(bool, category);
        QFETCH(QString, categoryText);
        QFETCH(QString, function);
        QFETCH(QString, message);
        Plan plan;
        const int categories = count(plan, "FunctionCats");
        const int functions = count(plan, "BizFunctions");
        plan.dialogs.answer(MsgResult::Yes);
        // The function dialog receives category id 1 whenever a category text is given, and 0 when
        // the text is empty.
        const CatalogueAddition added = category ? AddFunctionCategory(categoryText, function)
                                                 : AddBizFunction(categoryText.isEmpty() ? 0 : 1, categoryText, function);
        QCOMPARE(added.functionID, 0);
        QCOMPARE(plan.messages().last(), message);
        // Every refusal is a warning tied to help context 106.
        QCOMPARE(plan.dialogs.shown().last().type, MsgType::Warning);
        QCOMPARE(plan.dialogs.shown().last().helpContext, 106);
        // Refused at once: the user is not first asked to confirm it.
        QCOMPARE(plan.dialogs.shown().size(), 1);
        QCOMPARE(count(plan, "FunctionCats"), categories);
        QCOMPARE(count(plan, "BizFunctions"), functions);
    }

    // A function of an existing category: the same name may stand in
    // another category; a category deleted meanwhile takes nothing.
    void addFunction()
    {
        Plan plan;
        plan.dialogs.answer(MsgResult::Yes);
        // "Office Supplies" already exists under Administration, as the refusal rows use it. Here
        // the same name is accepted under category 2.
        const CatalogueAddition added = AddBizFunction(2, QStringLiteral("Customer Service"), QStringLiteral("Office Supplies"));
        QVERIFY(added.functionID > 0);
        // The confirmation names the category by the text passed in.
        QCOMPARE(plan.messages().last(), QStringLiteral("Are you sure you want to create the business function 'Office Supplies' under the "
                                                        "business function category Customer Service?"));
        QCOMPARE(plan.scalar(QStringLiteral("SELECT FunctionCatID FROM BizFunctions WHERE BizFunctionID = ?"), {added.functionID}).toInt(), 2);

        const int gone = plan.category(QStringLiteral("Gone"));
        // The category is deleted after its id was taken, so the later call works with an id that
        // no longer exists.
        plan.run(QStringLiteral("DELETE FROM FunctionCats WHERE FunctionCatID = ?"), {gone});
        const int functions = count(plan, "BizFunctions");
        plan.dialogs.answer(MsgResult::Yes);
        // With a stale category id, nothing is added and the function count stays the same.
        QCOMPARE(AddBizFunction(gone, QStringLiteral("Gone"), QStringLiteral("Fleet")).functionID, 0);
        QCOMPARE(count(plan, "BizFunctions"), functions);
    }
};

QTEST_MAIN(TestFunctionReview)
#include "tst_functionreview.moc"
