#pragma once
// The program's modal messages: warning, information, confirmation and error,
// with OK / Yes / No / Retry / Cancel / Help buttons and a help context. "\r" in a text is a
// line break and "&&" shows as "&".
//
// The core only says what is to be shown; it has no widgets. The GUI library
// installs the dialog that shows it (setMessagePresenter, done when that
// library is loaded), and tests answer from a script (setMessageHandler). The
// parent is the window the dialog belongs to, handed through untouched.

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace crix {

enum class MsgType { Warning, Information, Confirmation, Error };

enum MsgButton { mbOK = 1, mbYes = 2, mbNo = 4, mbHelp = 8, mbRetry = 16, mbCancel = 32 };

enum class MsgResult { None, OK, Yes, No, Retry, Cancel };

struct MessageRecord {
    MsgType type;
    QString text;    // as the caller gave it, "\r" included
    int buttons;     // MsgButton flags
    int helpContext; // 0 = none
    int defaultButton = 0; // the one MsgButton that Enter presses; 0 = the first button
};

// Shows the message and returns the button the user chose (None when the
// dialog was closed otherwise, or when nothing can show it; callers treat
// None like No or OK). defaultButton names the button that has the focus and
// that Enter presses (mbNo on a question whose Yes cannot be undone); 0 leaves
// it to the first button.
MsgResult messageDlg(const QString& text, MsgType type, int buttons, int helpContext = 0, QWidget* parent = nullptr,
                     int defaultButton = 0);

// The text as the dialog shows it.
QString displayText(const QString& text);

// Test seam: every message goes to the handler instead of the screen.
using MessageHandler = std::function<MsgResult(const MessageRecord&)>;
void setMessageHandler(MessageHandler handler);
void clearMessageHandler();

// The dialog that shows messages on screen. Without one (a program or test
// built on the core alone) a message is written to the error output and
// answered with None.
using MessagePresenter = MsgResult (*)(const MessageRecord& message, QWidget* parent);
void setMessagePresenter(MessagePresenter presenter);

} // namespace crix
