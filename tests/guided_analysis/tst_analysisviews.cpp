// The widgets of the selection and summary pages, driven as a user would
// (clicks and Space on the trees, choices in the lists, the add dialogs
// typed into), each shown once and photographed.
#include "AnalysisPageViews.h"
#include "AnalysisPlan.h"
#include "CheckTree.h"
#include "CheckTreePair.h"
#include "uAddFunctionCat.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

using namespace crix;
using analysis_test::Plan;

namespace {

class Host : public AnalysisPageHost {
public:
    void showPageState(int page, const AnalysisPageState& state) override
    {
        lastPage = page;
        last = state;
    }
    QWidget* dialogParent() const override { return nullptr; }
    int lastPage = 0;
    AnalysisPageState last;
};

// Resizes the widget to 720 by 480, shows it and waits until it is exposed before grabbing, then
// writes the picture to CRIX_BINARY_DIR/screenshots/<name>.png, creating the folder first. A
// failed QVERIFY here returns only from this helper, so the failure is recorded but the calling
// test runs on.
void screenshot(QWidget& w, const QString& name)
{
    w.resize(720, 480);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QDir().mkpath(QStringLiteral(CRIX_BINARY_DIR "/screenshots"));
    QVERIFY(w.grab().save(QStringLiteral(CRIX_BINARY_DIR "/screenshots/") + name + QStringLiteral(".png")));
}

// Linear search over every node of the tree for an exact text match, returning the first hit or
// nullptr. Staff names carry a trailing space, as in "Clark, Di ", so callers must spell them
// exactly.
CheckNode* nodeNamed(const CheckTree* tree, const QString& text)
{
    for (CheckNode* n : tree->nodes())
        if (n->text() == text)
            return n;
    return nullptr;
}

} // namespace

class TestAnalysisViews : public QObject {
    Q_OBJECT
private slots:
    // Three staff are added. Adams and Baker get explicit values for the two trailing arguments,
    // and Clark takes the defaults. Pages 9 and 10 are opened on the data module before the views
    // are built and loaded.
    void keyPersonnel()
    {
        Plan plan;
        plan.staff(QStringLiteral("Adams"), QStringLiteral("Ben"), -1, 1);
        plan.staff(QStringLiteral("Baker"), QStringLiteral("Cy"), 0, 2);
        plan.staff(QStringLiteral("Clark"), QStringLiteral("Di"));
        plan.dm->openPage(9);
        plan.dm->openPage(10);
        Host host;
        KeyManagerView page9(plan.dm.get(), &host);
        page9.load();
        CheckTree* tree = page9.tvCEO9;
        // The third argument makes this a Space press on the root. It must not put the page into
        // edit mode.
        tree->hitNode(tree->root(), Qt::NoModifier, true); // Space on the root
        QVERIFY(!host.last.editMode);
        // Ticking Clark leaves exactly one checked node at level 1, so the CEO tree acts as a
        // single choice: any earlier tick is cleared. The chosen record is also marked Locked, and
        // the host sees edit mode reported for page 9.
        tree->hitNode(nodeNamed(tree, QStringLiteral("Clark, Di ")), Qt::NoModifier);
        QCOMPARE(tree->checkedNodes(1).size(), 1);
        QCOMPARE(tree->checkedNodes(1).first()->text(), QStringLiteral("Clark, Di "));
        QVERIFY(tree->checkedNodes(1).first()->rec().Locked);
        QVERIFY(host.last.editMode && host.lastPage == 9);
        screenshot(page9, QStringLiteral("analysis_page9"));
        // After save, only Clark has a non-zero CEO column.
        page9.save();
        QCOMPARE(plan.column(QStringLiteral("SELECT LastName FROM KeyStaff WHERE CEO <> 0")), QStringLiteral("Clark"));

        IMPersonnelView page10(plan.dm.get(), &host);
        page10.load();
        QCOMPARE(page10.PageControl10->tabText(1), QStringLiteral("Secondary"));
        CheckTree* primary = page10.tvIMPersonnel10a;
        CheckTree* support = page10.tvIMPersonnel10b;
        // The flag starts true, so a false afterwards proves boxState wrote it through the out
        // parameter.
        bool enabled = true;
        primary->boxState(*nodeNamed(primary, QStringLiteral("Baker, Cy ")), &enabled);
        QVERIFY(!enabled); // a supporter's box in the primary tree is inactive
        // Clicking the inactive box changes nothing and does not start editing.
        primary->hitNode(nodeNamed(primary, QStringLiteral("Baker, Cy ")), Qt::NoModifier);
        QVERIFY(!host.last.editMode);
        // Setting Clark in the support tree labels the page and also updates Clark's record in the
        // primary tree to responsibility 2.
        support->hitNode(nodeNamed(support, QStringLiteral("Clark, Di ")), Qt::NoModifier);
        QCOMPARE(host.last.label, QStringLiteral("Support Responsibility Set"));
        QCOMPARE(nodeNamed(primary, QStringLiteral("Clark, Di "))->rec().Responsibility, 2); // the other tree follows
        page10.PageControl10->setCurrentIndex(1);
        screenshot(page10, QStringLiteral("analysis_page10"));
        page10.save();
        // Ordered by last name, the column reads Adams 1, Baker 2 and Clark 2. Clark's 2 comes
        // from the support tick just above.
        QCOMPARE(plan.column(QStringLiteral("SELECT DRResponsibility FROM KeyStaff ORDER BY LastName")), QStringLiteral("1,2,2"));
    }

