// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/streamed_student_file.h"

#include <algorithm>

#include "conversion/export_reading.h"
#include "conversion/system_files.h"
#include "conversion/streaming/capacity_check.h"
#include "conversion/streaming/in_order_reader.h"
#include "conversion/streaming/offsets_reader.h"
#include "conversion/streaming/piece_workers.h"
#include "conversion/streaming/rows_release.h"

namespace eleves {

namespace {

// With two pieces of a megabyte under way on each, 16 threads keep the tool
// within its 32 MB whatever the processors.
constexpr unsigned kMostThreads = 16;
// What the program takes of its address space with one thread, and what each
// more thread adds at most (its stack, its buffer, its pieces under way), as
// measured: under a limit on it, as many threads as fit, one at least, so that
// memory that one thread would convert in is never too little for many.
constexpr std::size_t kProgramAddressSpace = std::size_t{9} << 20;
constexpr std::size_t kThreadAddressSpace = std::size_t{9} << 19;

unsigned threadsToStart(unsigned processors)
{
    const std::optional<std::size_t> limit = addressSpaceLimit();
    unsigned threads = std::clamp(processors, 1u, kMostThreads);
    if (!limit)
        return threads;
    const std::size_t room = *limit > kProgramAddressSpace ? *limit - kProgramAddressSpace : 0;
    return static_cast<unsigned>(std::min<std::size_t>(threads, 1 + room / kThreadAddressSpace));
}

bool isTheExport(const ExportFile& source, const StudentFileTarget& target)
{
    return target.fileName ? isSameFile(source, *target.fileName) : isSameFile(source, target.descriptor);
}

}  // namespace

void streamStudentFile(ExportFile source, const StudentFileTarget& target, std::size_t capacity,
                       ConversionPieces pieces, LineTally* tally)
{
    if (pieces.threads == 0)
        pieces.threads = threadsToStart(usableProcessors());
    readingExport(source.name, [&] {
        // Threads are started only where they pay: for an export read at
        // offsets, and for one whose size is not known (a pipe).
        const bool atOffsets = source.size && pieces.worthThreads(*source.size);
        PieceWorkers workers(atOffsets || !source.size ? pieces.threads : 1);
        // A target that takes the rows at once gets them as they are made
        // only where no failure of the export can come any more; a file is
        // left as it was until the rows are whole, and can get them as they
        // come. The export that is its own target gives them all first.
        const bool atOnce = takesRowsAtOnce(target);
        CapacityCheck capacityCheck(source, capacity, pieces.size, workers);
        const bool asMade = !isTheExport(source, target) && (!atOnce || capacityCheck.fitsForSure());
        RowsRelease release(asMade ? RowsOut::asMade(target) : RowsOut::whenRead(target, source), capacityCheck,
                            !asMade, tally);
        if (atOffsets)
            readAtOffsets(source, pieces.size, workers, release);
        else
            // One byte past the capacity tells, as the line list's read does.
            readInOrder(source, source.size.value_or(capacity + 1), pieces.size, workers, release);
        // Past what was read, as any program that reads a file leaves it:
        // standard input too, for whatever reads it next.
        if (source.size)
            moveTo(source.descriptor.get(), source.offset + *source.size);
        release.finish();
    });
}

}  // namespace eleves
