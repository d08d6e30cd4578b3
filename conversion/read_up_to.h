// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>

#include "conversion/byte_buffer.h"
#include "conversion/system_files.h"

namespace eleves {

// Reads from `descriptor` until `limit` bytes arrived or the data ends; returns
// what arrived. The system may hand over fewer bytes per call than asked, so this
// loops. `expectedSize` is how much is likely to come (a regular file's size), so
// that the buffer is sized once. Throws ReadError when a read fails.
ByteBuffer readUpTo(NativeHandle descriptor, std::size_t limit, std::size_t expectedSize = 0);

}  // namespace eleves
