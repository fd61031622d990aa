#pragma once
// The maker's contact details (name, postal address, telephone, support
// address and web pages), written once in resources/contact/contact-details.ini
// and compiled in. Texts and setting defaults name a detail as
// %CONTACT_<KEY>%, the key upper-cased: %CONTACT_EMAIL% for Email. The
// string tables are expanded as they are loaded, the setting defaults as they
// are written, and the appendix documents when they are laid out, so a change
// of the file reaches all of them.

#include <QString>
#include <QStringList>

namespace crix::contact {

// How a value is written into the text that names it.
enum class Format { Plain, Rtf, Html };

// One detail ("Email"); empty when the file has none.
QString detail(const QString& key);
// The keys the file holds, in its order.
QStringList keys();

// The text with every %CONTACT_<KEY>% of a known key replaced by its value,
// escaped for the text's format. Anything else is left as it stands.
QString expand(const QString& text, Format format = Format::Plain);

} // namespace crix::contact
