// Build tool: decodes an interface picture (PNG) once, when the program is
// built, into the pixel form the program reads at run time without a decoder
// (resources/ModuleResources.cpp, readPixels). Qt's own decoder makes the
// pixels, so the program shows exactly what it showed from the PNG.
//
//   rawimage [--pixmap] <in.png> <out.pixels>
//
// --pixmap: the picture is shown only as a pixmap (a label's picture, an
// icon), and is stored in the form a pixmap holds it: a picture with an alpha
// channel premultiplied, converted by Qt as a pixmap made from the PNG's
// image converts it. The window then shows the stored rows as they are,
// instead of converting them into fresh memory at every start.
//
// Layout, little-endian 32-bit words: "CRXP", version 1, width, height,
// QImage::Format, bytes per line, dots per metre x and y (0: the file gives
// none, and the image keeps the default of wherever it is read), colour
// count, the colour table, then the rows.

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

#include <cstdio>

namespace {
void put(QByteArray& out, quint32 v)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xff));
}
// Whether the PNG states its resolution (a pHYs chunk). Without one, the
// decoder fills in the default resolution of the process that decodes,
// which is not the one of the program's screens.
bool statesResolution(const QByteArray& png)
{
    qsizetype at = 8;
    while (at + 8 <= png.size()) {
        const quint32 length = (quint32(uchar(png[at])) << 24) | (quint32(uchar(png[at + 1])) << 16)
            | (quint32(uchar(png[at + 2])) << 8) | quint32(uchar(png[at + 3]));
        const QByteArray type = png.mid(at + 4, 4);
        if (type == "pHYs")
            return true;
        if (type == "IDAT" || type == "IEND")
            return false;
        at += 12 + qsizetype(length);
    }
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    const bool pixmap = argc == 4 && qstrcmp(argv[1], "--pixmap") == 0;
    if (argc != 3 && !pixmap) {
        std::fprintf(stderr, "usage: rawimage [--pixmap] <in.png> <out.pixels>\n");
        return 2;
    }
    if (pixmap)
        ++argv;
    QFile in(QString::fromLocal8Bit(argv[1]));
    const QByteArray png = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    const bool resolution = statesResolution(png);
    QImageReader reader(QString::fromLocal8Bit(argv[1]), "png");
    reader.setAutoDetectImageFormat(false);
    QImage img = reader.read();
    if (img.isNull()) {
        std::fprintf(stderr, "rawimage: %s: %s\n", argv[1], qPrintable(reader.errorString()));
        return 1;
    }
    if (pixmap && img.hasAlphaChannel())
        img.convertTo(QImage::Format_ARGB32_Premultiplied);
    QByteArray out;
    out.append("CRXP", 4);
    put(out, 1);
    put(out, static_cast<quint32>(img.width()));
    put(out, static_cast<quint32>(img.height()));
    put(out, static_cast<quint32>(img.format()));
    put(out, static_cast<quint32>(img.bytesPerLine()));
    put(out, resolution ? static_cast<quint32>(img.dotsPerMeterX()) : 0);
    put(out, resolution ? static_cast<quint32>(img.dotsPerMeterY()) : 0);
    const QList<QRgb> colours = img.colorTable();
    put(out, static_cast<quint32>(colours.size()));
    for (QRgb c : colours)
        put(out, c);
    out.append(reinterpret_cast<const char*>(img.constBits()), img.sizeInBytes());
    QSaveFile f(QString::fromLocal8Bit(argv[2]));
    if (!f.open(QIODevice::WriteOnly) || f.write(out) != out.size() || !f.commit()) {
        std::fprintf(stderr, "rawimage: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
