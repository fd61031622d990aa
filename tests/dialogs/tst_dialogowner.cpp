// Which window a dialog opens over: a window that stays on top (a run's
// progress window, a floating part window) must never cover a message of
// the window beneath it.
#include "dialogs/DialogOwner.h"
#include "dialogs/MessageDialog.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>
#include <QtTest>

using namespace crix;

namespace {

// A modeless window that stays on top, as the progress window of a run is.
std::unique_ptr<QDialog> onTop(QWidget* owner)
{
    auto w = std::make_unique<QDialog>(owner, Qt::Dialog | Qt::WindowStaysOnTopHint);
    w->setModal(false);
    w->resize(300, 50);
    return w;
}

} // namespace

class TestDialogOwner : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { setMessagePresenter(nullptr); }

    void theWindowOnTopTakesTheDialog()
    {
        QWidget window;
        window.resize(800, 600);
        auto* page = new QWidget(&window);
        window.show();
        // Nothing over the window: the owner asked for.
        QCOMPARE(dialogOwner(page), page);
        QVERIFY(!dialogStaysOnTop(page));

        // A window on top that belongs to no one (a floating part window)
        // covers nothing of this window's own.
        auto floating = onTop(nullptr);
        floating->show();
        QCOMPARE(dialogOwner(page), page);
        QCOMPARE(dialogOwner(floating.get()), floating.get());
        QVERIFY(dialogStaysOnTop(floating.get()));

        // The window's progress window: dialogs of the window and of
        // everything in it go over it, and stay on top with it.
        auto progress = onTop(page);
        QCOMPARE(dialogOwner(page), page); // not shown yet
        progress->show();
        QCOMPARE(dialogOwner(page), progress.get());
        QCOMPARE(dialogOwner(&window), progress.get());
        QVERIFY(dialogStaysOnTop(dialogOwner(page)));
        // A message already over it takes the next one (the innermost).
        auto message = onTop(progress.get());
        message->show();
        QCOMPARE(dialogOwner(page), message.get());
        message->hide();
        progress->hide();
        QCOMPARE(dialogOwner(page), page);
    }

    // The message dialog itself, as a run shows it: its window is owned by
    // the progress window (the window system keeps it above) and stays on
    // top.
    void aMessageOpensOverTheProgressWindow()
    {
        installMessageDialog();
        QWidget window;
        window.resize(800, 600);
        window.show();
        auto progress = onTop(&window);
        progress->show();
        QWidget* parent = nullptr;
        QWindow* transientParent = nullptr;
        bool staysOnTop = false;
        QTimer::singleShot(0, this, [&] {
            auto* dlg = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dlg);
            parent = dlg->parentWidget();
            transientParent = dlg->windowHandle() ? dlg->windowHandle()->transientParent() : nullptr;
            staysOnTop = dlg->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
            dlg->reject();
        });
        messageDlg(QStringLiteral("Document: /plans/gone.pdf which is to be inserted in to this report is missing."),
                   MsgType::Warning, mbOK | mbHelp, 101, &window);
        QCOMPARE(parent, progress.get());
        QCOMPARE(transientParent, progress->windowHandle());
        QVERIFY(staysOnTop);
    }
};

QTEST_MAIN(TestDialogOwner)
#include "tst_dialogowner.moc"
