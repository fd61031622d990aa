#pragma once
// A compound file (the container of Office 97 documents) holding one stream,
// as an Excel 97 workbook needs: 512-byte sectors, the stream padded to at
// least 4096 bytes so it lives in ordinary sectors (no mini stream), FAT and
// DIFAT sectors as its size requires.

#include <QByteArray>
#include <QString>

namespace crix::reports {

QByteArray compoundFileWithStream(const QString& streamName, const QByteArray& stream);

} // namespace crix::reports
