// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include "conversion/byte_scanner.h"

namespace eleves {

// Runs `loop`, a loop over every line of an export, built for this processor:
// with AVX2 where it has it, the scanner's finding of a block's bytes and the
// counting of a block's separators then being single instructions inlined
// into the loop, otherwise for every x86-64 (or whatever the build targets).
// `loop` must be a lambda marked always_inline, and everything hot that it
// calls inline too, so that all of it is built both ways.
template <typename Loop>
auto inBaselineBuild(Loop& loop)
{
    return loop();
}

#if defined(__x86_64__)
template <typename Loop>
__attribute__((target("avx2,popcnt"))) auto inAvx2Build(Loop& loop)
{
    return loop();
}
#endif

template <typename Loop>
auto builtForThisProcessor(Loop loop)
{
#if defined(__x86_64__)
    if (kHasAvx2)
        return inAvx2Build(loop);
#endif
    return inBaselineBuild(loop);
}

}  // namespace eleves
