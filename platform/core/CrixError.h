#pragma once
// The program's own error classes. Each carries a stable class name: the error
// log writes it, so it must not depend on the compiler's mangling.

#include <QString>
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

// The readable class name of any exception, for the error log.
QString exceptionClassName(const std::exception& e);

} // namespace crix
