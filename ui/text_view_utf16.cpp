// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/text_view_utf16.h"

#include "conversion/windows1252.h"

namespace eleves {

namespace {

bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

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
