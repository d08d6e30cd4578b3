// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>

#include "conversion/export_file.h"
#include "conversion/streaming/piece_workers.h"
#include "conversion/streaming/rows_release.h"

namespace eleves {

// Reads `source` in order, on this thread, in runs of whole lines of about
// `runSize` bytes, up to `limit` bytes (see LineRuns), converts the runs on
// `workers` and hands their results, with their held sizes, to `release` in
// the order of the export. Throws ReadError, also for a regular file that
// changed while it was read.
void readInOrder(const ExportFile& source, std::size_t limit, std::size_t runSize, PieceWorkers& workers,
                 RowsRelease& release);

}  // namespace eleves
