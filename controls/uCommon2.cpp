#include "uCommon2.h"

#include <QDesktopServices>
#include <QStringList>

namespace uCommon2 {

namespace {

std::function<void(const QUrl&)>& opener()
{
    static std::function<void(const QUrl&)> f;
    return f;
}

// Both rules: an e-mail address gets "mailto:" unless the text is an address
// already (a second "mailto:" in front of "mailto:x@y.z" would open a mail to
// the address "mailto:x@y.z").
QString withMailto(const QString& text)
{
    return !IsAddress(text) && IsEmail(text) ? QStringLiteral("mailto:") + text : text;
}

void open(const QString& text)
{
    const QUrl url = LinkUrl(text);
    if (!url.isValid())
        return;
    if (opener())
        opener()(url);
    else
        QDesktopServices::openUrl(url);
}

} // namespace

bool IsAddress(const QString& text)
{
    static const QStringList prefixes{
        QStringLiteral("HTTP://"), QStringLiteral("FTP://"),   QStringLiteral("FILE://"),   QStringLiteral("GOPHER://"),
        QStringLiteral("MAILTO://"), QStringLiteral("HTTPS://"), QStringLiteral("MAILTO:"), QStringLiteral("NEWS:"),
        QStringLiteral("TELNET:"), QStringLiteral("WAIS:"),    QStringLiteral("WWW."),      QStringLiteral("FTP."),
    };
    const QString upper = text.toUpper();
    for (const QString& p : prefixes) {
        if (upper.startsWith(p))
            return true;
    }
    return false;
}

bool IsEmail(const QString& text)
{
    const qsizetype at = text.indexOf(QLatin1Char('@'));
    return at >= 0 && text.lastIndexOf(QLatin1Char('.')) > at;
}

QString DelChars(const QString& text, QChar c)
{
    QString result = text;
    result.remove(c);
    return result;
}

QUrl LinkUrl(const QString& text)
{
    QString t = text;
    const QString upper = t.toUpper();
    // The desktop needs a scheme; these two forms are addresses without one.
    if (upper.startsWith(QLatin1String("WWW.")))
        t.prepend(QLatin1String("http://"));
    else if (upper.startsWith(QLatin1String("FTP.")))
        t.prepend(QLatin1String("ftp://"));
    const QUrl url(t);
    static const QStringList allowed{QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("ftp"),
                                     QStringLiteral("mailto")};
    if (!url.isValid() || !allowed.contains(url.scheme().toLower()))
        return {};
    // A web link without a host would be handed on as a path.
    if (url.scheme().toLower() != QLatin1String("mailto") && url.host().isEmpty())
        return {};
    return url;
}

void OpenPageTextLink(const QString& target)
{
    const QString text = withMailto(target);
    if (IsAddress(text))
        open(text);
}

void OpenHelpPaneLink(const QString& target)
{
    open(withMailto(target));
}

void setLinkOpenerForTesting(std::function<void(const QUrl&)> opener_)
{
    opener() = std::move(opener_);
}

} // namespace uCommon2
