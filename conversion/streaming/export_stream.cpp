// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/export_stream.h"

#include <algorithm>

#include "conversion/byte_scanner.h"
#include "conversion/input_lines.h"
#include "conversion/line_breaks.h"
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

// The same loop built twice: for processors with AVX2, with which the
// scanner's finding of a block's bytes and the counting of its separators are
// single instructions inlined into the loop, and for every other one.
#if defined(__x86_64__)
__attribute__((target("avx2,popcnt"))) LinesConverted convertWholeLinesWide(std::string_view lines, OutputLines& output)
{
    return convertWholeLines(lines, output);
}
#endif

LinesConverted convertWholeLinesNarrow(std::string_view lines, OutputLines& output)
{
    return convertWholeLines(lines, output);
}

}  // namespace

void ExportStream::convertLines(std::string_view lines)
{
    if (ended_)
        return;
#if defined(__x86_64__)
    const LinesConverted converted =
        kHasAvx2 ? convertWholeLinesWide(lines, output_) : convertWholeLinesNarrow(lines, output_);
#else
    const LinesConverted converted = convertWholeLinesNarrow(lines, output_);
#endif
    textBytes_ += converted.textBytes;
    loneBreaks_ += converted.loneBreaks;
    ended_ = converted.ended;
}

}  // namespace eleves
