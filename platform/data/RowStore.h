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
    void reserve(int rows) { m_rows.reserve(size_t(rows) + size_t(m_gapLength)); }
    void clear();

    // A window: from here on row 0 is the stored row first and there are
    // count rows, until the window is set again or cleared. The rows outside
    // stay held. Values can be read and rows replaced (setRow) through a
    // window; rows cannot be added, removed or moved while one is set.
    void setWindow(int first, int count);
    void clearWindow() { m_first = 0; m_count = -1; }
    bool hasWindow() const { return m_count >= 0; }
    // Every stored row, whatever the window.
    int storedCount() const { return int(m_rows.size()) - m_gapLength; }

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

    // Where a row is held: the rows are kept in order around one gap of
    // empty places, which a new row fills and a removed row widens, so a row
    // added among many moves only the rows between the last change and this
    // one (nearly always none), not every row after it.
    size_t place(int row) const { return size_t(row < m_gapStart ? row : row + m_gapLength); }
    const std::uint8_t* block(int row) const { return m_rows[place(m_first + row)].get(); }
    void moveGap(int to);
    void takePlace(int at, Block block);
    Block releasePlace(int at);

    int m_fieldCount = 0;
    std::vector<Block> m_rows;
    int m_gapStart = 0;
    int m_gapLength = 0;
    int m_first = 0;
    int m_count = -1; // -1: no window
    std::vector<std::unique_ptr<Pool>> m_pools; // by field; null for a field not pooled
    // Values of a type not packed (rare: a query's odd column); a row names
    // one by its place here. Kept until the store is cleared.
    std::vector<QVariant> m_aside;
};

} // namespace crix
