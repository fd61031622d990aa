#include "reports/CompoundFile.h"

#include <QtEndian>

#include <vector>

namespace crix::reports {

namespace {

constexpr int kSector = 512;
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;
constexpr int kHeaderDifat = 109;
constexpr int kEntriesPerSector = kSector / 4;

void put16(QByteArray& b, int at, quint16 v)
{
    qToLittleEndian(v, b.data() + at);
}

void put32(QByteArray& b, int at, quint32 v)
{
    qToLittleEndian(v, b.data() + at);
}

QByteArray directoryEntry(const QString& name, quint8 type, quint32 child, quint32 start, quint32 size)
{
    QByteArray e(128, '\0');
    if (!name.isEmpty()) {
        const QString n = name.left(31);
        for (int i = 0; i < n.size(); ++i)
            put16(e, i * 2, n[i].unicode());
        put16(e, 64, quint16((n.size() + 1) * 2));
    }
    e[66] = char(type);
    e[67] = type ? 1 : 0; // black
    put32(e, 68, kNoStream);
    put32(e, 72, kNoStream);
    put32(e, 76, child);
    put32(e, 116, start);
    put32(e, 120, size);
    return e;
}

} // namespace

QByteArray compoundFileWithStream(const QString& streamName, const QByteArray& stream)
{
    QByteArray data = stream;
    if (data.size() < 4096)
        data.append(QByteArray(4096 - data.size(), '\0'));
    const quint32 streamSize = quint32(data.size());
    const int streamSectors = (data.size() + kSector - 1) / kSector;
    data.append(QByteArray(streamSectors * kSector - data.size(), '\0'));

    // FAT sectors must map every sector, themselves and the DIFAT included.
    int fat = 1, difat = 0;
    for (;;) {
        difat = fat > kHeaderDifat ? (fat - kHeaderDifat + kEntriesPerSector - 2) / (kEntriesPerSector - 1) : 0;
        const int total = streamSectors + fat + difat + 1;
        const int need = (total + kEntriesPerSector - 1) / kEntriesPerSector;
        if (need <= fat)
            break;
        fat = need;
    }
    const quint32 fatStart = quint32(streamSectors);
    const quint32 difatStart = fatStart + quint32(fat);
    const quint32 dirSector = difatStart + quint32(difat);

    std::vector<quint32> fatEntries(size_t(fat) * kEntriesPerSector, kFree);
    for (int i = 0; i < streamSectors; ++i)
        fatEntries[size_t(i)] = i + 1 < streamSectors ? quint32(i + 1) : kEndOfChain;
    for (int i = 0; i < fat; ++i)
        fatEntries[fatStart + i] = kFatSector;
    for (int i = 0; i < difat; ++i)
        fatEntries[difatStart + i] = kDifatSector;
    fatEntries[dirSector] = kEndOfChain;

    QByteArray header(kSector, '\0');
    const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i)
        header[i] = char(signature[i]);
    put16(header, 24, 0x003E);
    put16(header, 26, 0x0003);
    put16(header, 28, 0xFFFE);
    put16(header, 30, 9);
    put16(header, 32, 6);
    put32(header, 44, quint32(fat));
    put32(header, 48, dirSector);
    put32(header, 56, 4096);
    put32(header, 60, kEndOfChain);
    put32(header, 68, difat ? difatStart : kEndOfChain);
    put32(header, 72, quint32(difat));
    for (int i = 0; i < kHeaderDifat; ++i)
        put32(header, 76 + i * 4, i < fat ? fatStart + quint32(i) : kFree);

    QByteArray out = header + data;
    QByteArray fatBytes(fat * kSector, '\0');
    for (size_t i = 0; i < fatEntries.size(); ++i)
        put32(fatBytes, int(i * 4), fatEntries[i]);
    out += fatBytes;
    for (int d = 0; d < difat; ++d) {
        QByteArray s(kSector, '\0');
        for (int k = 0; k < kEntriesPerSector - 1; ++k) {
            const int index = kHeaderDifat + d * (kEntriesPerSector - 1) + k;
            put32(s, k * 4, index < fat ? fatStart + quint32(index) : kFree);
        }
        put32(s, kSector - 4, d + 1 < difat ? difatStart + quint32(d + 1) : kEndOfChain);
        out += s;
    }
    out += directoryEntry(QStringLiteral("Root Entry"), 5, 1, kEndOfChain, 0);
    out += directoryEntry(streamName, 2, kNoStream, 0, streamSize);
    out += directoryEntry(QString(), 0, kNoStream, 0, 0);
    out += directoryEntry(QString(), 0, kNoStream, 0, 0);
    return out;
}

} // namespace crix::reports
