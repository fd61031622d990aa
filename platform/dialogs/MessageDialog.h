#pragma once
// The program's modal message dialogs: warning, information, confirmation and
// error, with OK / Yes / No / Help buttons and a help context. Help opens the
// help topic and leaves the dialog open. "\r" in a text is a line break and
// "&&" shows as "&". Tests replace the dialog with a script (setHandler).

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace crix {

enum class MsgType { Warning, Information, Confirmation, Error };

enum MsgButton { mbOK = 1, mbYes = 2, mbNo = 4, mbHelp = 8 };

enum class MsgResult { None, OK, Yes, No };

struct MessageRecord {
    MsgType type;
    QString text;    // as the caller gave it, "\r" included
    int buttons;     // MsgButton flags
    int helpContext; // 0 = none
};

// Shows the dialog and returns the button the user chose (None when the
// dialog was closed otherwise; callers treat None like No or OK).
MsgResult messageDlg(const QString& text, MsgType type, int buttons, int helpContext = 0, QWidget* parent = nullptr);

// The text as the dialog shows it.
QString displayText(const QString& text);

// Test seam: every dialog goes to the handler instead of the screen.
using MessageHandler = std::function<MsgResult(const MessageRecord&)>;
void setMessageHandler(MessageHandler handler);
void clearMessageHandler();

} // namespace crix
