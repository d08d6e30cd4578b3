// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/input_lines.h"

#include <algorithm>
#include <new>

#include "conversion/chunk_index.h"
#include "conversion/read_up_to.h"
#include "conversion/export_reading.h"
#include "conversion/failure.h"
#include "conversion/export_file.h"
#include "conversion/line_breaks.h"
#include "conversion/processor_builds.h"

namespace eleves {

namespace {

ByteBuffer readWithinMemory(const ExportFile& file, std::size_t limit, std::size_t expectedSize,
                            const std::function<void(std::string_view)>& arrived)
{
    return readingExport(file.name, [&] {
        ByteBuffer bytes = readUpTo(file.descriptor.get(), limit, expectedSize, arrived);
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
    // Lines are listed as the bytes arrive, while they are in the processor's cache.
    Indexing indexing;
    ByteBuffer bytes;
    try {
        bytes = readWithinMemory(file, limit, file.size ? limit : 0,
                                 [&](std::string_view arrived) { indexLines(arrived, false, indexing); });
    } catch (...) {
        clear();
        throw;
    }
    loadBytes(std::move(bytes), indexing);
}

void InputLines::loadFromText(std::string_view bytes)
{
    clear();
    loadBytes(ByteBuffer(bytes), Indexing{});
}

void InputLines::loadBytes(ByteBuffer bytes, Indexing indexing)
{
    bytes_ = std::move(bytes);
    try {
        indexLines(bytes_.view(), true, indexing);
        bytes_.resize(indexing.textEnd);
        if (heldSize(bytes_.size(), indexing.loneBreaks) > capacity_)
            throw textTooLargeFailure();
    } catch (const std::bad_alloc&) {
        clear();
        throw textTooLargeFailure();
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

void InputLines::indexLines(std::string_view text, bool final, Indexing& indexing)
{
    if (indexing.ended)
        return;
    builtForThisProcessor([&]() __attribute__((always_inline)) {
        ChunkedBreaks breaks(text);
        for (;;) {
            // The text up to a line's start holds no NUL: once it takes more
            // than the capacity, the text is too large, whatever follows.
            if (heldSize(indexing.begin, indexing.loneBreaks) > capacity_)
                throw textTooLargeFailure();
            const LineEnd line = lineEndAt(text, breaks.next(indexing.begin), final);
            if (line.kind == LineEnd::Kind::NeedsMore)
                return;
            // A break ends its line even when nothing follows it; the text's
            // end ends one only when it holds something.
            if (!line.endsText() || line.end != indexing.begin) {
                starts_.push_back(static_cast<std::uint32_t>(indexing.begin));
                lastEnd_ = line.end;
            }
            if (line.endsText()) {
                indexing.ended = true;
                indexing.textEnd = line.end;
                return;
            }
            indexing.loneBreaks += line.kind == LineEnd::Kind::LoneBreak;
            indexing.begin = line.next;
        }
    });
}

}  // namespace eleves
