// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <memory>
#include <new>

#include "conversion/line_tally.h"
#include "conversion/output_lines.h"

namespace eleves {

// What converting, or counting, one piece of an export gave.
struct PieceResult {
    OutputLines rows;
    // The text ended in this piece: nothing after it counts.
    bool ended = false;
    // The size its text takes as held, where the work counts it.
    std::size_t heldBytes = 0;
    // What its conversion kept and passed over, where that is wanted; none
    // where memory ran out for it.
    std::unique_ptr<LineTally> tally;
};

// Runs `convert`, which fills `result`, with its tally where memory allows:
// where the tally takes more than there is, the tally is let go and the part
// converted again without it. The rows never depend on the report.
template <typename Convert>
void convertTalliedWhereMemoryAllows(PieceResult& result, Convert&& convert)
{
    try {
        convert();
        return;
    } catch (const std::bad_alloc&) {
        if (!result.tally)
            throw;
    }
    result.tally.reset();
    result.rows.clear();
    result.ended = false;
    result.heldBytes = 0;
    convert();
}

}  // namespace eleves
