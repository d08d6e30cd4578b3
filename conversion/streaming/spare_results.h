// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "conversion/streaming/piece_result.h"

namespace eleves {

// Results handed back, to be filled again: no piece allocates its rows anew.
class SpareResults {
public:
    // `rowsReserved`: what a fresh result's rows make room for at once;
    // `tallied`: whether it has a tally.
    explicit SpareResults(std::size_t rowsReserved = 0, bool tallied = false)
        : rowsReserved_(rowsReserved), tallied_(tallied)
    {
    }

    std::unique_ptr<PieceResult> take()
    {
        if (spare_.empty()) {
            auto result = std::make_unique<PieceResult>();
            result->rows.reserve(rowsReserved_);
            if (tallied_)
                result->tally = std::make_unique<LineTally>();
            return result;
        }
        std::unique_ptr<PieceResult> result = std::move(spare_.back());
        spare_.pop_back();
        return result;
    }
    // A result whose rows were let go; none where they are held.
    void giveBack(std::unique_ptr<PieceResult> result)
    {
        if (result)
            spare_.push_back(std::move(result));
    }

private:
    std::size_t rowsReserved_;
    bool tallied_;
    std::vector<std::unique_ptr<PieceResult>> spare_;
};

}  // namespace eleves
