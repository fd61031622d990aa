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

// The same for an InUse notice, offering Retry: true when the user chose to
// try again. An installed handler gets the notice and the answer is no.
bool reportDataNoticeWithRetry(const DataNoticeMessage& message);

using DataNoticeHandler = std::function<void(const DataNoticeMessage&)>;
void setDataNoticeHandler(DataNoticeHandler handler);
void clearDataNoticeHandler();

// What a supporter must be able to find but the user need not read in full
// (a database check's whole report, a transaction that had to be closed by
// force): without a log of its own installed here it goes to the error log
// as a "DatabaseProblem" (core/CrixError.h, recordError). Tests install a
// recorder.
using DataProblemLog = std::function<void(const QString& text)>;
void setDataProblemLog(DataProblemLog log);
void logDataProblem(const QString& text);

} // namespace crix
