#pragma once
// "Reloading Document": a short modal pause shown while a part window shows
// its document again after it was docked back. It runs its bar on its own
// timer and closes itself on the fourth tick (2, 25, 48, 71, 94), whatever
// the reload is doing. The position is counted here, never read back from the
// bar, which ignores values beyond its range.

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QTimer;

class TfrmProgressBar3 : public QDialog {
    Q_OBJECT
public:
    static constexpr int kInterval = 200; // ms between ticks
    static constexpr int kStart = 2;
    static constexpr int kStep = 23;
    static constexpr int kCloseAbove = 93;

    // The timer runs from creation: ticks handled before the modal loop
    // starts (while a warning of the reload is open) advance the bar too.
    explicit TfrmProgressBar3(QWidget* owner);

    int position() const { return m_position; }
    void TimerTimer();

    QLabel* lblReport = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QTimer* Timer = nullptr;

    // Test seam: the interval of windows created from now on (0 restores it).
    static void setIntervalForTesting(int ms);

    // The look both progress windows share: 572 x 46, the hourglass,
    // Verdana 8 pt, the Cancel hint.
    static void applyProgressLook(QDialog* window);
    static void centreOnScreen(QWidget* window);
    // Runs reload (which shows the document again) with the reloading window
    // of owner, then shows that window modally until it closes itself. If
    // the owner goes meanwhile, it takes the window with it.
    static void reloadBehind(QWidget* owner, const std::function<void()>& reload);

protected:
    void showEvent(QShowEvent* event) override;

private:
    int m_position = kStart;
};
