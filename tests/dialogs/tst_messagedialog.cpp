// The message dialog on screen: once installed, messageDlg() shows it; its
// text, its buttons and the answer they give; long texts wrap, paths too,
// and copy as they were written; the whole dialog stays on a small screen.
#include "dialogs/MessageDialog.h"

#include "app/Screens.h"
#include "data/DataNotices.h"
#include "uQuizzes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QClipboard>
#include <QGuiApplication>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QtMath>
#include <QTimer>
#include <QtTest>

using namespace crix;

// Tests the installed message dialog by starting messageDlg() after queuing a zero-delay timer,
// whose lambda finds the open dialog through QApplication::activeModalWidget(), records what it
// shows and then clicks, presses Return or rejects to end it. The lambda writes into locals
// captured by reference, and those are checked only after messageDlg() has returned. Data
// functions give each test its rows. The presenter is installed once before all tests and cleared
// after them, and the screen area set for the wrap test is reset after each of its rows.
class TestMessageDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installMessageDialog(); }
    void cleanupTestCase() { setMessagePresenter(nullptr); }

    void showsAndAnswers_data()
    {
        // Each row gives the button flags, the expected object names in sorted order, the button
        // to click (empty means reject) and the expected MsgResult as an int.
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << int(mbOK) << QStringList{"btnOK"} << "btnOK" << int(MsgResult::OK);
        QTest::newRow("Yes / No: Yes") << (mbYes | mbNo) << QStringList{"btnNo", "btnYes"} << "btnYes" << int(MsgResult::Yes);
        QTest::newRow("Yes / No: No") << (mbYes | mbNo) << QStringList{"btnNo", "btnYes"} << "btnNo" << int(MsgResult::No);
        // With no click the dialog is rejected, as closing it is, and the answer is
        // MsgResult::None even though OK is shown.
        QTest::newRow("OK and Help, closed") << (mbOK | mbHelp) << QStringList{"btnHelp", "btnOK"} << "" << int(MsgResult::None);
    }
    void showsAndAnswers()
    {
        QFETCH(int, buttons);
        QFETCH(QStringList, shown);
        QFETCH(QString, click);
        QFETCH(int, result);

        QString text;
        QStringList names;
        // The timer can only fire once messageDlg() runs an event loop for the dialog. A failing
        // QVERIFY inside the lambda returns from the lambda only, and the checks after
        // messageDlg() then fail on the empty locals.
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QCOMPARE(dlg->objectName(), QStringLiteral("MessageDialog"));
            text = dlg->findChild<QTextEdit*>(QStringLiteral("lblMessage"))->toPlainText();
            for (QAbstractButton* b : dlg->findChildren<QAbstractButton*>())
                names << b->objectName();
            // Sorting makes the check independent of child order, so the expected lists are
            // written alphabetically.
            names.sort();
            if (click.isEmpty())
                dlg->reject();
            else
                dlg->findChild<QAbstractButton*>(click)->click();
        });
        // The dialog must turn the \r into a newline and the doubled ampersand into one, as the
        // comparison on the plain text below shows.
        const MsgResult r = messageDlg(QStringLiteral("First line\rSmith && Sons"), MsgType::Confirmation, buttons, 112);
        QCOMPARE(int(r), result);
        QCOMPARE(text, QStringLiteral("First line\nSmith & Sons"));
        QCOMPARE(names, shown);
    }

    // Enter answers with the button the question names as its default (No
    // on an irreversible question), and with the first button otherwise.
    void enterPressesTheDefaultButton_data()
    {
        QTest::addColumn<int>("defaultButton");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("result");
        // Rows run with Yes, No and Help shown. A default of 0 names none, so Return must answer
        // with btnYes, the first button.
        QTest::newRow("No named") << int(mbNo) << "btnNo" << int(MsgResult::No);
        QTest::newRow("none named") << 0 << "btnYes" << int(MsgResult::Yes);
    }
    void enterPressesTheDefaultButton()
    {
        QFETCH(int, defaultButton);
        QFETCH(QString, focused);
        QFETCH(int, result);
        QString focus;
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            // Focus is read and Return is sent only once the dialog is the active window.
            QVERIFY(QTest::qWaitForWindowActive(dlg));
            focus = dlg->focusWidget() ? dlg->focusWidget()->objectName() : QString();
            QTest::keyClick(dlg, Qt::Key_Return);
        });
        const MsgResult r = messageDlg(QStringLiteral("Are you sure you want to delete the country:\rAtlantis?"), MsgType::Confirmation,
                                       mbYes | mbNo | mbHelp, 0, nullptr, defaultButton);
        QCOMPARE(focus, focused);
        QCOMPARE(int(r), result);
    }

    // The longest messages: the longest wrong answer of the tests, and the
    // read-only notice with a deep path. At 1024 x 768 and 1280 x 1024 the
    // text wraps at a readable width, none of it is cut off, and every
    // button lies on the screen.
    void longMessagesWrapOnTheScreen_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QString>("text");
        QString longestQuiz;
        // Keeps the longest of every quiz's right and wrong messages, and the check below makes
        // sure it is over 200 characters, long enough to wrap.
        for (int n = 1; n <= part1::QuizCount; ++n)
            for (const QString& t : {part1::quiz(n).wrongMessage, part1::quiz(n).rightMessage})
                if (t.size() > longestQuiz.size())
                    longestQuiz = t;
        QVERIFY(longestQuiz.size() > 200);
        const QString deep = QStringLiteral("/home/office/Documents/Incident Management/Plan database of the practice/"
                                            "kept/on/the/shared/drive/with/a/very/long/folder/name/crix2.mdb");
        // A 150-character folder name with no blank, so this row wraps only if the dialog can
        // break inside a path.
        const QString noSpaces = QStringLiteral("/srv/") + QString(150, QLatin1Char('x')) + QStringLiteral("/crix2.mdb");
        // Each area is a screen's height less 40 px, and the row tag adds the 40 back, so QRect(0,
        // 0, 1024, 728) is tagged "1024x768".
        for (const QRect& area : {QRect(0, 0, 1024, 728), QRect(0, 0, 1280, 984)}) {
            const QString size = QStringLiteral("%1x%2 ").arg(area.width()).arg(area.height() + 40);
            QTest::newRow(qPrintable(size + QStringLiteral("quiz"))) << area << longestQuiz;
            QTest::newRow(qPrintable(size + QStringLiteral("read-only notice"))) << area << readOnlyText(deep);
            QTest::newRow(qPrintable(size + QStringLiteral("a path without a blank"))) << area << readOnlyText(noSpaces);
        }
    }
    void longMessagesWrapOnTheScreen()
    {
        QFETCH(QRect, area);
        QFETCH(QString, text);
        // The dialog sizes itself against this one area until it is reset with an empty list after
        // messageDlg() returns.
        setAvailableGeometriesForTesting({area});
        QRect frame;
        QRect label;
        int needed = 0;
        int lineWidth = 0;
        int lines = 0;
        QString copied;
        QStringList offDialog;
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            // The margins stand for the window frame, 4 px at the sides and bottom and 30 px for
            // the title bar, and the framed rectangle must lie inside the area.
            frame = dlg->geometry().marginsAdded(QMargins(4, 30, 4, 4));
            auto* l = dlg->findChild<QTextEdit*>(QStringLiteral("lblMessage"));
            label = QRect(l->mapTo(dlg, QPoint()), l->size());
            // needed is the document height rounded up, which the label must reach so nothing is
            // scrolled away. lineWidth, 80 average characters, is the widest the label may be.
            needed = qCeil(l->document()->size().height());
            lineWidth = l->fontMetrics().averageCharWidth() * 80;
            // No line is wider than the box, and none is scrolled away.
            for (QTextBlock b = l->document()->begin(); b.isValid(); b = b.next())
                for (int i = 0; b.layout() && i < b.layout()->lineCount(); ++i, ++lines)
                    if (b.layout()->lineAt(i).naturalTextWidth() > l->viewport()->width() + 1)
                        offDialog << QStringLiteral("text cut: ") + b.text().mid(b.layout()->lineAt(i).textStart(), b.layout()->lineAt(i).textLength());
            // What is copied is the text as written: the paths whole.
            l->selectAll();
            // The copy goes through the system clipboard and must equal displayText(text) with no
            // U+200B in it.
            l->copy();
            copied = QGuiApplication::clipboard()->text();
            for (QAbstractButton* b : dlg->findChildren<QAbstractButton*>())
                if (!dlg->rect().contains(QRect(b->mapTo(dlg, QPoint()), b->size())))
                    offDialog << b->objectName();
            // One screenshot per row, with spaces in the tag made hyphens, e.g. "1024x768 quiz"
            // gives message-1024x768-quiz.png.
            QDir().mkpath(QStringLiteral(CRIX_BINARY_DIR "/screenshots"));
            dlg->grab().save(QStringLiteral(CRIX_BINARY_DIR "/screenshots/message-%1.png")
                                 .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
            dlg->reject();
        });
        messageDlg(text, MsgType::Warning, mbOK | mbHelp, 112);
        setAvailableGeometriesForTesting({});
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4").arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
        QVERIFY2(label.width() <= lineWidth, qPrintable(QString::number(label.width())));
        QVERIFY2(label.height() >= needed, qPrintable(QStringLiteral("%1 < %2").arg(label.height()).arg(needed)));
        QVERIFY2(offDialog.isEmpty(), qPrintable(offDialog.join(QLatin1Char(' '))));
        // More than two lines shows the long text really wrapped.
        QVERIFY2(lines > 2, "the long text wraps");
        QCOMPARE(copied, displayText(text));
        QVERIFY(!copied.contains(QChar(0x200B)));
    }

    // A short message keeps its one line: wrapping is for long texts only.
    void shortMessageStaysOnOneLine()
    {
        // Starts true, so if the lambda finds no dialog the check below fails.
        bool wraps = true;
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            wraps = dlg->findChild<QTextEdit*>(QStringLiteral("lblMessage"))->property("wraps").toBool();
            dlg->reject();
        });
        messageDlg(QStringLiteral("This country has been saved."), MsgType::Information, mbOK, 0);
        QVERIFY(!wraps);
    }
};

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestMessageDialog)
#include "tst_messagedialog.moc"
