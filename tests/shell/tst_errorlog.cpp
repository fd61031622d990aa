/*
 * Exercises the error log and the handler that writes it. WriteErrorLog appends one entry per call
 * to logs/errorlog.txt under the given program location, falls back to a logs folder under the
 * user data folder when that fails, and returns an empty string when neither can be written.
 * ErrorLogTime formats the entry's time in the default locale. TAppException asks its callbacks
 * for the location, part, page and time, writes the entry, then shows one error message.
 * CrixApplication routes exceptions leaving the event loop to the installed handler, so cleanup
 * resets the locale and that handler after each test.
 */
#include "TestSupport.h"
#include "app/CrixApplication.h"
#include "core/CrixError.h"
#include "uAppException.h"
#include "uErrorLog.h"

#include <QFile>
#include <QLocale>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <stdexcept>

using namespace crix;

namespace {

// An unopenable or missing file reads as empty, so comparing against an empty array also checks
// that nothing was written.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Six CRLF-ended lines, the last holding a single space; for part 2 and page 2408 the middle lines
// are "Part 2" and "Page 2408".
QByteArray expectedEntry(const QString& time, const QString& cls, int part, int page, const QString& msg)
{
    return (time + "\r\n" + cls + "\r\n" + QStringLiteral("Part %1").arg(part) + "\r\n" +
            QStringLiteral("Page %1").arg(page) + "\r\n" + msg + "\r\n \r\n")
        .toUtf8();
}

// One fixed moment, passed to the writer or returned by the handler's clock callback, so that
// whole entries can be compared byte for byte.
const QDateTime kWhen(QDate(2026, 12, 3), QTime(14, 5, 9));

// Points the user's data folder somewhere else for its lifetime.
class DataHome {
public:
    // Saves the previous XDG_DATA_HOME and restores it in the destructor, which moves
    // QStandardPaths' data location on Linux.
    explicit DataHome(const QString& folder) : m_old(qgetenv("XDG_DATA_HOME")) { qputenv("XDG_DATA_HOME", folder.toUtf8()); }
    ~DataHome() { qputenv("XDG_DATA_HOME", m_old); }

private:
    QByteArray m_old;
};

// A path that no folder can be created under: it names a regular file.
QString fileAsFolder(const QTemporaryDir& dir)
{
    // Writing a byte creates the path as a regular file, so no folder can be made beneath it; the
    // trailing slash lets callers append "logs" directly.
    const QString path = dir.filePath(QStringLiteral("not-a-folder"));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write("x");
    return path + QLatin1Char('/');
}

} // namespace

class TestErrorLog : public QObject {
    Q_OBJECT
private slots:
    void cleanup()
    {
        QLocale::setDefault(QLocale::system());
        CrixApplication::setExceptionHandler({});
    }

    void twoEntriesAppendedInAMissingFolder()
    {
        QTemporaryDir dir;
        const QString location = dir.path() + QLatin1Char('/');
        QVERIFY(!QFileInfo::exists(location + "logs"));

        // The logs folder does not exist yet, so the first write must create it; the second call
        // appends to the same file rather than replacing it.
        const QString first = WriteErrorLog(location, "SettingsError", 0, 1400, "The value is missing.", kWhen);
        const QString second = WriteErrorLog(location, "std::out_of_range", 2, 2408, "vector", kWhen.addSecs(60));
        QCOMPARE(first, location + "logs/errorlog.txt");
        QCOMPARE(second, first);

        // The expected times come from ErrorLogTime itself, so this comparison holds under any
        // default locale.
        const QString t1 = ErrorLogTime(kWhen), t2 = ErrorLogTime(kWhen.addSecs(60));
        QCOMPARE(readAll(first), expectedEntry(t1, "SettingsError", 0, 1400, "The value is missing.") +
                                     expectedEntry(t2, "std::out_of_range", 2, 2408, "vector"));
    }