    void review()
    {
        Plan plan;
        const int member = plan.staff(QStringLiteral("Adams"), QStringLiteral("Ben"));
        // Linking Adams to function 2 makes that function locked. The next line marks every
        // function of category 1 critical, so the category starts fully ticked.
        plan.run(QStringLiteral("INSERT INTO KeyStaffBizFunction (KeyStaffID, BizFunctionID) VALUES (?, 2)"), {member});
        plan.run(QStringLiteral("UPDATE BizFunctions SET Critical = -1 WHERE FunctionCatID = 1"));
        plan.dm->openPage(15);
        Host host;
        FunctionReviewView page(plan.dm.get(), &host);
        page.load();
        CheckTree* sel = page.tvBizFunctions15a;
        CheckNode* reception = nodeNamed(sel, QStringLiteral("Reception and Switchboard"));
        QVERIFY(reception->rec().Locked && reception->isChecked());
        // Clicking a locked function only shows the message, and the box stays ticked.
        sel->hitNode(reception, Qt::NoModifier);
        QCOMPARE(plan.messages().last(),
                 QStringLiteral("You cannot deselect 'Reception and Switchboard' as it has already been assigned to a member of staff."));
        QVERIFY(reception->isChecked());
        // Shift on the fully ticked category keeps only the locked function.
        sel->hitNode(nodeNamed(sel, QStringLiteral("Administration")), Qt::ShiftModifier);
        // The label has two spaces before the dots.
        QCOMPARE(host.last.label, QStringLiteral("Editing  . . ."));
        QStringList summary;
        // The summary tree mirrors the selection: the root, the category, and the one function the
        // Shift click kept.
        for (const CheckNode* n : page.tvBizFunctions15b->nodes())
            summary << n->text();
        QCOMPARE(summary, (QStringList{QStringLiteral("Selected Business Functions"), QStringLiteral("Administration"),
                                       QStringLiteral("Reception and Switchboard")}));
        // The category is shown grayed because only part of it is ticked.
        QCOMPARE(nodeNamed(sel, QStringLiteral("Administration"))->checkState(), uCommon2::cbGrayed);
        sel->hitNode(nodeNamed(sel, QStringLiteral("Order Taking")), Qt::NoModifier);
        screenshot(page, QStringLiteral("analysis_page15"));
        page.save();
        // The locked function 2 survives, and the function ticked afterwards is the only other
        // critical one; the query expects its ID to be 8.
        QCOMPARE(plan.column(QStringLiteral("SELECT BizFunctionID FROM BizFunctions WHERE Critical <> 0 ORDER BY 1")), QStringLiteral("2,8"));

        // The add dialogs, typed into as the user would; Enter moves between the fields.
        bool saveEnabledByTyping = false, openAfterEnter = false;
        QString typedAfterEnter;
        // The runner stands in for showing the dialog modally. Any dialog other than the
        // add-category one is rejected at once. The flags it sets are checked after
        // NewBusinessCategory15Click returns.
        page.setDialogRunner([&](QDialog& d) -> int {
            auto* dialog = qobject_cast<TfrmAddFunctionCat*>(&d);
            if (!dialog)
                return int(QDialog::Rejected);
            dialog->show();
            QTest::keyClicks(dialog->eBizFunctionCat, QStringLiteral("Logistics"));
            // Typing a category name alone is enough to enable the save button.
            saveEnabledByTyping = dialog->saveButton()->isEnabled();
            dialog->eBizFunctionCat->setFocus();
            // Return in the category field moves focus rather than accepting, so the dialog is
            // still visible afterwards.
            QTest::keyClick(dialog->eBizFunctionCat, Qt::Key_Return);
            openAfterEnter = dialog->isVisible(); // Enter did not accept
            // The keys go to whatever widget now has focus. Finding them in eBizFunction proves
            // Return moved focus there.
            QTest::keyClicks(dialog->focusWidget(), QStringLiteral("Fleet"));
            typedAfterEnter = dialog->eBizFunction->text();
            dialog->resize(480, 220);
            dialog->grab().save(QStringLiteral(CRIX_BINARY_DIR "/screenshots/analysis_addcategory.png"));
            // Yes is queued before the click, so any question raised while saving is answered from
            // the script.
            plan.dialogs.answer(MsgResult::Yes);
            dialog->saveButton()->click();
            return dialog->result();
        });
        // After the dialog is accepted, the new function appears in the selection tree, and the
        // page reports neither edit mode nor a disabled New button.
        page.NewBusinessCategory15Click();
        QVERIFY(saveEnabledByTyping);
        QVERIFY(openAfterEnter);
        QCOMPARE(typedAfterEnter, QStringLiteral("Fleet"));
        QCOMPARE(plan.messages().last(), QStringLiteral("Business function category 'Logistics' has been added to the CRIX database."));
        QVERIFY(nodeNamed(sel, QStringLiteral("Fleet")));
        QVERIFY(!host.last.editMode && host.last.newEnabled);
    }

