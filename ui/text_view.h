// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eleves {

// How a text area shows the bytes of the rows, and gives them back: the choice
// of how the bytes read as characters, and the codec of one character, which
// both sides use. The Win32 window holds the characters as UTF-16
// (text_view_utf16.h), the Qt window as UTF-8 (text_view_utf8.h).

// How the bytes are read as characters: as UTF-8 where they hold UTF-8 characters
// and that reads them exactly, otherwise as Windows-1252, the importer's code
// page, which reads every byte.
enum class TextEncoding { Utf8, Windows1252 };

// The encoding that shows `bytes` and gives every byte back. UTF-8 is taken only
// when the bytes hold a multi-byte character, are well-formed UTF-8 throughout,
// and hold no character that a text area turns into a line break (the line and
// paragraph separators, and the two marks that frame a text document).
TextEncoding displayEncoding(std::string_view bytes);

// Characters that a text area draws as a line break, and that are saved so.
constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;
// A character that no encoding of ours holds: a surrogate without its partner,
// or bytes that are not UTF-8.
constexpr char32_t kUnpaired = 0xFFFFFFFF;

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
// Appends `character` as saving it in `encoding` writes it: a line or
// paragraph separator as CR LF, a character that the encoding cannot hold as "?".
void appendEncoded(std::string& bytes, char32_t character, TextEncoding encoding);

}  // namespace eleves
