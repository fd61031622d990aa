// Opening a file with the desktop's program: what xdg-open is given, and
// that a desktop which cannot open the file is told, whether xdg-open finds
// no program or is not installed.
#include "FakeProgram.h"

#include "app/DesktopOpen.h"

#include <QtTest>

using namespace crix;
using namespace crix::test;

class TestDesktopOpen : public QObject {
    Q_OBJECT
private slots:
    void failureIsTold_data()
    {
        QTest::addColumn<QByteArray>("opener"); // the fake's body; null: no xdg-open
        QTest::addColumn<bool>("failed");
        QTest::newRow("opened") << QByteArray("exit 0") << false;
        QTest::newRow("no program for the file")
            << QByteArray("echo 'xdg-open: no method available for opening' >&2; exit 3") << true;
        QTest::newRow("no xdg-open") << QByteArray() << true;
    }
    void failureIsTold()
    {
        QFETCH(QByteArray, opener);
        QFETCH(bool, failed);
        const QString file = QStringLiteral("/home/office/Our Plan; $(id).pdf");
        FakeProgram fake(QStringLiteral("xdg-open"), opener);
        QObject asker;
        int told = 0;
        openWithDesktop(file, &asker, [&] { ++told; });
        // Never at once: the caller finishes its own work first.
        QCOMPARE(told, 0);
        if (opener.isNull()) {
            QTRY_COMPARE(told, 1);
            return;
        }
        QTRY_COMPARE(fake.calls(), QList<QStringList>{{file}});
        QTRY_COMPARE(told, failed ? 1 : 0);
        QTest::qWait(50);
        QCOMPARE(told, failed ? 1 : 0);
    }

    // A window that has gone hears nothing.
    void goneAskerIsNotTold()
    {
        FakeProgram fake(QStringLiteral("xdg-open"), "exit 4");
        int told = 0;
        {
            QObject asker;
            openWithDesktop(QStringLiteral("/tmp/plan.pdf"), &asker, [&] { ++told; });
        }
        QTRY_COMPARE(fake.calls().size(), 1);
        QTest::qWait(200);
        QCOMPARE(told, 0);
    }
};

QTEST_MAIN(TestDesktopOpen)
#include "tst_desktopopen.moc"
