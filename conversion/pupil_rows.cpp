// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/pupil_rows.h"

#include <algorithm>
#include <cstring>

namespace eleves {

namespace {

constexpr std::size_t kChunk = 16;
constexpr std::size_t kShortField = 2 * kChunk;

// Copies `field` to `to`: a field of up to 32 bytes as two chunks of 16, or
// of up to 16 as one, where the line holds them past the field (what is
// copied past the field's end is written over by what follows, or lies past
// the row), anything else byte for byte: never a byte from past the line's
// end. Fields are short and their lengths vary: a call of memcpy, or a loop by
// their length, would cost more than the copy.
char* copyField(char* to, std::string_view field, const char* lineEnd)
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

}  // namespace

void appendRowIfPupil(std::string_view line, const SeparatorPositions& separators, OutputLines& output)
{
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

void appendTestRows(OutputLines& output)
{
    output.appendRow(kFirstTestRow);
    output.appendRow(kSecondTestRow);
}

}  // namespace eleves
