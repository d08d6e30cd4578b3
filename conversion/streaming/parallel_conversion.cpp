// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/parallel_conversion.h"

#include <memory>
#include <vector>

#include "conversion/input_lines.h"
#include "conversion/streaming/piece_conversion.h"
#include "conversion/streaming/piece_workers.h"

namespace eleves {

namespace {

// Results handed back, to be filled again: no piece allocates its rows anew.
class SpareResults {
public:
    explicit SpareResults(std::size_t pieceSize) : pieceSize_(pieceSize) {}

    std::unique_ptr<PieceResult> take()
    {
        if (spare_.empty()) {
            auto result = std::make_unique<PieceResult>();
            // A piece's rows are never longer than its lines with their breaks.
            result->rows.reserve(pieceSize_ + InputLines::kMaxLineLength + 2);
            return result;
        }
        std::unique_ptr<PieceResult> result = std::move(spare_.back());
        spare_.pop_back();
        return result;
    }
    void giveBack(std::unique_ptr<PieceResult> result) { spare_.push_back(std::move(result)); }

private:
    std::size_t pieceSize_;
    std::vector<std::unique_ptr<PieceResult>> spare_;
};

}  // namespace

void convertInParallel(const ExportFile& source, const ConversionPieces& pieces, const RowSink& sink)
{
    const PieceConversion conversion(source, pieces.size);
    PieceWorkers workers(pieces.threads, [&conversion](std::size_t piece, ByteBuffer& buffer, PieceResult& result) {
        conversion.convert(piece, buffer, result);
    });
    SpareResults results(pieces.size);
    const std::size_t count = conversion.pieceCount();
    std::size_t submitted = 0;
    // Two pieces a thread under way: each thread finds its next piece waiting
    // while this one writes, and memory stays bounded.
    while (submitted < count && workers.pending() < 2 * pieces.threads)
        workers.submit(submitted++, results.take());
    // Once the text has ended, the pieces under way are only waited for.
    bool ended = false;
    while (workers.pending() > 0) {
        std::unique_ptr<PieceResult> result = workers.nextInOrder();
        if (!ended) {
            sink(result->rows.wholeText());
            ended = result->ended;
        }
        results.giveBack(std::move(result));
        if (!ended && submitted < count)
            workers.submit(submitted++, results.take());
    }
    confirmUnchanged(source);
}

}  // namespace eleves
