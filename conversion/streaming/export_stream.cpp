// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/export_stream.h"

#include <algorithm>

#include "conversion/byte_scanner.h"
#include "conversion/input_lines.h"
#include "conversion/line_breaks.h"
#include "conversion/pupil_rows.h"

namespace eleves {

void ExportStream::convertLines(std::string_view lines)
{
    constexpr std::size_t kMaxLine = InputLines::kMaxLineLength;
    if (ended_)
        return;
    ByteScanner scanner(lines);
    // Counted here, not in the members, which every row's call would make the
    // compiler write back.
    std::size_t start = 0;
    std::size_t loneBreaks = 0;
    while (start < lines.size()) {
        SeparatorPositions separators;
        const std::size_t stop = findRowSeparators(lines, scanner, start, kMaxLine, separators);
        const LineEnd line = lineEndAt(lines, stop, true);
        appendRowIfPupil(lines.substr(start, std::min(line.end - start, kMaxLine)), separators, output_);
        if (line.kind == LineEnd::Kind::Nul) {
            ended_ = true;
            start = line.end;
            break;
        }
        loneBreaks += line.kind == LineEnd::Kind::LoneBreak;
        start = line.next;
    }
    textBytes_ += start;
    loneBreaks_ += loneBreaks;
}

}  // namespace eleves
