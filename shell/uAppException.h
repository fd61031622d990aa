#pragma once
// The last stop of every error that no code handles: it records the error in
// the error log and then tells the user, with one fixed message, that it did.
// The main window installs it with crix::CrixApplication::setExceptionHandler;
// main() installs one before the main window exists, so that errors during
// start-up are recorded the same way.

#include "app/CrixApplication.h"

#include <QDateTime>
#include <QString>
#include <exception>
#include <functional>

class QWidget;

// What the log entry says about where the program was when the error came.
struct TAppErrorContext {
    QString programLocation; // the ProgramLocation setting ("" when not read yet)
    int currentPart = 0;     // 0 when no part is current
    int savedPage = 0;       // page id of the current part when its tree was built
};

class TAppException {
public:
    using ContextProvider = std::function<TAppErrorContext()>;
    using Clock = std::function<QDateTime()>;

    // context is asked at the moment of each error. clock defaults to the
    // current local time.
    explicit TAppException(ContextProvider context, Clock clock = {});

    static QString message();
    static constexpr int helpContext = 6;

    // Writes the log entry, then shows the message (only the entry when the
    // message is already showing). Returns the log file written, "" when the
    // entry could not be written anywhere.
    QString handle(const std::exception& e, QWidget* dialogParent = nullptr) const;

    // The handler for crix::CrixApplication::setExceptionHandler (a copy of
    // this object: it stays valid after this one is gone).
    crix::ExceptionHandler handler() const;

private:
    ContextProvider m_context;
    Clock m_clock;
};
