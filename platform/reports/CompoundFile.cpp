#include "reports/CompoundFile.h"

#include <algorithm>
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

QByteArray directoryEntry(const QString& name, quint8 type, quint32 left, quint32 right, quint32 child, quint32 start,
                          quint32 size)
{
    QByteArray e(128, '\0');
    if (!name.isEmpty()) {
        const QString n = name.left(31);
        for (int i = 0; i < n.size(); ++i)
            put16(e, i * 2, n[i].unicode());
        put16(e, 64, quint16((n.size() + 1) * 2));
    }
    e[66] = char(type);
    e[67] = type ? 1 : 0; // black: a tree of black nodes only is allowed
    put32(e, 68, left);
    put32(e, 72, right);
    put32(e, 76, child);
    put32(e, 116, start);
    put32(e, 120, size);
    return e;
}

// Readers find a stream by a binary search over the root's children, which
// are ordered by name length first, then by the upper-case names.
bool nameBefore(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return a.size() < b.size();
    return a.toUpper() < b.toUpper();
}

// Builds a balanced tree over the directory entries order[from, to) and
// returns the entry at its root.
quint32 siblingTree(std::vector<quint32>& left, std::vector<quint32>& right, const std::vector<quint32>& order,
                    size_t from, size_t to)
{
    if (from >= to)
        return kNoStream;
    const size_t mid = from + (to - from) / 2;
    const quint32 entry = order[mid];
    left[entry] = siblingTree(left, right, order, from, mid);
    right[entry] = siblingTree(left, right, order, mid + 1, to);
    return entry;
}

} // namespace

QByteArray compoundFile(const std::vector<CompoundStream>& streams)
{
    // The streams one after the other, each from a sector boundary.
    QByteArray data;
    std::vector<quint32> starts, sizes;
    std::vector<int> sectorCounts;
    for (const CompoundStream& s : streams) {
        QByteArray d = s.data;
        if (d.size() < 4096)
            d.append(QByteArray(4096 - d.size(), '\0'));
        starts.push_back(quint32(data.size() / kSector));
        sizes.push_back(quint32(d.size()));
        const int sectors = int((d.size() + kSector - 1) / kSector);
        sectorCounts.push_back(sectors);
        d.append(QByteArray(sectors * kSector - d.size(), '\0'));
        data += d;
    }
    const int streamSectors = int(data.size() / kSector);
    const int entries = int(streams.size()) + 1;
    const int dirSectors = (entries + 3) / 4;

    // FAT sectors must map every sector, themselves and the DIFAT included.
    int fat = 1, difat = 0;
    for (;;) {
        difat = fat > kHeaderDifat ? (fat - kHeaderDifat + kEntriesPerSector - 2) / (kEntriesPerSector - 1) : 0;
        const int total = streamSectors + fat + difat + dirSectors;
        const int need = (total + kEntriesPerSector - 1) / kEntriesPerSector;
        if (need <= fat)
            break;
        fat = need;
    }
    const quint32 fatStart = quint32(streamSectors);
    const quint32 difatStart = fatStart + quint32(fat);
    const quint32 dirSector = difatStart + quint32(difat);

    std::vector<quint32> fatEntries(size_t(fat) * kEntriesPerSector, kFree);
    for (size_t s = 0; s < streams.size(); ++s)
        for (int i = 0; i < sectorCounts[s]; ++i)
            fatEntries[starts[s] + i] = i + 1 < sectorCounts[s] ? starts[s] + quint32(i + 1) : kEndOfChain;
    for (int i = 0; i < fat; ++i)
        fatEntries[fatStart + i] = kFatSector;
    for (int i = 0; i < difat; ++i)
        fatEntries[difatStart + i] = kDifatSector;
    for (int i = 0; i < dirSectors; ++i)
        fatEntries[dirSector + i] = i + 1 < dirSectors ? dirSector + quint32(i + 1) : kEndOfChain;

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
    std::vector<quint32> order;
    for (size_t s = 0; s < streams.size(); ++s)
        order.push_back(quint32(s + 1));
    std::sort(order.begin(), order.end(),
              [&](quint32 a, quint32 b) { return nameBefore(streams[a - 1].name.left(31), streams[b - 1].name.left(31)); });
    std::vector<quint32> left(size_t(entries), kNoStream), right(size_t(entries), kNoStream);
    const quint32 top = siblingTree(left, right, order, 0, order.size());
    out += directoryEntry(QStringLiteral("Root Entry"), 5, kNoStream, kNoStream, top, kEndOfChain, 0);
    for (size_t s = 0; s < streams.size(); ++s)
        out += directoryEntry(streams[s].name, 2, left[s + 1], right[s + 1], kNoStream, starts[s], sizes[s]);
    for (int e = entries; e < dirSectors * 4; ++e)
        out += directoryEntry(QString(), 0, kNoStream, kNoStream, kNoStream, 0, 0);
    return out;
}

CompoundStream summaryInformation(const SummaryProperties& p)
{
    // Property identifiers of the summary information set.
    enum : quint32 { CodePage = 1, Title = 2, Subject = 3, Author = 4, Keywords = 5, AppName = 18 };
    constexpr quint32 VT_I2 = 2, VT_LPSTR = 30;
    std::vector<std::pair<quint32, QByteArray>> values;
    values.push_back({CodePage, Bytes().u32(VT_I2).u16(1200).u16(0).data()});
    const std::pair<quint32, const QString*> texts[] = {
        {Title, &p.title}, {Subject, &p.subject}, {Author, &p.author}, {Keywords, &p.keywords}, {AppName, &p.application},
    };
    for (const auto& [id, text] : texts) {
        if (text->isEmpty())
            continue;
        // In code page 1200 a string is UTF-16 with its terminator; its
        // length counts bytes, and the value is padded to four bytes.
        Bytes v;
        v.u32(VT_LPSTR).u32(quint32((text->size() + 1) * 2)).utf16(*text).u16(0);
        while (v.size() % 4)
            v.u8(0);
        values.push_back({id, v.data()});
    }
    Bytes section;
    const quint32 headerSize = 8 + 8 * quint32(values.size());
    quint32 size = headerSize;
    for (const auto& v : values)
        size += quint32(v.second.size());
    section.u32(size).u32(quint32(values.size()));
    quint32 offset = headerSize;
    for (const auto& [id, value] : values) {
        section.u32(id).u32(offset);
        offset += quint32(value.size());
    }
    for (const auto& v : values)
        section.raw(v.second);

    // FMTID_SummaryInformation {F29F85E0-4FF9-1068-AB91-08002B27B3D9}.
    const unsigned char fmtid[16] = {0xE0, 0x85, 0x9F, 0xF2, 0xF9, 0x4F, 0x68, 0x10,
                                     0xAB, 0x91, 0x08, 0x00, 0x2B, 0x27, 0xB3, 0xD9};
    Bytes set;
    set.u16(0xFFFE).u16(0).u32(0x00020006).raw(QByteArray(16, '\0')).u32(1)
        .raw(QByteArray(reinterpret_cast<const char*>(fmtid), 16)).u32(48).raw(section.data());
    return {QStringLiteral("\x05" "SummaryInformation"), set.data()};
}

} // namespace crix::reports
