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

// Whether field 4 of a line makes it a pupil's line.
inline bool isPupilProfile(std::string_view field)
{
    return field == kPupilProfile;
}

inline bool isPupilLine(const ExportFields& fields)
{
    return isPupilProfile(fields.field(4));
}

// Makes in `row` the pupil row of a line: fields 2, 3, 6, 5, 10 and 11, each
// followed by ",".
void makePupilRow(const ExportFields& fields, std::string& row);

// Appends the pupil row of a line to `output` when the line is a pupil's;
// `row` is working space.
void appendRowIfPupil(const ExportFields& fields, std::string& row, OutputLines& output);

// Appends the two test rows that end every conversion.
void appendTestRows(OutputLines& output);

}  // namespace eleves
