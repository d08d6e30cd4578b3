// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/pipe_conversion.h"

#include <memory>
#include <string>
#include <vector>

#include "conversion/failure.h"
#include "conversion/output_lines.h"
#include "conversion/streaming/export_stream.h"
#include "conversion/streaming/line_pieces.h"
#include "conversion/streaming/piece_workers.h"

namespace eleves {

namespace {

// The results of the pieces in order, until the text ends, and their held size.
class HeldRows {
public:
    explicit HeldRows(std::size_t capacity) : capacity_(capacity) {}

    void add(std::unique_ptr<PieceResult> result, const LinePiece& piece)
    {
        if (ended_)
            return;
        held_ += result->heldBytes + piece.leftOut;
        if (held_ > capacity_)
            throw textTooLargeFailure();
        ended_ = result->ended;
        results_.push_back(std::move(result));
    }
    bool ended() const { return ended_; }

    // Each piece's rows, freed once handed over.
    void handOver(const RowSink& sink)
    {
        for (std::unique_ptr<PieceResult>& result : results_) {
            sink(result->rows.wholeText());
            result.reset();
        }
    }

private:
    std::size_t capacity_;
    std::size_t held_ = 0;
    bool ended_ = false;
    std::vector<std::unique_ptr<PieceResult>> results_;
};

void convertWholeLines(const LinePiece& piece, PieceResult& result)
{
    ExportStream stream(result.rows);
    stream.convertLines(piece.bytes.view());
    result.ended = stream.ended();
    result.heldBytes = stream.heldSize();
}

}  // namespace

void convertPipeInParallel(const ExportFile& source, std::size_t capacity, const ConversionPieces& pieces,
                           const RowSink& sink)
{
    // A piece is read again only once its last result has been taken.
    std::vector<LinePiece> slots(std::size_t{pieces.threads} + 1);
    // This thread reads; the others convert.
    PieceWorkers workers(pieces.threads - 1, [&slots](std::size_t piece, ByteBuffer&, PieceResult& result) {
        convertWholeLines(slots[piece % slots.size()], result);
    });
    // One byte past the capacity tells, as the line list's read does.
    LinePieces reader(source, capacity + 1, pieces.size);
    HeldRows held(capacity);
    std::size_t submitted = 0;
    std::size_t taken = 0;
    const auto takeOldest = [&] { held.add(workers.nextInOrder(), slots[taken++ % slots.size()]); };
    while (!held.ended() && reader.next(slots[submitted % slots.size()])) {
        workers.submit(submitted++, std::make_unique<PieceResult>());
        if (workers.pending() == slots.size())
            takeOldest();
    }
    while (workers.pending() > 0)
        takeOldest();
    held.handOver(sink);
}

}  // namespace eleves
