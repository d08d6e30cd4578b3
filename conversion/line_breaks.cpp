// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/line_breaks.h"

#include <cstring>

namespace eleves {

std::size_t firstLineStart(std::string_view bytes, std::size_t at)
{
    ByteScanner scanner(bytes);
    // The line holding the byte before `at` ends at or after it; a NUL here is
    // no line end, and the piece that holds it ends the text.
    for (std::size_t from = at - 1;;) {
        const LineEnd line = findLineEnd(scanner, bytes, from, false);
        if (line.kind == LineEnd::Kind::NeedsMore)
            return std::string_view::npos;
        if (line.kind != LineEnd::Kind::Nul)
            return line.next;
        from = line.end + 1;
    }
}

std::size_t textEnd(std::string_view bytes)
{
    const void* nul = std::memchr(bytes.data(), '\0', bytes.size());
    return nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()) : bytes.size();
}

}  // namespace eleves
