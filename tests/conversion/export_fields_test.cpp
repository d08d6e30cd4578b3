// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/export_fields.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

#include <string>
#include <vector>

namespace eleves {
namespace {

std::vector<std::string> fieldsOf(std::string_view line)
{
    const ExportFields fields(line);
    std::vector<std::string> result;
    for (std::size_t number = 1; number <= kExportFieldCount; ++number)
        result.emplace_back(fields.field(number));
    return result;
}

struct SplitCase {
    const char* name;
    std::string_view line;
    std::vector<std::string> fields;
};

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
    const ExportFields fields(buffer.substr(0, 5));
    EXPECT_EQ(fields.field(3), "C");
    for (std::size_t number = 4; number <= kExportFieldCount; ++number)
        EXPECT_EQ(fields.field(number), "") << "field " << number;
}

}  // namespace
}  // namespace eleves
