#include "app/CrixApplication.h"

#include "core/CrixError.h"
#include "dialogs/MessageDialog.h"
#include "fonts/Fonts.h"

#include <cstdio>

namespace crix {

namespace {
ExceptionHandler& handler()
{
    static ExceptionHandler h;
    return h;
}

} // namespace

CrixApplication::CrixApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    registerFontSubstitutions();
    installMessageDialog();
}

bool CrixApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportCurrentException();
    }
    return false;
}

void CrixApplication::setExceptionHandler(ExceptionHandler h)
{
    handler() = std::move(h);
}

void CrixApplication::reportException(const std::exception& e)
{
    // The handler decides what an error raised while its message is open
    // gets; an error inside the handler itself goes to stderr only.
    if (handler()) {
        try {
            handler()(e);
            return;
        } catch (const std::exception& inner) {
            std::fprintf(stderr, "crix: error while reporting an error: %s\n", inner.what());
        } catch (...) {
            std::fprintf(stderr, "crix: unknown error while reporting an error\n");
        }
    }
    std::fprintf(stderr, "crix: %s: %s\n", qPrintable(exceptionClassName(e)), e.what());
}

void CrixApplication::reportCurrentException()
{
    try {
        throw;
    } catch (const SilentAbort&) {
        // A deliberate, silent cancel: nothing to report.
    } catch (const std::exception& e) {
        reportException(e);
    } catch (...) {
        reportException(Error(QStringLiteral("An unknown error occurred.")));
    }
}

} // namespace crix
