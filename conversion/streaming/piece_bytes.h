// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "conversion/byte_buffer.h"
#include "conversion/export_file.h"

namespace eleves {

// One piece of a regular file as a thread reads it at its own offset: with the
// byte before it, which tells whether a break at its start ends a line, and up
// to `after` bytes past it.
struct PieceBytes {
    // The piece in the file, and what was asked for around it.
    std::size_t begin;
    std::size_t end;
    std::size_t from;
    std::size_t to;
    // What arrived, from `from` on.
    std::string_view bytes;
    // The piece's own bytes within `bytes`, and where its text stops there: at
    // its first NUL, or at its end.
    std::size_t ownBegin;
    std::string_view own;
    std::size_t textStop;

    // Nothing after this piece counts: a NUL in it.
    bool ended() const { return textStop < ownBegin + own.size(); }
};

// How many pieces of `pieceSize` bytes cover `bytes` bytes, the last one shorter.
constexpr std::size_t pieceCountOf(std::size_t bytes, std::size_t pieceSize)
{
    return (bytes + pieceSize - 1) / pieceSize;
}

// Piece `piece` of pieces of `pieceSize` bytes, read into `buffer`. Throws
// ReadError when a read fails, or when fewer bytes arrive than the file held
// when it was opened: another program has cut it meanwhile.
PieceBytes readPiece(const ExportFile& source, std::size_t pieceSize, std::size_t piece, std::size_t after,
                     ByteBuffer& buffer);

}  // namespace eleves
