#include "resources/ModuleResources.h"

#include "core/CrixError.h"
#include "resources/ContactDetails.h"

#include <QFile>
#include <QHash>
#include <QImageReader>

namespace crix {

namespace {
// Every picture of a module is a PNG file, read with Qt's own PNG reader: a
// reader left to find the format itself first loads every image format
// plugin installed (GIF, JPEG, SVG, ...) to ask each whether it knows the file.
QImage readPng(const QString& path)
{
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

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
    const QImage img = readPng(QStringLiteral(":/%1/figures/%2.png").arg(module, name));
    if (img.isNull())
        throw ResourceError(QStringLiteral("The figure \"%1\" could not be found.").arg(name));
    return img;
}

QImage ModuleResources::image(const QString& module, const QString& name)
{
    // The windows' glyphs and pictures are asked for again each time a window
    // or a tree is built: each is decoded once (images share their pixels
    // until one is changed). A missing one is not kept: its library may be
    // loaded later. The page figures are many and large, and each is shown
    // once in a while: those are not kept.
    static QHash<QString, QImage> decoded;
    const QString path = QStringLiteral(":/%1/images/%2.png").arg(module, name);
    if (auto it = decoded.constFind(path); it != decoded.constEnd())
        return *it;
    const QImage img = readPng(path);
    if (!img.isNull())
        decoded.insert(path, img);
    return img;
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
