// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>

namespace eleves {

// How a large export is cut up: pieces of `size` bytes, converted on `threads`
// threads at once. Threads are used for exports of at least `threadsFrom` bytes
// and two pieces (below, starting them costs more than they save).
struct ConversionPieces {
    std::size_t size = std::size_t{1} << 20;
    unsigned threads = 0;  // 0: one per processor, up to 16
    std::size_t threadsFrom = std::size_t{8} << 20;

    bool worthThreads(std::size_t exportSize) const
    {
        return threads >= 2 && exportSize >= threadsFrom && exportSize >= 2 * size;
    }
};

}  // namespace eleves
