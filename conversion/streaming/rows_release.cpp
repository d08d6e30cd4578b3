// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/rows_release.h"

namespace eleves {

void RowsRelease::take(std::unique_ptr<PieceResult>& result)
{
    if (ended_)
        return;
    capacity_.count(result->heldBytes);
    ended_ = result->ended;
    if (tally_)
        tally_->append(*result->tally);
    if (holding_)
        held_.push_back(std::move(result));
    else
        out_.write(result->rows.wholeText());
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
