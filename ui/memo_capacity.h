// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>

namespace eleves {

// Bounds what a window holds of an export, and so what its text area shows:
// 1 GiB, some 8 million lines, far more than a school exports, and still shown
// within seconds. More is refused with the capacity message.
inline constexpr std::size_t kMemoCapacity = 1'073'741'824;

}  // namespace eleves
