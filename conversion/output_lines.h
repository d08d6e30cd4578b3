// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <string_view>

#include "conversion/byte_buffer.h"

namespace eleves {

// The rows of the student file, as one text in which every row ends with CR LF.
class OutputLines {
public:
    // Afterwards the text is empty: no row.
    void clear() { text_.resize(0); }
    // Makes room for `bytes` of rows at once, so that appending never moves them.
    void reserve(std::size_t bytes) { text_.reserve(bytes); }
    // Adds `row`, which holds no line break, and CR LF after it.
    void appendRow(std::string_view row);
    std::string_view wholeText() const { return text_.view(); }

    // For a row written in place: room for up to `most` bytes after the text,
    // whose first is returned; the row is kept by ending the text at its end,
    // within that room, with endAt.
    char* roomFor(std::size_t most)
    {
        const std::size_t wanted = text_.size() + most;
        if (wanted > text_.capacity())
            text_.reserve(wanted > 2 * text_.capacity() ? wanted : 2 * text_.capacity());
        return text_.data() + text_.size();
    }
    void endAt(const char* end) { text_.resize(static_cast<std::size_t>(end - text_.data())); }

private:
    // Not cleared before it is filled: rows are written into it as they are made.
    ByteBuffer text_;
};

}  // namespace eleves
