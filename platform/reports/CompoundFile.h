#pragma once
// A compound file (the container of Office 97 documents): 512-byte sectors,
// every stream padded to at least 4096 bytes so it lives in ordinary sectors
// (no mini stream), FAT and DIFAT sectors as the size requires. Beside the
// document's own stream it can carry the summary information property set
// (title, subject, author, keywords, application) that file managers and
// office programs show as the document's properties.
//
// The file is written front to back in one pass: the header, the streams one
// after the other, then the FAT, DIFAT and directory, which follow from the
// streams' sizes alone. So a stream never has to be in memory as a whole.

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <functional>
#include <vector>

namespace crix::reports {

// Little-endian bytes, as every Office 97 structure stores its numbers.
class Bytes {
public:
    Bytes& u8(quint8 v) { m_b.append(char(v)); return *this; }
    Bytes& u16(quint16 v) { char c[2]; qToLittleEndian(v, c); m_b.append(c, 2); return *this; }
    Bytes& u32(quint32 v) { char c[4]; qToLittleEndian(v, c); m_b.append(c, 4); return *this; }
    Bytes& utf16(const QString& s)
    {
        for (const QChar ch : s)
            u16(ch.unicode());
        return *this;
    }
    Bytes& raw(const QByteArray& b) { m_b.append(b); return *this; }
    const QByteArray& data() const { return m_b; }
    int size() const { return int(m_b.size()); }

private:
    QByteArray m_b;
};

// Takes the bytes of a file, in order.
using PutBytes = std::function<void(const QByteArray&)>;

struct CompoundStream {
    QString name;
    QByteArray data;
};

// A stream given by its size and by what writes exactly that many bytes of
// it; write returns false when it could not produce them.
struct CompoundStreamWriter {
    QString name;
    qint64 size = 0;
    std::function<bool(const PutBytes& put)> write;
};

// Writes the whole file holding these streams (names of at most 31
// characters) to put. False when a stream's writer failed or did not write
// its size; what was put until then is not a valid file.
bool writeCompoundFile(const std::vector<CompoundStreamWriter>& streams, const PutBytes& put);

// The same file in memory.
QByteArray compoundFile(const std::vector<CompoundStream>& streams);

struct SummaryProperties {
    QString title;
    QString subject;
    QString author;
    QString keywords;
    QString application;
};

// The "\005SummaryInformation" stream: a property set in UTF-16 (code page
// 1200) holding the properties that are not empty.
CompoundStream summaryInformation(const SummaryProperties& properties);

} // namespace crix::reports
