// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "conversion/line_breaks.h"
#include "conversion/line_tally.h"
#include "conversion/output_lines.h"

namespace eleves {

// Converts an export in parts that each hold whole lines, without ever holding
// it whole: the rows are those that loading it into InputLines and running
// convertExport give (the test rows apart, which whoever writes the rows adds),
// under the same rules for line ends, the NUL that ends the text and the part
// of a line that counts (InputLines::kMaxLineLength bytes).
class ExportStream {
public:
    // Rows are appended to `output`; what was kept and passed over is counted
    // in `tally`, if there is one.
    explicit ExportStream(OutputLines& output, LineTally* tally = nullptr) : output_(output), tally_(tally) {}

    // Converts `lines`, which end where a line ends: after an LF, after a CR
    // that no LF follows, or where the text does.
    void convertLines(std::string_view lines);

    // True once a NUL has ended the text: nothing after it counts.
    bool ended() const { return ended_; }
    // The length of the text so far with every line break counted as CR LF.
    std::size_t heldSize() const { return eleves::heldSize(textBytes_, loneBreaks_); }

private:
    OutputLines& output_;
    LineTally* tally_;
    bool ended_ = false;
    std::size_t textBytes_ = 0;
    std::size_t loneBreaks_ = 0;
};

}  // namespace eleves
