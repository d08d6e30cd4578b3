// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/line_runs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/streaming/streamed_student_file.h"
#include "tests/support/case_name.h"
#include "tests/support/conversion_ways.h"
#include "tests/support/export_texts.h"
#include "tests/support/failure_message.h"
#include "tests/support/reference_conversion.h"
#include "tests/support/temp_dir.h"

namespace eleves {
namespace {

// Checks where a buffer may be cut after a complete line, then converts exports read as pipes and
// compares the resulting student file with a reference conversion. The cut cases call
// endOfLastLine directly, while the pipe tests go through convertedAsPipe, which puts known
// content in the target before it streams. Piece size, thread count and capacity vary from run to
// run, but the expected rows depend on the text alone.
struct LineEndCase {
    const char* name;
    std::string_view bytes;
    // Offset just past the last break that surely ends a line, so "a\r\nb" gives 3; it is 0 when
    // no line surely ends.
    std::size_t end;
};

// A CR in last place does not count, since its LF may come with the next bytes: "a\nb\r" gives 2,
// not 4. In "\r\r" the second CR proves that the first stands alone, hence 1.
const LineEndCase kLineEndCases[] = {
    {"none", "ab", 0},
    {"afterLf", "a\nb", 2},
    {"afterCrLf", "a\r\nb", 3},
    {"afterLoneCr", "a\rb", 2},
    {"crAtTheEndMayBeHalfACrLf", "a\nb\r", 2},
    {"onlyACrAtTheEnd", "ab\r", 0},
    {"lfThenCr", "a\n\rb", 3},
    {"crCr", "\r\r", 1},
    {"crLfLast", "a\r\n", 3},
};

class PieceCuts : public testing::TestWithParam<LineEndCase> {};

TEST_P(PieceCuts, fallOnlyWhereALineSurelyEnds)
{
    EXPECT_EQ(endOfLastLine(GetParam().bytes), GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(LineRuns, PieceCuts, testing::ValuesIn(kLineEndCases), test::CaseName());

// The student file that the export at `path`, read as a pipe is, gives in
// `dir`; "kept" where the conversion failed.
std::string convertedAsPipe(const test::TempDir& dir, const std::string& path, std::size_t capacity,
                            const ConversionPieces& pieces)
{
    // Must come before the conversion: a failure is thrown out of this function, and the caller
    // then finds these bytes if the target was left alone.
    dir.write("eleves.csv", "kept");
    streamStudentFile(test::asPipe(path), {dir.path("eleves.csv")}, capacity, pieces);
    return test::readFileBytes(dir.path("eleves.csv"));
}

std::string longLinesExport()
{
    // Lines of 20,000, 9,012, 5,000 and 7,000 bytes span many 64-byte pieces. They end with a lone
    // CR, an LF, a CR LF and no break at all, with one short pupil line among them.
    return std::string(20'000, 'x') + "\r" + "a;b;c;Eleve;" + std::string(9'000, 'e') + "\n" +
           std::string(5'000, 'y') + "\r\n;;;Eleve;e;f\r" + std::string(7'000, 'z');
}

TEST(PipeConversion, givesThePlainConversionsRowsWhateverThePieces)
{
    const test::TempDir dir;
    std::vector<std::string> texts = test::trickyExports();
    texts.push_back(longLinesExport());
    texts.push_back(longLinesExport() + std::string(1, '\0') + "a;b;c;Eleve;after;the;NUL\r\n");
    for (const std::string& text : texts) {
        const std::string path = dir.write("export.csv", text);
        for (const ConversionPieces pieces : {ConversionPieces{64, 3, 0}, ConversionPieces{5, 2, 0}, test::kInOrder}) {
            EXPECT_EQ(convertedAsPipe(dir, path, InputLines::kLargestCapacity, pieces), test::plainConversion(text))
                << "pieces of " << pieces.size << " for " << testing::PrintToString(text.substr(0, 200));
        }
    }
}

// Over-long lines are held in part and counted whole; a NUL ends the count.
TEST(PipeConversion, failsExactlyWhereTheLineListFails)
{
    const test::TempDir dir;
    // The 3,000 empty lines add to what is held before the long lines; the 9,000 after the NUL
    // must add nothing.
    for (const std::string& text : {longLinesExport(), std::string(3'000, '\n') + longLinesExport(),
                                    longLinesExport() + std::string(1, '\0') + std::string(9'000, '\n')}) {
        const std::string path = dir.write("export.csv", text);
        const std::size_t held = test::referenceHeldSize(text);
        // One byte either side of the limit: a capacity equal to the held size still fits, one
        // less must fail.
        for (const std::size_t capacity : {held - 1, held, held + 1}) {
            std::string rows;
            const std::string outcome = test::failureMessage(
                [&] { rows = convertedAsPipe(dir, path, capacity, ConversionPieces{64, 3, 0}); });
            const bool fits = capacity >= held;
            EXPECT_EQ(outcome, fits ? "(no failure)" : "Le texte dépasse la capacité du mémo") << capacity;
            // Read again from the file, because a failing conversion throws before convertedAsPipe
            // can return its bytes.
            EXPECT_EQ(test::readFileBytes(dir.path("eleves.csv")), fits ? test::plainConversion(text) : "kept")
                << capacity;
        }
    }
}

// Runs of every size, so that a run ends at every place in a line: in its
// fields, between the CR and the LF of a break, right after a lone CR.
TEST(PipeConversion, convertsALineCutIntoRunsAtEveryPlace)
{
    const test::TempDir dir;
    const std::string text = "A;B;C;Eleve;E;F;G;H;I;J;K;L;\r\nx;y;z;Eleve;1;2;3;4;5;6;7;8;\r;;;Eleve;9\r";
    const std::string path = dir.write("export.csv", text);
    // The first line takes 30 bytes with its CR LF, so runs of 29 part the CR from the LF. Runs of
    // 59 end right after the lone CR of the second line, and runs of 70 hold the whole text.
    for (std::size_t runSize = 1; runSize <= text.size(); ++runSize)
        ASSERT_EQ(convertedAsPipe(dir, path, InputLines::kLargestCapacity, ConversionPieces{runSize, 1, 0}),
                  test::plainConversion(text))
            << "runs of " << runSize;
}

}  // namespace
}  // namespace eleves
