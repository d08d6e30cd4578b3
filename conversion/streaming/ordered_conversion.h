// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>

#include "conversion/export_file.h"
#include "conversion/streaming/row_sink.h"

namespace eleves {

// Converts `source` line after line on this thread, reading it in order in
// pieces of about `pieceSize` bytes, and hands the rows to `sink`. Throws
// textTooLargeFailure as soon as the text held so far outgrows `capacity`:
// before handing over the rows that made it too large. Throws ReadError, also
// for a file that changed while it was read: before the last rows.
void convertInOrder(const ExportFile& source, std::size_t capacity, std::size_t pieceSize, const RowSink& sink);

}  // namespace eleves
