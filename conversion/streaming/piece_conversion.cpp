#include "conversion/streaming/piece_conversion.h"

#include <algorithm>

#include "conversion/system_files.h"
#include "conversion/input_lines.h"
#include "conversion/line_breaks.h"
#include "conversion/streaming/export_stream.h"

namespace eleves {

namespace {

constexpr std::size_t kMaxLine = InputLines::kMaxLineLength;

}  // namespace

void PieceConversion::convert(std::size_t piece, std::string& buffer, PieceResult& result) const
{
    const std::size_t fileSize = *source_.size;
    const std::size_t begin = piece * pieceSize_;
    const std::size_t end = std::min(begin + pieceSize_, fileSize);
    // One byte before, to tell whether a line starts at `begin`; past the end,
    // the counted part of the last line, its break and the byte after it.
    const std::size_t from = begin == 0 ? 0 : begin - 1;
    const std::size_t to = std::min(end + kMaxLine + 2, fileSize);
    buffer.resize(pieceSize_ + kMaxLine + 3);
    const std::string_view bytes(buffer.data(),
                                 readAt(source_.descriptor.get(), buffer.data(), to - from, source_.offset + from));

    // A file that shrank since it was opened ends with what arrived; a NUL in
    // the piece ends the text there.
    const bool shrank = bytes.size() < to - from;
    const std::size_t ownBegin = std::min(begin - from, bytes.size());
    const std::string_view own = bytes.substr(ownBegin, end - begin);
    const std::size_t textStop = ownBegin + textEnd(own);
    result.ended = shrank || textStop < ownBegin + own.size();

    const std::size_t start = begin == 0 ? 0 : firstLineStart(bytes, begin - from);
    // No line of the text starts in this piece: its lines are the previous
    // piece's, or come after the text's end.
    if (start == std::string_view::npos || start >= ownBegin + own.size() || start > textStop)
        return;
    std::size_t next = shrank ? bytes.size() : firstLineStart(bytes, end - from);
    if (next == std::string_view::npos && to == fileSize)
        next = bytes.size();  // The last line runs to the end of the file.
    ExportStream stream(result.rows);
    if (next != std::string_view::npos)
        stream.convertLines(bytes.substr(start, next - start));
    else
        // The last line is longer than what counts of it: all of that is here.
        stream.feed(bytes.substr(start));
}

}  // namespace eleves
