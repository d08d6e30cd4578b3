// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/export_stream.h"

#include "conversion/whole_lines_conversion.h"

namespace eleves {

// Appends the rows of each part to the shared output and adds its counts to running totals that
// heldSize() reads; once a part ends the text, later calls change nothing.
void ExportStream::convertLines(std::string_view lines)
{
    if (ended_)
        return;
    const WholeLinesConverted converted =
        tally_ ? convertWholeLines(lines, output_, *tally_) : convertWholeLines(lines, output_);
    textBytes_ += converted.textBytes;
    loneBreaks_ += converted.loneBreaks;
    ended_ = converted.ended;
}

}  // namespace eleves
