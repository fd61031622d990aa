/*
 * Maps single cp1252 bytes to characters and back through one 32-entry table for 0x80..0x9F. Every
 * other byte equals its Latin-1 code point, so both directions need no table outside that range.
 */
#include "richtext/Cp1252.h"

namespace crix::rtf::cp1252 {

namespace {
// 0x80..0x9F; 0 marks the undefined bytes.
constexpr char16_t kHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 98
};
} // namespace

QChar decode(unsigned char byte)
{
    if (byte >= 0x80 && byte < 0xA0 && kHigh[byte - 0x80] != 0)
        return QChar(kHigh[byte - 0x80]);
    return QChar(byte);
}

int encode(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        // An undefined slot counts as the C1 control of its own value, mirroring decode(), so
        // U+0081 gives 0x81 while U+20AC gives 0x80.
        const char16_t mapped = kHigh[i] != 0 ? kHigh[i] : char16_t(0x80 + i);
        if (mapped == u)
            return 0x80 + i;
    }
    // Reached for any other character, such as U+0100.
    return -1;
}

} // namespace crix::rtf::cp1252
