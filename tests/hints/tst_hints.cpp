#include "hints/Hints.h"

#include <QEnterEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <QtTest>

using namespace crix;

namespace {

void enter(QWidget* w)
{
    QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QCoreApplication::sendEvent(w, &e);
}

void leave(QWidget* w)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
}

// A window with a panel holding a button and a label; the label has no hint
// of its own.
struct Window {
    QWidget top;
    QWidget* panel = new QWidget(&top);
    QPushButton* button = new QPushButton(QStringLiteral("Part 2"), panel);
    QLabel* label = new QLabel(QStringLiteral("text"), panel);
    QStringList status;
    HintHandler handler{[this](const QString& s) { status.append(s); }};

    Window()
    {
        auto* l = new QVBoxLayout(panel);
        l->addWidget(button);
        l->addWidget(label);
        setHint(panel, QStringLiteral("Page|The page you are working on."));
        setHint(button, QStringLiteral("Part 2|CRIX Part 2 - The Guided Analysis."));
        qApp->installEventFilter(&handler);
    }
    ~Window() { qApp->removeEventFilter(&handler); }
    // The status line once the events of a move have been delivered.
    QStringList settled()
    {
        QCoreApplication::processEvents();
        return status;
    }
};

} // namespace

class TestHints : public QObject {
    Q_OBJECT
private slots:
    void parts_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("shortPart");
        QTest::addColumn<QString>("longPart");
        QTest::newRow("both parts") << "Next|Go to the next page." << "Next" << "Go to the next page.";
        QTest::newRow("no bar") << "Save the page" << "Save the page" << "Save the page";
        QTest::newRow("long only") << "|CRIX Version 3" << "" << "CRIX Version 3";
        QTest::newRow("short only") << "Close|" << "Close" << "";
        QTest::newRow("second bar kept") << "a|b|c" << "a" << "b|c";
        QTest::newRow("empty") << "" << "" << "";
    }
    void parts()
    {
        QFETCH(QString, hint);
        QFETCH(QString, shortPart);
        QFETCH(QString, longPart);
        QCOMPARE(shortHint(hint), shortPart);
        QCOMPARE(longHint(hint), longPart);
        QLabel w;
        setHint(&w, hint);
        QCOMPARE(w.toolTip(), shortPart);
        QCOMPARE(crix::hint(&w), hint);
    }

    void statusLineFollowsTheMouse()
    {
        Window w;
        enter(&w.top);
        enter(w.panel);
        enter(w.button);
        // One move over three widgets: one change, the innermost hint.
        QCOMPARE(w.settled(), QStringList{"CRIX Part 2 - The Guided Analysis."});

        leave(w.button);
        enter(w.label); // the label has no hint: the panel's shows
        QCOMPARE(w.settled().last(), QStringLiteral("The page you are working on."));

        const int before = w.status.size();
        leave(w.label); // back over the panel: the hint is the same, no write
        QCOMPARE(w.settled().size(), before);

        leave(w.panel);
        leave(&w.top); // out of the window
        QCOMPARE(w.settled().last(), QString());
        QCOMPARE(w.handler.currentHint(), QString());
    }

    // A page that wrote its own status text keeps it while the mouse moves
    // without changing the hint.
    void unchangedHintLeavesOtherStatusTexts()
    {
        Window w;
        enter(w.button);
        w.settled();
        w.status.clear();
        leave(w.button);
        enter(w.button);
        QCOMPARE(w.settled(), QStringList());
    }

    // Switching tool tips off keeps the status line going.
    void showHintOffStopsOnlyToolTips()
    {
        Window w;
        w.top.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w.top));
        setShowHint(w.panel, false);
        QVERIFY(!showsHint(w.button));
        QVERIFY(showsHint(&w.top));

        QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), w.button->mapToGlobal(QPoint(2, 2)));
        QCoreApplication::sendEvent(w.button, &tip);
        QVERIFY(!QToolTip::isVisible());

        enter(w.button);
        QCOMPARE(w.settled(), QStringList{"CRIX Part 2 - The Guided Analysis."});

        setShowHint(w.panel, true);
        QCoreApplication::sendEvent(w.button, &tip);
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Part 2"));
        QToolTip::hideText();
    }
};

QTEST_MAIN(TestHints)
#include "tst_hints.moc"
