// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/ordered_conversion.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "conversion/system_files.h"
#include "conversion/failure.h"
#include "conversion/input_lines.h"
#include "conversion/output_lines.h"
#include "conversion/streaming/export_stream.h"

namespace eleves {

// Reads into one buffer, passes the filled part to the stream, hands the resulting rows to the
// sink and moves the unconsumed tail to the front for the next read. The capacity is checked at
// every handover, over the whole text so far. The tail left after the loop goes through finish()
// and a last handover.
void convertInOrder(const ExportFile& source, std::size_t capacity, std::size_t pieceSize, const RowSink& sink)
{
    // With no known size, the loop stops at a read of 0 bytes or once the stream has ended.
    std::size_t left = source.size.value_or(SIZE_MAX);
    // Room for a piece after the unfinished line that the last one left.
    std::string buffer(pieceSize + InputLines::kMaxLineLength + 1, '\0');
    std::size_t kept = 0;
    OutputLines rows;
    ExportStream stream(rows);
    const auto handOver = [&] {
        if (stream.heldSize() > capacity)
            throw textTooLargeFailure();
        sink(rows.wholeText());
        // Emptied so that the sink gets each row once.
        rows.clear();
    };
    // A regular file is read at offsets, wherever other reads left its position.
    std::size_t offset = source.offset;
    while (left > 0 && !stream.ended()) {
        char* const into = buffer.data() + kept;
        const std::size_t wanted = std::min(left, buffer.size() - kept);
        const std::size_t got = source.size ? readAt(source.descriptor.get(), into, wanted, offset)
                                            : readSome(source.descriptor.get(), into, wanted);
        if (got == 0)
            break;
        offset += got;
        left -= got;
        const std::size_t filled = kept + got;
        const std::size_t consumed = stream.feed(std::string_view(buffer.data(), filled));
        handOver();
        // With 10 bytes kept, 90 read and 95 consumed, 5 stay for the next round.
        kept = filled - consumed;
        // The tail may overlap its new place, which memcpy would not allow.
        std::memmove(buffer.data(), buffer.data() + consumed, kept);
    }
    confirmUnchanged(source);
    stream.finish(std::string_view(buffer.data(), kept));
    handOver();
}

}  // namespace eleves
