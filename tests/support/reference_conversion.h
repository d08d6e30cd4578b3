// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace eleves::test {

// The conversion's rules written as plainly as possible, byte by byte and with
// no regard for speed, to check the real code against.

// How many bytes the line list holds of `file`: up to its first NUL, with every
// line break counted as CR LF.
std::size_t referenceHeldSize(std::string_view file);
// The lines of an export file as the line list hands them back.
std::vector<std::string> referenceLines(std::string_view file);
// The twelve fields of a line.
std::vector<std::string> referenceFields(std::string_view line);
// The student file that an unchanged conversion of `file` saves.
std::string referenceConversion(std::string_view file);

}  // namespace eleves::test
