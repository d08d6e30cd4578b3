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
    // What arrived, from `from` on: less than asked where the file shrank
    // since it was opened.
    std::string_view bytes;
    // The piece's own bytes within `bytes`, and where its text stops there: at
    // its first NUL, or at its end.
    std::size_t ownBegin;
    std::string_view own;
    std::size_t textStop;

    bool shrank() const { return bytes.size() < to - from; }
    // Nothing after this piece counts: a NUL in it, or the end of what arrived.
    bool ended() const { return shrank() || textStop < ownBegin + own.size(); }
};

// How many pieces of `pieceSize` bytes cover `bytes` bytes, the last one shorter.
constexpr std::size_t pieceCountOf(std::size_t bytes, std::size_t pieceSize)
{
    return (bytes + pieceSize - 1) / pieceSize;
}

// Piece `piece` of pieces of `pieceSize` bytes, read into `buffer`. Throws
// ReadError.
PieceBytes readPiece(const ExportFile& source, std::size_t pieceSize, std::size_t piece, std::size_t after,
                     ByteBuffer& buffer);

}  // namespace eleves
