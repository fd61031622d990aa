/*
 * DelayTimer runs either its single-shot QTimer or, while the shared manual Clock is on, stores a
 * deadline and a start sequence and joins the clock's waiting list. ManualClock::advance() fires
 * the due timers in deadline order, and ties go to the timer started first.
 */
#include "messages/DelayTimer.h"

#include <QList>

namespace crix {

namespace {
struct Clock {
    bool manual = false;
    qint64 now = 0;
    quint64 sequence = 0;
    QList<DelayTimer*> waiting;
};

Clock& clock()
{
    static Clock c;
    return c;
}
} // namespace

DelayTimer::DelayTimer(QObject* parent) : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &DelayTimer::fire);
}

DelayTimer::~DelayTimer()
{
    clock().waiting.removeAll(this);
}

void DelayTimer::startOnce(int ms)
{
    // Stopping first keeps a restarted timer from being listed twice in the waiting list.
    stop();
    Clock& c = clock();
    if (c.manual) {
        m_manualActive = true;
        m_deadline = c.now + ms;
        // The sequence breaks ties between equal deadlines in order of start.
        m_sequence = ++c.sequence;
        c.waiting.append(this);
    } else {
        m_timer.start(ms);
    }
}

void DelayTimer::stop()
{
    m_timer.stop();
    if (m_manualActive) {
        m_manualActive = false;
        clock().waiting.removeAll(this);
    }
}

bool DelayTimer::isActive() const
{
    return m_manualActive || m_timer.isActive();
}

void DelayTimer::fire()
{
    emit timeout();
}

void ManualClock::use(bool manual)
{
    Clock& c = clock();
    c.manual = manual;
    if (!manual) {
        // Switching the clock off drops every waiting timer without firing it.
        for (DelayTimer* t : std::exchange(c.waiting, {}))
            t->m_manualActive = false;
    }
}

bool ManualClock::inUse()
{
    return clock().manual;
}

void ManualClock::advance(int ms)
{
    Clock& c = clock();
    const qint64 target = c.now + ms;
    // The waiting list is searched again after each firing. Example: at now 0, A and B both wait
    // for 100 and A started first; advance(150) fires A and then B, then sets now to 150.
    for (;;) {
        DelayTimer* next = nullptr;
        for (DelayTimer* t : c.waiting)
            if (t->m_deadline <= target
                && (!next || t->m_deadline < next->m_deadline
                    || (t->m_deadline == next->m_deadline && t->m_sequence < next->m_sequence)))
                next = t;
        if (!next)
            break;
        // The clock stands at the deadline, so a timer started from the timeout counts from there.
        c.now = next->m_deadline;
        c.waiting.removeAll(next);
        next->m_manualActive = false;
        next->fire();
    }
    c.now = target;
}

bool ManualClock::hasPending()
{
    return !clock().waiting.isEmpty();
}

} // namespace crix
