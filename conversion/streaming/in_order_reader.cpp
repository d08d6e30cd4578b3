// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/in_order_reader.h"

#include <vector>

#include "conversion/input_lines.h"
#include "conversion/streaming/export_stream.h"
#include "conversion/streaming/line_runs.h"

namespace eleves {

namespace {

// The slots that runs of lines are read into while the threads convert them: a
// slot is given out again only once the result of the run in it has been taken.
class RunSlots {
public:
    explicit RunSlots(std::size_t count) : slots_(count) {}

    // The slot for the next run; none while every slot holds a run whose
    // result has not been taken.
    LineRun* free() { return given_ - taken_ == slots_.size() ? nullptr : &slots_[given_ % slots_.size()]; }
    // The slot that free() gave is read into and handed to a thread.
    void give() { ++given_; }
    // The result of the oldest run given has been taken: its slot is free again.
    void take() { ++taken_; }

private:
    std::vector<LineRun> slots_;
    std::size_t given_ = 0;
    std::size_t taken_ = 0;
};

void convertRun(const LineRun& run, PieceResult& result)
{
    ExportStream stream(result.rows, result.tally.get());
    stream.convertLines(run.bytes());
    if (result.tally && result.tally->nulOffset)
        result.tally->nulOffset = run.exportOffsetOf(*result.tally->nulOffset);
    result.ended = stream.ended();
    result.heldBytes = stream.heldSize() + run.leftOut;
}

}  // namespace

void readInOrder(const ExportFile& source, std::size_t limit, std::size_t runSize, PieceWorkers& workers,
                 RowsRelease& release)
{
    // Each converting thread has a run, and this one reads the next; alone, it
    // reads a run, then converts it.
    const unsigned threads = workers.threads();
    RunSlots slots(threads == 1 ? 1 : std::size_t{threads} + 1);
    const PendingJobsGuard guard(workers);
    LineRuns reader(source, limit, runSize);
    // A run's rows are never longer than its lines: room made once for them,
    // of which a held result touches only what its rows take.
    SpareResults spare(runSize + InputLines::kMaxLineLength + 2, release.tallies());
    const auto takeOldest = [&] {
        std::unique_ptr<PieceResult> result = workers.nextInOrder();
        slots.take();
        release.take(result);
        spare.giveBack(std::move(result));
    };
    while (!release.ended()) {
        LineRun* const slot = slots.free();
        if (!slot) {
            takeOldest();
            continue;
        }
        if (!reader.next(*slot))
            break;
        workers.submit(
            [slot](ByteBuffer&, PieceResult& result) {
                convertTalliedWhereMemoryAllows(result, [&] { convertRun(*slot, result); });
            },
            spare.take());
        slots.give();
    }
    while (workers.pending() > 0)
        takeOldest();
    confirmUnchanged(source);
}

}  // namespace eleves
