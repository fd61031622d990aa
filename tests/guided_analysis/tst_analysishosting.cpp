// The selection and summary pages inside the guided analysis window, opened
// as a user opens them on a plan holding key staff and critical functions:
// the views are filled, the page's tool bar drives them and shows their
// state, and a choice made on the criticality page is saved.
#include "AnalysisPageViews.h"
#include "CheckNode.h"
#include "CheckTree.h"
#include "RecordToolbar.h"
#include "SideConnection.h"
#include "TestSupport.h"
#include "uPart2.h"
#include "udCRIXData.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QtTest>
#include <memory>

using namespace crix;
using R = RecordToolbar;

namespace {

CheckNode* nodeNamed(const CheckTree* tree, const QString& text)
{
    for (CheckNode* n : tree->nodes())
        if (n->text().trimmed() == text)
            return n;
    return nullptr;
}

struct Window : test::SideConnection {
    Window()
    {
        dbPath = test::installDeliveredDatabase(iso.folder());
        iso.set(test::installedSettings(iso.folder()));
        const int accounts = insert(QStringLiteral("INSERT INTO FunctionCats (FunctionCat) VALUES ('Accounts')"));
        payroll = insert(QStringLiteral("INSERT INTO BizFunctions (FunctionCatID, BizFunction, Critical, TimingID, ImpactID) "
                                        "VALUES (%1, 'Payroll', -1, 0, 0)").arg(accounts));
        insert(QStringLiteral("INSERT INTO KeyStaff (LastName, FirstName, CEO, DRResponsibility) VALUES ('Adams', 'Ben', -1, 1)"));
        insert(QStringLiteral("INSERT INTO KeyStaff (LastName, FirstName, CEO, DRResponsibility) VALUES ('Baker', 'Cy', 0, 2)"));
        const int pc = insert(QStringLiteral("INSERT INTO Workstations (Workstation, PlatformID) VALUES ('Front desk', 1)"));
        insert(QStringLiteral("INSERT INTO WorkstationBizFunction (WorkstationID, BizFunctionID) VALUES (%1, %2)").arg(pc).arg(payroll));
        w = std::make_unique<TfrmPart2>();
        w->resize(1024, 700);
        w->show();
    }
    ~Window()
    {
        w.reset();
        close();
        QSqlDatabase::removeDatabase(TCRIXDataModule::connectionName());
    }
    void open(int page)
    {
        w->LoadPage(2400 + page);
        QCOMPARE(w->FPageNo, page);
    }
    template <typename View> View* view(int page) const { return qobject_cast<View*>(w->analysisView(page)); }
    bool enabled(int page, R::Role role) const { return w->toolbar(page)->action(role)->isEnabled(); }
    void screenshot(int page) const
    {
        QDir().mkpath(QStringLiteral(CRIX_BINARY_DIR "/screenshots"));
        QVERIFY(w->grab().save(QStringLiteral(CRIX_BINARY_DIR "/screenshots/hosted_page%1.png").arg(page)));
    }

    test::IsolatedSettings iso;
    test::ScriptedDialogs dialogs;
    int payroll = 0;
    std::unique_ptr<TfrmPart2> w;
};

} // namespace

