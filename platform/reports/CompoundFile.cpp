/*
 * Writes a compound file in one forward pass: the header, every stream's bytes padded to whole
 * sectors, then the FAT, the DIFAT and the directory. The placement of all of these follows from
 * the stream sizes alone, so the header can be written before any stream data. Streams occupy
 * consecutive sectors from sector 0, and each stream is one chain of consecutive sectors. The
 * directory gives the root entry a balanced tree of the streams, ordered by name as readers search
 * it. compoundFile collects the same output in memory, and summaryInformation builds one stream to
 * pass in.
 */
#include "reports/CompoundFile.h"

#include <algorithm>
#include <vector>

namespace crix::reports {

namespace {

constexpr int kSector = 512;
// Special FAT entry values: free, end of a chain, and marks for sectors holding the FAT or the
// DIFAT; kNoStream marks an absent link in the directory tree.
constexpr quint32 kFree = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSector = 0xFFFFFFFD;
constexpr quint32 kDifatSector = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;
// The header lists the first 109 FAT sectors; any further ones are listed in DIFAT sectors.
constexpr quint32 kHeaderDifat = 109;
// 512 / 4 = 128 four-byte sector numbers fit in one sector.
constexpr quint32 kEntriesPerSector = kSector / 4;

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
    // Each entry is 128 bytes. The name, cut to 31 characters, goes in UTF-16 at offset 0, and its
    // byte length including the terminator goes at 64: "Root Entry" has 10 characters, so 22. An
    // empty name leaves the length at zero, as the unused trailing entries need.
    QByteArray e(128, '\0');
    if (!name.isEmpty()) {
        const QString n = name.left(31);
        for (int i = 0; i < n.size(); ++i)
            put16(e, i * 2, n[i].unicode());
        put16(e, 64, quint16((n.size() + 1) * 2));
    }
    e[66] = char(type);
    e[67] = type ? 1 : 0; // black: a tree of black nodes only is allowed
    // Left and right siblings and the child link at 68, 72 and 76; the first sector at 116 and the
    // byte size at 120.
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
    // For order {4, 2, 7}, mid is 1: entry 2 becomes the root, with 4 on its left and 7 on its
    // right.
    const size_t mid = from + (to - from) / 2;
    const quint32 entry = order[mid];
    left[entry] = siblingTree(left, right, order, from, mid);
    right[entry] = siblingTree(left, right, order, mid + 1, to);
    return entry;
}

} // namespace

