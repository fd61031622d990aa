/*
 * Turns a row's chosen field values into one comparable text and keeps a multi-map from such texts
 * to row keys. Caseless texts are trimmed and case-folded; other texts stay as given. add and
 * remove expect texts already made by rowText, while keys normalises the text it is asked for.
 * Until startBuild the map stays empty.
 */
#include "data/TextIndex.h"

namespace crix {

QString TextIndex::normalised(QString text) const
{
    if (!m_def.caseless)
        return text;
    text = std::move(text).trimmed();
    // Names are nearly always plain ASCII, whose folding is lowering A-Z:
    // done in place, without Unicode's tables.
    qsizetype upper = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        // Any non-ASCII character, such as 'é', sends the whole text to Unicode case folding.
        if (c >= 0x80)
            return std::move(text).toCaseFolded();
        if (upper < 0 && c >= u'A' && c <= u'Z')
            upper = i;
    }
    if (upper >= 0) {
        QChar* d = text.data() + upper;
        for (QChar* end = text.data() + text.size(); d != end; ++d)
            if (d->unicode() >= u'A' && d->unicode() <= u'Z')
                *d = QChar(char16_t(d->unicode() + (u'a' - u'A')));
    }
    return text;
}

QString TextIndex::rowText(const std::function<const QVariant&(int)>& value) const
{
    QString out;
    for (int i = 0; i < m_def.fields.size(); ++i) {
        if (i > 0)
            out += m_def.separators.value(i - 1);
        const QVariant& v = value(i);
        if (v.typeId() == QMetaType::QString)
            out += *static_cast<const QString*>(v.constData());
        else if (!v.isNull())
            out += v.toString();
    }
    return normalised(std::move(out));
}

void TextIndex::drop()
{
    m_keys.clear();
    m_built = false;
}

void TextIndex::startBuild(qsizetype rows)
{
    m_keys.clear();
    m_keys.reserve(rows);
    m_built = true;
}

void TextIndex::add(const QString& rowText, const QVariant& key)
{
    // Before startBuild, or after drop, changes are ignored; the next build reads every row
    // anyway.
    if (m_built)
        m_keys.insert(rowText, key);
}

void TextIndex::remove(const QString& rowText, const QVariant& key)
{
    if (m_built)
        m_keys.remove(rowText, key);
}

QList<QVariant> TextIndex::keys(const QString& text) const
{
    return m_keys.values(normalised(text));
}

} // namespace crix
