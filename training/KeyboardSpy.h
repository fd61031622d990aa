#pragma once
// A window-wide key hook: every key pressed while the focus is inside the
// window reaches keyDown() first; a key marked handled goes no further.

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

class KeyboardSpy : public QObject {
    Q_OBJECT
public:
    // The handler returns true when it handled the key.
    using Handler = std::function<bool(QKeyEvent*)>;
    KeyboardSpy(QWidget* window, Handler handler);
    ~KeyboardSpy() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* m_window;
    Handler m_handler;
};
