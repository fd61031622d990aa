#include "settings/Settings.h"

#include <QFileInfo>

namespace crix {

namespace {
bool g_failOpen = false;

std::unique_ptr<QSettings> openStore()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("Harbex"), QStringLiteral("CRIX"));
}
} // namespace

Settings::Settings() : m_store(openStore()) {}

Settings::~Settings()
{
    if (m_store)
        m_store->sync();
}

bool Settings::isOpen() const
{
    if (g_failOpen)
        return false;
    if (m_store->status() != QSettings::NoError)
        return false;
    return m_store->isWritable();
}

bool Settings::valueExists(const QString& name) const
{
    return m_store->contains(name);
}

QString Settings::readString(const QString& name) const
{
    const QVariant v = m_store->value(name);
    return v.isValid() ? v.toString() : QString();
}

bool Settings::readBool(const QString& name) const
{
    return readInteger(name) != 0;
}

int Settings::readInteger(const QString& name) const
{
    const QVariant v = m_store->value(name);
    if (!v.isValid())
        throw SettingsError(QStringLiteral("The setting \"%1\" is missing.").arg(name));
    bool ok = false;
    const int i = v.toString().trimmed().toInt(&ok);
    if (!ok)
        throw SettingsError(QStringLiteral("The setting \"%1\" holds \"%2\", which is not a whole number.")
                                .arg(name, v.toString()));
    return i;
}

void Settings::writeString(const QString& name, const QString& value)
{
    m_store->setValue(name, value);
}

void Settings::writeBool(const QString& name, bool value)
{
    m_store->setValue(name, value ? 1 : 0);
}

void Settings::writeInteger(const QString& name, int value)
{
    m_store->setValue(name, value);
}

void Settings::deleteValue(const QString& name)
{
    m_store->remove(name);
}

bool Settings::flush()
{
    m_store->sync();
    return m_store->status() == QSettings::NoError;
}

void Settings::setOpenFailureForTesting(bool fail)
{
    g_failOpen = fail;
}

QString Settings::fileName()
{
    return openStore()->fileName();
}

} // namespace crix
