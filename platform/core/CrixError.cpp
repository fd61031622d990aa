/*
 * Routes handled errors to an installable recorder, or to qWarning when none is installed, and
 * names exceptions for the error log.
 */
#include "core/CrixError.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace crix {

namespace {

ErrorRecorder& recorder()
{
    static ErrorRecorder r;
    return r;
}

} // namespace

void setErrorRecorder(ErrorRecorder r)
{
    recorder() = std::move(r);
}

void recordError(const QString& className, const QString& text)
{
    if (recorder())
        recorder()(className, text);
    else
        qWarning("%s: %s", qUtf8Printable(className), qUtf8Printable(text));
}

QString exceptionClassName(const std::exception& e)
{
    // The program's own errors give their fixed name. Others use the demangled type name, or the
    // mangled one when demangling fails; the demangled buffer is freed with std::free.
    if (auto own = dynamic_cast<const Error*>(&e))
        return own->className();
    int status = 0;
    const char* mangled = typeid(e).name();
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return QString::fromLatin1(status == 0 && demangled ? demangled.get() : mangled);
}

} // namespace crix
