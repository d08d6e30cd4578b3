// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string>
#include <string_view>

namespace eleves {

// The rows of the student file, as one text in which every row ends with CR LF.
class OutputLines {
public:
    // Afterwards the text is empty: no row.
    void clear() { text_.clear(); }
    // Makes room for `bytes` of rows at once, so that appending never moves them.
    void reserve(std::size_t bytes) { text_.reserve(bytes); }
    // Adds `row`, which holds no line break, and CR LF after it.
    void appendRow(std::string_view row);
    const std::string& wholeText() const { return text_; }

private:
    std::string text_;
};

}  // namespace eleves
