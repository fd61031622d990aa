#include "reports/Biff8Workbook.h"

#include "reports/CompoundFile.h"

#include <QHash>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace crix::reports {

namespace {

constexpr int kMaxRecordData = 8224;

enum Rec : quint16 {
    BOF = 0x0809, EOFr = 0x000A, CODEPAGE = 0x0042, WINDOW1 = 0x003D, FONT = 0x0031, XF = 0x00E0,
    STYLE = 0x0293, BOUNDSHEET = 0x0085, SST = 0x00FC, CONTINUE = 0x003C, EXTSST = 0x00FF,
    DIMENSIONS = 0x0200, COLINFO = 0x007D, LABELSST = 0x00FD, WINDOW2 = 0x023E, ROW = 0x0208,
    WSBOOL = 0x0081, SETUP = 0x00A1, MERGEDCELLS = 0x00E5,
};

// The first cell format after the 16 built-in ones; one per Style.
constexpr quint16 kFirstCellXf = 16;

void record(QByteArray& out, quint16 type, const QByteArray& data)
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

// The shared string table with its CONTINUE records, and the index the
// EXTSST record gives to readers (one entry per bucket of strings).
struct StringTable {
    QByteArray records;
    QByteArray extsst;
};

StringTable buildStringTable(const QStringList& strings, int total, int streamOffset)
{
    StringTable t;
    const int perBucket = std::max(8, int(strings.size()) / 128 + 1);
    Bytes ext;
    ext.u16(quint16(perBucket));

    QByteArray current = Bytes().u32(quint32(total)).u32(quint32(strings.size())).data();
    bool first = true;
    auto flush = [&] {
        record(t.records, first ? SST : CONTINUE, current);
        first = false;
        current.clear();
    };
    for (int i = 0; i < strings.size(); ++i) {
        const QString& s = strings[i];
        if (current.size() + 3 + (s.isEmpty() ? 0 : 2) > kMaxRecordData)
            flush();
        if (i % perBucket == 0) {
            // Offsets count from the start of the stream and of the record
            // (its four header bytes included).
            const int recordStart = streamOffset + int(t.records.size());
            ext.u32(quint32(recordStart + 4 + current.size())).u16(quint16(4 + current.size())).u16(0);
        }
        current += Bytes().u16(quint16(s.size())).u8(1).data();
        int at = 0;
        while (at < s.size()) {
            const int room = (kMaxRecordData - int(current.size())) / 2;
            if (room <= 0) {
                flush();
                current += char(1); // the rest of the string, also UTF-16
                continue;
            }
            const int n = std::min(room, int(s.size()) - at);
            current += Bytes().utf16(s.mid(at, n)).data();
            at += n;
        }
    }
    flush();
    t.extsst = ext.data();
    return t;
}

} // namespace

Biff8Workbook::Sheet& Biff8Workbook::addSheet(const QString& name)
{
    m_sheets.push_back(Sheet{sheetName(name), {}, {}});
    return m_sheets.back();
}

