// The plan generation window as a user meets it: the text pages and their
// texts, the report pages in the viewer with their three warnings, the
// reload after docking back, the report tree's ticks and dates, the keys,
// the busy rule while a run works (also towards the main window), and the
// two progress windows.

#include "Part3Fixture.h"

#include "shell/ShellDriver.h"
#include "uMain.h"
#include "uProgressBar.h"
#include "uProgressBar3.h"
#include "urReportTable.h"

#include "dialogs/MessageDialog.h"
#include "pdf/PdfViewer.h"
#include "resources/ModuleResources.h"
#include "richviews/RichView.h"

#include <QLabel>
#include <QTextEdit>
#include <QMenu>
#include <QPdfWriter>
#include <QPainter>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

using namespace crix;
using namespace crix::test;
using generation::OutputCode;

namespace {

constexpr int kKeyCustomers = 12;
constexpr int kKeyCustomersPage = 3422;

bool writePdf(const QString& path, const QString& text)
{
    QPdfWriter writer(path);
    QPainter p;
    if (!p.begin(&writer))
        return false;
    p.drawText(QRect(0, 0, writer.width(), writer.height() / 3), Qt::AlignCenter, text);
    return p.end();
}

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void saveShot(QWidget* w, const QString& name)
{
    const QString dir = QStringLiteral(CRIX_BINARY_DIR) + QStringLiteral("/screenshots/");
    QDir().mkpath(dir);
    w->grab().save(dir + name);
}

// The centre of a node's row, at x in the viewport.
QPoint rowPoint(CheckTree* tree, CheckNode* node, int x)
{
    return QPoint(x, tree->visualItemRect(node).center().y());
}

} // namespace

class TestPart3Window : public QObject {
    Q_OBJECT

private slots:
    void textPagesHaveTheirTexts()
    {
        Part3Program program;
        TfrmPart3* w = program.open();
        for (int page = 0; page <= 35; ++page) {
            const int id = 3400 + page;
            // Every page has a status text and, from page 1 on, a help text.
            QVERIFY2(!ModuleResources::string(QStringLiteral("crix_part3"), id + 400).isEmpty(), qPrintable(QString::number(id)));
            if (page > 0)
                QVERIFY2(!ModuleResources::string(QStringLiteral("crix_part3"), id + 200).isEmpty(), qPrintable(QString::number(id)));
        }
        for (int page : {0, 1, 3, 9, 12, 16, 18}) {
            program.dialogs.clear();
            w->LoadPage(3400 + page);
            QCOMPARE(w->PageControl1->currentWidget(), w->tab0);
            QVERIFY2(w->rvPage->toPlainText().size() > 200, qPrintable(QString::number(page)));
            QCOMPARE(w->lblPageNo->text(), page == 0 ? QString() : QStringLiteral("Page %1 of 35").arg(page));
            QCOMPARE(w->statusText(), ModuleResources::string(QStringLiteral("crix_part3"), 3800 + page));
            QVERIFY(program.dialogs.shown().isEmpty());
        }
        // The two procedure sections open their own help topics.
        w->LoadPage(3412);
        QCOMPARE(w->pageHelpContext(12), 97);
        QCOMPARE(w->pageHelpContext(16), 98);
        // No text the user reads keeps the old misspellings.
        for (int id = 3000; id <= 3835; ++id) {
            const QString t = ModuleResources::string(QStringLiteral("crix_part3"), id);
            for (const char* typo : {"Plese", "Docment", "docuements"})
                QVERIFY2(!t.contains(QLatin1String(typo)), qPrintable(QString::number(id)));
        }
    }

