#pragma once
// What a clicked link in a page text or a help pane is, and how it is opened.
// Every part uses these; only web and mail links ever leave the program: a
// link never starts a local program or opens a local file.

#include <QChar>
#include <QString>
#include <QUrl>
#include <functional>

namespace uCommon2 {

// True when the text, in any case, begins with one of the address prefixes
// "HTTP://", "FTP://", "FILE://", "GOPHER://", "MAILTO://", "HTTPS://",
// "MAILTO:", "NEWS:", "TELNET:", "WAIS:", "WWW.", "FTP.".
bool IsAddress(const QString& text);
// True when the text holds an "@" and its last "." comes after the first "@".
bool IsEmail(const QString& text);
// The text without any occurrence of c.
QString DelChars(const QString& text, QChar c);

// The URL a link text is opened as: "www." and "ftp." texts get their scheme
// in front. An invalid URL when the link must not be opened (no scheme, or a
// scheme other than http, https, ftp and mailto).
QUrl LinkUrl(const QString& text);

// A link in a page text: an e-mail address becomes a mailto link; anything
// that is not an address after that does nothing.
void OpenPageTextLink(const QString& target);
// A link in a help pane: an e-mail address that is not already an address
// becomes a mailto link; the result is opened.
void OpenHelpPaneLink(const QString& target);

// Test seam: links go to the opener instead of the desktop (an empty function
// restores the desktop).
void setLinkOpenerForTesting(std::function<void(const QUrl&)> opener);

} // namespace uCommon2
