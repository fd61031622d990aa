#pragma once
// Things the program must tell the user once, in plain words, that are found
// where no dialog can be shown (the settings layer, the first start): a
// settings line that could not be read, a value in the wrong form, settings
// that could not be saved. They are gathered here, each told at most once a
// session, and the main window shows what has gathered in one message.

#include <QString>
#include <QStringList>
#include <functional>

namespace crix {

class UserNotices {
public:
    // Adds a notice unless one with the same id was already added this
    // session; then calls the listener.
    static void add(const QString& id, const QString& text);
    // True when a notice with this id was added this session.
    static bool told(const QString& id);
    // The notices not shown yet, in the order they came; clears them.
    static QStringList take();
    static bool hasPending();
    // Called after each new notice (the main window schedules its message).
    static void setListener(std::function<void()> listener);

    // Forgets every notice and the ids already told.
    static void resetForTesting();
};

} // namespace crix
