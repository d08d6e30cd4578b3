// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/read_up_to.h"

#include <algorithm>

namespace eleves {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;

}  // namespace

ByteBuffer readUpTo(NativeHandle descriptor, std::size_t limit, std::size_t expectedSize)
{
    ByteBuffer bytes;
    bytes.resize(std::min(limit, expectedSize));
    std::size_t filled = 0;
    while (filled < limit) {
        // Grows only past the expected size: geometrically, for pipes and devices.
        if (bytes.size() == filled)
            bytes.resize(filled + std::min(limit - filled, std::max(kChunk, filled)));
        const std::size_t got = readSome(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got == 0)
            break;
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace eleves
