// The part-window pattern on its own: the status line follows the page shown
// (the intro's result decides on a data page, never the help text's), pages
// stay inside the part, and each page sets its caption and help context.

#include "TestSupport.h"
#include "uPartWindow.h"

#include "help/Help.h"
#include "messages/PartMessages.h"
#include "resources/ModuleResources.h"
#include "richviews/RichView.h"

#include <QLabel>
#include <QStackedWidget>
#include <QWidget>
#include <QtTest>

using namespace crix;

namespace {

// The main window's side of the status message.
class StatusLine : public QObject, public PartMessageReceiver {
public:
    StatusLine() { registerPartMessageReceiver(this, this); }
    ~StatusLine() override { unregisterPartMessageReceiver(this); }
    void partMessage(int msg, int, qintptr lParam) override
    {
        if (msg == WM_PART_STATUSTEXT) {
            QWidget* w = widgetFromHandle(lParam);
            text = w ? w->property("statusText").toString() : QString();
        }
    }
    QString text = QStringLiteral("previous page");
};

const QString kGood = QStringLiteral("{\\rtf1 Fine text.}");
const QString kBroken = QStringLiteral("{\\rtf1 {\\b a group left open");

} // namespace

class TestPartWindow : public QObject {
    Q_OBJECT
private slots:
    void statusFollowsThePage_data()
    {
        QTest::addColumn<int>("pageId"); // 2403 a data page, 2402 a text page
        QTest::addColumn<bool>("introLoads");
        QTest::addColumn<bool>("helpLoads");
        QTest::addColumn<QString>("status");
        QTest::newRow("data page, all loads") << 2403 << true << true << "Status 3";
        QTest::newRow("data page, help text broken") << 2403 << true << false << "Status 3";
        QTest::newRow("data page, intro broken") << 2403 << false << true << "previous page";
        QTest::newRow("text page, all loads") << 2402 << true << true << "Status 2";
        QTest::newRow("text page, help text broken") << 2402 << true << false << "Status 2";
    }
    void statusFollowsThePage()
    {
        QFETCH(int, pageId);
        QFETCH(bool, introLoads);
        QFETCH(bool, helpLoads);
        test::IsolatedSettings iso;
        ModuleResources::registerMemoryModule(QStringLiteral("test_pages"),
                                              {{2402, kGood},
                                               {2602, helpLoads ? kGood : kBroken},
                                               {2802, QStringLiteral("Status 2")},
                                               {2203, introLoads ? kGood : kBroken},
                                               {2603, helpLoads ? kGood : kBroken},
                                               {2803, QStringLiteral("Status 3")}});
        StatusLine status;
        TfrmPart w(TPartConstants::forPart(2, QStringLiteral("test_pages")));
        w.LoadPage(pageId);
        QTEST(status.text, "status");
        QCOMPARE(w.FPageNo, pageId - 2400);
    }

    void pagesStayInsideThePart_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("pageNo");
        QTest::newRow("part 1, page 1999") << 1 << 1999 << 57;
        QTest::newRow("part 1, a page of part 3") << 1 << 3402 << 57;
        QTest::newRow("part 2, below the front page") << 2 << 2399 << 0;
        QTest::newRow("part T, last page") << 5 << 5419 << 19;
        QTest::newRow("part T, past it") << 5 << 5420 << 19;
    }
    void pagesStayInsideThePart()
    {
        QFETCH(int, part);
        QFETCH(int, asked);
        test::IsolatedSettings iso;
        // The pages a window has are those it has texts for.
        ModuleResources::registerMemoryModule(QStringLiteral("test_edges"), {{1457, kGood}, {2400, kGood}, {5419, kGood}});
        TfrmPart w(TPartConstants::forPart(part, QStringLiteral("test_edges")));
        w.LoadPage(asked);
        QTEST(w.FPageNo, "pageNo");
        const QString label = w.lblPageNo->text();
        QVERIFY2(label.isEmpty() || label == QStringLiteral("Page %1 of %2").arg(w.FPageNo).arg(w.lastPage()), qPrintable(label));
    }

    // Each page sets the window's caption (where the page has one) and the
    // help context of the whole page area.
    void captionsAndHelpContexts_data()
    {
        QTest::addColumn<int>("pageId");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("context");
        QTest::newRow("front page") << 2400 << " Part 2 - The Guided Analysis" << 82;
        QTest::newRow("text page 6") << 2406 << " Size and Complexity Analysis" << 84;
        QTest::newRow("data page 8") << 2408 << " Key Personnel" << 44;
        QTest::newRow("data page 25") << 2425 << " Summary of Computers" << 33;
    }
    void captionsAndHelpContexts()
    {
        QFETCH(int, pageId);
        test::IsolatedSettings iso;
        // Text pages have their text, data pages their intro strip.
        ModuleResources::registerMemoryModule(QStringLiteral("test_captions"),
                                              {{2400, kGood}, {2406, kGood}, {2208, kGood}, {2225, kGood}});
        TfrmPart w(TPartConstants::forPart(2, QStringLiteral("test_captions")));
        QCOMPARE(w.windowTitle(), QStringLiteral(" Part 2 - The Guided Analysis"));
        w.LoadPage(pageId);
        QTEST(w.windowTitle(), "caption");
        for (QWidget* area : {static_cast<QWidget*>(w.PageControl1), w.tab0, w.tab1, static_cast<QWidget*>(w.rvIntro)})
            QTEST(nearestHelpContext(area), "context");
        QCOMPARE(helpContext(w.rvHelp), 108); // the help pane keeps its own
    }
};

QTEST_MAIN(TestPartWindow)
#include "tst_partwindow.moc"
