// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/export_conversion.h"

#include "conversion/pupil_rows.h"
#include "conversion/whole_lines_conversion.h"

namespace eleves {

void convertExport(const InputLines& input, OutputLines& output)
{
    // The text holds whole lines and ends at its last: its lines are the list's.
    convertWholeLines(input.text(), output);
    appendTestRows(output);
}

}  // namespace eleves
