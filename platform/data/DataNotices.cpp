#include "data/DataNotices.h"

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

} // namespace

QString readOnlyText(const QString& path)
{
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
                                 "program, and save again.")
                : QStringLiteral("The record has not been deleted: the plan database is in use by another program.\r"
                                 "Please wait a moment, or close the other program, and try again."));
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
    return {DataNotice::SavedNotRefreshed, savedNotRefreshedText(action), 0};
}

void reportDataNotice(const DataNoticeMessage& message)
{
    if (handler()) {
        handler()(message);
        return;
    }
    if (message.notice == DataNotice::SavedNotRefreshed)
        messageDlg(message.text, MsgType::Information, mbOK, 0);
    else
        messageDlg(message.text, MsgType::Warning, mbOK | mbHelp, kDatabaseHelpContext);
}

void setDataNoticeHandler(DataNoticeHandler h)
{
    handler() = std::move(h);
}

void clearDataNoticeHandler()
{
    handler() = nullptr;
}

} // namespace crix
