// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/byte_scanner.h"
#include "conversion/export_fields.h"
#include "conversion/pupil_rows.h"
#include "tests/support/reference_conversion.h"

namespace eleves::test {

// The fields that the conversion takes of `line`, a line without its break,
// split where it finds the separators, that differ from the plain model's
// fields or reach outside the line: its profile field, and for a pupil's line
// each field of its row. Empty where all agree.
inline std::vector<std::size_t> rowFieldsUnlikeTheModels(std::string_view line)
{
    ByteScanner scanner(line);
    SeparatorPositions separators;
    const bool wholeLine = findRowSeparators(line, scanner, 0, line.size(), separators) == line.size();
    const std::vector<std::string> expected = referenceFields(line);
    std::vector<std::size_t> numbers = {kProfileField};
    if (expected[kProfileField - 1] == kPupilProfile)
        numbers.insert(numbers.end(), kPupilRowFields.begin(), kPupilRowFields.end());
    std::vector<std::size_t> unlike;
    for (const std::size_t number : numbers) {
        const std::string_view field = exportField(line, separators, number);
        const bool outside =
            !field.empty() && (field.data() < line.data() || field.data() + field.size() > line.data() + line.size());
        if (!wholeLine || outside || field != expected[number - 1])
            unlike.push_back(number);
    }
    return unlike;
}

}  // namespace eleves::test
