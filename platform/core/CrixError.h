#pragma once
// The program's own error classes. Each carries a stable class name: the error
// log writes it, so it must not depend on the compiler's mangling.

#include <QString>
#include <functional>
#include <stdexcept>

namespace crix {

class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()), m_message(message) {}
    virtual QString className() const { return QStringLiteral("Error"); }
    QString message() const { return m_message; }

private:
    QString m_message;
};

#define CRIX_ERROR_CLASS(Name)                                                  \
    class Name : public ::crix::Error {                                         \
    public:                                                                     \
        using ::crix::Error::Error;                                             \
        QString className() const override { return QStringLiteral(#Name); }    \
    };

// A setting that is missing or not in the form its reader expects.
CRIX_ERROR_CLASS(SettingsError)
// A string table entry, figure or image that the program needs and lacks.
CRIX_ERROR_CLASS(ResourceError)
// A menu line that cannot be parsed or names no earlier node.
CRIX_ERROR_CLASS(MenuError)

// Thrown by a Before handler of a dataset (before post, before delete, ...) to
// call the operation off without a message: the operation returns false and
// leaves the record as it was. Not an Error: the error log never sees it, and
// the application's handler drops one that escapes an event quietly.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "Operation aborted"; }
};

// The readable class name of any exception, for the error log.
QString exceptionClassName(const std::exception& e);

// Failures the program has handled and told the user about in plain words,
// whose cause a supporter must still be able to find: each is written to the
// error log under its class name (the shell installs the writer); without a
// writer it goes to the error output. Tests install a recorder.
using ErrorRecorder = std::function<void(const QString& className, const QString& text)>;
void setErrorRecorder(ErrorRecorder recorder);
void recordError(const QString& className, const QString& text);

} // namespace crix
