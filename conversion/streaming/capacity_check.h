// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>

#include "conversion/export_file.h"
#include "conversion/streaming/piece_workers.h"

namespace eleves {

// Whether an export fits in a line list of `capacity`, decided as early as the
// export lets it be: for a regular file before it is read, for a pipe or a
// device as its text comes. Throws textTooLargeFailure where it does not fit.
class CapacityCheck {
public:
    // Decides at once for the regular file `source`: it fits whatever its
    // breaks, or else its held size is counted in pieces of `pieceSize` on
    // `workers` (a second pass over what decides costs less than counting
    // every piece as it is converted), but only the start that could still
    // make it too large. Throws ReadError, also where the file changed while
    // it was counted.
    CapacityCheck(const ExportFile& source, std::size_t capacity, std::size_t pieceSize, PieceWorkers& workers);

    // Whether the export was found to fit before it was read.
    bool fitsForSure() const { return fitsForSure_; }
    // The next part of the text, which takes `heldBytes` held: throws as soon
    // as the text so far outgrows the capacity, where that was not decided.
    void count(std::size_t heldBytes);

private:
    std::size_t capacity_;
    bool fitsForSure_ = false;
    std::size_t held_ = 0;
};

}  // namespace eleves
