// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/output_lines.h"

#include <cstring>

namespace eleves {

void OutputLines::appendRow(std::string_view row)
{
    char* const at = roomFor(row.size() + 2);
    // An empty view may hold a null pointer, which memcpy must not be given; such a row is CR LF
    // alone.
    if (!row.empty())
        std::memcpy(at, row.data(), row.size());
    at[row.size()] = '\r';
    at[row.size() + 1] = '\n';
    endAt(at + row.size() + 2);
}

}  // namespace eleves
