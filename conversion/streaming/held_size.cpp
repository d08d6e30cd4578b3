#include "conversion/streaming/held_size.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <thread>
#include <vector>

#include "conversion/byte_scanner.h"
#include "conversion/streaming/piece_bytes.h"
#include "conversion/system_files.h"

namespace eleves {

namespace {

struct PieceCount {
    std::size_t heldBytes = 0;
    // A NUL, or the end of a file that shrank: nothing after this piece counts.
    bool ended = false;
};

// A piece with the byte after it too, which tells whether a CR at its end is
// one half of a CR LF.
PieceCount countPiece(const ExportFile& source, std::size_t pieceSize, std::size_t piece, std::string& buffer)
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

}  // namespace

std::size_t heldSizeOf(const ExportFile& source, const ConversionPieces& pieces)
{
    const std::size_t pieceCount = (*source.size + pieces.size - 1) / pieces.size;
    std::vector<PieceCount> counts(pieceCount);
    std::atomic<std::size_t> nextPiece{0};
    std::vector<std::exception_ptr> failures(std::max(1u, pieces.threads));
    const auto countPieces = [&](std::exception_ptr& failure) {
        try {
            std::string buffer;
            for (std::size_t piece = nextPiece++; piece < pieceCount; piece = nextPiece++)
                counts[piece] = countPiece(source, pieces.size, piece, buffer);
        } catch (...) {
            failure = std::current_exception();
            nextPiece = pieceCount;
        }
    };
    std::vector<std::thread> threads;
    for (std::size_t thread = 1; thread < failures.size(); ++thread)
        threads.emplace_back(countPieces, std::ref(failures[thread]));
    countPieces(failures[0]);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
    // Whatever reads the export next in order starts where it stood.
    seekTo(source.descriptor.get(), source.offset);
    std::size_t held = 0;
    for (const PieceCount& count : counts) {
        held += count.heldBytes;
        if (count.ended)
            break;
    }
    return held;
}

}  // namespace eleves
