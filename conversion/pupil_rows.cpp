// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/pupil_rows.h"

#include <algorithm>
#include <cstring>

namespace eleves {

namespace {

constexpr std::size_t kChunk = 16;

// Copies `field` to `to` in chunks of 16 bytes where the line holds them past
// the field (what is copied past the field's end is written over by what
// follows, or lies past the row), otherwise byte for byte: never a byte from
// past the line's end. Fields are short: a call of memcpy for each would cost
// more than the copy.
char* copyField(char* to, std::string_view field, const char* lineEnd)
{
    const std::size_t chunks = (field.size() + kChunk - 1) / kChunk;
    if (static_cast<std::size_t>(lineEnd - field.data()) >= chunks * kChunk) {
        for (std::size_t chunk = 0; chunk < chunks; ++chunk)
            std::memcpy(to + chunk * kChunk, field.data() + chunk * kChunk, kChunk);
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
    // CR LF, the row is never longer than the line and 8 bytes, and a chunk of
    // a field copied whole reaches less than one chunk past that.
    char* const start = output.roomFor(line.size() + kPupilRowFields.size() + 2 + kChunk);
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
