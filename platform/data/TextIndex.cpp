#include "data/TextIndex.h"

namespace crix {

QString TextIndex::normalised(QString text) const
{
    return m_def.caseless ? std::move(text).trimmed().toCaseFolded() : text;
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
