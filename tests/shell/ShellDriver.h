#pragma once
// Drives the main window's deferred work without waiting on the wall clock:
// the navigation trees' change delay runs on the manual clock, and the
// posted part messages, queued calls and deferred deletions are delivered
// here. A test that asserts "nothing happened" settles and looks: no sleep,
// no race with a busy machine.

#include "messages/DelayTimer.h"
#include "messages/PartMessages.h"

#include <QCoreApplication>

namespace crix::test {

// The manual clock for its lifetime.
class ManualTime {
public:
    ManualTime() { ManualClock::use(true); }
    ~ManualTime() { ManualClock::use(false); }
    ManualTime(const ManualTime&) = delete;
    ManualTime& operator=(const ManualTime&) = delete;
};

// Delivers what is queued and lets every pending delay run out, a few rounds
// deep (a move that crosses parts queues more work of its own).
inline void settle()
{
    for (int round = 0; round < 8; ++round) {
        QCoreApplication::sendPostedEvents(nullptr, PartMessageEvent::eventType());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        ManualClock::advance(1000);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace crix::test
