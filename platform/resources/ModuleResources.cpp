#include "resources/ModuleResources.h"

#include "core/CrixError.h"
#include "resources/ContactDetails.h"

#include <QFile>

namespace crix {

namespace {
QStringList& registry()
{
    static QStringList modules;
    return modules;
}

QMap<QString, QMap<int, QString>>& memoryModules()
{
    static QMap<QString, QMap<int, QString>> m;
    return m;
}

QStringList& searchRestriction()
{
    static QStringList r;
    return r;
}

QString readText(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(f.readAll());
    // One trailing line break is the file's, not the entry's.
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('\r')))
        text.chop(1);
    return text;
}
} // namespace

void ModuleResources::registerModule(const QString& module)
{
    if (!registry().contains(module))
        registry().append(module);
}

QStringList ModuleResources::modules()
{
    return registry();
}

QString ModuleResources::string(const QString& module, int id)
{
    if (auto it = memoryModules().constFind(module); it != memoryModules().constEnd())
        return it->value(id).left(MaxStringLength);
    const QString base = QStringLiteral(":/%1/strings/%2").arg(module).arg(id);
    for (const char* ext : {".rtf", ".txt"}) {
        const QString path = base + QLatin1String(ext);
        if (QFile::exists(path)) {
            const auto format = ext[1] == 'r' ? contact::Format::Rtf : contact::Format::Plain;
            return contact::expand(readText(path), format).left(MaxStringLength);
        }
    }
    return {};
}

QString ModuleResources::findString(int id)
{
    const QStringList& order = searchRestriction().isEmpty() ? registry() : searchRestriction();
    for (const QString& module : order) {
        const QString s = string(module, id);
        if (!s.isEmpty())
            return s;
    }
    return {};
}

bool ModuleResources::hasFigure(const QString& module, const QString& name)
{
    return QFile::exists(QStringLiteral(":/%1/figures/%2.png").arg(module, name));
}

QImage ModuleResources::figure(const QString& module, const QString& name)
{
    QImage img(QStringLiteral(":/%1/figures/%2.png").arg(module, name));
    if (img.isNull())
        throw ResourceError(QStringLiteral("The figure \"%1\" could not be found.").arg(name));
    return img;
}

QImage ModuleResources::image(const QString& module, const QString& name)
{
    return QImage(QStringLiteral(":/%1/images/%2.png").arg(module, name));
}

} // namespace crix

namespace crix {

void ModuleResources::registerMemoryModule(const QString& module, const QMap<int, QString>& strings)
{
    memoryModules().insert(module, strings);
    registerModule(module);
}

void ModuleResources::restrictSearchForTesting(const QStringList& modules)
{
    searchRestriction() = modules;
}

} // namespace crix
