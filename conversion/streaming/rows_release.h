// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <memory>
#include <vector>

#include "conversion/streaming/capacity_check.h"
#include "conversion/streaming/piece_result.h"
#include "conversion/streaming/rows_out.h"

namespace eleves {

// Takes the results of an export's pieces in the order of the export, up to
// the one where its text ends, and lets their rows go out: as each is taken,
// or, when holding, once the export has been read whole. Each result's held
// size goes to the capacity check first.
class RowsRelease {
public:
    // What the results kept and passed over goes to `tally`, if there is one.
    RowsRelease(RowsOut out, CapacityCheck& capacity, bool holding, LineTally* tally = nullptr)
        : out_(std::move(out)), capacity_(capacity), holding_(holding), tally_(tally)
    {
    }

    // Takes the next result. Where its rows are held, `result` is moved from;
    // otherwise it stays, to be filled again.
    void take(std::unique_ptr<PieceResult>& result);
    // True once the result where the text ends has been taken: no later one counts.
    bool ended() const { return ended_; }
    // Whether results are to be tallied.
    bool tallies() const { return tally_ != nullptr; }
    // The export has been read whole: the rows held, then the test rows go out.
    void finish();

private:
    void tallyOf(PieceResult& result);

    RowsOut out_;
    CapacityCheck& capacity_;
    bool holding_;
    LineTally* tally_;
    bool ended_ = false;
    std::vector<std::unique_ptr<PieceResult>> held_;
};

}  // namespace eleves
