// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>

#include "conversion/export_file.h"
#include "conversion/streaming/piece_workers.h"
#include "conversion/streaming/rows_release.h"

namespace eleves {

// Reads the regular file `source` in pieces of `pieceSize` bytes, each at its
// own offset, converts them on `workers` and hands their results to `release`
// in the order of the file. At most two pieces a thread are under way, and
// their results are used again, so that memory stays bounded whatever the
// size. Throws ReadError, also for a file that changed while it was read.
void readAtOffsets(const ExportFile& source, std::size_t pieceSize, PieceWorkers& workers, RowsRelease& release);

}  // namespace eleves