bool writeCompoundFile(const std::vector<CompoundStreamWriter>& streams, const PutBytes& put)
{
    // The streams one after the other, each from a sector boundary and at
    // least 4096 bytes long (smaller ones would belong in a mini stream).
    std::vector<quint32> starts, sizes, sectorCounts;
    quint32 streamSectors = 0;
    for (const CompoundStreamWriter& s : streams) {
        // A 100-byte stream is counted as 4096 bytes, or 8 sectors; a 5000-byte stream takes 10
        // sectors.
        const qint64 size = std::max<qint64>(s.size, 4096);
        starts.push_back(streamSectors);
        sizes.push_back(quint32(size));
        sectorCounts.push_back(quint32((size + kSector - 1) / kSector));
        streamSectors += sectorCounts.back();
    }
    const int entries = int(streams.size()) + 1;
    // Four 128-byte entries fit in a sector; the extra entry is the root. Two streams give 3
    // entries, which take 1 sector.
    const int dirSectors = (entries + 3) / 4;

    // FAT sectors must map every sector, themselves and the DIFAT included.
    quint32 fat = 1, difat = 0;
    for (;;) {
        // Search for a fixed point, since more FAT sectors can need more DIFAT sectors and more
        // mapping. A DIFAT sector holds 127 numbers because its last slot links the next one, so
        // this is ceil((fat - 109) / 127). For two 8-sector streams: total = 16 + 1 + 0 + 1 = 18,
        // need = 1, and fat stays 1.
        difat = fat > kHeaderDifat ? (fat - kHeaderDifat + kEntriesPerSector - 2) / (kEntriesPerSector - 1) : 0;
        const quint32 total = streamSectors + fat + difat + quint32(dirSectors);
        const quint32 need = (total + kEntriesPerSector - 1) / kEntriesPerSector;
        if (need <= fat)
            break;
        fat = need;
    }
    // Sector order after the header: the streams, the FAT, the DIFAT, then the directory.
    const quint32 fatStart = streamSectors;
    const quint32 difatStart = fatStart + fat;
    const quint32 dirSector = difatStart + difat;

    QByteArray header(kSector, '\0');
    const unsigned char signature[] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    for (int i = 0; i < 8; ++i)
        header[i] = char(signature[i]);
    put16(header, 24, 0x003E);
    put16(header, 26, 0x0003);
    put16(header, 28, 0xFFFE);
    put16(header, 30, 9);
    put16(header, 32, 6);
    // The number of FAT sectors and the directory's first sector.
    put32(header, 44, fat);
    put32(header, 48, dirSector);
    // The same 4096 that the loop above uses as the smallest stream size, so no stream falls below
    // it.
    put32(header, 56, 4096);
    put32(header, 60, kEndOfChain);
    // The first DIFAT sector and the DIFAT count, or end-of-chain and 0 when the header's 109
    // slots are enough.
    put32(header, 68, difat ? difatStart : kEndOfChain);
    put32(header, 72, difat);
    for (quint32 i = 0; i < kHeaderDifat; ++i)
        put32(header, 76 + int(i) * 4, i < fat ? fatStart + i : kFree);
    put(header);

    for (size_t s = 0; s < streams.size(); ++s) {
        qint64 written = 0;
        // Wraps put to count the bytes each writer produces. On a failure or a wrong count the
        // function returns at once, leaving a partial file already put.
        const PutBytes counted = [&](const QByteArray& bytes) {
            written += bytes.size();
            put(bytes);
        };
        if (!streams[s].write(counted) || written != streams[s].size)
            return false;
        // This fills the stream's last sector: 100 bytes written into 8 sectors leaves 3996 bytes
        // of zeros.
        const qint64 padding = qint64(sectorCounts[s]) * kSector - written;
        if (padding > 0)
            put(QByteArray(padding, '\0'));
    }

    // The FAT, a sector at a time: each stream a chain of consecutive
    // sectors, then the FAT's and DIFAT's own sectors, then the directory.
    auto fatEntry = [&](quint32 sector) -> quint32 {
        if (sector < streamSectors) {
            // upper_bound finds the first stream starting after this sector, and the one before it
            // holds the sector. Every stream takes at least 8 sectors, so starts rise strictly.
            // With starts {0, 8} and counts {8, 10}, sector 7 ends chain 0 and sector 8 links to
            // 9.
            const size_t s = size_t(std::upper_bound(starts.begin(), starts.end(), sector) - starts.begin()) - 1;
            return sector + 1 < starts[s] + sectorCounts[s] ? sector + 1 : kEndOfChain;
        }
        if (sector < difatStart)
            return kFatSector;
        if (sector < dirSector)
            return kDifatSector;
        if (sector < dirSector + quint32(dirSectors))
            return sector + 1 < dirSector + quint32(dirSectors) ? sector + 1 : kEndOfChain;
        // Slots in the last FAT sector past the directory map no sector.
        return kFree;
    };
    for (quint32 f = 0; f < fat; ++f) {
        QByteArray sector(kSector, '\0');
        for (quint32 k = 0; k < kEntriesPerSector; ++k)
            put32(sector, int(k) * 4, fatEntry(f * kEntriesPerSector + k));
        put(sector);
    }
    for (quint32 d = 0; d < difat; ++d) {
        QByteArray sector(kSector, '\0');
        for (quint32 k = 0; k < kEntriesPerSector - 1; ++k) {
            // DIFAT sector d continues the header's list at FAT index 109 + 127·d.
            const quint32 index = kHeaderDifat + d * (kEntriesPerSector - 1) + k;
            put32(sector, int(k) * 4, index < fat ? fatStart + index : kFree);
        }
        // The last slot chains to the next DIFAT sector, or ends the chain.
        put32(sector, kSector - 4, d + 1 < difat ? difatStart + d + 1 : kEndOfChain);
        put(sector);
    }

    std::vector<quint32> order;
    for (size_t s = 0; s < streams.size(); ++s)
        order.push_back(quint32(s + 1));
    // Entry i stands for stream i − 1; entry 0 is the root. Names are compared cut to 31
    // characters, as directoryEntry stores them.
    std::sort(order.begin(), order.end(),
              [&](quint32 a, quint32 b) { return nameBefore(streams[a - 1].name.left(31), streams[b - 1].name.left(31)); });
    std::vector<quint32> left(size_t(entries), kNoStream), right(size_t(entries), kNoStream);
    const quint32 top = siblingTree(left, right, order, 0, order.size());
    // The root is type 5, with no data of its own (end-of-chain, size 0), and its child is the
    // tree's top.
    QByteArray directory = directoryEntry(QStringLiteral("Root Entry"), 5, kNoStream, kNoStream, top, kEndOfChain, 0);
    for (size_t s = 0; s < streams.size(); ++s)
        directory += directoryEntry(streams[s].name, 2, left[s + 1], right[s + 1], kNoStream, starts[s], sizes[s]);
    // Empty entries fill the last directory sector: 3 entries are followed by 1 empty one.
    for (int e = entries; e < dirSectors * 4; ++e)
        directory += directoryEntry(QString(), 0, kNoStream, kNoStream, kNoStream, 0, 0);
    put(directory);
    return true;
}

