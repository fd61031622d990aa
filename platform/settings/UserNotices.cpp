/*
 * Keeps one process-wide state behind static methods: add records an id in told and queues its
 * text only the first time, then calls the listener; take hands the queued texts over and empties
 * the queue, while the told ids stay, so a taken notice is not queued again.
 */
#include "settings/UserNotices.h"

#include <QSet>

namespace crix {

namespace {
struct State {
    QStringList pending;
    QSet<QString> told;
    std::function<void()> listener;
};

State& state()
{
    static State s;
    return s;
}
} // namespace

void UserNotices::add(const QString& id, const QString& text)
{
    State& s = state();
    if (s.told.contains(id))
        return;
    s.told.insert(id);
    s.pending << text;
    if (s.listener) {
        // The listener may replace itself; call a copy.
        const auto listener = s.listener;
        listener();
    }
}

bool UserNotices::told(const QString& id)
{
    return state().told.contains(id);
}

QStringList UserNotices::take()
{
    return std::exchange(state().pending, {});
}

bool UserNotices::hasPending()
{
    return !state().pending.isEmpty();
}

void UserNotices::setListener(std::function<void()> listener)
{
    state().listener = std::move(listener);
}

void UserNotices::resetForTesting()
{
    State& s = state();
    // Leaves the listener in place; only the notices and the ids are forgotten.
    s.pending.clear();
    s.told.clear();
}

} // namespace crix
