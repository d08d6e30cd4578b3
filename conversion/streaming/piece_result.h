// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <memory>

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
    // What its conversion kept and passed over, where that is wanted.
    std::unique_ptr<LineTally> tally;
};

}  // namespace eleves
