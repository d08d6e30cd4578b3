// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/capacity_check.h"

#include <algorithm>

#include "conversion/byte_scanner.h"
#include "conversion/failure.h"
#include "conversion/line_breaks.h"
#include "conversion/streaming/piece_bytes.h"

namespace eleves {

namespace {

// A piece's held size, read with the byte after it, which tells whether a CR
// at its end is one half of a CR LF.
void countPiece(const ExportFile& source, std::size_t pieceSize, std::size_t piece, ByteBuffer& buffer,
                PieceResult& result)
{
    const PieceBytes read = readPiece(source, pieceSize, piece, 1, buffer);
    result.ended = read.ended();
    result.heldBytes = read.textStop - read.ownBegin;
    ByteScanner scanner(read.bytes);
    for (std::size_t at = scanner.nextBreak(read.ownBegin); at < read.textStop; at = scanner.nextBreak(at + 1)) {
        const bool afterCr = at > 0 && read.bytes[at - 1] == '\r';
        const bool beforeLf = at + 1 < read.bytes.size() && read.bytes[at + 1] == '\n';
        result.heldBytes += read.bytes[at] == '\n' ? !afterCr : !beforeLf;
    }
}

struct HeldCount {
    std::size_t heldBytes = 0;
    // A NUL came: nothing after it counts.
    bool ended = false;
};

HeldCount countPieces(const ExportFile& source, std::size_t pieceSize, PieceWorkers& workers, std::size_t first,
                      std::size_t last)
{
    HeldCount count;
    SpareResults spare;
    workers.runPieces(
        first, last,
        [&source, pieceSize](std::size_t piece, ByteBuffer& buffer, PieceResult& result) {
            countPiece(source, pieceSize, piece, buffer, result);
        },
        spare,
        [&count](std::unique_ptr<PieceResult>& result) {
            count.heldBytes += result->heldBytes;
            count.ended = result->ended;
            return !count.ended;
        });
    return count;
}

bool fitsOnceCounted(const ExportFile& source, std::size_t capacity, std::size_t pieceSize, PieceWorkers& workers)
{
    const std::size_t size = *source.size;
    // The rest after a start of s bytes takes at most twice its size.
    const std::size_t decidingStart = 2 * size > capacity ? std::min(size, 2 * size - capacity) : 0;
    const std::size_t startPieces = pieceCountOf(decidingStart, pieceSize);
    const HeldCount start = countPieces(source, pieceSize, workers, 0, startPieces);
    const std::size_t rest = size - std::min(size, startPieces * pieceSize);
    HeldCount whole = start;
    if (!start.ended && start.heldBytes + 2 * rest > capacity)
        whole.heldBytes += countPieces(source, pieceSize, workers, startPieces, pieceCountOf(size, pieceSize)).heldBytes;
    // A count of a file that changed meanwhile tells nothing.
    confirmUnchanged(source);
    return whole.heldBytes <= capacity;
}

}  // namespace

CapacityCheck::CapacityCheck(const ExportFile& source, std::size_t capacity, std::size_t pieceSize,
                             PieceWorkers& workers)
    : capacity_(capacity)
{
    if (!source.size)
        return;
    if (!fitsWhateverTheBreaks(*source.size, capacity) && !fitsOnceCounted(source, capacity, pieceSize, workers))
        throw textTooLargeFailure();
    fitsForSure_ = true;
}

void CapacityCheck::count(std::size_t heldBytes)
{
    if (fitsForSure_)
        return;
    held_ += heldBytes;
    if (held_ > capacity_)
        throw textTooLargeFailure();
}

}  // namespace eleves
