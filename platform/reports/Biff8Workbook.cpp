#include "reports/Biff8Workbook.h"

#include "reports/ReportExport.h"

#include <QCryptographicHash>
#include <QTemporaryFile>
#include <QtEndian>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace crix::reports {

namespace {

constexpr int kMaxRecordData = 8224;

enum Rec : quint16 {
    BOF = 0x0809, EOFr = 0x000A, CODEPAGE = 0x0042, WINDOW1 = 0x003D, FONT = 0x0031, XF = 0x00E0,
    STYLE = 0x0293, BOUNDSHEET = 0x0085, SST = 0x00FC, CONTINUE = 0x003C, EXTSST = 0x00FF,
    DIMENSIONS = 0x0200, COLINFO = 0x007D, LABELSST = 0x00FD, WINDOW2 = 0x023E, ROW = 0x0208,
    WSBOOL = 0x0081, SETUP = 0x00A1, MERGEDCELLS = 0x00E5,
};

// Rows go out in blocks of this many, each block's ROW records before its
// cells, as readers expect them.
constexpr int kRowsPerBlock = 32;

// The first cell format after the 16 built-in ones; one per Style.
constexpr quint16 kFirstCellXf = 16;

void appendRecord(QByteArray& out, quint16 type, const QByteArray& data)
{
    Bytes h;
    h.u16(type).u16(quint16(data.size()));
    out += h.data();
    out += data;
}

QByteArray bof(quint16 kind)
{
    return Bytes().u16(0x0600).u16(kind).u16(0x0DBB).u16(0x07CC).u32(0).u32(6).data();
}

QByteArray font(const QString& name, double points, bool bold, bool italic)
{
    Bytes b;
    b.u16(quint16(std::lround(points * 20))).u16(italic ? 0x0002 : 0).u16(0x7FFF).u16(bold ? 700 : 400);
    b.u16(0).u8(0).u8(0).u8(0).u8(0);
    b.u8(quint8(name.size())).u8(1).utf16(name);
    return b.data();
}

QByteArray xf(quint16 font, bool style, bool wrap, bool top, quint8 used)
{
    Bytes b;
    b.u16(font).u16(0).u16(style ? 0xFFF5 : 0x0001);
    const quint8 vertical = top ? 0 : 2;
    b.u8(quint8((wrap ? 0x08 : 0) | (vertical << 4))).u8(0).u8(0).u8(used);
    b.u32(0).u32(0).u16(0x20C0);
    return b.data();
}

QString sheetName(const QString& name)
{
    QString n;
    for (const QChar ch : name)
        if (!QStringLiteral("[]:*?/\\").contains(ch) && ch.unicode() >= 0x20)
            n += ch;
    n = n.left(31).trimmed();
    return n.isEmpty() ? QStringLiteral("Sheet") : n;
}

// Bytes written to a temporary file as they come, through a buffer of our
// own, then read back in order, with a few bytes that became known only at
// the end put in place on the way.
class Spool {
public:
    struct Patch {
        qint64 at = 0;
        QByteArray bytes;
    };

    Spool(const QString& folder, const QString& what) : m_file(folder + QStringLiteral("/.xls-") + what + QStringLiteral("-XXXXXX")) {}

