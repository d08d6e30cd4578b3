#include "conversion/streaming/held_size.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "conversion/byte_scanner.h"
#include "conversion/line_breaks.h"
#include "conversion/system_files.h"

namespace eleves {

namespace {

struct PieceCount {
    std::size_t heldBytes = 0;
    // A NUL, or the end of a file that shrank: nothing after this piece counts.
    bool ended = false;
};

// Piece `piece` read with the byte before it and the byte after it, which tell
// whether a break at either edge is one half of a CR LF.
PieceCount countPiece(const ExportFile& source, std::size_t pieceSize, std::size_t piece, std::string& buffer)
{
    const std::size_t fileSize = *source.size;
    const std::size_t begin = piece * pieceSize;
    const std::size_t end = std::min(begin + pieceSize, fileSize);
    const std::size_t from = begin == 0 ? 0 : begin - 1;
    const std::size_t to = std::min(end + 1, fileSize);
    buffer.resize(to - from);
    const std::string_view bytes(buffer.data(),
                                 readAt(source.descriptor.get(), buffer.data(), to - from, source.offset + from));
    const std::size_t ownBegin = std::min(begin - from, bytes.size());
    const std::string_view own = bytes.substr(ownBegin, end - begin);
    const std::size_t textStop = ownBegin + textEnd(own);
    PieceCount count;
    count.ended = bytes.size() < to - from || textStop < ownBegin + own.size();
    count.heldBytes = textStop - ownBegin;
    ByteScanner scanner(bytes);
    for (std::size_t at = scanner.nextBreak(ownBegin); at < textStop; at = scanner.nextBreak(at + 1)) {
        const bool afterCr = at > 0 && bytes[at - 1] == '\r';
        const bool beforeLf = at + 1 < bytes.size() && bytes[at + 1] == '\n';
        count.heldBytes += bytes[at] == '\n' ? !afterCr : !beforeLf;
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
