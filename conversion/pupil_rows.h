// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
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
// How many of a line's first ";" its row needs: those that end the profile
// field and the last field of the row. Past them, a line is only looked
// through for its end.
constexpr std::size_t kSeparatorsToTell = kProfileField;
constexpr std::size_t kSeparatorsForRow = std::max(kProfileField, std::ranges::max(kPupilRowFields));
// The rows that every conversion ends with: two pupils for trying the import.
constexpr std::string_view kFirstTestRow = "1,TEST,TAVIRO,NALU,,,";
constexpr std::string_view kSecondTestRow = "2,TEST,GRELK,BOVI,,,";

// Whether a line is a pupil's, by its profile field. Only the line's first
// kSeparatorsToTell ";" are needed to tell.
inline bool isPupilLine(std::string_view line, const SeparatorPositions& separators)
{
    return exportField(line, separators, kProfileField) == kPupilProfile;
}
// A line shorter than the ";" before the profile field and the profile is no
// pupil's, whatever it holds: its separators need not be looked for.
inline bool mayBePupilLine(std::string_view line)
{
    return line.size() >= kProfileField - 1 + kPupilProfile.size();
}

// Finds in `separators` the ";" that the row of the line at `start` in `bytes`
// needs: up to kSeparatorsForRow, or kSeparatorsToTell where those tell that
// the line is no pupil's, none past its first `limit` bytes. Returns where the
// line's first CR, LF or NUL is (`bytes.size()` where none comes). Inline: it
// runs for every line of an export.
inline std::size_t findRowSeparators(std::string_view bytes, ByteScanner& scanner, std::size_t start,
                                     std::size_t limit, SeparatorPositions& separators)
{
    const std::size_t size = bytes.size();
    const std::size_t limitEnd = start + limit;
    std::size_t position = scanner.nextSeparatorOrBreak(start);
    while (position < size && bytes[position] == ';' && position < limitEnd) {
        separators.at[separators.count++] = position - start;
        if (separators.count == kSeparatorsForRow ||
            (separators.count == kSeparatorsToTell && !isPupilLine(bytes.substr(start), separators)))
            break;
        position = scanner.nextSeparatorOrBreak(position + 1);
    }
    return position < size && bytes[position] == ';' ? scanner.nextBreak(position + 1) : position;
}

// Appends the pupil row of `line`, whose first ";" are `separators`, to `output`
// when the line is a pupil's: its kPupilRowFields, each followed by ",", then
// CR LF.
void appendRowIfPupil(std::string_view line, const SeparatorPositions& separators, OutputLines& output);

// Appends the two test rows that end every conversion.
void appendTestRows(OutputLines& output);

}  // namespace eleves