    void criticality()
    {
        Plan plan;
        const int a = plan.category(QStringLiteral("Accounts"));
        // Payroll is stored with timing and impact values of 10000. Ledger is stored with 3 and 5
        // and ranks 120.
        const int payrollID = plan.function(a, QStringLiteral("Payroll"), true, 10000, 10000);
        plan.function(a, QStringLiteral("Ledger"), true, 3, 5);
        plan.dm->openPage(16);
        Host host;
        CriticalityView page(plan.dm.get(), &host);
        page.load();
        CheckTree* tree = page.tvBizFunctions16;
        QCOMPARE(tree->secondColumnText(*tree->root()).text, QStringLiteral("Criticality Ranking Factor"));
        CheckNode* payroll = nodeNamed(tree, QStringLiteral("Payroll"));
        QVERIFY(tree->secondColumnText(*payroll).bold);
        QCOMPARE(tree->secondColumnText(*nodeNamed(tree, QStringLiteral("Ledger"))).text, QStringLiteral("120"));
        tree->setCurrentItem(payroll);
        // Payroll's values match no list entry, so the timing list shows nothing. Only selecting
        // the node happened, so edit mode stays off.
        QCOMPARE(page.cboTimings16->currentIndex(), -1);
        QCOMPARE(host.last.label, QStringLiteral("Record 2 of 2"));
        QVERIFY(!host.last.editMode); // selecting is not editing
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Ledger")));
        // List positions are one below the stored IDs: Ledger's timing 3 sits at index 2.
        QCOMPARE(page.cboTimings16->currentIndex(), 2);
        QCOMPARE(page.lblCriticalityRanking16->text(), QStringLiteral("120"));
        tree->setCurrentItem(payroll);
        // Choosing index 6 and index 8 stores timing 7 and impact 9, as the query after save
        // confirms. The ranking becomes 1728, and the page enters edit mode.
        emit page.cboTimings16->activated(6);
        emit page.cboImpact16->activated(8);
        QCOMPARE(page.lblCriticalityRanking16->text(), QStringLiteral("1728"));
        QVERIFY(host.last.editMode);
        // Selecting a category line clears both the list choice and the ranking label.
        tree->setCurrentItem(nodeNamed(tree, QStringLiteral("Accounts")));
        QCOMPARE(page.cboTimings16->currentIndex(), -1);
        QCOMPARE(page.lblCriticalityRanking16->text(), QString());
        tree->setCurrentItem(payroll);
        screenshot(page, QStringLiteral("analysis_page16"));
        page.save();
        QCOMPARE(plan.column(QStringLiteral("SELECT TimingID || '/' || ImpactID FROM BizFunctions WHERE BizFunctionID = ?"), {payrollID}), QStringLiteral("7/9"));
        // Saving keeps Payroll as the current node.
        QCOMPARE(tree->currentNode()->text(), QStringLiteral("Payroll"));

        // No critical function: the two lines; selecting one clears the lists.
        plan.run(QStringLiteral("UPDATE BizFunctions SET Critical = 0"));
        // With no critical function, the reload shows only two lines under the root. Selecting the
        // second clears the impact list and empties the host's label.
        page.load();
        QCOMPARE(tree->root()->childCount(), 2);
        tree->setCurrentItem(tree->root()->childNode(1));
        QCOMPARE(page.cboImpact16->currentIndex(), -1);
        QCOMPARE(host.last.label, QString());
    }

