// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <functional>
#include <string_view>

namespace eleves {

// Where converted rows go, in order, as soon as they are made: each call hands
// over whole rows, each ended by CR LF.
using RowSink = std::function<void(std::string_view rows)>;

}  // namespace eleves
