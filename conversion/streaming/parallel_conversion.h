// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include "conversion/export_file.h"
#include "conversion/streaming/row_sink.h"
#include "conversion/streaming/conversion_pieces.h"

namespace eleves {

// Converts the regular file `source` piece by piece on `pieces.threads` threads,
// handing the rows to `sink` in the order of the file; the test rows are not
// added. At most two pieces a thread are under way, and their results are
// used again, so that memory stays bounded whatever the size. Throws ReadError,
// also for a file that changed while it was read.
void convertInParallel(const ExportFile& source, const ConversionPieces& pieces, const RowSink& sink);

}  // namespace eleves
