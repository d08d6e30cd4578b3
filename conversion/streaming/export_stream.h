// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "conversion/export_fields.h"
#include "conversion/line_breaks.h"
#include "conversion/output_lines.h"

namespace eleves {

// Converts an export that arrives in pieces, without ever holding it whole: the
// rows are those that loading it into InputLines and running convertExport give
// (the test rows apart, which whoever writes the rows adds), under the same rules
// for line ends, the NUL that ends the text and the part of a line that counts
// (InputLines::kMaxLineLength bytes).
class ExportStream {
public:
    // Rows are appended to `output`, which the caller may empty between pieces.
    explicit ExportStream(OutputLines& output) : output_(output) {}

    // Converts the lines that `bytes` completes, `bytes` being what follows all
    // that was consumed so far. Returns how many bytes it consumed; the rest, an
    // unfinished line of at most kMaxLineLength + 1 bytes, must come again at
    // the start of the next piece.
    std::size_t feed(std::string_view bytes) { return convert(bytes, false); }
    // The export ends with `rest`: converts its last line.
    void finish(std::string_view rest) { convert(rest, true); }
    // Converts `piece`, the start of a new stream that ends where a line ends: after
    // an LF, or after a CR that no LF follows.
    void convertLines(std::string_view piece) { convert(piece, true); }

    // True once a NUL has ended the text: nothing after it counts.
    bool ended() const { return ended_; }
    // The length of the text so far with every line break counted as CR LF.
    std::size_t heldSize() const { return eleves::heldSize(textBytes_, loneBreaks_); }

private:
    // Converts the lines of `bytes`; `final`: no byte follows them. Returns how
    // many bytes it consumed.
    std::size_t convert(std::string_view bytes, bool final);
    void convertLine(std::string_view line, const SeparatorPositions& separators);

    OutputLines& output_;
    std::string row_;
    // Inside a line longer than the part that counts, which was converted.
    bool skipping_ = false;
    bool ended_ = false;
    std::size_t textBytes_ = 0;
    std::size_t loneBreaks_ = 0;
};

}  // namespace eleves
