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

constexpr std::size_t kMaxLine = InputLines::kMaxLineLength;

// The first CR, LF or NUL of the line at `start` (or the end of `bytes`), with
// the separators that its row needs. A line that is not a pupil's tells it at
// the separator of its profile field, and the rest is only searched for its
// break.
std::size_t findFieldsAndBreak(std::string_view bytes, ByteScanner& scanner, std::size_t start, SeparatorPositions& separators)
{
    const std::size_t size = bytes.size();
    const std::size_t capEnd = start + kMaxLine;
    std::size_t position = scanner.nextSeparatorOrBreak(start);
    while (position < size && bytes[position] == ';' && position < capEnd) {
        separators.at[separators.count++] = position - start;
        if (separators.count == kSeparatorsForRow ||
            (separators.count == kSeparatorsToTell && !isPupilLine(bytes.substr(start), separators)))
            break;
        position = scanner.nextSeparatorOrBreak(position + 1);
    }
    return position < size && bytes[position] == ';' ? scanner.nextBreak(position + 1) : position;
}

}  // namespace

std::size_t ExportStream::convert(std::string_view bytes, bool final)
{
    ByteScanner scanner(bytes);
    std::size_t start = 0;
    while (start < bytes.size() && !ended_) {
        SeparatorPositions separators;
        const std::size_t stop = skipping_ ? scanner.nextBreak(start) : findFieldsAndBreak(bytes, scanner, start, separators);
        const LineEnd line = lineEndAt(bytes, stop, final);
        const bool unfinished = line.kind == LineEnd::Kind::NeedsMore;
        // A line that may still count whole comes again with the next bytes.
        if (unfinished && !skipping_ && line.end - start <= kMaxLine)
            break;
        if (!skipping_)
            convertLine(bytes.substr(start, std::min(line.end - start, kMaxLine)), separators);
        if (line.kind == LineEnd::Kind::Nul) {
            ended_ = true;
            textBytes_ += line.end;
            return bytes.size();
        }
        if (unfinished) {
            // Past its counted part, a line is only looked through for its end.
            skipping_ = true;
            start = line.end;
            break;
        }
        skipping_ = false;
        loneBreaks_ += line.kind == LineEnd::Kind::LoneBreak;
        start = line.next;
    }
    textBytes_ += start;
    return ended_ ? bytes.size() : start;
}

void ExportStream::convertLine(std::string_view line, const SeparatorPositions& separators)
{
    appendRowIfPupil(line, separators, row_, output_);
}

}  // namespace eleves
