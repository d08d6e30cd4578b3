// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>

#include "conversion/export_file.h"
#include "conversion/streaming/row_sink.h"
#include "conversion/streaming/conversion_pieces.h"

namespace eleves {

// Converts `source`, which can only be read in order (a pipe, a device), on
// `pieces.threads` threads: this thread reads it and cuts it into runs of
// whole lines, the threads convert them. The rows are held until the text has
// been read to its end, as until then it may still outgrow `capacity`; then
// they go to `sink`, once the export has been read whole. Throws textTooLargeFailure
// where loading the text into InputLines of `capacity` fails so, as soon as
// the rows converted so far tell; throws ReadError.
void convertPipeInParallel(const ExportFile& source, std::size_t capacity, const ConversionPieces& pieces,
                           const RowSink& sink);

}  // namespace eleves
