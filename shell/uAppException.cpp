#include "uAppException.h"

#include "core/CrixError.h"
#include "dialogs/MessageDialog.h"
#include "uErrorLog.h"

TAppException::TAppException(ContextProvider context, Clock clock) : m_context(std::move(context)), m_clock(std::move(clock))
{
}

QString TAppException::message()
{
    return QStringLiteral("Oops. An error has occurred. The error has been recorded.\rPlease try again.");
}

QString TAppException::handle(const std::exception& e, QWidget* dialogParent) const
{
    // The entry is written before the dialog appears, so that "has been
    // recorded" is true while the user reads it, and so that an error that
    // ends the program while the dialog is open is not lost.
    TAppErrorContext ctx;
    try {
        if (m_context)
            ctx = m_context();
    } catch (...) {
        // The entry is still worth writing without the part and page.
    }
    const QDateTime when = m_clock ? m_clock() : QDateTime::currentDateTime();
    const QString className = crix::exceptionClassName(e);
    const auto* own = dynamic_cast<const crix::Error*>(&e);
    const QString text = own ? own->message() : QString::fromUtf8(e.what());
    const QString path = WriteErrorLog(ctx.programLocation, className, ctx.currentPart, ctx.savedPage, text, when);

    // The dialog runs its own event loop, and an error handled inside it is
    // recorded like any other; a second message on top of the first would
    // tell the user nothing new.
    static bool dialogOpen = false;
    if (dialogOpen)
        return path;
    struct Open {
        Open() { dialogOpen = true; }
        ~Open() { dialogOpen = false; }
    } open;
    crix::messageDlg(message(), crix::MsgType::Error, crix::mbOK | crix::mbHelp, helpContext, dialogParent);
    return path;
}

crix::ExceptionHandler TAppException::handler() const
{
    return [self = *this](const std::exception& e) { self.handle(e); };
}
