#pragma once
// The application object. Its notify() catches every exception that leaves an
// event handler (a click, a timer, a queued call) and hands it to the
// exception handler the shell installs; an exception must never cross Qt's
// event loop.

#include <QApplication>
#include <exception>
#include <functional>

namespace crix {

using ExceptionHandler = std::function<void(const std::exception&)>;

class CrixApplication : public QApplication {
    Q_OBJECT
public:
    CrixApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    static void setExceptionHandler(ExceptionHandler handler);
    // Reports an exception through the installed handler (or to stderr while
    // none is installed). Used by notify() and by code that catches errors
    // where they must not propagate, such as destructors.
    static void reportException(const std::exception& e);
    static void reportCurrentException();
};

} // namespace crix