    void reportPageWarnings_data()
    {
        QTest::addColumn<QString>("setup");
        QTest::addColumn<bool>("viewer");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("helpContext");
        QTest::newRow("missing") << "none" << true
                                 << "Report 'Key Customers.pdf' appears to be missing.\rPlease generate it before trying to view it." << 72;
        QTest::newRow("in use") << "locked" << true
                                << "Report 'Key Customers.pdf' appears to be in use.\rPlease close all instances of this report "
                                   "before trying to view it in CRIX." << 72;
        QTest::newRow("no viewer") << "file" << false
                                   << "CRIX cannot find a copy of Adobe on this computer.\rAdobe is required to view Report "
                                      "'Key Customers.pdf'.\rPlease see Part T - Tools && Preferences for further help." << 8;
    }
    void reportPageWarnings()
    {
        QFETCH(QString, setup);
        QFETCH(bool, viewer);
        QFETCH(QString, warning);
        QFETCH(int, helpContext);
        Part3Program program;
        const QString file = program.reportFile(QStringLiteral("Key Customers"));
        if (setup != QLatin1String("none"))
            QVERIFY(writePdf(file, QStringLiteral("Key customers")));
        if (setup == QLatin1String("locked")) {
            // The lock file an office program leaves beside a document it holds.
            QFile lock(program.reports + QStringLiteral(".~lock.Key Customers.pdf#"));
            QVERIFY(lock.open(QIODevice::WriteOnly));
        }
        const QByteArray before = fileBytes(file);
        TfrmPart3* w = program.open(viewer);
        const QString caption = w->windowTitle();
        w->LoadPage(kKeyCustomersPage);
        QCOMPARE(w->PageControl1->currentWidget(), w->tab3);
        QCOMPARE(program.dialogs.count(), 1);
        QCOMPARE(program.dialogs.shown().first().text, warning);
        QCOMPARE(program.dialogs.shown().first().helpContext, helpContext);
        QVERIFY(!w->WebBrowser->hasDocument());
        QCOMPARE(w->windowTitle(), caption);
        QCOMPARE(w->lblPageNo->text(), QStringLiteral("Page 22 of 35"));
        QCOMPARE(fileBytes(file), before);
    }

