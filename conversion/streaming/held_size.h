// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>

#include "conversion/export_file.h"
#include "conversion/streaming/conversion_pieces.h"

namespace eleves {

// The size that the regular file `source` takes as the line list holds it: its
// bytes up to its first NUL, each lone break counted as CR LF. Counted in
// pieces, on threads, reading at offsets; nothing is held. Throws ReadError.
std::size_t heldSizeOf(const ExportFile& source, const ConversionPieces& pieces);

// Whether the line list could hold `source` within `capacity`. Only the start
// that could still make it too large is counted where that is enough: past it,
// even bytes that are all lone breaks fit. Throws ReadError, also where the
// file changed while it was counted.
bool fitsOnceCounted(const ExportFile& source, std::size_t capacity, const ConversionPieces& pieces);

}  // namespace eleves