QByteArray Biff8Workbook::workbookStream() const
{
    // Shared strings, in first-use order.
    QStringList strings;
    QHash<QString, int> index;
    int total = 0;
    for (const Sheet& sheet : m_sheets)
        for (const Cell& c : sheet.cells) {
            const QString text = c.text.left(kMaxText);
            if (!index.contains(text)) {
                index.insert(text, int(strings.size()));
                strings << text;
            }
            ++total;
        }

    QByteArray globals;
    record(globals, BOF, bof(0x0005));
    record(globals, CODEPAGE, Bytes().u16(1200).data());
    record(globals, WINDOW1, Bytes().u16(0).u16(0).u16(0x4000).u16(0x2800).u16(0x0038).u16(0).u16(0).u16(1).u16(600).data());
    // Fonts 0-3 are the defaults (index 4 does not exist); 5, 6, 7 are the
    // report's value, heading and caption fonts.
    record(globals, FONT, font(QStringLiteral("Arial"), 10, false, false));
    record(globals, FONT, font(QStringLiteral("Arial"), 10, true, false));
    record(globals, FONT, font(QStringLiteral("Arial"), 10, false, true));
    record(globals, FONT, font(QStringLiteral("Arial"), 10, true, true));
    record(globals, FONT, font(QStringLiteral("Verdana"), 11, false, false));
    record(globals, FONT, font(QStringLiteral("Verdana"), 11, true, false));
    record(globals, FONT, font(QStringLiteral("Verdana"), 9, false, false));
    record(globals, XF, xf(0, true, false, false, 0x00));
    for (int i = 1; i < 15; ++i)
        record(globals, XF, xf(0, true, false, false, 0xF4));
    record(globals, XF, xf(0, false, false, false, 0x00));
    record(globals, XF, xf(5, false, false, true, 0xF8)); // Text
    record(globals, XF, xf(5, false, true, true, 0xF8));  // Wrapped
    record(globals, XF, xf(7, false, true, true, 0xF8));  // Caption
    record(globals, XF, xf(6, false, true, true, 0xF8));  // Heading
    record(globals, STYLE, Bytes().u16(0x8000).u8(0).u8(0xFF).data());

    std::vector<int> boundsheetAt;
    for (const Sheet& sheet : m_sheets) {
        boundsheetAt.push_back(int(globals.size()) + 4);
        record(globals, BOUNDSHEET, Bytes().u32(0).u8(0).u8(0).u8(quint8(sheet.name.size())).u8(1).utf16(sheet.name).data());
    }
    const StringTable sst = buildStringTable(strings, total, int(globals.size()));
    globals += sst.records;
    record(globals, EXTSST, sst.extsst);
    record(globals, EOFr, {});

    QByteArray out = globals;
    for (size_t s = 0; s < m_sheets.size(); ++s) {
        const Sheet& sheet = m_sheets[s];
        qToLittleEndian(quint32(out.size()), out.data() + boundsheetAt[s]);
        int rows = 0, columns = 0;
        for (const Cell& c : sheet.cells) {
            rows = std::max(rows, c.row + 1);
            columns = std::max(columns, c.column + 1);
        }
        record(out, BOF, bof(0x0010));
        // Printed fitted to the page's width: outline symbols, automatic
        // breaks and fit-to-page set.
        record(out, WSBOOL, Bytes().u16(0x05C1).data());
        Bytes setup;
        setup.u16(1).u16(100).u16(1).u16(1).u16(0).u16(0x0002).u16(600).u16(600);
        const QByteArray margin = Bytes().u32(0).u32(0x3FE00000).data(); // 0.5 inch, little-endian double
        setup.raw(margin).raw(margin).u16(1);
        record(out, SETUP, setup.data());
        for (size_t c = 0; c < sheet.columnWidthsPx.size() && int(c) < kMaxColumns; ++c) {
            // Widths in 1/256 of a character of the default font (about 7 px).
            const int width = std::clamp(int(std::lround(sheet.columnWidthsPx[c] / 7.0 * 256)), 256, 255 * 256);
            record(out, COLINFO, Bytes().u16(quint16(c)).u16(quint16(c)).u16(quint16(width)).u16(15).u16(0).u16(0).data());
        }
        record(out, DIMENSIONS, Bytes().u32(0).u32(quint32(rows)).u16(0).u16(quint16(columns)).u16(0).data());
        for (size_t r = 0; r < sheet.rowHeightsPx.size() && int(r) < kMaxRows; ++r) {
            const double px = std::min(sheet.rowHeightsPx[r], kMaxRowPx);
            if (px <= 0)
                continue;
            // The height in twips, marked as set by the writer (not to be
            // taken from the font).
            record(out, ROW, Bytes().u16(quint16(r)).u16(0).u16(quint16(std::max(columns, 1))).u16(quint16(std::lround(px * 15)))
                                 .u16(0).u16(0).u16(0x0140).u16(0x000F).data());
        }
        for (const Cell& c : sheet.cells)
            record(out, LABELSST, Bytes().u16(quint16(c.row)).u16(quint16(c.column))
                                      .u16(quint16(kFirstCellXf + int(c.style)))
                                      .u32(quint32(index.value(c.text.left(kMaxText)))).data());
        record(out, WINDOW2, Bytes().u16(s == 0 ? 0x06B6 : 0x00B6).u16(0).u16(0).u16(0x40).u16(0).u16(0).u16(0).u32(0).data());
        // Cells that span columns, at most 1,027 ranges a record.
        std::vector<const Cell*> merged;
        for (const Cell& c : sheet.cells)
            if (c.span > 1)
                merged.push_back(&c);
        for (size_t at = 0; at < merged.size(); at += 1027) {
            const size_t n = std::min<size_t>(1027, merged.size() - at);
            Bytes m;
            m.u16(quint16(n));
            for (size_t k = at; k < at + n; ++k) {
                const Cell& c = *merged[k];
                const int last = std::min(c.column + c.span, kMaxColumns) - 1;
                m.u16(quint16(c.row)).u16(quint16(c.row)).u16(quint16(c.column)).u16(quint16(last));
            }
            record(out, MERGEDCELLS, m.data());
        }
        record(out, EOFr, {});
    }
    return out;
}

QByteArray Biff8Workbook::fileBytes(const SummaryProperties& properties) const
{
    return compoundFile({{QStringLiteral("Workbook"), workbookStream()}, summaryInformation(properties)});
}

} // namespace crix::reports
