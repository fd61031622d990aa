#pragma once
// A compound file (the container of Office 97 documents): 512-byte sectors,
// every stream padded to at least 4096 bytes so it lives in ordinary sectors
// (no mini stream), FAT and DIFAT sectors as the size requires. Beside the
// document's own stream it can carry the summary information property set
// (title, subject, author, keywords, application) that file managers and
// office programs show as the document's properties.

#include <QByteArray>
#include <QString>
#include <QtEndian>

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

struct CompoundStream {
    QString name;
    QByteArray data;
};

// The whole file holding these streams (names of at most 31 characters).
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
