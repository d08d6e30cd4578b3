// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <algorithm>
#include <cstring>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/byte_scanner.h"
#include "conversion/export_fields.h"
#include "conversion/output_lines.h"

namespace eleves {

// A pupil's line is told by one field, which holds "Eleve" byte for byte.
constexpr std::size_t kProfileField = 4;
constexpr std::string_view kPupilProfile = "Eleve";
// The fields of a pupil's line that make its row, in the row's order.
constexpr std::array<std::size_t, 6> kPupilRowFields = {2, 3, 6, 5, 10, 11};
// How many of a line's first ";" its row needs: up to the one that ends the
// profile field or the last field of the row, whichever comes later. Past
// them, a line is only looked through for its end.
constexpr std::size_t kSeparatorsForRow = std::max(kProfileField, std::ranges::max(kPupilRowFields));
// The rows that every conversion ends with: two pupils for trying the import.
constexpr std::string_view kFirstTestRow = "1,TEST,TAVIRO,NALU,,,";
constexpr std::string_view kSecondTestRow = "2,TEST,GRELK,BOVI,,,";

// Whether a line is a pupil's, by its profile field. Only the line's first
// kProfileField ";" are needed to tell.
template <typename Separators>
inline bool isPupilLine(std::string_view line, const Separators& separators)
{
    return exportField(line, separators, kProfileField) == kPupilProfile;
}

// Finds in `separators` the first ";" of the line at `start` in `bytes` that
// its row needs, up to kSeparatorsForRow, none past its first `limit` bytes;
// a line whose first kProfileField tell that it is no pupil's is looked
// through after them only for its end (its count is what was found). Returns
// where the line's first CR, LF or NUL is (`bytes.size()` where none comes).
// It walks the scanner's masks a block at a time and writes out the first
// eight separators of a block whether it has them or not: a loop that stops
// with the separators would mispredict at its end in nearly every block of an
// export whose fields vary in length. Inline: it runs for every line of an
// export.
[[gnu::always_inline]] inline std::size_t findRowSeparators(std::string_view bytes, ByteScanner& scanner,
                                                           std::size_t start, std::size_t limit,
                                                           SeparatorPositions& separators)
{
    constexpr std::size_t kBlock = ByteScanner::kBlock;
    constexpr std::size_t kUnconditional = 8;
    static_assert(std::tuple_size_v<decltype(separators.at)> >= kSeparatorsForRow + kBlock);
    std::size_t count = 0;
    std::size_t wanted = kProfileField;
    const std::size_t limitEnd = limit < bytes.size() - start ? start + limit : bytes.size();
    std::uint64_t fromStart = ~std::uint64_t{0} << (start % kBlock);
    for (std::size_t block = start / kBlock; block * kBlock < bytes.size(); ++block, fromStart = ~std::uint64_t{0}) {
        const ByteScanner::Masks masks = scanner.masksOf(block);
        const std::uint64_t breaks = masks.breaks & fromStart;
        const std::size_t blockStart = block * kBlock;
        if (count < wanted) {
            std::uint64_t mask = masks.separators & fromStart & (breaks ? (breaks & (0 - breaks)) - 1 : ~std::uint64_t{0});
            if (limitEnd < blockStart + kBlock)
                mask &= limitEnd > blockStart ? ~(~std::uint64_t{0} << (limitEnd - blockStart)) : 0;
            const std::size_t inBlock = setBitCount(mask);
            std::size_t* const out = separators.at.data() + count;
            const auto takeLowest = [&](std::size_t index) {
                out[index] = blockStart + lowestSetBit(mask) - start;
                mask &= mask - 1;
            };
            for (std::size_t index = 0; index < kUnconditional; ++index)
                takeLowest(index);
            for (std::size_t index = kUnconditional; index < inBlock; ++index)
                takeLowest(index);
            count = std::min(count + inBlock, kSeparatorsForRow);
            if (count >= kProfileField && wanted == kProfileField) {
                separators.count = count;
                wanted = isPupilLine(bytes.substr(start), separators) ? kSeparatorsForRow : count;
            }
        }
        if (breaks != 0) {
            separators.count = count;
            return blockStart + static_cast<std::size_t>(std::countr_zero(breaks));
        }
    }
    separators.count = count;
    return bytes.size();
}

namespace rowWriting {

constexpr std::size_t kChunk = 16;
constexpr std::size_t kShortField = 2 * kChunk;

// Copies `field` to `to`: a field of up to 32 bytes as two chunks of 16, or
// of up to 16 as one, where the line holds them past the field (what is
// copied past the field's end is written over by what follows, or lies past
// the row), anything else byte for byte: never a byte from past the line's
// end. Fields are short and their lengths vary: a call of memcpy, or a loop by
// their length, would cost more than the copy.
inline char* copyField(char* to, std::string_view field, const char* lineEnd)
{
    const auto held = static_cast<std::size_t>(lineEnd - field.data());
    if (field.size() <= kShortField && held >= kShortField) {
        std::memcpy(to, field.data(), kChunk);
        std::memcpy(to + kChunk, field.data() + kChunk, kChunk);
    } else if (field.size() <= kChunk && held >= kChunk) {
        std::memcpy(to, field.data(), kChunk);
    } else {
        std::copy(field.begin(), field.end(), to);
    }
    return to + field.size();
}

}  // namespace rowWriting

// Appends the pupil row of `line`, whose first ";" are `separators`, to `output`
// when the line is a pupil's: its kPupilRowFields, each followed by ",", then
// CR LF. `Separators` is as exportField takes them. Inline: it runs for every
// line of an export.
template <typename Separators>
inline void appendRowIfPupil(std::string_view line, const Separators& separators, OutputLines& output)
{
    using rowWriting::copyField;
    using rowWriting::kShortField;
    if (!isPupilLine(line, separators))
        return;
    // The fields are parts of the line, one apart at least: with a "," each and
    // CR LF, the row is never longer than the line and 8 bytes, and a short
    // field copied whole reaches less than 32 bytes past that.
    char* const start = output.roomFor(line.size() + kPupilRowFields.size() + 2 + kShortField);
    const char* const lineEnd = line.data() + line.size();
    char* at = start;
    for (const std::size_t number : kPupilRowFields) {
        at = copyField(at, exportField(line, separators, number), lineEnd);
        *at++ = ',';
    }
    *at++ = '\r';
    *at++ = '\n';
    output.endAt(at);
}


// Appends the two test rows that end every conversion.
void appendTestRows(OutputLines& output);

}  // namespace eleves
