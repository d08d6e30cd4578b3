// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/pipe_conversion.h"

#include <memory>
#include <string>
#include <vector>

#include "conversion/failure.h"
#include "conversion/output_lines.h"
#include "conversion/streaming/export_stream.h"
#include "conversion/streaming/line_runs.h"
#include "conversion/streaming/piece_workers.h"

namespace eleves {

namespace {

// The results of the runs in order, until the text ends, and their held size.
class HeldRows {
public:
    explicit HeldRows(std::size_t capacity) : capacity_(capacity) {}

    void add(std::unique_ptr<PieceResult> result, const LineRun& run)
    {
        if (ended_)
            return;
        held_ += result->heldBytes + run.leftOut;
        if (held_ > capacity_)
            throw textTooLargeFailure();
        ended_ = result->ended;
        results_.push_back(std::move(result));
    }
    bool ended() const { return ended_; }

    // Each run's rows, freed once handed over.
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

// The slots that runs of lines are read into while the threads convert them: a
// slot is given out again only once the result of the run in it has been taken.
class RunSlots {
public:
    explicit RunSlots(std::size_t count) : slots_(count) {}

    bool full() const { return given_ - taken_ == slots_.size(); }
    // The slot for the next run; none while every slot holds a run whose
    // result has not been taken.
    LineRun* free() { return full() ? nullptr : &slots_[given_ % slots_.size()]; }
    // Gives out the slot that free() gave, now read into: the run's number.
    std::size_t give() { return given_++; }
    // The run of `number`, for the thread that converts it.
    const LineRun& run(std::size_t number) const { return slots_[number % slots_.size()]; }
    // The oldest run given, whose result is being taken: its slot is free again.
    const LineRun& take() { return slots_[taken_++ % slots_.size()]; }

private:
    std::vector<LineRun> slots_;
    std::size_t given_ = 0;
    std::size_t taken_ = 0;
};

void convertWholeLines(const LineRun& run, PieceResult& result)
{
    ExportStream stream(result.rows);
    stream.convertLines(run.bytes.view());
    result.ended = stream.ended();
    result.heldBytes = stream.heldSize();
}

}  // namespace

void convertPipeInParallel(const ExportFile& source, std::size_t capacity, const ConversionPieces& pieces,
                           const RowSink& sink)
{
    RunSlots slots(std::size_t{pieces.threads} + 1);
    // This thread reads; the others convert.
    PieceWorkers workers(pieces.threads - 1, [&slots](std::size_t run, ByteBuffer&, PieceResult& result) {
        convertWholeLines(slots.run(run), result);
    });
    // One byte past the capacity tells, as the line list's read does.
    LineRuns reader(source, capacity + 1, pieces.size);
    HeldRows held(capacity);
    const auto takeOldest = [&] { held.add(workers.nextInOrder(), slots.take()); };
    while (!held.ended()) {
        LineRun* const slot = slots.free();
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
