#pragma once
// A single-shot, restartable timer for the program's own delays (the
// navigation trees' change delay). It runs on the event loop's clock, or,
// for tests, on a manual clock that only moves when the test advances it, so
// a test decides exactly when a delay has run out and never sleeps.

#include <QObject>
#include <QTimer>

namespace crix {

class DelayTimer : public QObject {
    Q_OBJECT
public:
    explicit DelayTimer(QObject* parent = nullptr);
    ~DelayTimer() override;

    void setInterval(int ms) { m_interval = ms; }
    int interval() const { return m_interval; }
    // (Re)starts the timer with its interval.
    void start() { startOnce(m_interval); }
    // (Re)starts the timer for this one time with another delay.
    void startOnce(int ms);
    void stop();
    bool isActive() const;

signals:
    void timeout();

private:
    friend class ManualClock;
    void fire();

    QTimer m_timer;
    int m_interval = 0;
    bool m_manualActive = false;
    qint64 m_deadline = 0;
    quint64 m_sequence = 0;
};

// The manual clock of the tests. While it is in use every DelayTimer waits
// for advance(); a timer started while the clock is in use stays on it.
class ManualClock {
public:
    static void use(bool manual);
    static bool inUse();
    // Moves the clock on, firing every timer that falls due, in order of its
    // deadline (timers started by a firing one fire too if they fall due).
    static void advance(int ms);
    // True when some timer is waiting.
    static bool hasPending();
};

} // namespace crix
