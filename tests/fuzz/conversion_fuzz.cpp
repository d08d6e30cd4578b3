// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// Differential fuzzing of the conversion: the export as lines (the window's way)
// and the export in pieces (the command-line tool's way) must both give what the
// plain model of the rules gives, for any bytes.

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <string>
#include <string_view>

#include "conversion/export_conversion.h"
#include "conversion/pupil_rows.h"
#include "conversion/streaming/export_stream.h"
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
    return output.wholeText();
}

// Pieces as a reader would hand them, of sizes taken from the input's first byte.
std::string inPieces(const std::string& text, std::size_t pieceSize)
{
    eleves::OutputLines output;
    eleves::ExportStream stream(output);
    std::string pending;
    for (std::size_t offset = 0; offset < text.size(); offset += pieceSize) {
        pending.append(text, offset, pieceSize);
        pending.erase(0, stream.feed(pending));
        if (pending.size() > eleves::InputLines::kMaxLineLength + 1)
            differ("the unfinished line kept");
    }
    stream.finish(pending);
    eleves::appendTestRows(output);
    return output.wholeText();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::size_t pieceSize = 1 + data[0] % 64;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string expected = eleves::test::referenceConversion(text);
    if (asLines(text) != expected)
        differ("the conversion as lines");
    if (inPieces(text, pieceSize) != expected)
        differ("the conversion in pieces");
    return 0;
}
