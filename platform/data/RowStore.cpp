/*
 * Keeps each row as one heap block: a tag byte per field, then a four-byte slot per field, then
 * the wider numbers, dates, texts and byte arrays. pack builds a block in two passes, and value,
 * valueInto and equals read it back by its tag. Row pointers sit in chunks that are rings;
 * pushBack adds at the end, and rotate moves one stored row, so insert, erase and moveRow are each
 * a pushBack or popBack plus a rotate. Each pooled field's texts and the aside values only grow
 * until clear, because slots name them by place; a window only offsets row numbers by m_first.
 */
#include "data/RowStore.h"

#include <QByteArray>
#include <QDate>
#include <QHash>
#include <QTime>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <utility>

namespace crix {

namespace {

// The type byte of a value; the slot after it holds what the comment says.
enum Tag : std::uint8_t {
    Empty,    // an invalid QVariant
    NotRead,  // the marker of a memo not read yet
    Int,      // the number
    Bool,     // 0 or 1
    LongLong, // offset of 8 bytes
    Double,   // offset of 8 bytes
    Latin1,   // offset of a length (4 bytes) and that many bytes
    Utf16,    // offset of a length (4 bytes) and that many UTF-16 units
    Pooled,   // place among the column's texts held once
    NullText, // a null QString
    Time,     // milliseconds since midnight; all ones for an invalid time
    Date,     // offset of the Julian day (8 bytes)
    Bytes,    // offset of a length (4 bytes) and that many bytes
    Aside,    // place among the values kept whole
};

// Cannot collide with a real time: msecsSinceStartOfDay is below 86,400,000.
constexpr std::uint32_t kInvalidTime = 0xffffffffu;
// A text longer than this is hardly ever repeated down a column.
constexpr qsizetype kPooledLength = 40;
// A column stops being pooled when it has more than this many distinct
// texts and they are more than half its rows: names and addresses of mail.
constexpr qsizetype kPoolTrial = 256;

// memcpy is used because slots and payloads sit at unaligned offsets; with three fields the first
// slot starts at byte 3.
template <typename T>
T load(const std::uint8_t* p)
{
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

template <typename T>
void store(std::uint8_t* p, T v)
{
    std::memcpy(p, &v, sizeof v);
}

// A surrogate unit is above 0xff, so any text outside the Basic Multilingual Plane goes Utf16; an
// empty text counts as Latin-1.
bool isLatin1(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() > 0xff)
            return false;
    return true;
}

// Bytes a packed value takes after the places.
std::size_t extraSize(Tag tag, const QVariant& v)
{
    switch (tag) {
    case LongLong:
    case Double:
    case Date:
        return 8;
    case Latin1:
        return 4 + std::size_t(static_cast<const QString*>(v.constData())->size());
    case Utf16:
        return 4 + 2 * std::size_t(static_cast<const QString*>(v.constData())->size());
    case Bytes:
        return 4 + std::size_t(static_cast<const QByteArray*>(v.constData())->size());
    default:
        return 0;
    }
}

} // namespace

// texts is indexed by place and index maps a text back to its place; once on is false no new text
// is pooled, but texts stays so existing rows still resolve.
struct RowStore::Pool {
    std::vector<QString> texts;
    QHash<QString, std::uint32_t> index;
    bool on = true;
};

// A pooled list shorter than fieldCount leaves the remaining fields unpooled; extra entries are
// ignored.
RowStore::RowStore(int fieldCount, std::vector<bool> pooled) : m_fieldCount(fieldCount)
{
    m_pools.resize(size_t(fieldCount));
    for (int i = 0; i < fieldCount && size_t(i) < pooled.size(); ++i)
        if (pooled[size_t(i)])
            m_pools[size_t(i)] = std::make_unique<Pool>();
}

RowStore::RowStore() = default;
RowStore::RowStore(RowStore&& other) noexcept
{
    *this = std::move(other);
}

RowStore& RowStore::operator=(RowStore&& other) noexcept
{
    m_fieldCount = other.m_fieldCount;
    m_chunks = std::move(other.m_chunks);
    m_stored = std::exchange(other.m_stored, 0);
    m_first = std::exchange(other.m_first, 0);
    // -1 leaves the moved-from store with no window.
    m_count = std::exchange(other.m_count, -1);
    m_pools = std::move(other.m_pools);
    m_aside = std::move(other.m_aside);
    other.m_chunks.clear();
    return *this;
}
RowStore::~RowStore() = default;

// Pools are replaced with fresh ones rather than dropped, so each field keeps its pooled choice
// and pooling is switched on again.
void RowStore::clear()
{
    clearWindow();
    m_chunks.clear();
    m_stored = 0;
    m_aside.clear();
    for (auto& p : m_pools)
        if (p)
            p = std::make_unique<Pool>();
}

const QVariant& RowStore::notRead()
{
    // pack recognises this marker by its Nullptr type id alone.
    static const QVariant value = QVariant::fromValue(nullptr);
    return value;
}

std::uint32_t RowStore::poolIndex(int field, const QString& text)
{
    Pool& pool = *m_pools[size_t(field)];
    if (const auto it = pool.index.constFind(text); it != pool.index.constEnd())
        return *it;
    const auto at = std::uint32_t(pool.texts.size());
    pool.texts.push_back(text);
    pool.index.insert(text, at);
    // For example, 300 distinct texts over 400 stored rows trips both tests: 300 > 256 and 600 >
    // 401. The + 1 counts a row being appended or inserted, which pushBack has not stored yet.
    if (pool.index.size() > kPoolTrial && pool.index.size() * 2 > qsizetype(storedCount()) + 1) {
        // The texts already pooled stay where the rows find them.
        pool.on = false;
        // The index is never consulted again once on is false, so its copies of the texts can be
        // freed.
        pool.index = {};
    }
    return at;
}

// The first pass fixes every tag, inline slot and the total payload size, so the second pass fills
// a single allocation.
RowStore::Block RowStore::pack(const Values& values)
{
    const int n = m_fieldCount;
    QVarLengthArray<Tag, 64> tags(n, Empty);
    QVarLengthArray<std::uint32_t, 64> places(n, 0);
    std::size_t extra = 0;
    for (int i = 0; i < n; ++i) {
        // Fields beyond the given values are packed as Empty; values beyond fieldCount are
        // ignored.
        const QVariant& v = size_t(i) < values.size() ? values[size_t(i)] : QVariant();
        Tag tag = Aside;
        switch (v.typeId()) {
        case QMetaType::UnknownType: tag = Empty; break;
        case QMetaType::Nullptr: tag = NotRead; break;
        // A negative number is kept as its bit pattern; int(slot) in value restores it.
        case QMetaType::Int: tag = Int; places[i] = std::uint32_t(v.toInt()); break;
        case QMetaType::Bool: tag = Bool; places[i] = v.toBool() ? 1 : 0; break;
        case QMetaType::LongLong: tag = LongLong; break;
        case QMetaType::Double: tag = Double; break;
        case QMetaType::QByteArray: tag = Bytes; break;
        case QMetaType::QDate: tag = Date; break;
        case QMetaType::QTime: {
            const QTime t = v.toTime();
            tag = Time;
            places[i] = t.isValid() ? std::uint32_t(t.msecsSinceStartOfDay()) : kInvalidTime;
            break;
        }
        case QMetaType::QString: {
            const QString& s = *static_cast<const QString*>(v.constData());
            if (s.isNull()) {
                tag = NullText;
            } else if (Pool* pool = m_pools[size_t(i)].get(); pool && pool->on && s.size() <= kPooledLength) {
                tag = Pooled;
                places[i] = poolIndex(i, s);
            } else {
                tag = isLatin1(s) ? Latin1 : Utf16;
            }
            break;
        }
        default: break;
        }
        // Any type id not handled above ends up here and is kept whole in m_aside.
        if (tag == Aside) {
            places[i] = std::uint32_t(m_aside.size());
            m_aside.push_back(v);
        }
        tags[i] = tag;
        extra += extraSize(tag, v);
    }

    // With 24 fields the tags take bytes 0 to 23, the slots bytes 24 to 119, and payloads start at
    // 120.
    const std::size_t head = std::size_t(n) * 5;
    // At least one byte is allocated, so a store with no fields still gets a non-null block.
    Block block(static_cast<std::uint8_t*>(::operator new(std::max<std::size_t>(head + extra, 1))));
    std::uint8_t* p = block.get();
    std::uint8_t* out = p + head;
    for (int i = 0; i < n; ++i) {
        const Tag tag = tags[i];
        const QVariant& v = size_t(i) < values.size() ? values[size_t(i)] : QVariant();
        std::uint32_t slot = places[i];
        const std::size_t size = extraSize(tag, v);
        if (size > 0) {
            // For these tags the slot holds the payload's offset from the start of the block, not
            // a value.
            slot = std::uint32_t(out - p);
            switch (tag) {
            case LongLong: store<qint64>(out, v.toLongLong()); break;
            case Double: store<double>(out, v.toDouble()); break;
            case Date: store<qint64>(out, v.toDate().toJulianDay()); break;
            case Latin1: {
                const QString& s = *static_cast<const QString*>(v.constData());
                store<std::uint32_t>(out, std::uint32_t(s.size()));
                std::uint8_t* c = out + 4;
                for (QChar ch : s)
                    *c++ = std::uint8_t(ch.unicode());
                break;
            }
            case Utf16: {
                const QString& s = *static_cast<const QString*>(v.constData());
                store<std::uint32_t>(out, std::uint32_t(s.size()));
                std::memcpy(out + 4, s.utf16(), size_t(s.size()) * 2);
                break;
            }
            case Bytes: {
                const QByteArray& b = *static_cast<const QByteArray*>(v.constData());
                store<std::uint32_t>(out, std::uint32_t(b.size()));
                std::memcpy(out + 4, b.constData(), size_t(b.size()));
                break;
            }
            default: break;
            }
            out += size;
        }
        p[i] = tag;
        store<std::uint32_t>(p + n + 4 * i, slot);
    }
    return block;
}

// Out-of-range rows or fields read as an invalid QVariant, the same as an Empty value; row counts
// from the window's first row.
QVariant RowStore::value(int row, int field) const
{
    if (row < 0 || row >= size() || field < 0 || field >= m_fieldCount)
        return {};
    const std::uint8_t* p = block(row);
    const auto slot = load<std::uint32_t>(p + m_fieldCount + 4 * field);
    switch (Tag(p[field])) {
    case Empty: return {};
    case NotRead: return notRead();
    case Int: return int(slot);
    case Bool: return slot != 0;
    case LongLong: return load<qint64>(p + slot);
    case Double: return load<double>(p + slot);
    case Latin1:
        return QString::fromLatin1(reinterpret_cast<const char*>(p + slot + 4), qsizetype(load<std::uint32_t>(p + slot)));
    case Utf16: {
        const auto length = qsizetype(load<std::uint32_t>(p + slot));
        // Uninitialized skips filling memory that memcpy overwrites at once.
        QString s(length, Qt::Uninitialized);
        std::memcpy(s.data(), p + slot + 4, size_t(length) * 2);
        return s;
    }
    // A place stays valid after the pool is switched off, because texts is only reset by clear.
    case Pooled: return m_pools[size_t(field)]->texts[slot];
    case NullText: return QString();
    case Time: return slot == kInvalidTime ? QTime() : QTime::fromMSecsSinceStartOfDay(int(slot));
    case Date: return QDate::fromJulianDay(load<qint64>(p + slot));
    case Bytes:
        return QByteArray(reinterpret_cast<const char*>(p + slot + 4), qsizetype(load<std::uint32_t>(p + slot)));
    case Aside: return m_aside[slot];
    }
    return {};
}

void RowStore::valueInto(int row, int field, QVariant& into) const
{
    // The in-place path applies only when into already holds a QString and the stored text is
    // inline; pooled texts and every other case go through value.
    if (row >= 0 && row < size() && field >= 0 && field < m_fieldCount && into.typeId() == QMetaType::QString) {
        const std::uint8_t* p = block(row);
        const Tag tag = Tag(p[field]);
        if (tag == Latin1 || tag == Utf16) {
            const auto slot = load<std::uint32_t>(p + m_fieldCount + 4 * field);
            const auto length = qsizetype(load<std::uint32_t>(p + slot));
            // data() and resize() copy first when the text is shared, so
            // nobody holding it sees it change.
            QString& s = *static_cast<QString*>(into.data());
            s.resize(length);
            QChar* out = s.data();
            if (tag == Utf16) {
                std::memcpy(out, p + slot + 4, size_t(length) * 2);
            } else {
                for (qsizetype i = 0; i < length; ++i)
                    out[i] = QChar(ushort(p[slot + 4 + i]));
            }
            return;
        }
    }
    into = value(row, field);
}

bool RowStore::equals(int row, int field, const QVariant& v) const
{
    // An Empty value never equals an Int; any other stored tag is compared through a full
    // QVariant.
    if (row >= 0 && row < size() && field >= 0 && field < m_fieldCount && v.typeId() == QMetaType::Int) {
        const std::uint8_t* p = block(row);
        if (p[field] == Int)
            return int(load<std::uint32_t>(p + m_fieldCount + 4 * field)) == v.toInt();
        if (p[field] == Empty)
            return false;
    }
    return value(row, field) == v;
}

bool RowStore::isNotRead(int row, int field) const
{
    return row >= 0 && row < size() && field >= 0 && field < m_fieldCount && block(row)[field] == NotRead;
}

RowStore::Values RowStore::row(int row) const
{
    // An out-of-range row gives fieldCount invalid variants.
    Values out(static_cast<size_t>(m_fieldCount));
    for (int i = 0; i < m_fieldCount; ++i)
        out[size_t(i)] = value(row, i);
    return out;
}

void RowStore::setWindow(int first, int count)
{
    // Checked only in debug builds.
    Q_ASSERT(first >= 0 && count >= 0 && first + count <= storedCount());
    m_first = first;
    m_count = count;
}

// --- the chunks ---

RowStore::Chunk::Chunk(int capacity) : places(new std::uint8_t*[size_t(capacity)]()), mask(capacity - 1) {}

RowStore::Chunk::Chunk(Chunk&& other) noexcept
    : places(std::move(other.places)), head(std::exchange(other.head, 0)), size(std::exchange(other.size, 0)),
      mask(std::exchange(other.mask, -1))
{
}

RowStore::Chunk& RowStore::Chunk::operator=(Chunk&& other) noexcept
{
    if (this != &other) {
        freeRows();
        places = std::move(other.places);
        head = std::exchange(other.head, 0);
        size = std::exchange(other.size, 0);
        mask = std::exchange(other.mask, -1);
    }
    return *this;
}

RowStore::Chunk::~Chunk()
{
    freeRows();
}

void RowStore::Chunk::freeRows()
{
    for (int i = 0; i < size; ++i)
        ::operator delete(at(i));
    size = 0;
}

void RowStore::Chunk::grow()
{
    // Capacity doubles from 16 up to kChunk, and the rows are copied in ring order so that head
    // can restart at 0.
    const int capacity = std::min(kChunk, std::max(16, 2 * this->capacity()));
    std::unique_ptr<std::uint8_t*[]> wider(new std::uint8_t*[size_t(capacity)]());
    for (int i = 0; i < size; ++i)
        wider[size_t(i)] = at(i);
    places = std::move(wider);
    head = 0;
    mask = capacity - 1;
}

void RowStore::Chunk::insertAt(int i, std::uint8_t* row)
{
    // The shorter side moves, so at most half the pointers shift. With size 10 and i 2, head steps
    // back, at(0) and at(1) take the old first two rows, and the new row lands at 2. The caller
    // must have left room for one more.
    if (i < size / 2) {
        // The rows before it move one place back into the ring.
        head = (head - 1) & mask;
        for (int k = 0; k < i; ++k)
            at(k) = at(k + 1);
    } else {
        for (int k = size; k > i; --k)
            at(k) = at(k - 1);
    }
    at(i) = row;
    ++size;
}

std::uint8_t* RowStore::Chunk::takeAt(int i)
{
    std::uint8_t* row = at(i);
    // Mirrors insertAt: closing the gap from the front moves head forward.
    if (i < size / 2) {
        for (int k = i; k > 0; --k)
            at(k) = at(k - 1);
        head = (head + 1) & mask;
    } else {
        for (int k = i; k < size - 1; ++k)
            at(k) = at(k + 1);
    }
    --size;
    return row;
}

std::uint8_t* RowStore::Chunk::popFront()
{
    std::uint8_t* row = places[size_t(head)];
    head = (head + 1) & mask;
    --size;
    return row;
}

void RowStore::pushBack(Block block)
{
    // Starting a new chunk only when the last one is full keeps every earlier chunk at kChunk
    // rows, which is what the shift and mask in placeOf assume.
    if (m_chunks.empty() || m_chunks.back().size == kChunk)
        // Only a first chunk starts small: a table that fills one fills more.
        m_chunks.emplace_back(m_chunks.empty() ? 16 : kChunk);
    Chunk& last = m_chunks.back();
    if (last.size == last.capacity())
        last.grow();
    last.pushBack(block.release());
    ++m_stored;
}

void RowStore::rotate(int from, int to)
{
    if (from == to)
        return;
    // A stored index splits into chunk number and position. For from 5 and to 1030: chunk 0 gives
    // up its row at 5, chunks 1 and 2 each pass their front row back, and the row goes into chunk
    // 2 at 6. Every chunk ends with the size it started with.
    const int cf = from >> kChunkBits, ct = to >> kChunkBits;
    std::uint8_t* row = m_chunks[size_t(cf)].takeAt(from & (kChunk - 1));
    // Each chunk between passes a row on, so all but the last stay full.
    if (from < to) {
        for (int c = cf + 1; c <= ct; ++c)
            m_chunks[size_t(c - 1)].pushBack(m_chunks[size_t(c)].popFront());
    } else {
        for (int c = cf - 1; c >= ct; --c)
            m_chunks[size_t(c + 1)].pushFront(m_chunks[size_t(c)].popBack());
    }
    m_chunks[size_t(ct)].insertAt(to & (kChunk - 1), row);
}

void RowStore::append(const Values& values)
{
    Q_ASSERT(!hasWindow());
    pushBack(pack(values));
}

void RowStore::insert(int at, const Values& values)
{
    Q_ASSERT(!hasWindow());
    // The new row is stored first, so rotate never needs room that a chunk lacks; it then walks
    // back from the end to at.
    pushBack(pack(values));
    rotate(m_stored - 1, at);
}

void RowStore::setRow(int row, const Values& values)
{
    // Goes through the window. The new block is built before the old one is freed, so if pack
    // throws the old row is left intact.
    std::uint8_t*& place = placeOf(m_first + row);
    Block packed = pack(values);
    ::operator delete(place);
    place = packed.release();
}

void RowStore::erase(int at)
{
    Q_ASSERT(!hasWindow());
    // Rotating the row to the end turns the removal into a popBack on the last chunk.
    rotate(at, m_stored - 1);
    Chunk& last = m_chunks.back();
    ::operator delete(last.popBack());
    --m_stored;
    // Dropping an emptied last chunk keeps the vector's chunk count in step with the stored rows.
    if (last.size == 0)
        m_chunks.pop_back();
}

void RowStore::moveRow(int from, int to)
{
    Q_ASSERT(!hasWindow());
    rotate(from, to);
}

qint64 RowStore::bytesHeld() const
{
    // Counts every stored row, whatever the window, with each row's size recomputed from its tags.
    // Pooled texts are counted at sizeof(QString) plus two bytes a unit; the pools' hash indexes
    // are not counted.
    qint64 bytes = qint64(m_chunks.capacity() * sizeof(Chunk));
    for (const Chunk& c : m_chunks)
        bytes += qint64(c.capacity()) * qint64(sizeof(std::uint8_t*));
    for (int r = 0; r < m_stored; ++r) {
        const std::uint8_t* p = placeOf(r);
        qint64 size = qint64(m_fieldCount) * 5;
        for (int i = 0; i < m_fieldCount; ++i) {
            const auto slot = load<std::uint32_t>(p + m_fieldCount + 4 * i);
            switch (Tag(p[i])) {
            case LongLong:
            case Double:
            case Date: size += 8; break;
            case Latin1:
            case Bytes: size += 4 + load<std::uint32_t>(p + slot); break;
            case Utf16: size += 4 + 2 * qint64(load<std::uint32_t>(p + slot)); break;
            default: break;
            }
        }
        bytes += size;
    }
    for (const auto& pool : m_pools)
        if (pool)
            for (const QString& s : pool->texts)
                bytes += qint64(sizeof(QString)) + 2 * s.size();
    return bytes;
}

} // namespace crix
