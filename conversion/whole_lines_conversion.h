// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <string_view>

#include "conversion/output_lines.h"

namespace eleves {

class LineTally;

// What converting a text of whole lines went through.
struct WholeLinesConverted {
    // The bytes of text converted: up to a NUL that ends the text, or all.
    std::size_t textBytes = 0;
    // The line breaks among them that are a CR or an LF alone.
    std::size_t loneBreaks = 0;
    // Whether a NUL ended the text.
    bool ended = false;
};

// Appends to `output` the row of each pupil's line in `lines`, in their order,
// up to a NUL, if one ends the text. `lines` end where a line ends: after an
// LF, after a CR that no LF follows, or where the text does. A line counts up
// to its first InputLines::kMaxLineLength bytes. Every conversion, the
// window's and the tool's, goes through here.
WholeLinesConverted convertWholeLines(std::string_view lines, OutputLines& output);
// The same, and counts in `tally` what it kept and passed over.
WholeLinesConverted convertWholeLines(std::string_view lines, OutputLines& output, LineTally& tally);

}  // namespace eleves
