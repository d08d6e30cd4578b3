// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/export_stream.h"

#include <algorithm>

#include "conversion/byte_scanner.h"
#include "conversion/input_lines.h"
#include "conversion/line_breaks.h"
#include "conversion/processor_builds.h"
#include "conversion/pupil_rows.h"

namespace eleves {

namespace {

struct LinesConverted {
    std::size_t textBytes = 0;
    std::size_t loneBreaks = 0;
    bool ended = false;
};

[[gnu::always_inline]] inline LinesConverted convertWholeLines(std::string_view lines, OutputLines& output)
{
    constexpr std::size_t kMaxLine = InputLines::kMaxLineLength;
    ByteScanner scanner(lines);
    LinesConverted converted;
    std::size_t start = 0;
    while (start < lines.size()) {
        SeparatorPositions separators;
        const std::size_t stop = findRowSeparators(lines, scanner, start, kMaxLine, separators);
        const LineEnd line = lineEndAt(lines, stop, true);
        appendRowIfPupil(lines.substr(start, std::min(line.end - start, kMaxLine)), separators, output);
        if (line.kind == LineEnd::Kind::Nul) {
            converted.ended = true;
            start = line.end;
            break;
        }
        converted.loneBreaks += line.kind == LineEnd::Kind::LoneBreak;
        start = line.next;
    }
    converted.textBytes = start;
    return converted;
}

}  // namespace

void ExportStream::convertLines(std::string_view lines)
{
    if (ended_)
        return;
    const LinesConverted converted =
        builtForThisProcessor([&]() __attribute__((always_inline)) { return convertWholeLines(lines, output_); });
    textBytes_ += converted.textBytes;
    loneBreaks_ += converted.loneBreaks;
    ended_ = converted.ended;
}

}  // namespace eleves