    bool open(QString& failure)
    {
        if (m_file.open())
            return true;
        failure = m_file.errorString();
        return false;
    }
    void append(const QByteArray& bytes)
    {
        m_buffer += bytes;
        m_size += bytes.size();
    }
    void record(quint16 type, const QByteArray& data)
    {
        const qsizetype before = m_buffer.size();
        appendRecord(m_buffer, type, data);
        m_size += m_buffer.size() - before;
    }
    // Bytes so far, written or waiting.
    qint64 size() const { return m_size; }
    // Hands the buffer to the file when it is full, or always.
    void spill(QString& failure, bool always = false)
    {
        if (m_buffer.size() < (1 << 18) && !always)
            return;
        if (failure.isEmpty()) {
            errno = 0;
            if (m_file.write(m_buffer) != m_buffer.size())
                failure = writeFailureReason(&m_file, errno);
        }
        m_buffer.clear();
    }
    // Everything on the disk: a buffered write that the disk cut short shows
    // only in the file's size.
    void finish(QString& failure)
    {
        spill(failure, true);
        if (!failure.isEmpty())
            return;
        errno = 0;
        if (!m_file.flush() || m_file.size() != m_size)
            failure = writeFailureReason(&m_file, errno);
    }
    bool copy(const PutBytes& put, const std::vector<Patch>& patches, QString& failure)
    {
        if (!m_file.seek(0)) {
            failure = m_file.errorString();
            return false;
        }
        for (qint64 at = 0; at < m_size;) {
            QByteArray chunk = m_file.read(std::min<qint64>(1 << 20, m_size - at));
            if (chunk.isEmpty()) {
                failure = m_file.errorString();
                return false;
            }
            for (const Patch& p : patches) {
                const qint64 from = std::max(at, p.at);
                const qint64 to = std::min(at + chunk.size(), p.at + p.bytes.size());
                for (qint64 k = from; k < to; ++k)
                    chunk[k - at] = p.bytes[k - p.at];
            }
            put(chunk);
            at += chunk.size();
        }
        return true;
    }

private:
    QTemporaryFile m_file;
    QByteArray m_buffer;
    qint64 m_size = 0;
};

// A string's identity in the table: a 128-bit digest of its UTF-16 text, so
// the table need not keep every string to find the ones it has. Two texts
// with one digest would need about 2^64 distinct strings in a workbook.
struct Digest {
    quint64 a = 0, b = 0;
    bool operator==(const Digest&) const = default;
};
struct DigestHash {
    size_t operator()(const Digest& d) const { return size_t(d.a); }
};

struct SheetInfo {
    QString name;
    qint64 start = 0;        // of its BOF record in the cells' file
    qint64 dimensionsAt = 0; // of its DIMENSIONS record's data
    int rows = 0;            // rows added
    int usedRows = 0;        // rows up to the last one with a cell
    int columns = 0;         // columns up to the last one with a cell
    bool first = false;
};

} // namespace

struct Biff8Workbook::State {
    State(const QString& folder) : strings(folder, QStringLiteral("strings")), cells(folder, QStringLiteral("cells"))
    {
        if (strings.open(error))
            cells.open(error);
    }

    QString error;
    Spool strings;  // the shared string table's records
    Spool cells;    // the sheets, one after the other

    // The string table: the record being filled, the number of cells, and
    // where each distinct string starts (from the table's start, and within
    // its record), for the index readers use to find them.
    QByteArray current = Bytes().u32(0).u32(0).data(); // counts written at the end
    bool firstRecord = true;
    quint32 total = 0;
    std::vector<quint64> starts;
    std::unordered_map<Digest, quint32, DigestHash> index;
    QCryptographicHash hasher{QCryptographicHash::Blake2b_160}; // of which 128 bits are kept

    std::vector<SheetInfo> sheets;
    bool sheetOpen = false;
    QByteArray blockRows, blockCells;
    int blockCount = 0;
    std::vector<quint16> merged; // the open sheet's spans: row, row, first and last column

    void flushStrings()
    {
        strings.record(firstRecord ? SST : CONTINUE, current);
        firstRecord = false;
        current.clear();
        strings.spill(error);
    }

    // The shared string table with its CONTINUE records: a string that does
    // not fit in what is left of a record goes on in the next one, its rest
    // again marked as UTF-16.
    quint32 stringIndex(const QString& s)
    {
        ++total;
        hasher.reset();
        hasher.addData(QByteArrayView(reinterpret_cast<const char*>(s.utf16()), s.size() * 2));
        Digest key;
        const QByteArrayView digest = hasher.resultView();
        std::memcpy(&key, digest.data(), sizeof key);
        const auto [it, fresh] = index.try_emplace(key, quint32(starts.size()));
        if (!fresh)
            return it->second;
        if (current.size() + 3 + (s.isEmpty() ? 0 : 2) > kMaxRecordData)
            flushStrings();
        // Offsets count the record's four header bytes.
        starts.push_back(quint64(strings.size() + 4 + current.size()) << 16 | quint64(4 + current.size()));
        current += Bytes().u16(quint16(s.size())).u8(1).data();
        int at = 0;
        while (at < s.size()) {
            const int room = (kMaxRecordData - int(current.size())) / 2;
            if (room <= 0) {
                flushStrings();
                current += char(1);
                continue;
            }
            const int n = std::min(room, int(s.size()) - at);
            current += Bytes().utf16(s.mid(at, n)).data();
            at += n;
        }
        return it->second;
    }

    void flushBlock()
    {
        cells.append(blockRows);
        cells.append(blockCells);
        blockRows.clear();
        blockCells.clear();
        blockCount = 0;
        cells.spill(error);
    }

