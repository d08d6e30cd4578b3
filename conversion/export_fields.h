// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace eleves {

// An export line has twelve fields, each ended by ";".
constexpr std::size_t kExportFieldCount = 12;

// The positions of a line's first ";", twelve at most.
struct SeparatorPositions {
    std::array<std::size_t, kExportFieldCount> at{};
    std::size_t count = 0;
};

// Field `number` (1 to 12) of `line`, whose first ";" are `separators`: the
// bytes between the (number-1)-th and the number-th ";". After the last ";"
// found, a field runs to the line's end, and the fields after it are empty.
std::string_view exportField(std::string_view line, const SeparatorPositions& separators, std::size_t number);

// The twelve fields of an export line, numbered 1 to 12: field j is the bytes
// between the (j-1)-th and the j-th ";". Views into the line. In a line with
// fewer than twelve ";", the last field runs to the line's end and the fields
// after it are empty.
class ExportFields {
public:
    // From the first ";" of `line`, as found.
    ExportFields(std::string_view line, const SeparatorPositions& separators);

    std::string_view field(std::size_t number) const { return fields_[number - 1]; }

private:
    std::array<std::string_view, kExportFieldCount> fields_;
};

}  // namespace eleves
