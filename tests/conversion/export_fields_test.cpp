// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/export_fields.h"

#include <gtest/gtest.h>

#include "conversion/byte_scanner.h"
#include "conversion/pupil_rows.h"

#include "tests/support/case_name.h"

#include <string>
#include <vector>

namespace eleves {
namespace {

// Every ";" of `line` up to the twelfth, found the plain way.
SeparatorPositions everySeparatorOf(std::string_view line)
{
    // count has to start at zero, as it is both the next free place and the number held. For
    // "A;B;" the loop stores 1 and 3 and leaves count at 2.
    SeparatorPositions separators;
    for (std::size_t at = line.find(';'); at != std::string_view::npos && separators.count < kExportFieldCount;
         at = line.find(';', at + 1))
        separators.at[separators.count++] = at;
    return separators;
}

// Goes through the same two steps as a caller of exportField: find the separators first, then ask
// for each field by its number, which starts at 1. The result has twelve entries even for an empty
// line.
std::vector<std::string> fieldsOf(std::string_view line)
{
    const SeparatorPositions separators = everySeparatorOf(line);
    std::vector<std::string> result;
    for (std::size_t number = 1; number <= kExportFieldCount; ++number)
        result.emplace_back(exportField(line, separators, number));
    return result;
}

struct SplitCase {
    const char* name;
    std::string_view line;
    // Lists all twelve fields, the empty ones too, since the comparison is of whole vectors and a
    // shorter list would fail.
    std::vector<std::string> fields;
};

// A field ends at its separator or, without one, at the end of the line: with eleven separators
// "L" is still field 12. Fields past the last one are empty, and what follows a twelfth separator
// belongs to no field.
const SplitCase kSplitCases[] = {
    {"twelveFields", "A;B;C;D;E;F;G;H;I;J;K;L;", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}},
    {"moreAfterTwelfth", "A;B;C;D;E;F;G;H;I;J;K;L;M;N", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}},
    {"emptyFields", ";;;D;;;;;;;;;", {"", "", "", "D", "", "", "", "", "", "", "", ""}},
    {"elevenSeparators", "A;B;C;D;E;F;G;H;I;J;K;L", {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"}},
    {"fewFields", "A;B;C;D", {"A", "B", "C", "D", "", "", "", "", "", "", "", ""}},
    {"endsWithSeparator", "A;B;", {"A", "B", "", "", "", "", "", "", "", "", "", ""}},
    {"emptyLine", "", {"", "", "", "", "", "", "", "", "", "", "", ""}},
    {"quotesDoNotProtect", "\"A;B\";C;D", {"\"A", "B\"", "C", "D", "", "", "", "", "", "", "", ""}},
    {"nothingTrimmed", " A ;\tB\t;\"C\";x,y", {" A ", "\tB\t", "\"C\"", "x,y", "", "", "", "", "", "", "", ""}},
};

class FieldSplit : public testing::TestWithParam<SplitCase> {};

TEST_P(FieldSplit, cutsTheLineAtItsFirstTwelveSemicolons)
{
    EXPECT_EQ(fieldsOf(GetParam().line), GetParam().fields);
}

INSTANTIATE_TEST_SUITE_P(ExportFields, FieldSplit, testing::ValuesIn(kSplitCases),
                         test::CaseName());

TEST(ExportFields, neverReachesPastTheEndOfTheLine)
{
    // The bytes after the view look like more fields; none may be taken.
    const std::string_view buffer = "A;B;C;D;E;F;G;H;I;J;K;L;";
    // The view is "A;B;C", with separators at 1 and 3. Field 3 starts at 4 and must stop at 5, the
    // end of the view, though the buffer goes on with ";D" there.
    const std::string_view line = buffer.substr(0, 5);
    const SeparatorPositions separators = everySeparatorOf(line);
    EXPECT_EQ(exportField(line, separators, 3), "C");
    for (std::size_t number = 4; number <= kExportFieldCount; ++number)
        EXPECT_EQ(exportField(line, separators, number), "") << "field " << number;
}

// limit and stop count from the start of the line, not of the text scanned. With limit 5,
// "1;2;3;Eleve" gives the separators at 1 and 3 but not the one at 5; stop is still the line's
// break, at 17, well past the limit. A line without a break stops at the end of the bytes.
struct RowSeparatorsCase {
    const char* name;
    std::string_view bytes;
    std::size_t limit;
    std::size_t found;
    std::size_t stop;
};

// A line's ";" up to its row's last field, whoever's line it is; none past
// the limit, none past the line.
const RowSeparatorsCase kRowSeparatorsCases[] = {
    {"aPupilsUpToItsRowsLastField", "1;2;3;Eleve;5;6;7;8;9;10;11;12;13\r\nx", 100, kSeparatorsForRow, 33},
    {"anothersAlike", "1;2;3;Prof;5;6;7;8;9;10;11;12\nx", 100, kSeparatorsForRow, 29},
    {"manyInOneBlock", ";;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;\n", 100, kSeparatorsForRow, 70},
    {"noneAfterTheBreak", "1;2\r3;4;Eleve;", 100, 1, 3},
    {"noneAfterTheNul", std::string_view("1;2\0;3;Eleve;", 13), 100, 1, 3},
    {"noneAtOrPastTheLimit", "1;2;3;Eleve;5;6;7\n", 5, 2, 17},
    {"aShortLine", "1;2;3", 100, 2, 5},
};

class RowSeparators : public testing::TestWithParam<RowSeparatorsCase> {};

TEST_P(RowSeparators, areThoseTheRowNeedsAndTheBreakIsFound)
{
    const RowSeparatorsCase& rowCase = GetParam();
    // The line starts part-way through the bytes, as the lines of a piece do.
    const std::string bytes = "a;b;c;Eleve\n" + std::string(rowCase.bytes);
    ByteScanner scanner(bytes);
    SeparatorPositions separators;
    // The line put in front is 12 bytes with its LF, so the tested line starts at 12, and the
    // three ";" before it must not be counted. The returned stop is a place in the whole text,
    // hence the 12 added below, while the separators are places within the line.
    const std::size_t stop = findRowSeparators(bytes, scanner, 12, rowCase.limit, separators);
    EXPECT_EQ(stop, 12 + rowCase.stop);
    // Fatal, because the loop below trusts this count to bound what it reads.
    ASSERT_EQ(separators.count, rowCase.found);
    // This plain search does not stop at a break: for "1;2\r3;4;Eleve;" it also finds the ";" of
    // the next line. Only the first ones, as many as were found, are therefore compared.
    const SeparatorPositions every = everySeparatorOf(rowCase.bytes);
    for (std::size_t index = 0; index < separators.count; ++index)
        EXPECT_EQ(separators.at[index], every.at[index]) << index;
}

INSTANTIATE_TEST_SUITE_P(PupilRows, RowSeparators, testing::ValuesIn(kRowSeparatorsCases), test::CaseName());

}  // namespace
}  // namespace eleves