    void timeFollowsTheLocale_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("expected");
        // The format is hour and minute, a comma, a two-digit day, the locale's full month name
        // and the year.
        QTest::newRow("english") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "14:05, 03 December 2026";
        QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany) << "14:05, 03 Dezember 2026";
        QTest::newRow("french") << QLocale(QLocale::French, QLocale::France) << QString::fromUtf8("14:05, 03 décembre 2026");
    }
    void timeFollowsTheLocale()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, expected);
        QLocale::setDefault(locale);
        QCOMPARE(ErrorLogTime(kWhen), expected);
        // The hour is padded to two digits: seven o'clock gives "07:00,".
        QCOMPARE(ErrorLogTime(QDateTime(QDate(2026, 1, 9), QTime(7, 0))).left(6), QStringLiteral("07:00,"));

        // Written as UTF-8, whatever the locale's characters are.
        QTemporaryDir dir;
        const QString path = WriteErrorLog(dir.path() + "/", "Error", 0, 0, QString::fromUtf8("Zürich"), kWhen);
        QVERIFY(readAll(path).startsWith(expected.toUtf8() + "\r\n"));
        QVERIFY(readAll(path).contains(QString::fromUtf8("Zürich\r\n").toUtf8()));
    }

    void programLocationForms_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("with separator") << "/";
        QTest::newRow("without separator") << "";
    }
    void programLocationForms()
    {
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        // With or without a trailing separator, the result has exactly one slash before logs.
        QCOMPARE(WriteErrorLog(dir.path() + suffix, "Error", 1, 1400, "m", kWhen), dir.path() + "/logs/errorlog.txt");
    }

    void fallsBackToTheUserDataFolder_data()
    {
        QTest::addColumn<bool>("emptyLocation");
        QTest::newRow("program folder unwritable") << false;
        QTest::newRow("no program folder") << true;
    }
    void fallsBackToTheUserDataFolder()
    {
        QFETCH(bool, emptyLocation);
        QTemporaryDir dir, data;
        DataHome home(data.path());
        // Either no location at all, or one under which no folder can be created; both must end up
        // in the data folder.
        const QString location = emptyLocation ? QString() : fileAsFolder(dir);
        const QString path = WriteErrorLog(location, "Error", 0, 0, "first", kWhen);
        QCOMPARE(path, FallbackErrorLogPath());
        QVERIFY(path.startsWith(data.path() + "/"));
        QVERIFY(path.endsWith("/logs/errorlog.txt"));
        QCOMPARE(readAll(path), expectedEntry(ErrorLogTime(kWhen), "Error", 0, 0, "first"));
        // The failed location gets no logs folder; with an empty location this looks for logs
        // relative to the working folder.
        QVERIFY(!QFileInfo::exists(location + "logs"));
    }

    void droppedWhenNothingIsWritable()
    {
        QTemporaryDir dir;
        DataHome home(fileAsFolder(dir));
        // Both the program location and the data folder name regular files, so the entry is
        // dropped and an empty path is returned instead of an exception.
        QCOMPARE(WriteErrorLog(fileAsFolder(dir), "Error", 0, 0, "lost", kWhen), QString());
    }

    // The handler's part: the log entry exists by the time the user is told
    // it has been recorded, and it names where the program was.
    void handlerLogsBeforeTheDialog_data()
    {
        QTest::addColumn<int>("part");
        QTest::addColumn<int>("page");
        QTest::newRow("no current part") << 0 << 2400;
        QTest::newRow("part 3") << 3 << 3412;
    }
    void handlerLogsBeforeTheDialog()
    {
        QFETCH(int, part);
        QFETCH(int, page);
        QTemporaryDir dir;
        const QString location = dir.path() + "/";
        // The context callback supplies the location, part and page at the time of the error; the
        // second callback fixes the clock.
        TAppException handler([&] { return TAppErrorContext{location, part, page}; }, [] { return kWhen; });

        QByteArray logWhileShown;
        QList<MessageRecord> shown;
        // Reads the log while the message is being shown, which proves that the entry was written
        // before the dialog appeared.
        setMessageHandler([&](const MessageRecord& r) {
            logWhileShown = readAll(location + "logs/errorlog.txt");
            shown.append(r);
            return MsgResult::OK;
        });
        const QString path = handler.handle(SettingsError("The setting Menu2 is missing."));
        clearMessageHandler();

        QCOMPARE(path, location + "logs/errorlog.txt");
        const QByteArray entry = expectedEntry(ErrorLogTime(kWhen), "SettingsError", part, page, "The setting Menu2 is missing.");
        QCOMPARE(logWhileShown, entry);
        QCOMPARE(readAll(path), entry);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].type, MsgType::Error);
        QCOMPARE(shown[0].text, QStringLiteral("Oops. An error has occurred. The error has been recorded.\rPlease try again."));
        // OK and Help buttons, with help context 6.
        QCOMPARE(shown[0].buttons, int(mbOK | mbHelp));
        QCOMPARE(shown[0].helpContext, 6);
    }

    // An error handled while the message is open (its dialog runs an event
    // loop) is recorded, without a second message.
    void errorWhileTheMessageIsOpen()
    {
        QTemporaryDir dir;
        const QString location = dir.path() + "/";
        TAppException handler([&] { return TAppErrorContext{location, 2, 2408}; }, [] { return kWhen; });
        int shown = 0;
        setMessageHandler([&](const MessageRecord&) {
            // Only the first message triggers a nested handle; if that nested call showed its own
            // message, shown would reach 2.
            if (++shown == 1)
                handler.handle(std::runtime_error("second"));
            return MsgResult::OK;
        });
        handler.handle(std::runtime_error("first"));
        clearMessageHandler();
        QCOMPARE(shown, 1);
        const QString t = ErrorLogTime(kWhen);
        QCOMPARE(readAll(location + "logs/errorlog.txt"),
                 expectedEntry(t, "std::runtime_error", 2, 2408, "first") + expectedEntry(t, "std::runtime_error", 2, 2408, "second"));

        // Once it is closed, the next error shows the message again.
        test::ScriptedDialogs dialogs;
        // The handler has been cleared, so the next message goes to the scripted dialogs, which
        // count it.
        handler.handle(std::runtime_error("third"));
        QCOMPARE(dialogs.count(), 1);
    }

    // An error in the log writing is never a second error: one dialog, no
    // exception, the program carries on.
    void unwritableLogGivesOneDialog()
    {
        QTemporaryDir dir;
        DataHome home(fileAsFolder(dir));
        const QString location = fileAsFolder(dir);
        // No clock callback is passed, so the entry's time is not checked here; both log locations
        // are unwritable.
        TAppException handler([&] { return TAppErrorContext{location, 1, 1400}; });
        CrixApplication::setExceptionHandler(handler.handler());
        test::ScriptedDialogs dialogs;
        // The exception leaves the timer's slot, and the application's notify passes it to the
        // handler.
        QTimer::singleShot(0, [] { throw std::runtime_error("disk gone"); });
        QTRY_COMPARE(dialogs.count(), 1);
        // Another event pass confirms that the failed log write raised no second dialog.
        QCoreApplication::processEvents();
        QCOMPARE(dialogs.count(), 1);
    }

    // Errors from a timer or a queued call leave the event loop through the
    // application's notify(), which hands them to the handler.
    void asynchronousErrorsReachTheHandler_data()
    {
        QTest::addColumn<bool>("queued");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("message");
        QTest::newRow("timer, own error") << false << "SettingsError" << "The setting PartNo is missing.";
        QTest::newRow("queued call, standard error") << true << "std::out_of_range" << "vector::at";
    }
    void asynchronousErrorsReachTheHandler()
    {
        QFETCH(bool, queued);
        QFETCH(QString, className);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString location = dir.path() + "/";
        // Captured by reference, so setting it to 0 before the second error changes the part in
        // the second entry.
        int currentPart = 2;
        TAppException handler([&] { return TAppErrorContext{location, currentPart, 2408}; }, [] { return kWhen; });
        CrixApplication::setExceptionHandler(handler.handler());
        test::ScriptedDialogs dialogs;

        // Captures the row's class name and message by value, so it can still run after the row's
        // variables change.
        auto fail = [=] {
            if (className == "SettingsError")
                throw SettingsError(message);
            throw std::out_of_range(message.toStdString());
        };
        QObject target;
        if (queued)
            QMetaObject::invokeMethod(&target, fail, Qt::QueuedConnection);
        else
            QTimer::singleShot(0, &target, fail);
        // Nothing is shown until the event loop runs; QTRY_COMPARE spins that loop until the
        // dialog count reaches 1.
        QCOMPARE(dialogs.count(), 0);
        QTRY_COMPARE(dialogs.count(), 1);
        QCOMPARE(dialogs.shown()[0].helpContext, 6);
        const QByteArray entry = expectedEntry(ErrorLogTime(kWhen), className, 2, 2408, message);
        QCOMPARE(readAll(location + "logs/errorlog.txt"), entry);

        // The program carries on: a second error later is a second entry.
        currentPart = 0;
        QTimer::singleShot(0, &target, fail);
        QTRY_COMPARE(dialogs.count(), 2);
        QCOMPARE(readAll(location + "logs/errorlog.txt"), entry + expectedEntry(ErrorLogTime(kWhen), className, 0, 2408, message));
    }
};

// The handler under test is reached through the program's own application
// object, so this test builds that instead of a plain QApplication.
int main(int argc, char** argv)
{
    // The program's own application object is built because the handler is reached only through
    // its notify; qExec then runs each test slot, with cleanup after every one.
    CrixApplication app(argc, argv);
    TestErrorLog tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_errorlog.moc"
