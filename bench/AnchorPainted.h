#pragma once
// What the start-up benchmark's anchors share: once the window's first paint
// is done (its children are painted after it, in the same pass), the steady
// clock and the processor time spent are printed as the program prints them,
// and the application quits. Qt alone: the anchors link nothing of ours.

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

class AnchorPainted : public QObject {
public:
    // then: run after the figures are printed, before the quit.
    explicit AnchorPainted(std::function<void()> then = {}) : m_then(std::move(then)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                timespec cpu{};
                clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu);
                std::printf("painted %lld cpu %lld\n",
                            static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()),
                            static_cast<long long>(cpu.tv_sec) * 1000000000LL + cpu.tv_nsec);
                std::fflush(stdout);
                if (m_then)
                    m_then();
                QCoreApplication::quit();
            });
        }
        return false;
    }

private:
    std::function<void()> m_then;
};
