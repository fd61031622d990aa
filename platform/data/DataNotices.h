#pragma once
// What the data layer tells the user in plain words when the plan database
// does not behave as it should: the texts are defined here once, and each
// notice goes to one handler. Without a handler of its own the program shows
// it as a message dialog (core/MessageDlg.h); the data pages may install one
// that shows it another way. Tests record the notices through the handler or
// through the scripted dialogs.

#include <QString>
#include <functional>

namespace crix {

enum class DataNotice {
    ReadOnly,          // the file (or its folder) cannot be written: pages are read-only
    InUse,             // another program holds the file: the save or delete did not happen
    SavedNotRefreshed, // saved (or deleted), but the list could not be read again
};

// What was being done, for the texts of InUse and SavedNotRefreshed.
enum class DataAction { Save, Delete };

struct DataNoticeMessage {
    DataNotice notice;
    QString text;    // the plain-words text, "\r" between lines
    int helpContext; // of the message dialog; 0 = none
};

// The texts.
QString readOnlyText(const QString& path);
QString inUseText(DataAction action);
QString savedNotRefreshedText(DataAction action);

DataNoticeMessage readOnlyNotice(const QString& path);
DataNoticeMessage inUseNotice(DataAction action);
DataNoticeMessage savedNotRefreshedNotice(DataAction action);

// Hands the notice to the installed handler, or shows it as a warning (read-
// only, in use) or information (saved) dialog.
void reportDataNotice(const DataNoticeMessage& message);

using DataNoticeHandler = std::function<void(const DataNoticeMessage&)>;
void setDataNoticeHandler(DataNoticeHandler handler);
void clearDataNoticeHandler();

} // namespace crix
