#include "conversion/export_stream.h"

#include <algorithm>

#include "conversion/byte_scanner.h"
#include "conversion/input_lines.h"
#include "conversion/pupil_rows.h"

namespace eleves {

namespace {

constexpr std::size_t kMaxLine = InputLines::kMaxLineLength;
// After this many fields, nothing more of a line is needed: fields 2 to 11 make the row.
constexpr std::size_t kNeededSeparators = 11;

// Whether a line is a pupil's, once its first three separators are known: field
// 4 runs up to the fourth, or else to the line's end. No field is made for it.
bool isProfileField(std::string_view line, const SeparatorPositions& separators)
{
    if (separators.count < 3)
        return false;
    const std::size_t begin = separators.at[2] + 1;
    const std::size_t end = separators.count > 3 ? separators.at[3] : line.size();
    return isPupilProfile(line.substr(begin, end - begin));
}

// Where the line at `start` ends (its break, or the end of `bytes`), with the
// separators that its row needs. For a line that is not a pupil's, field 4 tells
// it at the fourth separator, and the rest is only searched for its end.
std::size_t findLineEnd(std::string_view bytes, ByteScanner& scanner, std::size_t start, SeparatorPositions& separators)
{
    const std::size_t size = bytes.size();
    const std::size_t capEnd = start + kMaxLine;
    std::size_t position = scanner.nextSeparatorOrBreak(start);
    while (position < size && bytes[position] == ';' && position < capEnd) {
        separators.at[separators.count++] = position - start;
        if (separators.count == kNeededSeparators ||
            (separators.count == 4 && !isProfileField(bytes.substr(start), separators)))
            break;
        position = scanner.nextSeparatorOrBreak(position + 1);
    }
    return position < size && bytes[position] == ';' ? scanner.nextBreak(position + 1) : position;
}

}  // namespace

void ExportStream::finish(std::string_view rest)
{
    convert(rest, true);
    appendTestRows(output_);
}

std::size_t ExportStream::convert(std::string_view bytes, bool last)
{
    if (ended_)
        return bytes.size();
    const std::size_t size = bytes.size();
    ByteScanner scanner(bytes);
    std::size_t start = 0;
    if (skipping_) {
        start = skipRestOfLine(bytes, last, scanner.nextBreak(0));
        if (skipping_ || ended_)
            return start;
    }
    while (start < size) {
        SeparatorPositions separators;
        const std::size_t capEnd = start + kMaxLine;
        const std::size_t position = findLineEnd(bytes, scanner, start, separators);
        const bool crMayPrecedeLf = position + 1 == size && bytes[position] == '\r' && !last;
        if (position == size || crMayPrecedeLf) {
            if (last) {
                convertLine(bytes.substr(start, std::min(size - start, kMaxLine)), separators);
                start = size;
                break;
            }
            if (position - start <= kMaxLine) {
                // An unfinished line: it comes again with the next piece.
                textBytes_ += start;
                return start;
            }
            // Too long to wait for its end: its counted part is all there.
            convertLine(bytes.substr(start, kMaxLine), separators);
            skipping_ = true;
            textBytes_ += position;
            return position;
        }
        convertLine(bytes.substr(start, std::min(position, capEnd) - start), separators);
        if (bytes[position] == '\0') {
            ended_ = true;
            textBytes_ += position;
            return size;
        }
        start = afterBreak(bytes, position);
    }
    textBytes_ += size;
    return size;
}

// The rest of a line whose first 4096 bytes were converted: only its end matters.
std::size_t ExportStream::skipRestOfLine(std::string_view bytes, bool last, std::size_t brk)
{
    const std::size_t size = bytes.size();
    if (brk == size) {
        textBytes_ += size;
        return size;
    }
    if (bytes[brk] == '\0') {
        ended_ = true;
        textBytes_ += brk;
        return size;
    }
    if (brk + 1 == size && bytes[brk] == '\r' && !last) {
        // An LF may follow in the next piece: the CR comes again.
        textBytes_ += brk;
        return brk;
    }
    skipping_ = false;
    return afterBreak(bytes, brk);
}

std::size_t ExportStream::afterBreak(std::string_view bytes, std::size_t brk)
{
    if (bytes[brk] == '\r' && brk + 1 < bytes.size() && bytes[brk + 1] == '\n')
        return brk + 2;
    // A lone CR or LF, held as CR LF: one byte more.
    ++loneBreaks_;
    return brk + 1;
}

void ExportStream::convertLine(std::string_view line, const SeparatorPositions& separators)
{
    // Most lines are not pupils': field 4 tells it before any field is made.
    if (!isProfileField(line, separators))
        return;
    makePupilRow(ExportFields(line, separators), row_);
    output_.appendRow(row_);
}

}  // namespace eleves
