// The error boundary of slots and event handlers: an error stops at the slot,
// reaches the application's exception handler once, and the code that emitted
// the signal (and the slots after the failing one) carries on.

#include "app/Guard.h"
#include "core/CrixError.h"

#include <QtTest>
#include <stdexcept>

using namespace crix;

namespace {

// Emits an int and a text so that slots taking fewer arguments, or none, can be connected to it
// through guard.
class Sender : public QObject {
    Q_OBJECT
signals:
    void fired(int value, const QString& text);
};

// calls goes up before failing throws, so a count of 1 shows the slot really ran and the error
// came from inside it.
class Receiver : public QObject {
    Q_OBJECT
public:
    int calls = 0;
    int lastValue = 0;
    void failing() { ++calls; throw Error(QStringLiteral("save failed")); }
    void takesOne(int value)
    {
        ++calls;
        lastValue = value;
    }
    // A const member function with a return value, connected only to show that guard accepts that
    // shape as well.
    int constQuery(int value) const { return value; }
};

// Installs an exception handler for its own lifetime that records each error's class name and
// message in order; the destructor clears the handler so no later test reaches a handler whose
// this is gone.
struct Reports {
    Reports()
    {
        CrixApplication::setExceptionHandler([this](const std::exception& e) {
            classes << exceptionClassName(e);
            messages << QString::fromUtf8(e.what());
        });
    }
    ~Reports() { CrixApplication::setExceptionHandler({}); }
    QStringList classes;
    QStringList messages;
};

} // namespace

class TestGuard : public QObject {
    Q_OBJECT
private slots:
    void errorStopsAtTheSlotAndIsReportedOnce()
    {
        Reports reports;
        Sender sender;
        Receiver receiver;
        int after = 0;
        // The plain lambda is connected after the guarded slot, so after == 1 proves that the
        // slots following a failing one still run.
        connect(&sender, &Sender::fired, &receiver, guard(&receiver, &Receiver::failing));
        connect(&sender, &Sender::fired, &receiver, [&after] { ++after; });
        emit sender.fired(1, QStringLiteral("x")); // returns: nothing unwinds through Qt
        QCOMPARE(receiver.calls, 1);
        QCOMPARE(after, 1);
        QCOMPARE(reports.classes, QStringList{QStringLiteral("Error")});
        QCOMPARE(reports.messages, QStringList{QStringLiteral("save failed")});
    }

    void slotTakesTheArgumentsItNeeds()
    {
        Reports reports;
        Sender sender;
        Receiver receiver;
        connect(&sender, &Sender::fired, &receiver, guard(&receiver, &Receiver::takesOne));
        connect(&sender, &Sender::fired, &receiver, guard(&receiver, &Receiver::constQuery));
        QString seen;
        connect(&sender, &Sender::fired, &receiver, guard([&seen](int, const QString& text) { seen = text; }));
        emit sender.fired(7, QStringLiteral("seven"));
        QCOMPARE(receiver.lastValue, 7);
        QCOMPARE(seen, QStringLiteral("seven"));
        QVERIFY(reports.classes.isEmpty());
    }

    void queuedSlotIsGuardedToo()
    {
        Reports reports;
        Sender sender;
        Receiver receiver;
        connect(&sender, &Sender::fired, &receiver, guard(&receiver, &Receiver::failing), Qt::QueuedConnection);
        emit sender.fired(1, QString());
        // With a queued connection nothing runs at emit; sendPostedEvents with QEvent::MetaCall
        // delivers the call, and the guard must catch the error there too.
        QCOMPARE(receiver.calls, 0);
        QCoreApplication::sendPostedEvents(&receiver, QEvent::MetaCall);
        QCOMPARE(receiver.calls, 1);
        QCOMPARE(reports.classes.size(), 1);
    }

    void kindsOfErrors_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("reported");
        // kind selects a case in the switch below: 0 throws the program's own error, 1 a
        // std::out_of_range, 2 an int (reported under the class name Error), and 3 SilentAbort,
        // which fails without any report.
        QTest::newRow("own error") << 0 << QStringList{QStringLiteral("SettingsError")};
        QTest::newRow("standard error") << 1 << QStringList{QStringLiteral("std::out_of_range")};
        QTest::newRow("not an exception class") << 2 << QStringList{QStringLiteral("Error")};
        QTest::newRow("silent abort") << 3 << QStringList();
    }
    void kindsOfErrors()
    {
        QFETCH(int, kind);
        Reports reports;
        const bool ok = guarded([kind] {
            switch (kind) {
            case 0: throw SettingsError(QStringLiteral("bad"));
            case 1: throw std::out_of_range("index");
            case 2: throw 42;
            default: throw SilentAbort();
            }
        });
        // guarded returns false for every kind, including the silent one that reports nothing.
        QVERIFY(!ok);
        QTEST(reports.classes, "reported");
        // With no throw, guarded returns true.
        QVERIFY(guarded([] {}));
    }

    void aThrowingReporterDoesNotEscape()
    {
        // The handler itself throws; guarded must still return false and let nothing escape.
        CrixApplication::setExceptionHandler([](const std::exception&) { throw std::runtime_error("reporter"); });
        QVERIFY(!guarded([] { throw Error(QStringLiteral("first")); }));
        CrixApplication::setExceptionHandler({});
    }
};

QTEST_MAIN(TestGuard)
#include "tst_guard.moc"
