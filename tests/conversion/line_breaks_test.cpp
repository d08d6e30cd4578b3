// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/line_breaks.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace eleves {
namespace {

using namespace std::string_literals;
using Kind = LineEnd::Kind;

// Checks the line-break rules directly on byte strings, without a line list. Each row of the first
// table gives findLineEnd some bytes and says whether they are the last of the text; the test
// compares the kind of end, where the line stops and where the next one starts. The second table
// does the same for firstLineStart, which looks for a line start from an offset onwards. The last
// tests cover where the text ends and how large it is once held.
struct LineEndCase {
    const char* name;
    std::string bytes;
    bool final;
    Kind kind;
    std::size_t end;
    std::size_t next;
};

// The line that starts at 0 in each.
const LineEndCase kLineEndCases[] = {
    {"crLf", "AB\r\nC", true, Kind::CrLf, 2, 4},
    {"loneLf", "AB\nC", true, Kind::LoneBreak, 2, 3},
    {"loneCr", "AB\rC", true, Kind::LoneBreak, 2, 3},
    {"lfThenCrIsTwoBreaks", "AB\n\rC", true, Kind::LoneBreak, 2, 3},
    {"crBeforeCrLf", "AB\r\r\nC", true, Kind::LoneBreak, 2, 3},
    {"crLastOfTheText", "AB\r", true, Kind::LoneBreak, 2, 3},
    {"crLastOfSomeBytes", "AB\r", false, Kind::NeedsMore, 2, 2},
    {"noBreakInTheText", "AB", true, Kind::EndOfText, 2, 2},
    {"noBreakInSomeBytes", "AB", false, Kind::NeedsMore, 2, 2},
    {"emptyText", "", true, Kind::EndOfText, 0, 0},
    {"nulEndsTheText", "AB\0\r\nC"s, true, Kind::Nul, 2, 6},
    {"nulFirst", "\0AB"s, false, Kind::Nul, 0, 3},
    {"emptyLine", "\r\nA", true, Kind::CrLf, 0, 2},
};

class LineEnds : public testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnds, followTheLineRules)
{
    const LineEndCase& tried = GetParam();
    ByteScanner scanner(tried.bytes);
    // With final false, a CR in last place gives NeedsMore, because an LF may still follow; with
    // final true the same CR is a lone break.
    const LineEnd line = findLineEnd(scanner, tried.bytes, 0, tried.final);
    EXPECT_EQ(line.kind, tried.kind);
    EXPECT_EQ(line.end, tried.end);
    // After a NUL, next is the size of all the bytes, 6 for "AB\0\r\nC", as nothing behind it is
    // text.
    EXPECT_EQ(line.next, tried.next);
    EXPECT_EQ(line.endsText(), tried.kind == Kind::Nul || tried.kind == Kind::EndOfText);
}

INSTANTIATE_TEST_SUITE_P(LineBreaks, LineEnds, testing::ValuesIn(kLineEndCases), test::CaseName());

struct LineStartCase {
    const char* name;
    std::string bytes;
    std::size_t at;
    std::size_t start;
};

// An offset just after a break is itself a start, but one between CR and LF moves on past the LF,
// from 2 to 3. A NUL does not stop the search.
const LineStartCase kLineStartCases[] = {
    {"afterLf", "A\nB", 2, 2},
    {"afterLoneCr", "A\rB", 2, 2},
    {"notBetweenCrAndLf", "A\r\nB", 2, 3},
    {"inTheMiddleOfALine", "ABC\nD", 2, 4},
    {"pastANul", "A\0B\nC"s, 2, 4},
    {"crLastIsNotKnown", "AB\r", 2, std::string_view::npos},
    {"noBreak", "ABC", 2, std::string_view::npos},
};

class LineStarts : public testing::TestWithParam<LineStartCase> {};

TEST_P(LineStarts, areAfterABreak)
{
    EXPECT_EQ(firstLineStart(GetParam().bytes, GetParam().at), GetParam().start);
}

INSTANTIATE_TEST_SUITE_P(LineBreaks, LineStarts, testing::ValuesIn(kLineStartCases), test::CaseName());

TEST(LineBreaks, theTextEndsAtItsFirstNul)
{
    EXPECT_EQ(textEnd("AB\0C\0"s), 2u);
    EXPECT_EQ(textEnd("ABC"), 3u);
    EXPECT_EQ(textEnd(""), 0u);
}

TEST(LineBreaks, aLoneBreakIsHeldAsCrLf)
{
    EXPECT_EQ(heldSize(10, 3), 13u);
    // At worst every byte is a lone break and doubles: 5 bytes become 10 and fit, 6 become 12 and
    // exceed 11.
    EXPECT_TRUE(fitsWhateverTheBreaks(5, 10));
    EXPECT_FALSE(fitsWhateverTheBreaks(6, 11));
}

}  // namespace
}  // namespace eleves
