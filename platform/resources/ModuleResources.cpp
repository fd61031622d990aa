#include "resources/ModuleResources.h"

#include "core/CrixError.h"
#include "resources/ContactDetails.h"

#include <QFile>
#include <QHash>
#include <QResource>

#include <cstring>

namespace crix {

namespace {
// The pictures are decoded when the program is built (cmake/tools/rawimage.cpp
// writes the layout read here): reading one is a copy of its rows, unpacked
// first for a figure. Even the PNG reader alone, the first time it runs,
// looks through every image format plugin installed. A file that is not of
// this layout reads as a null image.
QImage readPixels(const QString& path)
{
    const QResource res(path);
    if (!res.isValid())
        return {};
    QByteArray data = res.uncompressedData();
    const auto word = [&data](qsizetype index) {
        quint32 v = 0;
        for (int i = 3; i >= 0; --i)
            v = (v << 8) | static_cast<uchar>(data.at(index * 4 + i));
        return v;
    };
    constexpr qsizetype header = 9; // words before the colour table
    if (data.size() < header * 4 || !data.startsWith("CRXP") || word(1) != 1)
        return {};
    const int width = static_cast<int>(word(2));
    const int height = static_cast<int>(word(3));
    const auto format = static_cast<QImage::Format>(word(4));
    const qsizetype stride = word(5);
    const qsizetype colours = word(8);
    const qsizetype rows = (header + colours) * 4;
    if (format <= QImage::Format_Invalid || format >= QImage::NImageFormats || colours > 256
        || data.size() != rows + stride * height)
        return {};
    const int dpmX = static_cast<int>(word(6));
    const int dpmY = static_cast<int>(word(7));
    QList<QRgb> table(colours);
    for (qsizetype i = 0; i < colours; ++i)
        table[i] = word(header + i);

    // The image is made on the rows where they already are (in the library
    // for a stored picture, in the unpacked bytes for a figure) rather than
    // on a copy: copying touched every page of every picture twice at start.
    // A stored picture is read-only memory, which QImage copies before any
    // change. Rows that are not on a 4-byte boundary are copied as before.
    QImage img;
    const bool stored = res.compressionAlgorithm() == QResource::NoCompression;
    const bool aligned = (reinterpret_cast<quintptr>(data.constData() + rows) % 4) == 0 && stride % 4 == 0;
    if (aligned && stored) {
        img = QImage(reinterpret_cast<const uchar*>(data.constData() + rows), width, height, stride, format);
    } else if (aligned) {
        auto* kept = new QByteArray(std::move(data));
        img = QImage(reinterpret_cast<uchar*>(kept->data()) + rows, width, height, stride, format,
                     [](void* bytes) { delete static_cast<QByteArray*>(bytes); }, kept);
        if (img.isNull())
            delete kept;
    } else {
        img = QImage(width, height, format);
        if (img.isNull() || img.bytesPerLine() != stride)
            return {};
        std::memcpy(img.bits(), data.constData() + rows, static_cast<size_t>(stride) * height);
    }
    if (img.isNull())
        return {};
    if (dpmX != 0 && dpmY != 0) {
        img.setDotsPerMeterX(dpmX);
        img.setDotsPerMeterY(dpmY);
    }
    if (colours > 0)
        img.setColorTable(table);
    return img;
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

QString readText(const QResource& res)
{
    QString text = QString::fromUtf8(res.uncompressedData());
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
        // Looked up and read as a resource: through a file it takes a look-up
        // to see whether it is there and another to open it, and a part's
        // menu alone asks for dozens of strings, each in every module in turn.
        const QResource res(base + QLatin1String(ext));
        if (res.isValid()) {
            const auto format = ext[1] == 'r' ? contact::Format::Rtf : contact::Format::Plain;
            return contact::expand(readText(res), format).left(MaxStringLength);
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
    return QFile::exists(QStringLiteral(":/%1/figures/%2.pixels").arg(module, name));
}

QImage ModuleResources::figure(const QString& module, const QString& name)
{
    const QImage img = readPixels(QStringLiteral(":/%1/figures/%2.pixels").arg(module, name));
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
    const QString path = QStringLiteral(":/%1/images/%2.pixels").arg(module, name);
    if (auto it = decoded.constFind(path); it != decoded.constEnd())
        return *it;
    const QImage img = readPixels(path);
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
