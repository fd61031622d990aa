// The message dialog on screen: once installed, messageDlg() shows it; its
// text, its buttons and the answer they give.
#include "dialogs/MessageDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QtTest>

using namespace crix;

class TestMessageDialog : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { installMessageDialog(); }
    void cleanupTestCase() { setMessagePresenter(nullptr); }

    void showsAndAnswers_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QString>("click");
        QTest::addColumn<int>("result");
        QTest::newRow("OK") << int(mbOK) << QStringList{"btnOK"} << "btnOK" << int(MsgResult::OK);
        QTest::newRow("Yes / No: Yes") << (mbYes | mbNo) << QStringList{"btnNo", "btnYes"} << "btnYes" << int(MsgResult::Yes);
        QTest::newRow("Yes / No: No") << (mbYes | mbNo) << QStringList{"btnNo", "btnYes"} << "btnNo" << int(MsgResult::No);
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
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            QCOMPARE(dlg->objectName(), QStringLiteral("MessageDialog"));
            text = dlg->findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
            for (QAbstractButton* b : dlg->findChildren<QAbstractButton*>())
                names << b->objectName();
            names.sort();
            if (click.isEmpty())
                dlg->reject();
            else
                dlg->findChild<QAbstractButton*>(click)->click();
        });
        const MsgResult r = messageDlg(QStringLiteral("First line\rSmith && Sons"), MsgType::Confirmation, buttons, 112);
        QCOMPARE(int(r), result);
        QCOMPARE(text, QStringLiteral("First line\nSmith & Sons"));
        QCOMPARE(names, shown);
    }
};

QTEST_MAIN(TestMessageDialog)
#include "tst_messagedialog.moc"
