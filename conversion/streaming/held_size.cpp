// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/held_size.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "conversion/byte_scanner.h"
#include "conversion/streaming/piece_bytes.h"
#include "conversion/streaming/worker_thread.h"
#include "conversion/system_files.h"

namespace eleves {

namespace {

struct PieceCount {
    std::size_t heldBytes = 0;
    // A NUL: nothing after this piece counts.
    bool ended = false;
};

// A piece with the byte after it too, which tells whether a CR at its end is
// one half of a CR LF.
PieceCount countPiece(const ExportFile& source, std::size_t pieceSize, std::size_t piece, ByteBuffer& buffer)
{
    const PieceBytes read = readPiece(source, pieceSize, piece, 1, buffer);
    PieceCount count;
    count.ended = read.ended();
    count.heldBytes = read.textStop - read.ownBegin;
    ByteScanner scanner(read.bytes);
    for (std::size_t at = scanner.nextBreak(read.ownBegin); at < read.textStop; at = scanner.nextBreak(at + 1)) {
        const bool afterCr = at > 0 && read.bytes[at - 1] == '\r';
        const bool beforeLf = at + 1 < read.bytes.size() && read.bytes[at + 1] == '\n';
        count.heldBytes += read.bytes[at] == '\n' ? !afterCr : !beforeLf;
    }
    return count;
}

// The held size of pieces [first, last), and whether a NUL or the file's end
// came in them, after which nothing counts.
PieceCount countPieces(const ExportFile& source, const ConversionPieces& pieces, std::size_t first,
                       std::size_t last)
{
    std::vector<PieceCount> counts(last - first);
    std::atomic<std::size_t> nextPiece{first};
    std::vector<std::exception_ptr> failures(std::max(1u, pieces.threads));
    const auto countSome = [&](std::exception_ptr& failure) {
        try {
            ByteBuffer buffer;
            for (std::size_t piece = nextPiece++; piece < last; piece = nextPiece++)
                counts[piece - first] = countPiece(source, pieces.size, piece, buffer);
        } catch (...) {
            failure = std::current_exception();
            nextPiece = last;
        }
    };
    {
        // Those that cannot start are done without: this thread counts too.
        std::vector<std::unique_ptr<WorkerThread>> threads;
        for (std::size_t thread = 1; thread < failures.size(); ++thread)
            threads.push_back(WorkerThread::start([&countSome, &failures, thread] { countSome(failures[thread]); }));
        countSome(failures[0]);
    }
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    PieceCount total;
    for (const PieceCount& count : counts) {
        total.heldBytes += count.heldBytes;
        if ((total.ended = count.ended))
            break;
    }
    return total;
}

}  // namespace

std::size_t heldSizeOf(const ExportFile& source, const ConversionPieces& pieces)
{
    return countPieces(source, pieces, 0, pieceCountOf(*source.size, pieces.size)).heldBytes;
}

bool fitsOnceCounted(const ExportFile& source, std::size_t capacity, const ConversionPieces& pieces)
{
    const std::size_t size = *source.size;
    const std::size_t allPieces = pieceCountOf(size, pieces.size);
    // The rest after a start of s bytes takes at most twice its size.
    const std::size_t decidingStart = 2 * size > capacity ? std::min(size, 2 * size - capacity) : 0;
    const std::size_t startPieces = pieceCountOf(decidingStart, pieces.size);
    const PieceCount start = countPieces(source, pieces, 0, startPieces);
    const std::size_t rest = size - std::min(size, startPieces * pieces.size);
    if (start.ended || start.heldBytes + 2 * rest <= capacity) {
        confirmUnchanged(source);
        return start.heldBytes <= capacity;
    }
    const PieceCount end = countPieces(source, pieces, startPieces, allPieces);
    // A count of a file that changed meanwhile tells nothing.
    confirmUnchanged(source);
    return start.heldBytes + end.heldBytes <= capacity;
}

}  // namespace eleves
