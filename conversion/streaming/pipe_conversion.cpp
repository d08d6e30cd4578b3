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

// The slots that pieces are read into while the threads convert them: a slot
// is given out again only once the result of the piece in it has been taken.
class PieceSlots {
public:
    explicit PieceSlots(std::size_t count) : slots_(count) {}

    bool full() const { return given_ - taken_ == slots_.size(); }
    // The slot for the next piece; none while every slot holds a piece whose
    // result has not been taken.
    LinePiece* free() { return full() ? nullptr : &slots_[given_ % slots_.size()]; }
    // Gives out the slot that free() gave, now read into: the piece's number.
    std::size_t give() { return given_++; }
    // The piece of `number`, for the thread that converts it.
    const LinePiece& piece(std::size_t number) const { return slots_[number % slots_.size()]; }
    // The oldest piece given, whose result is being taken: its slot is free again.
    const LinePiece& take() { return slots_[taken_++ % slots_.size()]; }

private:
    std::vector<LinePiece> slots_;
    std::size_t given_ = 0;
    std::size_t taken_ = 0;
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
    PieceSlots slots(std::size_t{pieces.threads} + 1);
    // This thread reads; the others convert.
    PieceWorkers workers(pieces.threads - 1, [&slots](std::size_t piece, ByteBuffer&, PieceResult& result) {
        convertWholeLines(slots.piece(piece), result);
    });
    // One byte past the capacity tells, as the line list's read does.
    LinePieces reader(source, capacity + 1, pieces.size);
    HeldRows held(capacity);
    const auto takeOldest = [&] { held.add(workers.nextInOrder(), slots.take()); };
    while (!held.ended()) {
        LinePiece* const slot = slots.free();
        if (!slot) {
            takeOldest();
            continue;
        }
        if (!reader.next(*slot))
            break;
        workers.submit(slots.give(), std::make_unique<PieceResult>());
    }
    while (workers.pending() > 0)
        takeOldest();
    held.handOver(sink);
}

}  // namespace eleves
