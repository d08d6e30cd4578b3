// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/character_set.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace eleves {

namespace {

// Characters that a text area draws as a line break, or that frame its document.
bool isDocumentBreak(char32_t character)
{
    return character == kLineSeparator || character == kParagraphSeparator || character == 0xFDD0 ||
           character == 0xFDD1;
}

// Hops from one ASCII run to the next and decodes only the characters between them, stopping at
// the first that is ill-formed or breaks a document.
bool readsAsUtf8(std::string_view bytes)
{
    char32_t character = 0;
    for (std::size_t at = asciiRunEnd(bytes, 0); at < bytes.size(); at = asciiRunEnd(bytes, at)) {
        const std::size_t length = utf8CharacterAt(bytes, at, character);
        // The length is tested first: when it is 0, `character` still holds an earlier value.
        if (length == 0 || isDocumentBreak(character))
            return false;
        at += length;
    }
    return true;
}

}  // namespace

std::size_t asciiRunEnd(std::string_view bytes, std::size_t from)
{
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::size_t at = from;
    // Whole exports go through here too: 32 bytes a step while they are ASCII.
    for (std::uint64_t words[4]; at + sizeof words <= bytes.size(); at += sizeof words) {
        // Copied rather than read through a cast pointer, since `at` may have any alignment.
        std::memcpy(words, bytes.data() + at, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) & kHighBits)
            break;
    }
    // Narrows down where the wide loop stopped. After this loop, either fewer than 8 bytes remain
    // or the next 8 hold a non-ASCII byte, so the last loop takes at most 7 steps.
    for (std::uint64_t word = 0; at + sizeof word <= bytes.size(); at += sizeof word) {
        std::memcpy(&word, bytes.data() + at, sizeof word);
        if (word & kHighBits)
            break;
    }
    while (at < bytes.size() && isAscii(bytes[at]))
        ++at;
    return at;
}

std::size_t utf8CharacterAt(std::string_view bytes, std::size_t at, char32_t& character)
{
    // A byte past the end reads as 0, which is no continuation byte, so a character cut short by
    // the end fails the ordinary checks.
    const auto byteAt = [&](std::size_t index) {
        return at + index < bytes.size() ? unsigned{static_cast<unsigned char>(bytes[at + index])} : 0u;
    };
    const unsigned lead = byteAt(0);
    if (lead < 0x80) {
        character = lead;
        return 1;
    }
    // Leads 0xC0 and 0xC1 are left out, as they could only spell characters below 0x80 in overlong
    // form. C3 A9 gives 0x03 << 6 | 0x29 = 0xE9.
    if (lead >= 0xC2 && lead <= 0xDF && isContinuation(byteAt(1))) {
        character = char32_t(lead & 0x1F) << 6 | (byteAt(1) & 0x3F);
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0, a second byte below A0 would be an overlong form of a character under U+0800;
        // after ED, one above 9F would give a surrogate (U+D800 to U+DFFF).
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80;
        const unsigned high = lead == 0xED ? 0x9F : 0xBF;
        if (!isContinuation(byteAt(1), low, high) || !isContinuation(byteAt(2)))
            return 0;
        character = char32_t(lead & 0x0F) << 12 | char32_t(byteAt(1) & 0x3F) << 6 | (byteAt(2) & 0x3F);
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // After F0, a second byte below 90 would be an overlong form of a character under U+10000;
        // after F4, one above 8F would pass U+10FFFF, the last character.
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

// Nothing here checks the character: the caller must not pass a surrogate or a value above
// U+10FFFF. U+00E9 takes the second branch: 0xC0 | 3 and 0x80 | 0x29, so C3 A9.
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

CharacterSet characterSetOf(std::string_view bytes)
{
    // An empty text counts as ASCII: its run ends at 0, which is its size.
    if (asciiRunEnd(bytes, 0) == bytes.size())
        return CharacterSet::Ascii;
    return readsAsUtf8(bytes) ? CharacterSet::Utf8 : CharacterSet::Windows1252;
}

// Needs the join to fall after an ASCII byte: C3 and A9 apart are each Windows-1252, yet together
// they are UTF-8.
CharacterSet followedBy(CharacterSet first, CharacterSet second)
{
    if (first == CharacterSet::Windows1252 || second == CharacterSet::Windows1252)
        return CharacterSet::Windows1252;
    return first == CharacterSet::Utf8 || second == CharacterSet::Utf8 ? CharacterSet::Utf8 : CharacterSet::Ascii;
}

}  // namespace eleves
