// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eleves {

// What the bytes of a text read as: ASCII alone; UTF-8, where they hold a
// multi-byte character, are well-formed UTF-8 throughout and hold no character
// that a text area turns into a line break (the line and paragraph separators,
// and the two marks that frame a text document); otherwise Windows-1252, the
// importer's code page, which reads every byte. The windows show the rows by
// it, and the tool's report tells it.
enum class CharacterSet { Ascii, Utf8, Windows1252 };

CharacterSet characterSetOf(std::string_view bytes);
// The character set of two texts one after the other, each ending where an
// ASCII byte stands (a line break, say): that of the whole.
CharacterSet followedBy(CharacterSet first, CharacterSet second);

// Characters that a text area draws as a line break.
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

inline bool isAscii(char byte)
{
    return static_cast<unsigned char>(byte) < 0x80;
}
inline bool isContinuation(unsigned byte, unsigned low = 0x80, unsigned high = 0xBF)
{
    return byte >= low && byte <= high;
}
// Where the run of ASCII bytes from `from` ends: eight bytes at a time, since
// rows are mostly ASCII.
std::size_t asciiRunEnd(std::string_view bytes, std::size_t from);
// The character that starts at `bytes[at]`, and the number of its bytes; 0 when
// no well-formed UTF-8 character starts there (overlong forms and encoded
// surrogates are not).
std::size_t utf8CharacterAt(std::string_view bytes, std::size_t at, char32_t& character);
void appendUtf8(std::string& bytes, char32_t character);

}  // namespace eleves