class TestAnalysisHosting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

    // The key manager: the staff in the tree, the tool bar's Edit, Undo and
    // Save reach the view and the window's edit flag follows.
    void keyManager()
    {
        Window win;
        win.open(9);
        auto* view = win.view<KeyManagerView>(9);
        QVERIFY(view && view->isVisible());
        QVERIFY(nodeNamed(view->tvCEO9, QStringLiteral("Adams, Ben")));
        QVERIFY(nodeNamed(view->tvCEO9, QStringLiteral("Baker, Cy")));
        QCOMPARE(nodeNamed(view->tvCEO9, QStringLiteral("Adams, Ben"))->checkState(), uCommon2::cbChecked);
        QVERIFY(win.enabled(9, R::Edit) && !win.enabled(9, R::Save) && !win.enabled(9, R::New));
        QVERIFY(!win.w->FEditMode);
        win.screenshot(9);

        win.w->toolbar(9)->action(R::Edit)->trigger();
        QVERIFY(win.w->FEditMode);
        QVERIFY(!win.enabled(9, R::Edit) && win.enabled(9, R::Undo) && win.enabled(9, R::Save));
        view->tvCEO9->hitNode(nodeNamed(view->tvCEO9, QStringLiteral("Baker, Cy")), Qt::NoModifier);
        win.w->toolbar(9)->action(R::Save)->trigger();
        QVERIFY(!win.w->FEditMode && win.enabled(9, R::Edit));
        QCOMPARE(win.scalar(QStringLiteral("SELECT LastName FROM KeyStaff WHERE CEO <> 0")).toString(), QStringLiteral("Baker"));
    }

    // The two people pages open on their first tab; the review page's New
    // menu reaches the view's add dialogs.
    void peopleAndReview()
    {
        Window win;
        win.open(10);
        auto* people = win.view<IMPersonnelView>(10);
        QVERIFY(people);
        people->PageControl10->setCurrentIndex(1);
        win.open(9);
        win.open(10);
        QCOMPARE(people->PageControl10->currentIndex(), 0);
        QCOMPARE(win.w->pageControl(10), people->PageControl10);
        QVERIFY(nodeNamed(people->tvIMPersonnel10a, QStringLiteral("Adams, Ben")));
        win.screenshot(10);

        win.open(15);
        auto* review = win.view<FunctionReviewView>(15);
        QVERIFY(review && nodeNamed(review->tvBizFunctions15a, QStringLiteral("Payroll")));
        QVERIFY(win.enabled(15, R::New));
        QStringList dialogs;
        review->setDialogRunner([&dialogs](QDialog& d) {
            dialogs << d.windowTitle();
            return int(QDialog::Rejected);
        });
        for (QAction* a : win.w->toolbar(15)->newMenu()->actions())
            a->trigger();
        QCOMPARE(dialogs.size(), 2);
        win.screenshot(15);
    }

    // The criticality page: a survival time chosen in the list puts the page
    // in edit, the tool bar's Save writes it, and the record label follows
    // the selection.
    void criticalityChoiceSaves()
    {
        Window win;
        win.open(16);
        auto* view = win.view<CriticalityView>(16);
        QVERIFY(view);
        CheckNode* payroll = nodeNamed(view->tvBizFunctions16, QStringLiteral("Payroll"));
        QVERIFY(payroll);
        view->tvBizFunctions16->setCurrentItem(payroll);
        QVERIFY(view->cboTimings16->isEnabled() && view->cboTimings16->count() > 2);
        QVERIFY(!win.w->FEditMode);
        QVERIFY(win.w->toolbar(16)->label()->text().startsWith(QStringLiteral("Record ")));
        const int timing = view->cboTimings16->itemData(2).toInt();
        const int impact = view->cboImpact16->itemData(1).toInt();
        view->cboTimings16->setCurrentIndex(2);
        emit view->cboTimings16->activated(2);
        view->cboImpact16->setCurrentIndex(1);
        emit view->cboImpact16->activated(1);
        QVERIFY(win.w->FEditMode);
        QVERIFY(win.enabled(16, R::Save) && !win.enabled(16, R::Edit));
        QVERIFY(!view->lblCriticalityRanking16->text().isEmpty());
        win.screenshot(16);
        win.w->toolbar(16)->action(R::Save)->trigger();
        QVERIFY(!win.w->FEditMode);
        QCOMPARE(win.scalar(QStringLiteral("SELECT TimingID || '/' || ImpactID FROM BizFunctions WHERE BizFunctionID = %1").arg(win.payroll))
                     .toString(),
                 QStringLiteral("%1/%2").arg(timing).arg(impact));
    }

    // The summary of computers: the function under the workstation that
    // serves it, and the stepping buttons move through the tree.
    void computerSummary()
    {
        Window win;
        win.open(25);
        auto* view = win.view<ComputerSummaryView>(25);
        QVERIFY(view);
        QVERIFY(nodeNamed(view->tvPCSummary, QStringLiteral("Payroll")));
        QVERIFY(!view->btnFirst25->isEnabled() && view->btnNext25->isEnabled());
        view->btnLast25->click();
        QCOMPARE(view->tvPCSummary->currentNode(), view->tvPCSummary->nodes().last());
        QVERIFY(!view->btnNext25->isEnabled() && view->btnFirst25->isEnabled());
        win.screenshot(25);
    }

    // Each visit reads a selection page afresh, so leaving it (for a text
    // page too) lets its trees and rows go; coming back shows them again.
    void leavingThePageLetsItsTreesGo_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("shown");
        for (int page : {9, 10, 15, 16, 25})
            QTest::addRow("page %d", page) << page << (page == 9 || page == 10 ? QStringLiteral("Adams, Ben") : QStringLiteral("Payroll"));
    }
    void leavingThePageLetsItsTreesGo()
    {
        QFETCH(int, page);
        QFETCH(QString, shown);
        Window win;
        auto nodes = [&] {
            qsizetype n = 0;
            for (const CheckTree* t : win.w->analysisView(page)->findChildren<CheckTree*>())
                n += t->nodes().size();
            return n;
        };
        auto shows = [&] {
            for (const CheckTree* t : win.w->analysisView(page)->findChildren<CheckTree*>())
                if (nodeNamed(t, shown))
                    return true;
            return false;
        };
        win.open(page);
        QVERIFY(shows());
        win.w->LoadPage(2402);
        QCOMPARE(nodes(), 0);
        for (Dataset* d : CRIXDataModule->datasetsOfPage(page))
            QVERIFY2(!d->isActive(), qPrintable(d->objectName()));
        if (auto* v = win.view<KeyManagerView>(page))
            QVERIFY(v->page9().people().isEmpty());
        if (auto* v = win.view<IMPersonnelView>(page))
            QVERIFY(v->page10().people().isEmpty());
        win.open(page);
        QVERIFY(shows());
        QCOMPARE(win.dialogs.count(), 0);
    }

    // A page is left only once its changes are saved or undone; one asked
    // to go while it holds changes keeps them all.
    void aPageWithChangesKeepsThem()
    {
        Window win;
        win.open(10);
        auto* view = win.view<IMPersonnelView>(10);
        QVERIFY(view);
        const int baker = view->page10().indexOf(int(win.scalar(QStringLiteral("SELECT KeyStaffID FROM KeyStaff WHERE LastName = 'Baker'")).toInt()));
        QVERIFY(baker >= 0);
        QVERIFY(view->page10().toggleSupport(baker)); // Baker was support: now none
        QVERIFY(win.w->FEditMode);
        win.w->LoadPage(2402);
        QCOMPARE(view->page10().people().size(), 2);
        QCOMPARE(view->page10().people()[baker].responsibility, 0);
        QVERIFY(nodeNamed(view->tvIMPersonnel10a, QStringLiteral("Baker, Cy")));
        QVERIFY(CRIXDataModule->qryKeyStaff10->isActive());
    }
};

QTEST_MAIN(TestAnalysisHosting)
#include "tst_analysishosting.moc"
