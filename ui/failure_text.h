// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string>
#include <string_view>

namespace eleves {

// The text that a failure box shows for `message`: a full stop is added when the
// message ends in a byte above ".", as a letter, a digit or ":".
std::string failureText(std::string_view message);

}  // namespace eleves
