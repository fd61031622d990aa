#pragma once
// Windows code page 1252 ("Western"), the code page of nearly every RTF text
// the program meets. Qt 6 guarantees only UTF and Latin-1 converters, so the
// table is our own: 0x80..0x9F differ from Latin-1, the rest is identical.

#include <QChar>

namespace crix::rtf::cp1252 {

// The character of one byte. The five bytes cp1252 leaves undefined map to the
// C1 control of the same value, as Windows does.
QChar decode(unsigned char byte);

// The byte of a character, or -1 when cp1252 has none for it.
int encode(QChar c);

} // namespace crix::rtf::cp1252
