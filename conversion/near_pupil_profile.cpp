// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/near_pupil_profile.h"

#include <array>
#include <string>

#include "conversion/pupil_rows.h"

namespace eleves {

namespace {

// Blanks and quotation marks that may stand around a word: the no-break
// spaces, « », “ ” and ‘ ’, in UTF-8 first, then in Windows-1252.
constexpr std::array<std::string_view, 19> kFraming = {
    " ",            "\t",           "\"",           "'",    "\xC2\xA0", "\xE2\x80\xAF", "\xC2\xAB",
    "\xC2\xBB",     "\xE2\x80\x9C", "\xE2\x80\x9D", "\xE2\x80\x98", "\xE2\x80\x99", "\xA0", "\xAB",
    "\xBB",         "\x93",         "\x94",         "\x91", "\x92",
};

bool stripFramingFrom(std::string_view& word)
{
    for (const std::string_view mark : kFraming) {
        if (word.starts_with(mark)) {
            word.remove_prefix(mark.size());
            return true;
        }
        if (word.ends_with(mark)) {
            word.remove_suffix(mark.size());
            return true;
        }
    }
    return false;
}

// The letters with accents that an e may carry: é è ê ë and their capitals.
bool isAccentedE(unsigned char byte)
{
    return (byte >= 0xE8 && byte <= 0xEB) || (byte >= 0xC8 && byte <= 0xCB);
}

// The word in small letters without accents; bytes that are neither ASCII nor
// an accented e stay as they are, and so match nothing.
std::string folded(std::string_view word)
{
    std::string plain;
    for (std::size_t at = 0; at < word.size();) {
        const auto byte = static_cast<unsigned char>(word[at]);
        const auto next = at + 1 < word.size() ? static_cast<unsigned char>(word[at + 1]) : 0u;
        // In UTF-8, U+00C0 to U+00FF are 0xC3 and the Latin-1 byte less 0x40.
        if (byte == 0xC3 && next >= 0x80 && next < 0xC0 && isAccentedE(static_cast<unsigned char>(next + 0x40))) {
            plain.push_back('e');
            at += 2;
        } else if ((byte == 0xCC && next >= 0x80) || (byte == 0xCD && next <= 0xAF && next >= 0x80)) {
            // A combining accent (U+0300 to U+036F), after the letter it marks.
            at += 2;
        } else if (isAccentedE(byte)) {
            plain.push_back('e');
            ++at;
        } else {
            plain.push_back(byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : static_cast<char>(byte));
            ++at;
        }
    }
    return plain;
}

}  // namespace

bool isNearPupilProfile(std::string_view profile)
{
    if (profile == kPupilProfile)
        return false;
    std::string_view word = profile;
    while (stripFramingFrom(word)) {
    }
    return folded(word) == folded(kPupilProfile);
}

}  // namespace eleves
