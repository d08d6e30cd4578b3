// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include "conversion/input_lines.h"
#include "conversion/output_lines.h"

namespace eleves {

// Appends to `output`, after whatever it holds, one pupil row for each line of
// `input` whose field 4 is exactly "Eleve", in the order of the lines, then the
// two test rows. A pupil row is fields 2, 3, 6, 5, 10 and 11, each followed by ",".
void convertExport(const InputLines& input, OutputLines& output);

}  // namespace eleves
