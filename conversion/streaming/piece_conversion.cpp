// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/piece_conversion.h"

#include <algorithm>

#include "conversion/input_lines.h"
#include "conversion/line_breaks.h"
#include "conversion/streaming/export_stream.h"
#include "conversion/streaming/piece_bytes.h"

namespace eleves {

namespace {

constexpr std::size_t kMaxLine = InputLines::kMaxLineLength;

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
    if (start == std::string_view::npos || start >= read.ownBegin + read.own.size() || start > read.textStop)
        return;
    std::size_t next = firstLineStart(read.bytes, read.end - read.from);
    if (next == std::string_view::npos && read.to == *source_.size)
        next = read.bytes.size();  // The last line runs to the end of the file.
    ExportStream stream(result.rows);
    if (next != std::string_view::npos)
        stream.convertLines(read.bytes.substr(start, next - start));
    else
        // The last line is longer than what counts of it: all of that is here.
        stream.feed(read.bytes.substr(start));
}

}  // namespace eleves
