// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/export_conversion.h"

#include <new>

#include "conversion/pupil_rows.h"
#include "conversion/whole_lines_conversion.h"

namespace eleves {

namespace {

// Room for the rows of every line of `input` at once, so that they are never
// moved as they grow: a row is its line's fields, a "," each and CR LF, never
// longer than the line and 8 bytes. Only the room the rows take is ever
// touched; where not even the room can be had, they grow as they come.
void reserveForRows(const InputLines& input, OutputLines& output)
{
    const std::size_t rows = input.text().size() + (kPupilRowFields.size() + 2) * input.lineCount();
    const std::size_t testRows = kFirstTestRow.size() + kSecondTestRow.size() + 4;
    try {
        output.reserve(output.wholeText().size() + rows + testRows + rowWriting::kShortField);
    } catch (const std::bad_alloc&) {
    }
}

}  // namespace

void convertExport(const InputLines& input, OutputLines& output)
{
    reserveForRows(input, output);
    // The text holds whole lines and ends at its last: its lines are the list's.
    convertWholeLines(input.text(), output);
    appendTestRows(output);
}

}  // namespace eleves
