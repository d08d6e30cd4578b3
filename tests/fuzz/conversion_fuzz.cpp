// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// Differential fuzzing of the conversion: the export as lines (the window's way),
// also after lines that bring it across the end of the first chunk that the
// conversion indexes, and the export read in order in runs of lines (the
// command-line tool's way for a pipe) must all give what the plain model of
// the rules gives, for any bytes.

#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>
#include <utility>

#include "conversion/chunk_index.h"
#include "conversion/export_conversion.h"
#include "conversion/streaming/streamed_student_file.h"
#include "tests/fuzz/memory_file.h"
#include "tests/support/reference_conversion.h"

namespace {

[[noreturn]] void differ(const char* what)
{
    std::fprintf(stderr, "%s differs from the reference\n", what);
    __builtin_trap();
}

std::string asLines(const std::string& text)
{
    eleves::InputLines input;
    input.loadFromText(text);
    eleves::OutputLines output;
    eleves::convertExport(input, output);
    return std::string(output.wholeText());
}

// Short lines that are no pupils', up to `size` bytes (at least 64).
std::string leadOf(std::size_t size)
{
    std::string lead;
    while (lead.size() + 128 <= size)
        lead += std::string(63, 'x') + "\n";
    return lead + std::string(size - lead.size() - 1, 'x') + "\n";
}

// Read in order on this thread, as a pipe is, in runs of `runSize` bytes.
std::string inRuns(const std::string& text, std::size_t runSize)
{
    const int source = eleves::test::fileHolding(text);
    const int target = ::memfd_create("student", MFD_CLOEXEC);
    eleves::ExportFile file;
    file.descriptor = eleves::FileDescriptor::borrowed(source);
    eleves::streamStudentFile(std::move(file), {std::nullopt, target}, eleves::InputLines::kLargestCapacity,
                              eleves::ConversionPieces{runSize, 1, 0});
    std::string rows = eleves::test::allBytesOf(target);
    ::close(source);
    ::close(target);
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t runSize = 1 + data[0] % 64;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string expected = eleves::test::referenceConversion(text);
    if (asLines(text) != expected)
        differ("the conversion as lines");
    if (inRuns(text, runSize) != expected)
        differ("the conversion in runs");
    const std::string acrossChunkEnd = leadOf(eleves::ChunkIndex::kChunkSize - 1 - data[0] % 128) + text;
    if (asLines(acrossChunkEnd) != eleves::test::referenceConversion(acrossChunkEnd))
        differ("the conversion as lines across a chunk's end");
    return 0;
}
