// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// Lines that start at a piece's border, of the lengths where what counts of a
// line ends: the pieces way must give the window's rows for each.

#include <gtest/gtest.h>

#include <string>

#include "conversion/input_lines.h"
#include "conversion/streaming/streamed_student_file.h"
#include "tests/support/export_texts.h"
#include "tests/support/temp_dir.h"

namespace eleves {
namespace {

using test::readFileBytes;

// A pupil line of exactly `length` bytes whose field 11 runs to its end, so that
// the row shows where the counted part of the line stops.
std::string pupilLineOf(std::size_t length)
{
    const std::string head = "A;B;C;Eleve;E;F;G;H;I;";
    return head + std::string(length - head.size() - 3, 'j') + ";KK";
}

struct Border {
    std::size_t pieceSize;
    // Where the line starts, from the start of the second piece.
    int shift;
    std::size_t lineLength;
    std::string lineBreak;
};

std::string describe(const Border& border)
{
    return "pieces of " + std::to_string(border.pieceSize) + ", line of " + std::to_string(border.lineLength) +
           " at " + std::to_string(border.shift) + " ended by " + testing::PrintToString(border.lineBreak);
}

TEST(PieceBorders, aLineStartingAtAPiecesEndGivesTheWindowsRows)
{
    const test::TempDir dir;
    std::vector<Border> borders;
    for (const std::size_t pieceSize : {std::size_t{64}, std::size_t{4096}, std::size_t{5000}})
        for (const int shift : {-1, 0, 1})
            for (const std::size_t lineLength : {std::size_t{4095}, std::size_t{4096}, std::size_t{4097}})
                for (const std::string lineBreak : {"\r\n", "\n", "\r"})
                    borders.push_back({pieceSize, shift, lineLength, lineBreak});
    for (const Border& border : borders) {
        // A first line of filler, so that the line under test starts at the border.
        const std::size_t start = border.pieceSize + static_cast<std::size_t>(border.shift);
        const std::string text = std::string(start - 2, 'f') + "\r\n" + pupilLineOf(border.lineLength) +
                                 border.lineBreak + "A;NEXT;C;Eleve;E;F;G;H;I;J;K;L;" + border.lineBreak + "x";
        const std::string exportPath = dir.write("export.csv", text);
        for (const unsigned threads : {1u, 3u}) {
            streamStudentFile(openExportFile(exportPath), {dir.path("eleves.csv")}, InputLines::kLargestCapacity,
                              ConversionPieces{border.pieceSize, threads, 0});
            ASSERT_EQ(readFileBytes(dir.path("eleves.csv")), test::plainConversion(text))
                << describe(border) << " on " << threads << " threads";
        }
    }
}

}  // namespace
}  // namespace eleves
