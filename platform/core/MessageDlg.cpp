/*
 * Sends each modal message to one of three places, in a fixed order: a scripted handler if one is
 * set, else the installed presenter, else the error output with None as the answer.
 */
#include "core/MessageDlg.h"

#include <cstdio>

namespace crix {

namespace {
MessageHandler& handler()
{
    static MessageHandler h;
    return h;
}

MessagePresenter& presenter()
{
    static MessagePresenter p = nullptr;
    return p;
}
} // namespace

// "\r\n" is folded before a lone "\r", so a Windows line end becomes one break rather than two:
// "a\r\nb" gives "a\nb".
QString displayText(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    t.replace(QLatin1String("&&"), QLatin1String("&"));
    return t;
}

void setMessageHandler(MessageHandler h)
{
    handler() = std::move(h);
}

void clearMessageHandler()
{
    handler() = nullptr;
}

void setMessagePresenter(MessagePresenter p)
{
    presenter() = p;
}

MsgResult messageDlg(const QString& text, MsgType type, int buttons, int helpContext, QWidget* parent, int defaultButton)
{
    const MessageRecord message{type, text, buttons, helpContext, defaultButton};
    // A handler wins even when a presenter is installed.
    if (handler())
        return handler()(message);
    if (presenter())
        return presenter()(message, parent);
    std::fprintf(stderr, "%s\n", qPrintable(displayText(text)));
    return MsgResult::None;
}

} // namespace crix
