#include "conversion/streaming/ordered_conversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "conversion/byte_buffer.h"
#include "conversion/system_files.h"
#include "conversion/failure.h"
#include "conversion/input_lines.h"
#include "conversion/output_lines.h"
#include "conversion/streaming/export_stream.h"

namespace eleves {

void convertInOrder(const ExportFile& source, std::size_t capacity, std::size_t pieceSize, const RowSink& sink)
{
    std::size_t left = source.size.value_or(SIZE_MAX);
    // Room for a piece after the unfinished line that the last one left, which
    // is kept where it lies within a page in the file.
    ByteBuffer buffer;
    buffer.resize(pieceSize + InputLines::kMaxLineLength + 1 + ByteBuffer::kPage);
    std::size_t position = source.offset;
    std::size_t keptAt = position % ByteBuffer::kPage;
    std::size_t kept = 0;
    OutputLines rows;
    ExportStream stream(rows);
    const auto handOver = [&] {
        if (stream.heldSize() > capacity)
            throw textTooLargeFailure();
        sink(rows.wholeText());
        rows.clear();
    };
    while (left > 0 && !stream.ended()) {
        char* const text = buffer.data() + keptAt;
        const std::size_t room = buffer.size() - keptAt - kept;
        const std::size_t got = readSome(source.descriptor.get(), text + kept, std::min(left, room));
        if (got == 0)
            break;
        left -= got;
        position += got;
        const std::size_t filled = kept + got;
        const std::size_t consumed = stream.feed(std::string_view(text, filled));
        handOver();
        kept = filled - consumed;
        keptAt = (position - kept) % ByteBuffer::kPage;
        std::memmove(buffer.data() + keptAt, text + consumed, kept);
    }
    stream.finish(std::string_view(buffer.data() + keptAt, kept));
    handOver();
}

}  // namespace eleves
