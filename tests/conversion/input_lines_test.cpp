// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/input_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/failure.h"
#include "tests/support/case_name.h"
#include "tests/support/export_texts.h"
#include "tests/support/failure_message.h"
#include "tests/support/open_files.h"
#include "tests/support/temp_dir.h"

namespace eleves {
namespace {

using namespace std::string_literals;
using test::failureMessage;
using test::linesOf;
using test::TempDir;

// Checks how InputLines cuts text into lines and what it holds after a load that succeeds or
// fails. linesOfText passes a string through loadFromText and hands back the resulting lines,
// which the break table, the length test and the byte test compare with what they expect. The
// later tests load files from a TempDir instead, and read the list again after a failure to see
// that it was emptied. Capacity is measured on the text as held, with a lone break counted as CR
// LF and nothing counted from the first NUL on.
std::vector<std::string> linesOfText(std::string text)
{
    InputLines lines;
    lines.loadFromText(std::move(text));
    return linesOf(lines);
}

struct BreakCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

// A break ends a line rather than parting two, so "A\r\nB\r\n" gives two lines and only a further
// break adds an empty one. CR LF is one break but LF CR is two, hence the empty line in "A\n\rB".
// Rows with a NUL need the s suffix: a plain literal would be cut at that NUL when made into a
// std::string.
const BreakCase kBreakCases[] = {
    {"empty", "", {}},
    {"noBreak", "A", {"A"}},
    {"crLf", "A\r\nB", {"A", "B"}},
    {"crLfAtEnd", "A\r\nB\r\n", {"A", "B"}},
    {"twoBreaksAtEnd", "A\r\nB\r\n\r\n", {"A", "B", ""}},
    {"onlyCrLf", "\r\n", {""}},
    {"blankLineInside", "A\r\n\r\nB", {"A", "", "B"}},
    {"mixed", "A\nB\r\nC\rD", {"A", "B", "C", "D"}},
    {"lfThenCr", "A\n\rB", {"A", "", "B"}},
    {"crThenCrLf", "A\r\r\nB", {"A", "", "B"}},
    {"lfLf", "A\n\nB", {"A", "", "B"}},
    {"crAsLastByte", "A\r", {"A"}},
    {"loneLf", "\n", {""}},
    {"loneCr", "\r", {""}},
    {"blanksKept", " \tA \t\r\n\t", {" \tA \t", "\t"}},
    {"nulEndsText", "A\r\nB\0C\r\nD"s, {"A", "B"}},
    {"nulFirst", "\0A\r\nB"s, {}},
    {"crBeforeNul", "A\r\0\nB"s, {"A"}},
};

class LineBreaks : public testing::TestWithParam<BreakCase> {};

TEST_P(LineBreaks, splitsTextIntoLines)
{
    EXPECT_EQ(linesOfText(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(InputLines, LineBreaks, testing::ValuesIn(kBreakCases),
                         test::CaseName());

TEST(InputLines, handsBackAtMost4096BytesOfALine)
{
    const std::string exact(4096, 'x');
    // One byte past the limit: the "z" is dropped, not carried over into a line of its own, and
    // "short" still follows as the third line.
    const std::string longer = std::string(4096, 'y') + "z";
    EXPECT_EQ(linesOfText(exact + "\r\n" + longer + "\r\nshort"),
              (std::vector<std::string>{exact, std::string(4096, 'y'), "short"}));
}

TEST(InputLines, passesEveryByteOtherThanBreaksAndNulUnchanged)
{
    std::string line;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end. The line gets 253 bytes, well below the length at which lines are cut.
    for (int byte = 1; byte < 256; ++byte)
        if (byte != '\r' && byte != '\n')
            line.push_back(static_cast<char>(byte));
    EXPECT_EQ(linesOfText(line + "\r\n" + line), (std::vector<std::string>{line, line}));
}

TEST(InputLines, loadsAFileAndReplacesWhatItHeld)
{
    const TempDir dir;
    const std::string first = dir.write("first.csv", "A\r\nB\nC");
    const std::string second = dir.write("second.csv", "D");
    InputLines lines;
    lines.loadFromFile(first);
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"A", "B", "C"}));
    // Loading the same file twice must still give three lines, not six.
    lines.loadFromFile(first);
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"A", "B", "C"}));
    lines.loadFromFile(second);
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"D"}));
}



struct OpenFailureCase {
    const char* name;
    std::string fileName;
};

class OpenFailures : public testing::TestWithParam<OpenFailureCase> {};

TEST_P(OpenFailures, failWithTheNameAsGivenAndLeaveTheListEmpty)
{
    const TempDir dir;
    const std::string fileName = dir.path(GetParam().fileName);
    InputLines lines;
    // The list starts with a line in it, so that a count of 0 afterwards shows that the failed
    // load emptied it.
    lines.loadFromText("Memo1");
    // Compared with the count after the failure, to show that no descriptor in the folder stays
    // open.
    const std::size_t descriptorsBefore = test::countOpenFilesIn(dir.path(""));
    EXPECT_EQ(failureMessage([&] { lines.loadFromFile(fileName); }), "Impossible d'ouvrir le fichier " + fileName);
    EXPECT_EQ(lines.lineCount(), 0u);
    EXPECT_EQ(test::countOpenFilesIn(dir.path("")), descriptorsBefore);
}

// The name with %s and %n must reach the message unchanged, which it would not if it were ever
// used as a printf format.
INSTANTIATE_TEST_SUITE_P(InputLines, OpenFailures,
                         testing::Values(OpenFailureCase{"missingFile", "missing.csv"},
                                         OpenFailureCase{"folder", "."},
                                         OpenFailureCase{"nameWithPercent", "%s %n;\"x\".csv"},
                                         OpenFailureCase{"missingFolder", "nowhere/export.csv"}),
                         test::CaseName());

TEST(InputLines, failsWhenTheTextHeldWithCrLfExceedsTheCapacity)
{
    const TempDir dir;
    // Three bytes in the file, four once the lone LF is held as CR LF.
    const std::string file = dir.write("export.csv", "A\nB");
    // The capacity is inclusive: four bytes held fit in exactly four.
    InputLines fits(4);
    fits.loadFromFile(file);
    EXPECT_EQ(linesOf(fits), (std::vector<std::string>{"A", "B"}));

    // Three is the size of the file itself, so the load can only fail because the lone LF is
    // counted as two bytes.
    InputLines tooSmall(3);
    tooSmall.loadFromText("M");
    const std::size_t descriptorsBefore = test::countOpenFilesIn(dir.path(""));
    EXPECT_EQ(failureMessage([&] { tooSmall.loadFromFile(file); }), "Le texte dépasse la capacité du mémo");
    EXPECT_EQ(tooSmall.lineCount(), 0u);
    EXPECT_EQ(test::countOpenFilesIn(dir.path("")), descriptorsBefore);
}

TEST(InputLines, countsOnlyTheTextBeforeTheFirstNulAgainstTheCapacity)
{
    const TempDir dir;
    // "AB" fills this capacity exactly, although the file is far longer. In the second file, three
    // bytes come before the NUL, one too many.
    InputLines lines(2);
    lines.loadFromFile(dir.write("export.csv", "AB\0 and much more that is never held"s));
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"AB"}));
    EXPECT_EQ(failureMessage([&] { lines.loadFromFile(dir.write("big.csv", "ABC\0"s)); }),
              "Le texte dépasse la capacité du mémo");
}


}  // namespace
}  // namespace eleves