QByteArray compoundFile(const std::vector<CompoundStream>& streams)
{
    std::vector<CompoundStreamWriter> writers;
    for (const CompoundStream& s : streams)
        writers.push_back({s.name, s.data.size(), [&s](const PutBytes& put) {
                               put(s.data);
                               return true;
                           }});
    QByteArray out;
    writeCompoundFile(writers, [&](const QByteArray& bytes) { out += bytes; });
    return out;
}

CompoundStream summaryInformation(const SummaryProperties& p)
{
    // Property identifiers of the summary information set.
    enum : quint32 { CodePage = 1, Title = 2, Subject = 3, Author = 4, Keywords = 5, AppName = 18 };
    constexpr quint32 VT_I2 = 2, VT_LPSTR = 30;
    std::vector<std::pair<quint32, QByteArray>> values;
    // The code page property, a 2-byte value followed by 2 zero bytes to keep four-byte alignment.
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
        // "Plan" has 4 characters, so the length is 10 and the value is 4 + 4 + 10 = 18 bytes,
        // padded to 20.
        v.u32(VT_LPSTR).u32(quint32((text->size() + 1) * 2)).utf16(*text).u16(0);
        while (v.size() % 4)
            v.u8(0);
        values.push_back({id, v.data()});
    }
    Bytes section;
    // The section header holds its size and count (8 bytes) and then an id and offset per property
    // (8 bytes each). The offsets count from the section's start: with only the code page, the
    // value sits at 16 and the section is 24 bytes.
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
    // The section offset 48 is the length of this set header: 2 + 2 + 4 + 16 + 4 + 16 + 4 bytes.
    set.u16(0xFFFE).u16(0).u32(0x00020006).raw(QByteArray(16, '\0')).u32(1)
        .raw(QByteArray(reinterpret_cast<const char*>(fmtid), 16)).u32(48).raw(section.data());
    return {QStringLiteral("\x05" "SummaryInformation"), set.data()};
}

} // namespace crix::reports
