#pragma once

#include <string_view>

#include "conversion/input_lines.h"
#include "conversion/output_lines.h"

namespace eleves {

// The rows that every conversion ends with: two pupils for trying the import.
constexpr std::string_view kFirstTestRow = "1,TEST,TAVIRO,NALU,,,";
constexpr std::string_view kSecondTestRow = "2,TEST,GRELK,BOVI,,,";

// Appends to `output`, after whatever it holds, one pupil row for each line of
// `input` whose field 4 is exactly "Eleve", in the order of the lines, then the
// two test rows. A pupil row is fields 2, 3, 6, 5, 10 and 11, each followed by ",".
void convertExport(const InputLines& input, OutputLines& output);

}  // namespace eleves
