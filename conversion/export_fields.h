// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace eleves {

// An export line has twelve fields, each ended by ";".
constexpr std::size_t kExportFieldCount = 12;

// The positions of a line's first ";", twelve at most: the first `count` of
// `at`. The others are left unset, which costs nothing for a line that needs
// few, and past the twelfth they are room for a finder that writes out the
// separators of a block of 64 bytes before it counts them.
struct SeparatorPositions {
    std::array<std::size_t, kExportFieldCount + 64> at;
    std::size_t count = 0;
};

// Field `number` (1 to 12) of `line`, whose first ";" are `separators`: the
// bytes between the (number-1)-th and the number-th ";". After the last ";"
// found, a field runs to the line's end, and the fields after it are empty
// (at its end). A view into the line. Inline: it runs for every field of
// every row. `Separators` is SeparatorPositions or any type that has their
// `count` and `at`.
template <typename Separators>
inline std::string_view exportField(std::string_view line, const Separators& separators, std::size_t number)
{
    const std::size_t index = number - 1;
    if (index > separators.count)
        return line.substr(line.size());
    const std::size_t begin = index == 0 ? 0 : separators.at[index - 1] + 1;
    const std::size_t end = index < separators.count ? separators.at[index] : line.size();
    return line.substr(begin, end - begin);
}

}  // namespace eleves
