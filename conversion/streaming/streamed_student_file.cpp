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

// Rows may go out as they are made only where the export was found to fit
// before it was read, and where writing them cannot change the export.
bool rowsGoOutAsMade(const ExportFile& source, const StudentFileTarget& target, const CapacityCheck& capacity)
{
    if (!capacity.fitsForSure())
        return false;
    return !(target.fileName ? isSameFile(source, *target.fileName) : isSameFile(source, target.descriptor));
}

}  // namespace

void streamStudentFile(ExportFile source, const StudentFileTarget& target, std::size_t capacity,
                       ConversionPieces pieces, LineTally* tally)
{
    if (pieces.threads == 0)
        pieces.threads = std::clamp(usableProcessors(), 1u, kMostThreads);
    readingExport(source.name, [&] {
        // Threads are started only where they pay: for an export read at
        // offsets, and for one whose size is not known (a pipe).
        const bool atOffsets = source.size && pieces.worthThreads(*source.size);
        PieceWorkers workers(atOffsets || !source.size ? pieces.threads : 1);
        CapacityCheck capacityCheck(source, capacity, pieces.size, workers);
        const bool asMade = rowsGoOutAsMade(source, target, capacityCheck);
        RowsRelease release(asMade ? RowsOut::asMade(target) : RowsOut::whenRead(target, source), capacityCheck,
                            !asMade, tally);
        if (atOffsets)
            readAtOffsets(source, pieces.size, workers, release);
        else
            // One byte past the capacity tells, as the line list's read does.
            readInOrder(source, source.size.value_or(capacity + 1), pieces.size, workers, release);
        release.finish();
    });
}

}  // namespace eleves