    void computerSummary()
    {
        Plan plan;
        const int payroll = plan.function(plan.category(QStringLiteral("Accounts")), QStringLiteral("Payroll"));
        const int pc = plan.insert(QStringLiteral("INSERT INTO Workstations (Workstation, PlatformID) VALUES ('pc', 1)"));
        plan.run(QStringLiteral("INSERT INTO WorkstationBizFunction (WorkstationID, BizFunctionID) VALUES (?, ?)"), {pc, payroll});
        plan.dm->openPage(25);
        ComputerSummaryView page(plan.dm.get());
        page.LoadPCSummary();
        CheckTree* tree = page.tvPCSummary;
        // Each group holds Accounts with Payroll, so the tree has 7 nodes. The first Accounts
        // found belongs to the workstation group, which has one device.
        QCOMPARE(tree->nodes().size(), 7); // root, two groups, a category and a function in each
        QCOMPARE(nodeNamed(tree, QStringLiteral("Accounts"))->rec().Detail, QStringLiteral("Devices: 1"));
        // The root is current at the start, so First is disabled and Next is enabled.
        QVERIFY(!page.btnFirst25->isEnabled() && page.btnNext25->isEnabled());
        page.btnLast25->click();
        QCOMPARE(tree->currentNode(), tree->nodes().last());
        QVERIFY(!page.btnNext25->isEnabled() && !page.btnLast25->isEnabled() && page.btnBack25->isEnabled());
        page.btnBack25->click();
        // Back from the last node, index 6, lands on index 5.
        QCOMPARE(tree->currentNode(), tree->nodes()[5]);
        // A line chosen with the mouse or the keyboard is where the buttons
        // step from.
        page.resize(800, 500);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QRect rootRect = tree->visualItemRect(tree->root());
        // A real mouse click on the root's row makes the root current. The step buttons then
        // update as if First had been pressed.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, rootRect.center());
        QCOMPARE(tree->currentNode(), tree->root());
        QVERIFY(!page.btnFirst25->isEnabled() && !page.btnBack25->isEnabled());
        QVERIFY(page.btnNext25->isEnabled() && page.btnLast25->isEnabled());
        tree->setFocus();
        // The End key selects the last node, and the buttons treat it exactly like Last.
        QTest::keyClick(tree, Qt::Key_End);
        QCOMPARE(tree->currentNode(), tree->nodes().last());
        QVERIFY(!page.btnNext25->isEnabled() && !page.btnLast25->isEnabled() && page.btnBack25->isEnabled());
        page.btnFirst25->click();
        QCOMPARE(tree->currentNode(), tree->root());
        screenshot(page, QStringLiteral("analysis_page25"));
    }
};

QTEST_MAIN(TestAnalysisViews)
#include "tst_analysisviews.moc"
