// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/piece_conversion.h"

#include <algorithm>

#include "conversion/input_lines.h"
#include "conversion/line_breaks.h"
#include "conversion/streaming/export_stream.h"
#include "conversion/streaming/line_runs.h"
#include "conversion/streaming/piece_bytes.h"

namespace eleves {

namespace {

constexpr std::size_t kMaxLine = InputLines::kMaxLineLength;

// Where the lines that start in the piece stop being read when no line starts
// in what was read past it: the last of them is longer than what counts of
// it, and its counted part and one byte more are all it needs.
std::size_t endOfCountedLastLine(const PieceBytes& read, std::size_t start)
{
    const std::size_t ownEnd = read.ownBegin + read.own.size();
    const std::size_t lastLine = std::max(start, endOfLastLine(read.bytes.substr(0, ownEnd)));
    return std::min(read.bytes.size(), lastLine + kMaxLine + 1);
}

}  // namespace

void PieceConversion::convert(std::size_t piece, ByteBuffer& buffer, PieceResult& result) const
{
    // Past the piece's end: the counted part of its last line, that line's
    // break and the byte after it.
    const PieceBytes read = readPiece(source_, pieceSize_, piece, kMaxLine + 2, buffer);
    result.ended = read.ended();

    const std::size_t start = read.begin == 0 ? 0 : firstLineStart(read.bytes, read.begin - read.from);
    // No line of the text starts in this piece: its lines are the previous
    // piece's, or come after the text's end.
    if (start == std::string_view::npos || start >= read.ownBegin + read.own.size() || start > read.textStop) {
        // A NUL here is in the line that an earlier piece started, too long
        // for it to have read that far.
        if (result.tally && result.ended)
            result.tally->countNulInLineBefore(read.from + read.textStop);
        return;
    }
    std::size_t next = firstLineStart(read.bytes, read.end - read.from);
    if (next == std::string_view::npos)
        // The last line runs to the end of the file, or past what was read.
        next = read.to == *source_.size ? read.bytes.size() : endOfCountedLastLine(read, start);
    ExportStream stream(result.rows, result.tally.get());
    stream.convertLines(read.bytes.substr(start, next - start));
    if (result.tally && result.tally->nulOffset)
        *result.tally->nulOffset += read.from + start;
}

}  // namespace eleves
