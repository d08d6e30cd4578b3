// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/text_view.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ui/windows1252.h"

namespace eleves {

namespace {

constexpr char16_t kLineSeparator = 0x2028;
constexpr char16_t kParagraphSeparator = 0x2029;

bool isAscii(char byte)
{
    return static_cast<unsigned char>(byte) < 0x80;
}

// Where the run of ASCII bytes from `from` ends: eight bytes at a time, since
// rows are mostly ASCII.
std::size_t asciiRunEnd(std::string_view bytes, std::size_t from)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::size_t at = from;
    for (std::uint64_t word = 0; at + sizeof word <= bytes.size(); at += sizeof word) {
        std::memcpy(&word, bytes.data() + at, sizeof word);
        if (word & kHighBits)
            break;
    }
    while (at < bytes.size() && isAscii(bytes[at]))
        ++at;
    return at;
}

bool isContinuation(unsigned byte, unsigned low = 0x80, unsigned high = 0xBF)
{
    return byte >= low && byte <= high;
}

// The character that starts at `bytes[at]`, and the number of its bytes; 0 when
// no well-formed UTF-8 character starts there (overlong forms and encoded
// surrogates are not).
std::size_t utf8CharacterAt(std::string_view bytes, std::size_t at, char32_t& character)
{
    const auto byteAt = [&](std::size_t index) {
        return at + index < bytes.size() ? unsigned{static_cast<unsigned char>(bytes[at + index])} : 0u;
    };
    const unsigned lead = byteAt(0);
    if (lead < 0x80) {
        character = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF && isContinuation(byteAt(1))) {
        character = char32_t(lead & 0x1F) << 6 | (byteAt(1) & 0x3F);
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        if (!isContinuation(byteAt(1), low, high) || !isContinuation(byteAt(2)))
            return 0;
        character = char32_t(lead & 0x0F) << 12 | char32_t(byteAt(1) & 0x3F) << 6 | (byteAt(2) & 0x3F);
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80;
        const unsigned high = lead == 0xF4 ? 0x8F : 0xBF;
        if (!isContinuation(byteAt(1), low, high) || !isContinuation(byteAt(2)) || !isContinuation(byteAt(3)))
            return 0;
        character = char32_t(lead & 0x07) << 18 | char32_t(byteAt(1) & 0x3F) << 12 |
                    char32_t(byteAt(2) & 0x3F) << 6 | (byteAt(3) & 0x3F);
        return 4;
    }
    return 0;
}

// Characters that a text area draws as a line break, or that frame its document.
bool isDocumentBreak(char32_t character)
{
    return character == kLineSeparator || character == kParagraphSeparator || character == 0xFDD0 ||
           character == 0xFDD1;
}

bool readsAsUtf8(std::string_view bytes)
{
    char32_t character = 0;
    for (std::size_t at = asciiRunEnd(bytes, 0); at < bytes.size(); at = asciiRunEnd(bytes, at)) {
        const std::size_t length = utf8CharacterAt(bytes, at, character);
        if (length == 0 || isDocumentBreak(character))
            return false;
        at += length;
    }
    return true;
}

void appendUtf8(std::string& bytes, char32_t character)
{
    if (character < 0x80) {
        bytes.push_back(static_cast<char>(character));
    } else if (character < 0x800) {
        bytes.push_back(static_cast<char>(0xC0 | character >> 6));
        bytes.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else if (character < 0x10000) {
        bytes.push_back(static_cast<char>(0xE0 | character >> 12));
        bytes.push_back(static_cast<char>(0x80 | (character >> 6 & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    } else {
        bytes.push_back(static_cast<char>(0xF0 | character >> 18));
        bytes.push_back(static_cast<char>(0x80 | (character >> 12 & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (character >> 6 & 0x3F)));
        bytes.push_back(static_cast<char>(0x80 | (character & 0x3F)));
    }
}

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// A character that no encoding of ours holds: a surrogate without its partner,
// or bytes that are not UTF-8.
constexpr char32_t kUnpaired = 0xFFFFFFFF;

// The character that starts at `text[at]` (kUnpaired for half a surrogate
// pair), and the number of its code units.
std::size_t utf16CharacterAt(std::u16string_view text, std::size_t at, char32_t& character)
{
    if (isHighSurrogate(text[at]) && at + 1 < text.size() && isLowSurrogate(text[at + 1])) {
        character = 0x10000 + (char32_t(text[at] - 0xD800) << 10) + (text[at + 1] - 0xDC00u);
        return 2;
    }
    character = isHighSurrogate(text[at]) || isLowSurrogate(text[at]) ? kUnpaired : char32_t{text[at]};
    return 1;
}

void appendEncoded(std::string& bytes, char32_t character, TextEncoding encoding)
{
    if (character == kLineSeparator || character == kParagraphSeparator) {
        bytes += "\r\n";
        return;
    }
    char byte = '?';
    if (encoding == TextEncoding::Utf8 && character != kUnpaired)
        appendUtf8(bytes, character);
    else
        bytes.push_back(windows1252Byte(character, byte) ? byte : '?');
}

// Whether saving `character` in `encoding` writes it as it is; one that the
// encoding cannot hold is written as "?". The line and paragraph separators,
// saved as a line break, stay what they are.
bool isSavedAsItIs(char32_t character, TextEncoding encoding)
{
    char byte = 0;
    if (character == kLineSeparator || character == kParagraphSeparator)
        return true;
    return encoding == TextEncoding::Utf8 ? character != kUnpaired : windows1252Byte(character, byte);
}

}  // namespace

TextEncoding displayEncoding(std::string_view bytes)
{
    // Without a multi-byte character, nothing says UTF-8: what the user types is
    // saved in the importer's code page.
    if (asciiRunEnd(bytes, 0) == bytes.size())
        return TextEncoding::Windows1252;
    return readsAsUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

std::size_t displayLength(std::string_view bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Windows1252)
        return bytes.size();
    // One unit per lead byte, two for a character beyond 16 bits.
    std::size_t units = 0;
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        units += !isContinuation(value) + (value >= 0xF0);
    }
    return units;
}

void decodeInto(std::string_view bytes, TextEncoding encoding, std::span<char16_t> out)
{
    char16_t* unit = out.data();
    if (encoding == TextEncoding::Windows1252) {
        for (const char byte : bytes)
            *unit++ = windows1252Character(static_cast<unsigned char>(byte));
        return;
    }
    char32_t character = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        at += utf8CharacterAt(bytes, at, character);
        if (character < 0x10000) {
            *unit++ = static_cast<char16_t>(character);
        } else {
            *unit++ = static_cast<char16_t>(0xD800 + ((character - 0x10000) >> 10));
            *unit++ = static_cast<char16_t>(0xDC00 + ((character - 0x10000) & 0x3FF));
        }
    }
}

std::string encodeText(std::u16string_view text, TextEncoding encoding)
{
    std::string bytes;
    bytes.reserve(text.size());
    char32_t character = 0;
    for (std::size_t index = 0; index < text.size();) {
        index += utf16CharacterAt(text, index, character);
        appendEncoded(bytes, character, encoding);
    }
    return bytes;
}

std::size_t utf8Length(std::string_view bytes, TextEncoding encoding)
{
    std::size_t length = bytes.size();
    for (std::size_t cr = bytes.find("\r\n"); cr != std::string_view::npos; cr = bytes.find("\r\n", cr + 2))
        --length;
    if (encoding == TextEncoding::Utf8)
        return length;
    for (std::size_t at = asciiRunEnd(bytes, 0); at < bytes.size(); at = asciiRunEnd(bytes, at + 1)) {
        const char32_t character = windows1252Character(static_cast<unsigned char>(bytes[at]));
        length += character < 0x800 ? 1 : 2;
    }
    return length;
}

namespace {

// The end of the run from `from` that reaches a UTF-8 text area byte for byte:
// up to a CR that an LF follows, or, in Windows-1252, to a byte past ASCII.
std::size_t unchangedRunEnd(std::string_view bytes, std::size_t from, TextEncoding encoding)
{
    const std::size_t end = encoding == TextEncoding::Utf8 ? bytes.size() : asciiRunEnd(bytes, from);
    const std::size_t lineBreak = bytes.find("\r\n", from);
    return std::min(end, lineBreak);
}

}  // namespace

void forEachUtf8Piece(std::string_view bytes, TextEncoding encoding,
                      const std::function<void(std::string_view)>& take)
{
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    if (unchangedRunEnd(bytes, 0, encoding) == bytes.size()) {
        take(bytes);
        return;
    }
    std::string piece;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t runEnd = std::min(unchangedRunEnd(bytes, at, encoding), at + kPiece);
        // A piece that ends within a run of UTF-8 ends between two characters.
        while (encoding == TextEncoding::Utf8 && runEnd > at && runEnd < bytes.size() &&
               isContinuation(static_cast<unsigned char>(bytes[runEnd])))
            --runEnd;
        piece.append(bytes.substr(at, runEnd - at));
        at = runEnd;
        if (bytes.substr(at, 2) == "\r\n") {
            piece.push_back('\n');
            at += 2;
        } else if (at < bytes.size() && encoding == TextEncoding::Windows1252 && !isAscii(bytes[at])) {
            appendUtf8(piece, windows1252Character(static_cast<unsigned char>(bytes[at++])));
        }
        if (piece.size() >= kPiece || at == bytes.size()) {
            take(piece);
            piece.clear();
        }
    }
}

std::string encodeUtf8Text(std::string_view text, TextEncoding encoding)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    char32_t character = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char byte = text[at];
        if (byte == '\r' || byte == '\n') {
            bytes += "\r\n";
            at += byte == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        } else if (isAscii(byte)) {
            bytes.push_back(byte);
            ++at;
        } else {
            const std::size_t length = utf8CharacterAt(text, at, character);
            appendEncoded(bytes, length == 0 ? kUnpaired : character, encoding);
            at += std::max<std::size_t>(length, 1);
        }
    }
    return bytes;
}

std::u16string asSaved(std::u16string_view text, TextEncoding encoding)
{
    std::u16string shown;
    shown.reserve(text.size());
    char32_t character = 0;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t units = utf16CharacterAt(text, at, character);
        if (isSavedAsItIs(character, encoding))
            shown.append(text.substr(at, units));
        else
            shown.push_back(u'?');
        at += units;
    }
    return shown;
}

}  // namespace eleves
