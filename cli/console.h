// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string_view>

namespace eleves {

// What eleves-convert writes for people, UTF-8 text, on each system's own
// terms; one file per system implements it.

// Writes `text` to standard output (the help, the version). False when not all
// of it got there.
bool writeToStandardOutput(std::string_view text);
// Writes `text` to standard error, so that its accents show on a console.
void writeToStandardError(std::string_view text);
// Whether all that was written to standard output reached it, once the tool is
// done with it; some failures show only then.
bool standardOutputReached();

}  // namespace eleves
