#pragma once
// The guided analysis window as a user has it: settings of its own, a copy of
// the delivered plan database, scripted message dialogs, and the main
// window's side of the part messages recorded (page moves, tree focus).
// Keys go through the application as typed ones do, so the window's keyboard
// sees them before the control.

#include "PartMessageRecorder.h"
#include "SideConnection.h"
#include "TestSupport.h"
#include "uPart2.h"
#include "udCRIXData.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QList>
#include <QPair>
#include <QtTest>

#include <memory>

namespace crix::test {

// Counts the key presses that reach a control, after the application's
// filters (the window's keyboard) have had them; the presses of the
// modifier keys themselves do not count.
class KeysReaching : public QObject {
public:
    explicit KeysReaching(QWidget* w) { w->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            if (key != Qt::Key_Shift && key != Qt::Key_Control && key != Qt::Key_Alt && key != Qt::Key_Meta)
                ++count;
        }
        return false;
    }
};

struct Part2Window : SideConnection {
    explicit Part2Window(const QMap<QString, QVariant>& overrides = {}, const std::function<void(const QString&)>& beforeWindow = {})
    {
        dbPath = installDeliveredDatabase(iso.folder());
        auto values = installedSettings(iso.folder());
        values[QStringLiteral("FullCheck")] = 0;
        for (auto it = overrides.begin(); it != overrides.end(); ++it)
            values[it.key()] = it.value();
        iso.set(values);
        if (beforeWindow)
            beforeWindow(iso.folder());
        w = std::make_unique<TfrmPart2>();
        w->resize(1024, 768);
        w->show();
        QApplication::setActiveWindow(w.get());
    }
    ~Part2Window()
    {
        w.reset();
        close();
        QSqlDatabase::removeDatabase(TCRIXDataModule::connectionName());
    }
    void open(int page)
    {
        w->LoadPage(2400 + page);
        QCoreApplication::processEvents();
    }
    template <class T = QWidget>
    T* control(int page, const char* name) const
    {
        return qobject_cast<T*>(w->control(page, QLatin1String(name)));
    }
    // Focuses the control and types the key at it, as the keyboard would.
    static void press(QWidget* at, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        at->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(at, Qt::Key(key), mods);
    }

    IsolatedSettings iso;
    ScriptedDialogs dialogs;
    RecordingReceiver messages;
    std::unique_ptr<TfrmPart2> w;
};

} // namespace crix::test
