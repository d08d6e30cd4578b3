// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>

#include "conversion/byte_buffer.h"
#include "conversion/export_file.h"
#include "conversion/streaming/piece_bytes.h"
#include "conversion/streaming/piece_result.h"

namespace eleves {

// A regular file cut into pieces of `pieceSize` bytes, each converted on its
// own, at its own offset: a piece converts the lines that start in it, reading
// on past its end for the last of them.
class PieceConversion {
public:
    PieceConversion(const ExportFile& source, std::size_t pieceSize) : source_(source), pieceSize_(pieceSize) {}

    std::size_t pieceCount() const { return pieceCountOf(*source_.size, pieceSize_); }
    // The rows of the lines that start in piece `piece`; `buffer` is working space.
    void convert(std::size_t piece, ByteBuffer& buffer, PieceResult& result) const;

private:
    const ExportFile& source_;
    std::size_t pieceSize_;
};

}  // namespace eleves
