// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string>
#include <string_view>

#include "conversion/export_fields.h"
#include "conversion/output_lines.h"

namespace eleves {

// Field 4 of a pupil's line, compared byte for byte.
constexpr std::string_view kPupilProfile = "Eleve";
// The rows that every conversion ends with: two pupils for trying the import.
constexpr std::string_view kFirstTestRow = "1,TEST,TAVIRO,NALU,,,";
constexpr std::string_view kSecondTestRow = "2,TEST,GRELK,BOVI,,,";

// Whether a line is a pupil's: its field 4 is "Eleve", byte for byte. Only the
// line's first four ";" are needed to tell.
inline bool isPupilLine(std::string_view line, const SeparatorPositions& separators)
{
    return exportField(line, separators, 4) == kPupilProfile;
}
// A line shorter than three ";" and "Eleve" is no pupil's, whatever it holds:
// its separators need not be looked for.
inline bool mayBePupilLine(std::string_view line)
{
    return line.size() >= 3 + kPupilProfile.size();
}

// Makes in `row` the pupil row of a line: fields 2, 3, 6, 5, 10 and 11, each
// followed by ",".
void makePupilRow(const ExportFields& fields, std::string& row);

// Appends the pupil row of `line`, whose first ";" are `separators`, to `output`
// when the line is a pupil's; `row` is working space.
void appendRowIfPupil(std::string_view line, const SeparatorPositions& separators, std::string& row,
                      OutputLines& output);

// Appends the two test rows that end every conversion.
void appendTestRows(OutputLines& output);

}  // namespace eleves