    void finishSheet()
    {
        if (!sheetOpen)
            return;
        sheetOpen = false;
        flushBlock();
        cells.record(WINDOW2, Bytes().u16(sheets.back().first ? 0x06B6 : 0x00B6).u16(0).u16(0).u16(0x40).u16(0).u16(0).u16(0).u32(0).data());
        // Cells that span columns, at most 1,027 ranges a record.
        const size_t ranges = merged.size() / 4;
        for (size_t at = 0; at < ranges; at += 1027) {
            const size_t n = std::min<size_t>(1027, ranges - at);
            Bytes m;
            m.u16(quint16(n));
            for (size_t k = at * 4; k < (at + n) * 4; ++k)
                m.u16(merged[k]);
            cells.record(MERGEDCELLS, m.data());
        }
        merged.clear();
        cells.record(EOFr, {});
        cells.spill(error);
    }
};

Biff8Workbook::Biff8Workbook(const QString& folder) : d(std::make_unique<State>(folder)) {}

Biff8Workbook::~Biff8Workbook() = default;

QString Biff8Workbook::error() const
{
    return d->error;
}

int Biff8Workbook::rowsInSheet() const
{
    return d->sheetOpen ? d->sheets.back().rows : 0;
}

void Biff8Workbook::addSheet(const QString& name, const std::vector<double>& columnWidthsPx)
{
    d->finishSheet();
    SheetInfo& sheet = d->sheets.emplace_back();
    sheet.name = sheetName(name);
    sheet.start = d->cells.size();
    sheet.first = d->sheets.size() == 1;
    d->sheetOpen = true;
    Spool& out = d->cells;
    out.record(BOF, bof(0x0010));
    // Printed fitted to the page's width: outline symbols, automatic
    // breaks and fit-to-page set.
    out.record(WSBOOL, Bytes().u16(0x05C1).data());
    Bytes setup;
    setup.u16(1).u16(100).u16(1).u16(1).u16(0).u16(0x0002).u16(600).u16(600);
    const QByteArray margin = Bytes().u32(0).u32(0x3FE00000).data(); // 0.5 inch, little-endian double
    setup.raw(margin).raw(margin).u16(1);
    out.record(SETUP, setup.data());
    for (size_t c = 0; c < columnWidthsPx.size() && int(c) < kMaxColumns; ++c) {
        // Widths in 1/256 of a character of the default font (about 7 px).
        const int width = std::clamp(int(std::lround(columnWidthsPx[c] / 7.0 * 256)), 256, 255 * 256);
        out.record(COLINFO, Bytes().u16(quint16(c)).u16(quint16(c)).u16(quint16(width)).u16(15).u16(0).u16(0).data());
    }
    sheet.dimensionsAt = out.size() + 4;
    out.record(DIMENSIONS, QByteArray(14, '\0')); // known when the sheet is complete
}

void Biff8Workbook::addRow(std::vector<Cell> cells, double heightPx)
{
    if (!d->sheetOpen)
        addSheet(QString(), {});
    SheetInfo& sheet = d->sheets.back();
    if (sheet.rows >= kMaxRows)
        return;
    const int row = sheet.rows++;
    if (heightPx > 0 && !cells.empty()) {
        // The height in twips, marked as set by the writer (not to be taken
        // from the font).
        const double px = std::min(heightPx, kMaxRowPx);
        appendRecord(d->blockRows, ROW, Bytes().u16(quint16(row)).u16(quint16(cells.front().column))
                                      .u16(quint16(cells.back().column + 1)).u16(quint16(std::lround(px * 15)))
                                      .u16(0).u16(0).u16(0x0140).u16(0x000F).data());
    }
    for (const Cell& c : cells) {
        const quint32 string = d->stringIndex(c.text.left(kMaxText));
        appendRecord(d->blockCells, LABELSST, Bytes().u16(quint16(row)).u16(quint16(c.column))
                                            .u16(quint16(kFirstCellXf + int(c.style))).u32(string).data());
        sheet.usedRows = row + 1;
        sheet.columns = std::max(sheet.columns, c.column + 1);
        if (c.span > 1) {
            const int last = std::min(c.column + c.span, kMaxColumns) - 1;
            d->merged.insert(d->merged.end(), {quint16(row), quint16(row), quint16(c.column), quint16(last)});
        }
    }
    if (++d->blockCount == kRowsPerBlock)
        d->flushBlock();
}

