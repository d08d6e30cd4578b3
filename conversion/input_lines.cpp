// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/input_lines.h"

#include <algorithm>
#include <new>

#include "conversion/read_up_to.h"
#include "conversion/export_reading.h"
#include "conversion/failure.h"
#include "conversion/export_file.h"
#include "conversion/line_breaks.h"
#include "conversion/processor_builds.h"

namespace eleves {

namespace {

ByteBuffer readWithinMemory(const ExportFile& file, std::size_t limit, std::size_t expectedSize)
{
    return readingExport(file.name, [&] {
        ByteBuffer bytes = readUpTo(file.descriptor.get(), limit, expectedSize);
        confirmUnchanged(file);
        return bytes;
    });
}

}  // namespace

InputLines::InputLines(std::size_t capacity) : capacity_(std::min(capacity, kLargestCapacity)) {}

void InputLines::clear()
{
    bytes_ = ByteBuffer();
    starts_ = std::vector<std::uint32_t>();
    lastEnd_ = 0;
}

void InputLines::loadFromFile(const FilePath& fileName)
{
    clear();
    const ExportFile file = openExportFile(fileName, Waiting::Never);
    const std::size_t limit = std::min(readLimit(), file.size.value_or(readLimit()));
    loadBytes(readWithinMemory(file, limit, file.size ? limit : 0));
}

void InputLines::loadFromText(std::string_view bytes)
{
    loadBytes(ByteBuffer(bytes));
}

void InputLines::loadBytes(ByteBuffer bytes)
{
    clear();
    bytes_ = std::move(bytes);
    try {
        indexLines();
    } catch (const std::bad_alloc&) {
        clear();
        throw outOfMemoryFailure();
    } catch (...) {
        clear();
        throw;
    }
}

// One byte past the capacity is enough to tell that a text without NUL is too
// large; a NUL within it ends the text, and nothing after it matters.
std::size_t InputLines::readLimit() const
{
    return capacity_ + 1;
}

void InputLines::indexLines()
{
    const std::string_view text = bytes_.view();
    builtForThisProcessor([&]() __attribute__((always_inline)) {
        ByteScanner scanner(text);
        std::size_t loneBreaks = 0;
        std::size_t begin = 0;
        for (;;) {
            // The text up to a line's start holds no NUL: once it takes more
            // than the capacity, the text is too large, whatever follows.
            if (heldSize(begin, loneBreaks) > capacity_)
                throw textTooLargeFailure();
            const LineEnd line = findLineEnd(scanner, text, begin, true);
            // A break ends its line even when nothing follows it; the text's
            // end ends one only when it holds something.
            if (!line.endsText() || line.end != begin) {
                starts_.push_back(static_cast<std::uint32_t>(begin));
                lastEnd_ = line.end;
            }
            if (line.endsText()) {
                bytes_.resize(line.end);
                break;
            }
            loneBreaks += line.kind == LineEnd::Kind::LoneBreak;
            begin = line.next;
        }
        if (heldSize(bytes_.size(), loneBreaks) > capacity_)
            throw textTooLargeFailure();
    });
}

}  // namespace eleves
