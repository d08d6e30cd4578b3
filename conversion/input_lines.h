// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "conversion/byte_buffer.h"
#include "conversion/file_path.h"

namespace eleves {

// Lines of an export file, numbered from 0. CR LF, a lone LF and a lone CR each
// end a line; the text ends at its first NUL byte; no other byte is changed.
// A line is handed back without its break and cut to its first 4096 bytes.
//
// The list holds the text as if every break were CR LF: that length is what the
// capacity bounds. It keeps the bytes as they came and where the lines lie.
class InputLines {
public:
    // The most text an edit control holds: its length is a signed 32-bit count,
    // and the text is kept with a terminating NUL.
    static constexpr std::size_t kLargestCapacity = 2'147'483'646;
    static constexpr std::size_t kMaxLineLength = 4096;

    // At most kLargestCapacity: the list never holds more than an edit control.
    explicit InputLines(std::size_t capacity = kLargestCapacity);

    // Afterwards the list holds no text and no line.
    void clear();
    // Replaces the content with the text of `fileName`, which must be an existing
    // file (or pipe, or device) that can be read. Throws Failure when it cannot be
    // opened or read, or its text exceeds the capacity; the list is then empty.
    // Opening never waits for another program: a FIFO that no program writes to
    // reads as empty.
    void loadFromFile(const FilePath& fileName);
    // The same for bytes already in memory.
    void loadFromText(std::string_view bytes);

    std::size_t lineCount() const { return starts_.size(); }
    // The text that the lines are views into, their breaks between them.
    std::string_view text() const { return bytes_.view(); }
    // Line `number`, from 0 to lineCount() - 1. Inline: it is asked for every
    // line.
    std::string_view line(std::size_t number) const
    {
        const std::size_t begin = starts_[number];
        return bytes_.view().substr(begin, std::min(endOf(number) - begin, kMaxLineLength));
    }

private:
    void loadBytes(ByteBuffer bytes);
    std::size_t readLimit() const;
    void indexLines();
    std::size_t endOf(std::size_t number) const
    {
        if (number + 1 == starts_.size())
            return lastEnd_;
        const std::size_t next = starts_[number + 1];
        const std::string_view bytes = bytes_.view();
        const bool afterCrLf = next - starts_[number] >= 2 && bytes[next - 1] == '\n' && bytes[next - 2] == '\r';
        return next - (afterCrLf ? 2 : 1);
    }

    std::size_t capacity_;
    ByteBuffer bytes_;
    // Where each line starts, 4 bytes a line (the capacity keeps every offset
    // within 32 bits), and where the last one ends; every other line ends
    // before the break that the next one follows.
    std::vector<std::uint32_t> starts_;
    std::size_t lastEnd_ = 0;
};

}  // namespace eleves