bool Biff8Workbook::write(const PutBytes& put, const SummaryProperties& properties)
{
    if (d->sheets.empty())
        addSheet(QString(), {});
    d->finishSheet();
    d->flushStrings();
    d->strings.finish(d->error);
    d->cells.finish(d->error);
    if (!d->error.isEmpty())
        return false;

    QByteArray head;
    appendRecord(head, BOF, bof(0x0005));
    appendRecord(head, CODEPAGE, Bytes().u16(1200).data());
    appendRecord(head, WINDOW1, Bytes().u16(0).u16(0).u16(0x4000).u16(0x2800).u16(0x0038).u16(0).u16(0).u16(1).u16(600).data());
    // Fonts 0-3 are the defaults (index 4 does not exist); 5, 6, 7 are the
    // report's value, heading and caption fonts.
    appendRecord(head, FONT, font(QStringLiteral("Arial"), 10, false, false));
    appendRecord(head, FONT, font(QStringLiteral("Arial"), 10, true, false));
    appendRecord(head, FONT, font(QStringLiteral("Arial"), 10, false, true));
    appendRecord(head, FONT, font(QStringLiteral("Arial"), 10, true, true));
    appendRecord(head, FONT, font(QStringLiteral("Verdana"), 11, false, false));
    appendRecord(head, FONT, font(QStringLiteral("Verdana"), 11, true, false));
    appendRecord(head, FONT, font(QStringLiteral("Verdana"), 9, false, false));
    appendRecord(head, XF, xf(0, true, false, false, 0x00));
    for (int i = 1; i < 15; ++i)
        appendRecord(head, XF, xf(0, true, false, false, 0xF4));
    appendRecord(head, XF, xf(0, false, false, false, 0x00));
    appendRecord(head, XF, xf(5, false, false, true, 0xF8)); // Text
    appendRecord(head, XF, xf(5, false, true, true, 0xF8));  // Wrapped
    appendRecord(head, XF, xf(7, false, true, true, 0xF8));  // Caption
    appendRecord(head, XF, xf(6, false, true, true, 0xF8));  // Heading
    appendRecord(head, STYLE, Bytes().u16(0x8000).u8(0).u8(0xFF).data());

    // The globals end with the string table, its index and EOF; the sheets
    // follow them, so their offsets are known once the table's size is.
    const quint32 unique = quint32(d->starts.size());
    const quint32 perBucket = std::max<quint32>(8, unique / 128 + 1);
    const quint32 buckets = (unique + perBucket - 1) / perBucket;
    qint64 sheetsAt = head.size();
    for (const SheetInfo& sheet : d->sheets)
        sheetsAt += 4 + 8 + 2 * sheet.name.size(); // BOUNDSHEET
    sheetsAt += d->strings.size() + 4 + 2 + 8 * qint64(buckets) + 4; // SST, EXTSST, EOF

    QByteArray globals = head;
    for (const SheetInfo& sheet : d->sheets)
        appendRecord(globals, BOUNDSHEET, Bytes().u32(quint32(sheetsAt + sheet.start)).u8(0).u8(0).u8(quint8(sheet.name.size())).u8(1)
                                         .utf16(sheet.name).data());
    const qint64 sstAt = globals.size();
    Bytes ext;
    ext.u16(quint16(perBucket));
    for (quint32 i = 0; i < unique; i += perBucket)
        ext.u32(quint32(sstAt + qint64(d->starts[i] >> 16))).u16(quint16(d->starts[i] & 0xFFFF)).u16(0);
    QByteArray tail;
    appendRecord(tail, EXTSST, ext.data());
    appendRecord(tail, EOFr, {});

    std::vector<Spool::Patch> dimensions;
    for (const SheetInfo& sheet : d->sheets)
        dimensions.push_back({sheet.dimensionsAt, Bytes().u32(0).u32(quint32(sheet.usedRows)).u16(0).u16(quint16(sheet.columns)).u16(0).data()});
    const qint64 streamSize = globals.size() + d->strings.size() + tail.size() + d->cells.size();
    const CompoundStream summary = summaryInformation(properties);
    const std::vector<CompoundStreamWriter> streams = {
        {QStringLiteral("Workbook"), streamSize,
         [&](const PutBytes& to) {
             to(globals);
             if (!d->strings.copy(to, {{4, Bytes().u32(d->total).u32(unique).data()}}, d->error))
                 return false;
             to(tail);
             return d->cells.copy(to, dimensions, d->error);
         }},
        {summary.name, summary.data.size(), [&](const PutBytes& to) {
             to(summary.data);
             return true;
         }},
    };
    return writeCompoundFile(streams, put) && d->error.isEmpty();
}

} // namespace crix::reports
