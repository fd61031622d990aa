/*
 * Reads the contact details once from a compiled-in INI resource and keeps the keys of its
 * "Contact/" group, with that prefix dropped, in two lists matched by index. The detail function
 * finds a key ignoring case, and expand writes each value into a text in place of its marker,
 * escaped for that text's format.
 */
#include "resources/ContactDetails.h"

#include "settings/IniDocument.h"

#include <QFile>

namespace crix::contact {

namespace {

struct Details {
    QStringList keys;
    QStringList values;
};

const Details& details()
{
    // Read on the first call only. If the resource is missing, both lists stay empty: detail then
    // returns empty and expand returns its text unchanged.
    static const Details d = [] {
        Details out;
        QFile f(QStringLiteral(":/contact/contact-details.ini"));
        if (!f.open(QIODevice::ReadOnly))
            return out;
        const IniDocument ini = IniDocument::parse(f.readAll());
        const QString group = QStringLiteral("Contact/");
        for (const QString& key : ini.keys()) {
            if (!key.startsWith(group))
                continue;
            out.keys << key.mid(group.size());
            // A key with no value still gets an entry, so the two lists keep the same indices.
            out.values << ini.value(key).value_or(QString());
        }
        return out;
    }();
    return d;
}

QString escaped(const QString& value, Format format)
{
    switch (format) {
    case Format::Plain:
        return value;
    case Format::Html:
        return value.toHtmlEscaped();
    case Format::Rtf: {
        QString out;
        for (const QChar c : value) {
            if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
                out += QLatin1Char('\\') + c;
            else if (c.unicode() < 0x80)
                out += c;
            else
                out += QStringLiteral("\\u%1?").arg(qint16(c.unicode()));
        }
        return out;
    }
    }
    return value;
}

} // namespace

QString detail(const QString& key)
{
    const Details& d = details();
    for (int i = 0; i < d.keys.size(); ++i)
        if (d.keys[i].compare(key, Qt::CaseInsensitive) == 0)
            return d.values[i];
    return {};
}

QStringList keys()
{
    return details().keys;
}

QString expand(const QString& text, Format format)
{
    static const QString marker = QStringLiteral("%CONTACT_");
    if (!text.contains(marker))
        return text;
    QString out = text;
    const Details& d = details();
    for (int i = 0; i < d.keys.size(); ++i)
        out.replace(marker + d.keys[i].toUpper() + QLatin1Char('%'), escaped(d.values[i], format));
    return out;
}

} // namespace crix::contact
