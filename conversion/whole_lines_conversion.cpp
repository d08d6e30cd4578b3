// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/whole_lines_conversion.h"

#include <algorithm>
#include <memory>
#include <type_traits>

#include "conversion/byte_scanner.h"
#include "conversion/chunk_index.h"
#include "conversion/input_lines.h"
#include "conversion/line_breaks.h"
#include "conversion/line_tally.h"
#include "conversion/processor_builds.h"
#include "conversion/pupil_rows.h"

namespace eleves {

namespace {

constexpr std::size_t kMaxLine = InputLines::kMaxLineLength;

// For the conversion that keeps no tally: nothing to do, and nothing compiled
// (a line is not even looked at for it: see tallyLine).
struct NoTally {
    void countText(std::string_view) {}
    void finishConversion(std::string_view) {}
};

// Tallies the line that starts at `start` in `lines` and ends as `line` says,
// whose part that counts is `text` and whose row, if it has one, the rows hold
// from `rowsEnd` on, unless it is the empty one before a NUL, which the line
// list does not hold.
template <typename Tally, typename Separators>
[[gnu::always_inline]] inline void tallyLine(Tally& tally, const LineEnd& line, std::size_t start,
                                             std::size_t chunkStart, std::string_view text,
                                             const Separators& separators, std::size_t separatorCount,
                                             const OutputLines& output, std::size_t rowsEnd)
{
    if constexpr (!std::is_same_v<Tally, NoTally>) {
        if (line.kind == LineEnd::Kind::Nul)
            tally.countNul(chunkStart + line.end);
        if (line.kind != LineEnd::Kind::Nul || line.end != start)
            tally.countLine(text, separators, separatorCount, line.end - start > kMaxLine,
                            output.wholeText().substr(rowsEnd));
    }
}

// Counts the line that ends as `line` says in what was converted; false once
// nothing after it counts.
[[gnu::always_inline]] inline bool countLine(const LineEnd& line, std::size_t chunkStart, WholeLinesConverted& converted)
{
    if (line.kind == LineEnd::Kind::Nul) {
        converted.ended = true;
        converted.textBytes = chunkStart + line.end;
        return false;
    }
    converted.loneBreaks += line.kind == LineEnd::Kind::LoneBreak;
    converted.textBytes = chunkStart + line.next;
    return true;
}

// Converts the lines of the chunk that `index` holds, at `chunkStart` in
// `lines`, that end within it. Returns where in the chunk the first line left
// starts; 0 when the first line does not end within it or is over long.
template <typename Tally>
[[gnu::always_inline]] inline std::size_t convertChunk(std::string_view lines, std::size_t chunkStart,
                                                       const ChunkIndex& index, OutputLines& output,
                                                       WholeLinesConverted& converted, Tally& tally)
{
    const std::string_view chunk = lines.substr(chunkStart, index.size());
    const bool endsText = chunkStart + index.size() == lines.size();
    std::size_t lineStart = 0;
    std::size_t breakNumber = 0;
    std::size_t separatorNumber = 0;
    while (lineStart < chunk.size()) {
        const std::size_t stop = breakNumber < index.breakCount() ? index.breakAt(breakNumber) : chunk.size();
        const LineEnd line = lineEndAt(chunk, stop, endsText);
        if (line.kind == LineEnd::Kind::NeedsMore || line.end - lineStart > kMaxLine)
            break;
        const std::size_t separatorsEnd = index.separatorsBefore(line.end);
        const std::string_view text = chunk.substr(lineStart, line.end - lineStart);
        const std::size_t separatorCount = separatorsEnd - separatorNumber;
        const std::size_t rowsEnd = output.wholeText().size();
        if (separatorCount >= kSeparatorsForRow) {
            const auto separators = index.separatorsOfLine<kSeparatorsForRow>(separatorNumber, lineStart);
            appendRowIfPupil(text, separators, output);
            tallyLine(tally, line, lineStart, chunkStart, text, separators, separatorCount, output, rowsEnd);
        } else {
            SeparatorPositions separators;
            separators.count = separatorCount;
            for (std::size_t number = 0; number < separators.count; ++number)
                separators.at[number] = index.separatorAt(separatorNumber + number) - lineStart;
            appendRowIfPupil(text, separators, output);
            tallyLine(tally, line, lineStart, chunkStart, text, separators, separatorCount, output, rowsEnd);
        }
        if (!countLine(line, chunkStart, converted))
            return chunk.size();
        breakNumber += line.next - line.end;
        separatorNumber = separatorsEnd;
        lineStart = line.next;
    }
    return lineStart;
}

// The line at `start`, which does not end within a chunk or is over long,
// the scanner's way: line after line. Returns where the next starts. The
// text from `countedFrom` up to the part of the line that does not count is
// tallied, if the line has one.
template <typename Tally>
[[gnu::always_inline]] inline std::size_t convertOneLine(std::string_view lines, ByteScanner& scanner,
                                                         std::size_t start, OutputLines& output,
                                                         WholeLinesConverted& converted, Tally& tally,
                                                         std::size_t& countedFrom)
{
    SeparatorPositions separators;
    const std::size_t stop = findRowSeparators(lines, scanner, start, kMaxLine, separators);
    const LineEnd line = lineEndAt(lines, stop, true);
    const std::string_view text = lines.substr(start, std::min(line.end - start, kMaxLine));
    const std::size_t rowsEnd = output.wholeText().size();
    appendRowIfPupil(text, separators, output);
    if constexpr (!std::is_same_v<Tally, NoTally>) {
        tallyLine(tally, line, start, 0, text, separators, static_cast<std::size_t>(std::ranges::count(text, ';')),
                  output, rowsEnd);
        if (line.end - start > kMaxLine) {
            tally.countText(lines.substr(countedFrom, start + kMaxLine - countedFrom));
            countedFrom = line.end;
        }
    }
    return countLine(line, 0, converted) ? line.next : lines.size();
}

template <typename Tally>
[[gnu::always_inline]] inline WholeLinesConverted convertInChunks(std::string_view lines, OutputLines& output,
                                                                  Tally& tally)
{
    const std::size_t rowsBefore = output.wholeText().size();
    // On the heap: a thread's stack pages are given back as it ends, each
    // time calling on every processor that runs the program's threads. Not
    // zeroed: only what a chunk's indexing wrote is read.
    const auto index = std::make_unique_for_overwrite<ChunkIndex>();
    ByteScanner scanner(lines);
    WholeLinesConverted converted;
    std::size_t start = 0;
    std::size_t countedFrom = 0;
    while (start < lines.size() && !converted.ended) {
        index->index(lines.substr(start));
        const std::size_t chunkDone = convertChunk(lines, start, *index, output, converted, tally);
        start = chunkDone != 0 ? start + chunkDone
                               : convertOneLine(lines, scanner, start, output, converted, tally, countedFrom);
    }
    tally.countText(lines.substr(countedFrom, converted.textBytes - countedFrom));
    tally.finishConversion(output.wholeText().substr(rowsBefore));
    return converted;
}

}  // namespace

WholeLinesConverted convertWholeLines(std::string_view lines, OutputLines& output)
{
    NoTally none;
    return builtForThisProcessor(
        [&]() __attribute__((always_inline)) { return convertInChunks(lines, output, none); });
}

WholeLinesConverted convertWholeLines(std::string_view lines, OutputLines& output, LineTally& tally)
{
    return builtForThisProcessor(
        [&]() __attribute__((always_inline)) { return convertInChunks(lines, output, tally); });
}

}  // namespace eleves
