// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/rows_release.h"

#include <new>

namespace eleves {

void RowsRelease::take(std::unique_ptr<PieceResult>& result)
{
    if (ended_)
        return;
    capacity_.count(result->heldBytes);
    ended_ = result->ended;
    if (tally_)
        tallyOf(*result);
    if (holding_)
        held_.push_back(std::move(result));
    else
        out_.write(result->rows.wholeText());
}

// A part whose tally memory could not hold, or whose tally cannot be added
// to the others, gives the tally up.
void RowsRelease::tallyOf(PieceResult& result)
{
    if (!result.tally) {
        tally_->giveUp();
        return;
    }
    try {
        tally_->append(*result.tally);
    } catch (const std::bad_alloc&) {
        tally_->giveUp();
        *result.tally = LineTally();
    }
}

void RowsRelease::finish()
{
    // Each result freed once its rows are out.
    for (std::unique_ptr<PieceResult>& result : held_) {
        out_.write(result->rows.wholeText());
        result.reset();
    }
    out_.close();
}

}  // namespace eleves