    void reportPageShowsTheFileAndReloadsAfterDocking()
    {
        Part3Program program;
        const QString file = program.reportFile(QStringLiteral("Key Customers"));
        QVERIFY(writePdf(file, QStringLiteral("First edition")));
        TfrmPart3* w = program.open();
        w->LoadPage(kKeyCustomersPage);
        QVERIFY(program.dialogs.shown().isEmpty());
        QVERIFY(w->WebBrowser->hasDocument());
        QCOMPARE(w->windowTitle(), QStringLiteral(" Key Customers.pdf"));
        QCOMPARE(w->statusText(), QStringLiteral("Key Customers PDF Document."));

        // Every page change releases the report; a text page leaves the
        // viewer empty.
        w->LoadPage(3418);
        QVERIFY(!w->WebBrowser->hasDocument());

        // Docked back on a report page: the report is read again behind the
        // "Reloading Document" window; elsewhere nothing happens.
        TfrmProgressBar3::setIntervalForTesting(5);
        const auto restore = qScopeGuard([] { TfrmProgressBar3::setIntervalForTesting(0); });
        QStringList titles;
        QTimer poll;
        poll.setInterval(1);
        connect(&poll, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<TfrmProgressBar3*>(QApplication::activeModalWidget()))
                if (!titles.contains(d->windowTitle()))
                    titles << d->windowTitle();
        });
        poll.start();
        w->EndDock();
        QVERIFY(titles.isEmpty());
        w->LoadPage(kKeyCustomersPage);
        QVERIFY(writePdf(file, QStringLiteral("Second edition")));
        w->EndDock();
        QCOMPARE(titles, QStringList{QStringLiteral("Reloading Document")});
        QVERIFY(w->WebBrowser->hasDocument());
        QVERIFY(program.dialogs.shown().isEmpty());
    }

    void treeListsTheReportsWithTheirDates()
    {
        Part3Program program;
        program.exec(QStringLiteral("UPDATE Reports SET GenerationDate = '2025-03-05' WHERE ReportID = 12"));
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        QCOMPARE(w->PageControl1->currentWidget(), w->tab1);
        CheckTree* tree = w->tvReportList;
        QCOMPARE(tree->root()->text(), QStringLiteral("CRIX Incident Management Reports"));
        QCOMPARE(tree->root()->rec().ID, -1);
        const int reports = program.scalar(QStringLiteral("SELECT COUNT(*) FROM Reports")).toInt();
        const int groups = program.scalar(QStringLiteral("SELECT COUNT(*) FROM ReportGroups")).toInt();
        QCOMPARE(tree->root()->childCount(), groups);
        int level2 = 0;
        for (CheckNode* n : tree->nodes())
            level2 += n->level() == 2;
        QCOMPARE(level2, reports);
        QCOMPARE(program.node(12)->rec().Detail, QStringLiteral("05-Mar-2025"));
        QCOMPARE(tree->secondColumnText(*program.node(12)).text, QStringLiteral("(05-Mar-2025)"));
        QVERIFY(program.node(8)->rec().Detail.isEmpty());
        QCOMPARE(tree->secondColumnText(*tree->root()).text, QStringLiteral("Generated"));
        // The groups in their order, each report under its group.
        QCOMPARE(tree->root()->childNode(0)->text(), QStringLiteral("Introduction and Startup"));
        QVERIFY(tree->root()->isExpanded());
        QVERIFY(!tree->root()->childNode(0)->isExpanded());
        QVERIFY(w->checkedReports().empty());
        // As a user sees it with one section open and one report ticked.
        program.node(12)->parentNode()->setExpanded(true);
        tree->hitNode(program.node(12), Qt::NoModifier);
        saveShot(w, QStringLiteral("part3-report-tree.png"));
    }

    void treeToggleRules()
    {
        Part3Program program;
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        CheckTree* tree = w->tvReportList;
        CheckNode* group = program.node(kKeyCustomers)->parentNode();
        group->setExpanded(true);
        QApplication::processEvents();
        const int x = 150;
        CheckNode* first = group->childNode(0);
        CheckNode* second = group->childNode(1);

        // A plain click on a group only selects it.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(tree, group, x));
        QCOMPARE(group->checkState(), uCommon2::cbUnchecked);
        QCOMPARE(tree->currentNode(), group);
        // A report toggles on any click; its group turns gray.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(tree, first, x));
        QCOMPARE(first->checkState(), uCommon2::cbChecked);
        QCOMPARE(group->checkState(), uCommon2::cbGrayed);
        QCOMPARE(tree->currentNode(), first);
        // Shift and a click on a gray group ticks all its reports; again
        // unticks them all.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(tree, group, x));
        QCOMPARE(group->checkState(), uCommon2::cbChecked);
        QCOMPARE(second->checkState(), uCommon2::cbChecked);
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::ShiftModifier, rowPoint(tree, group, x));
        QCOMPARE(group->checkState(), uCommon2::cbUnchecked);
        QCOMPARE(first->checkState(), uCommon2::cbUnchecked);
        // A click within 20 pixels of the edge changes nothing at all.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rowPoint(tree, second, 12));
        QCOMPARE(second->checkState(), uCommon2::cbUnchecked);
        QCOMPARE(tree->currentNode(), group);
        // Space toggles the selected group without Shift.
        tree->setFocus();
        QTest::keyClick(tree, Qt::Key_Space);
        QCOMPARE(group->checkState(), uCommon2::cbChecked);
        QCOMPARE(int(w->checkedReports().size()), group->childCount());

        // Select all ticks everything; loading the page again unticks it.
        w->SelectAll();
        QCOMPARE(int(w->checkedReports().size()), program.scalar(QStringLiteral("SELECT COUNT(*) FROM Reports")).toInt());
        w->LoadPage(3402);
        QVERIFY(w->checkedReports().empty());

        // No reports at all: the root alone, and Select all does nothing.
        program.exec(QStringLiteral("DELETE FROM Reports"));
        w->LoadPage(3402);
        QCOMPARE(tree->nodes().size(), 1);
        w->SelectAll();
        QVERIFY(w->checkedReports().empty());
    }

    void toolBarAndKeys()
    {
        Part3Program program;
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        QCOMPARE(w->btnGenerate->popupMode(), QToolButton::InstantPopup);
        QCOMPARE(w->btnGenerate->menu(), w->popGenerate);
        QStringList captions;
        for (QAction* a : w->popGenerateAll->actions())
            captions << a->text();
        QCOMPARE(captions, (QStringList{QStringLiteral("Generate PDF Documents"), QStringLiteral("Generate Word Documents"),
                                        QStringLiteral("Generate Excel Documents"), QStringLiteral("Generate Text Documents"),
                                        QStringLiteral("Generate HTML Documents")}));
        QVERIFY(!w->btnGenerate->icon().isNull());

        // Ctrl+G opens the Generate menu and generates nothing by itself.
        QString opened;
        QTimer::singleShot(0, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                opened = popup->objectName();
                popup->close();
            }
        });
        QTest::keyClick(w->tvReportList, Qt::Key_G, Qt::ControlModifier);
        QCOMPARE(opened, QStringLiteral("popGenerate"));
        QVERIFY(program.dialogs.shown().isEmpty());

        // Shift+Right asks for the next page; Ctrl+Shift+End is no page key;
        // Ctrl+U is swallowed.
        program.receiver.received.clear();
        QTest::keyClick(w->tvReportList, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(w->tvReportList, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(w->tvReportList, Qt::Key_U, Qt::ControlModifier);
        const QList<PartMessage> moves = program.receiver.pageMoves();
        QCOMPARE(moves.size(), 1);
        QCOMPARE(moves.first().msg, int(WM_PART_NEXTPAGE));
        QCOMPARE(moves.first().lParam, qintptr(3));
    }

    // The commands' keys work from every page of the part, each button's
    // tool tip names its key, and a run's new dates show in the tree at
    // once.
    void keysFromEveryPageAndDatesAtOnce()
    {
        Part3Program program;
        TfrmPart3* w = program.open();
        QCOMPARE(w->btnGenerate->toolTip(), QStringLiteral("Generate (Ctrl+G)"));
        QCOMPARE(w->btnGenerateAll->toolTip(), QStringLiteral("Generate All (Ctrl+A)"));
        QCOMPARE(w->btnPrint->toolTip(), QStringLiteral("Print (Ctrl+P)"));
        QCOMPARE(w->btnReport->toolTip(), QStringLiteral("Generate and Print CRIX Report (Ctrl+R)"));
        QCOMPARE(w->btnPageSetup->toolTip(), QStringLiteral("Page Setup"));

        // A run from the tree: the date is there as soon as the run is over.
        w->LoadPage(3402);
        program.tick({kKeyCustomers});
        QVERIFY(program.node(kKeyCustomers)->rec().Detail.isEmpty());
        w->Generate(OutputCode::Pdf);
        const QString today = QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dd-MMM-yyyy"));
        QCOMPARE(program.node(kKeyCustomers)->rec().Detail, today);
        QCOMPARE(w->tvReportList->secondColumnText(*program.node(kKeyCustomers)).text, QStringLiteral("(") + today + QStringLiteral(")"));

        // From a text page and from a report page: Ctrl+A and Ctrl+G open
        // their menus, Ctrl+P prints what is ticked.
        for (int page : {3403, kKeyCustomersPage}) {
            w->LoadPage(page);
            QVERIFY(!w->ToolBar1->isVisible());
            QWidget* target = w->PageControl1->currentWidget();
            for (auto [key, menu] : {std::pair{Qt::Key_A, QStringLiteral("popGenerateAll")},
                                     std::pair{Qt::Key_G, QStringLiteral("popGenerate")}}) {
                QString opened;
                QTimer::singleShot(0, [&] {
                    if (QWidget* popup = QApplication::activePopupWidget()) {
                        opened = popup->objectName();
                        popup->close();
                    }
                });
                QTest::keyClick(target, key, Qt::ControlModifier);
                QCOMPARE(opened, menu);
            }
            program.sink.printed.clear();
            program.dialogs.clear();
            QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
            QCOMPARE(program.sink.printed, QStringList{program.reportFile(QString::fromUtf8(reportTableEntry(kKeyCustomers)->treeName))});
        }
    }

    void busyWindowKeepsItsPageAndPart()
    {
        ManualTime time;
        Part3Program program({{QStringLiteral("PartNo"), 3}, {QStringLiteral("Menu3"), 3402}});
        auto shell = std::make_unique<TfrmMainCRIX>();
        settle();
        TfrmPart3* w = frmPart3;
        QVERIFY(w);
        QCOMPARE(w->FPageNo, 2);
        program.tick({kKeyCustomers});
        bool busy = false, toolBarOff = false, stayed = false, partKept = false, closeRefused = false;
        QTimer::singleShot(0, [&] {
            busy = w->isBusy();
            toolBarOff = !w->ToolBar1->isEnabled() && !w->pnlButtons->isEnabled();
            w->LoadPage(3422);
            w->btnNextPageClick();
            settle();
            stayed = w->FPageNo == 2 && w->PageControl1->currentWidget() == w->tab1;
            shell->btnPartClick(1);
            settle();
            partKept = frmPart3 == w;
            closeRefused = !shell->close();
        });
        w->Generate(OutputCode::Pdf);
        QVERIFY(busy);
        QVERIFY(toolBarOff);
        QVERIFY(stayed);
        QVERIFY(partKept);
        QVERIFY(closeRefused);
        QVERIFY(std::any_of(program.dialogs.shown().begin(), program.dialogs.shown().end(), [](const MessageRecord& m) {
            return m.text.startsWith(QStringLiteral("CRIX is still generating your reports."));
        }));
        QVERIFY(!w->isBusy());
        QVERIFY(w->ToolBar1->isEnabled());
        // Once the run is over the part can be left.
        shell->btnPartClick(1);
        settle();
        QVERIFY(frmPart3 == nullptr);
        shell.reset();
    }

    // A warning raised during a run opens over the progress window (which
    // stays on top): owned by it and on top itself, so that the window
    // manager keeps it above. Under a real window system the whole screen is
    // saved as well, to look at.
    void messagesOfARunShowAboveTheProgressWindow()
    {
        constexpr int kWorkstations = 25;
        Part3Program program;
        const QString gone = program.iso.folder() + QStringLiteral("/moved/studio-lease.pdf");
        program.exec(QStringLiteral("UPDATE Workstations SET Document = NULL"));
        program.exec(QStringLiteral("UPDATE Workstations SET Document = '%1' WHERE WorkstationID = 2").arg(gone));
        TfrmPart3* w = program.open();
        w->LoadPage(3402);
        program.tick({kWorkstations});
        clearMessageHandler(); // the real dialog, not the script
        installMessageDialog();
        const auto scripted = qScopeGuard([] { setMessagePresenter(nullptr); });

        QString text;
        bool overProgress = false, ownedByProgress = false, staysOnTop = false;
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dlg || dlg->objectName() != QLatin1String("MessageDialog") || !QTest::qWaitForWindowExposed(dlg))
                return;
            poll.stop();
            text = dlg->findChild<QTextEdit*>(QStringLiteral("lblMessage"))->toPlainText();
            overProgress = frmProgressBar && dlg->parentWidget() == frmProgressBar;
            ownedByProgress = frmProgressBar && dlg->windowHandle()->transientParent() == frmProgressBar->windowHandle();
            staysOnTop = dlg->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            if (QGuiApplication::platformName() == QLatin1String("xcb")) {
                QTest::qWait(500); // the window manager's frames drawn
                QDir().mkpath(QStringLiteral(CRIX_BINARY_DIR "/screenshots"));
                dlg->screen()->grabWindow(0).save(QStringLiteral(CRIX_BINARY_DIR "/screenshots/part3-message-over-progress.png"));
            }
            dlg->findChild<QPushButton*>(QStringLiteral("btnOK"))->click();
        });
        poll.start();
        w->Generate(OutputCode::Pdf);
        poll.stop();
        QVERIFY2(text.contains(QStringLiteral("studio-lease.pdf")), qPrintable(text));
        QVERIFY(overProgress);
        QVERIFY(ownedByProgress);
        QVERIFY(staysOnTop);
    }

    void progressWindow()
    {
        QWidget owner;
        TfrmProgressBar p(&owner);
        p.setWindowTitle(QStringLiteral("Generating PDF Reports"));
        p.show();
        QCOMPARE(p.size(), QSize(572, 46));
        QCOMPARE(p.ProgressBar1->value(), 2);
        p.lblReport->setText(QStringLiteral("Generating PDF Emergency Log & Expense Record . . ."));
        saveShot(&p, QStringLiteral("part3-progress.png"));
        QVERIFY(p.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!p.isModal());
        // Esc presses Cancel and the window stays open; twice changes nothing.
        QTest::keyClick(&p, Qt::Key_Escape);
        QVERIFY(p.isVisible());
        QCOMPARE(p.Tag, 1);
        QCOMPARE(p.windowTitle(), QString());
        QCOMPARE(p.lblReport->text(), QStringLiteral("Cancelling reports . . ."));
        p.btnCancel->click();
        QCOMPARE(p.Tag, 1);
        QCOMPARE(p.lblReport->text(), QStringLiteral("Cancelling reports . . ."));
        QVERIFY(p.isVisible());

        // The reload window closes itself on its fourth tick.
        TfrmProgressBar3 r(&owner);
        r.Timer->stop();
        r.show();
        for (int i = 0; i < 4 && r.isVisible(); ++i)
            r.TimerTimer();
        QVERIFY(!r.isVisible());
        QCOMPARE(r.position(), 94);
    }
};

QTEST_MAIN(TestPart3Window)
#include "tst_part3window.moc"
