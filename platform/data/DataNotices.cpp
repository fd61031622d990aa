/*
 * Builds the plain-words notices the data layer raises and delivers them: each text function is
 * wrapped by a notice function that pairs it with its kind and help context, and reportDataNotice
 * or reportDataNoticeWithRetry hands the result to the installed handler or else to messageDlg.
 * The handler and the problem log live in function-local statics, so setting or clearing them
 * affects every report made afterwards.
 */
#include "data/DataNotices.h"

#include "core/CrixError.h"
#include "core/MessageDlg.h"

namespace crix {

namespace {

// The topic about the database file and its folder.
constexpr int kDatabaseHelpContext = 112;

DataNoticeHandler& handler()
{
    static DataNoticeHandler h;
    return h;
}

DataProblemLog& problemLog()
{
    static DataProblemLog log;
    return log;
}

} // namespace

QString readOnlyText(const QString& path)
{
    // Lines are joined with "\r", which displayText turns into line breaks; the path stands on a
    // line of its own.
    return QStringLiteral("CRIX can read the plan database but cannot save changes to it:\r") + path
           + QStringLiteral("\rThe file, or the folder that holds it, cannot be written (it may be write-protected, or "
                            "on a read-only disk). Your information is shown, but it cannot be changed.\r"
                            "Once the file can be written again, CRIX saves changes as usual from the next page you open.");
}

QString inUseText(DataAction action)
{
    return (action == DataAction::Save
                ? QStringLiteral("Your changes have not been saved: the plan database is in use by another program.\r"
                                 "Everything you typed is still on the page. Please wait a moment, or close the other "
                                 "program, and press Retry; Cancel goes back to the page to save later.")
                : QStringLiteral("The record has not been deleted: the plan database is in use by another program.\r"
                                 "Please wait a moment, or close the other program, and press Retry."));
}

QString savedNotRefreshedText(DataAction action)
{
    return (action == DataAction::Save ? QStringLiteral("Your changes have been saved.")
                                       : QStringLiteral("The record has been deleted."))
           + QStringLiteral("\rThe list could not be brought up to date, because the plan database is in use by another "
                            "program. It will be brought up to date when you next move to another record.");
}

DataNoticeMessage readOnlyNotice(const QString& path)
{
    return {DataNotice::ReadOnly, readOnlyText(path), kDatabaseHelpContext};
}

DataNoticeMessage inUseNotice(DataAction action)
{
    return {DataNotice::InUse, inUseText(action), kDatabaseHelpContext};
}

DataNoticeMessage savedNotRefreshedNotice(DataAction action)
{
    // Zero help context: nothing here needs the database topic, and reportDataNotice shows this
    // notice with OK alone.
    return {DataNotice::SavedNotRefreshed, savedNotRefreshedText(action), 0};
}

void reportDataNotice(const DataNoticeMessage& message)
{
    if (handler()) {
        handler()(message);
        return;
    }
    // The notice's kind, not its helpContext field, picks the dialog: saved-not-refreshed is
    // information with OK, every other kind a warning with Help on the database topic.
    if (message.notice == DataNotice::SavedNotRefreshed)
        messageDlg(message.text, MsgType::Information, mbOK, 0);
    else
        messageDlg(message.text, MsgType::Warning, mbOK | mbHelp, kDatabaseHelpContext);
}

bool reportDataNoticeWithRetry(const DataNoticeMessage& message)
{
    // A handler gives no answer, so false is returned and a caller's retry loop ends after one
    // report.
    if (handler()) {
        handler()(message);
        return false;
    }
    // Only Retry means try again; Cancel, or a dialog closed any other way (None), gives up.
    return messageDlg(message.text, MsgType::Warning, mbRetry | mbCancel | mbHelp, kDatabaseHelpContext) == MsgResult::Retry;
}

void setDataNoticeHandler(DataNoticeHandler h)
{
    handler() = std::move(h);
}

void clearDataNoticeHandler()
{
    handler() = nullptr;
}

void setDataProblemLog(DataProblemLog log)
{
    problemLog() = std::move(log);
}

void logDataProblem(const QString& text)
{
    if (problemLog())
        problemLog()(text);
    else
        recordError(QStringLiteral("DatabaseProblem"), text);
}

} // namespace crix
