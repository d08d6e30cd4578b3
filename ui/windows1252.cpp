/*
 * Converts between Windows-1252 bytes and Qt's UTF-16 text, one character at a time. Both
 * directions share one table for bytes 0x80 to 0x9F: reading indexes it by the byte less 0x80, and
 * writing searches it and adds 0x80 to the index found.
 */
#include "ui/windows1252.h"

#include <array>

namespace eleves {

namespace {

// Characters of bytes 0x80 to 0x9F; every other byte stands for the character
// of the same value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t characterOf(unsigned char byte)
{
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : char16_t{byte};
}

// U+20AC is found at index 0 and gives 0x80. U+0080 is neither in the direct ranges nor in the
// table, so it gives "?".
char byteOf(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<char>(character);
    for (std::size_t index = 0; index < kHighControls.size(); ++index)
        if (kHighControls[index] == character)
            return static_cast<char>(0x80 + index);
    return '?';
}

}  // namespace

QString fromWindows1252(std::string_view bytes)
{
    // Left uninitialised because the loop writes one character for each byte.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes)
        *out++ = QChar(characterOf(static_cast<unsigned char>(byte)));
    return text;
}

std::string toWindows1252(const QString& text)
{
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype index = 0; index < text.size(); ++index) {
        const QChar character = text[index];
        // A character beyond the 16-bit range is never one of Windows-1252's.
        if (character.isHighSurrogate() && index + 1 < text.size() && text[index + 1].isLowSurrogate()) {
            // Steps over the low half, so that a pair gives one "?" and not two.
            ++index;
            bytes.push_back('?');
            continue;
        }
        bytes.push_back(byteOf(character.unicode()));
    }
    return bytes;
}

}  // namespace eleves
