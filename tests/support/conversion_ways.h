// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include "conversion/streaming/conversion_pieces.h"

namespace eleves::test {

// Many pieces on several threads, even for a small export.
constexpr ConversionPieces kTinyPieces{64, 3, 0};
// The same export read in order on this thread.
constexpr ConversionPieces kInOrder{64, 1, 0};

}  // namespace eleves::test
