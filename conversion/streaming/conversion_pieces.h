// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>

namespace eleves {

// How a large export is cut up: pieces of `size` bytes, converted on `threads`
// threads at once, the calling thread included. Pieces read at their own
// offsets are used for regular files of at least `threadsFrom` bytes and two
// pieces (below, handing them between threads costs more than it saves).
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
