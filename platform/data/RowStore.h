#pragma once
// The rows a dataset holds, packed. A page may list tens of thousands of
// records of two dozen columns, most of them empty or short: held as one
// QVariant a value (32 bytes, and a heap block of its own for every text)
// they took about a kilobyte a row. Here each row is one block: a type byte
// and a four-byte slot per value, then the texts and the wider numbers. Whole
// numbers, Yes/No, times and empty values live in their slot; a text of
// Latin-1 characters takes a byte a character, any other two; a short text
// that repeats down a column (a title, a town, a dialling code) is held once
// for the whole column and named by its place there.
//
// The store gives values back as QVariants of the same type and value as it
// was given (an invalid QVariant for an empty value, the marker of a memo not
// read yet for one); a value of a type it does not pack is kept aside whole.

#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <vector>

namespace crix {

class RowStore {
public:
    using Values = std::vector<QVariant>;

    RowStore();
    // pooled: by field, whether short texts that repeat are held once.
    RowStore(int fieldCount, std::vector<bool> pooled);
    RowStore(RowStore&&) noexcept;
    RowStore& operator=(RowStore&&) noexcept;
    RowStore(const RowStore&) = delete;
    RowStore& operator=(const RowStore&) = delete;
    ~RowStore();

    int fieldCount() const { return m_fieldCount; }
    // The rows seen: all of them, or those of the window.
    int size() const { return m_count < 0 ? storedCount() : m_count; }
    bool empty() const { return size() == 0; }
    void reserve(int rows) { m_chunks.reserve(size_t(rows / kChunk) + 1); }
    void clear();

    // A window: from here on row 0 is the stored row first and there are
    // count rows, until the window is set again or cleared. The rows outside
    // stay held. Values can be read and rows replaced (setRow) through a
    // window; rows cannot be added, removed or moved while one is set.
    void setWindow(int first, int count);
    void clearWindow() { m_first = 0; m_count = -1; }
    bool hasWindow() const { return m_count >= 0; }
    // Every stored row, whatever the window.
    int storedCount() const { return m_stored; }

    QVariant value(int row, int field) const;
    // The same into a variant a scan down a column reuses: a text is written
    // into the text it holds, so the scan does not allocate for every row.
    void valueInto(int row, int field, QVariant& into) const;
    // What value(row, field) == v says, without making a QVariant for the
    // common case of a whole number (the keys).
    bool equals(int row, int field, const QVariant& v) const;
    // The value is the marker of a memo not read yet.
    bool isNotRead(int row, int field) const;
    Values row(int row) const;

    void append(const Values& values);
    void insert(int at, const Values& values);
    void setRow(int row, const Values& values);
    void erase(int at);
    // Moves a row to another place; the rows between shift by one.
    void moveRow(int from, int to);

    // The marker a memo not read yet holds: no column ever gives it.
    static const QVariant& notRead();
    static bool isNotRead(const QVariant& v) { return v.typeId() == QMetaType::Nullptr; }

    // Bytes held by the rows and the texts held once (not the aside values),
    // for the benchmarks.
    qint64 bytesHeld() const;

private:
    struct Pool;
    struct FreeBlock {
        void operator()(std::uint8_t* p) const { ::operator delete(p); }
    };
    using Block = std::unique_ptr<std::uint8_t, FreeBlock>;

    Block pack(const Values& values);
    std::uint32_t poolIndex(int field, const QString& text);

    // Where the rows are held: in chunks of up to kChunk places, every chunk
    // but the last one full, so a row's chunk is its number over kChunk.
    // Each chunk is a ring: its rows can start anywhere in it. A row added,
    // removed or moved shifts rows only within the chunk it leaves and the
    // one it goes to (from whichever end is nearer), and each chunk in
    // between passes one row on to the next by turning its ring, so what a
    // save moves does not grow with the rows held.
    struct Chunk {
        Chunk() = default;
        explicit Chunk(int capacity);
        Chunk(Chunk&& other) noexcept;
        Chunk& operator=(Chunk&& other) noexcept;
        ~Chunk();
        void freeRows();
        std::uint8_t*& at(int i) { return places[size_t((head + i) & mask)]; }
        std::uint8_t* at(int i) const { return places[size_t((head + i) & mask)]; }
        int capacity() const { return mask + 1; }
        void grow();
        void insertAt(int i, std::uint8_t* row); // room for one more
        std::uint8_t* takeAt(int i);
        void pushFront(std::uint8_t* row) { head = (head - 1) & mask; places[size_t(head)] = row; ++size; }
        std::uint8_t* popFront();
        void pushBack(std::uint8_t* row) { at(size++) = row; }
        std::uint8_t* popBack() { return at(--size); }

        std::unique_ptr<std::uint8_t*[]> places;
        int head = 0;
        int size = 0;
        int mask = -1; // the capacity, a power of two, less one
    };
    static constexpr int kChunkBits = 9;
    static constexpr int kChunk = 1 << kChunkBits;

    std::uint8_t*& placeOf(int stored) { return m_chunks[size_t(stored >> kChunkBits)].at(stored & (kChunk - 1)); }
    const std::uint8_t* placeOf(int stored) const
    {
        return m_chunks[size_t(stored >> kChunkBits)].at(stored & (kChunk - 1));
    }
    const std::uint8_t* block(int row) const { return placeOf(m_first + row); }
    void pushBack(Block block);
    // Moves the stored row at `from` to `to`; the rows between shift by one.
    void rotate(int from, int to);

    int m_fieldCount = 0;
    std::vector<Chunk> m_chunks;
    int m_stored = 0;
    int m_first = 0;
    int m_count = -1; // -1: no window
    std::vector<std::unique_ptr<Pool>> m_pools; // by field; null for a field not pooled
    // Values of a type not packed (rare: a query's odd column); a row names
    // one by its place here. Kept until the store is cleared.
    std::vector<QVariant> m_aside;
};

} // namespace crix
