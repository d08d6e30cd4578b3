// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The library against the plain model of the rules, on exports made to be
// tricky and on random bytes.

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "conversion/export_fields.h"
#include "conversion/input_lines.h"
#include "tests/support/export_texts.h"
#include "tests/support/reference_conversion.h"
#include "tests/support/row_fields_check.h"

namespace eleves {
namespace {

// Runs the library and a separate model of its rules on the same exports and requires equal
// results for the lines, the fields of a line and the whole student file. everyExport joins the
// tricky exports to 300 random ones, and each test goes through that full list. The fields test
// takes its lines from the model, so it does not depend on how InputLines splits them.
std::vector<std::string> randomByteExports()
{
    // The fixed seed repeats the same texts on every run with a given standard library, so a
    // failure can be reproduced.
    std::mt19937 random(7);
    std::vector<std::string> exports;
    for (int index = 0; index < 300; ++index) {
        std::string text(std::uniform_int_distribution<std::size_t>(0, 300)(random), '\0');
        // Mostly the bytes that matter, sometimes any byte at all.
        for (char& byte : text) {
            const int pick = std::uniform_int_distribution(0, 9)(random);
            // Picks 0 to 6 take one of ; CR LF E l e v, and 7 to 9 draw any byte, including a NUL,
            // which ends the text early.
            byte = pick < 7 ? ";\r\nEleve"[pick] : static_cast<char>(std::uniform_int_distribution(0, 255)(random));
        }
        exports.push_back(text);
    }
    return exports;
}

std::vector<std::string> everyExport()
{
    std::vector<std::string> exports = test::trickyExports();
    // The returned vector lives until the loop ends, so its strings can be moved out.
    for (std::string& text : randomByteExports())
        exports.push_back(std::move(text));
    return exports;
}

TEST(Reference, agreesOnTheLinesOfEveryExport)
{
    for (const std::string& text : everyExport()) {
        InputLines lines;
        lines.loadFromText(text);
        std::vector<std::string> got;
        for (std::size_t number = 0; number < lines.lineCount(); ++number)
            got.emplace_back(lines.line(number));
        ASSERT_EQ(got, test::referenceLines(text)) << testing::PrintToString(text);
    }
}

TEST(Reference, agreesOnTheFieldsOfEveryLine)
{
    for (const std::string& text : everyExport()) {
        for (const std::string& line : test::referenceLines(text))
            ASSERT_EQ(test::rowFieldsUnlikeTheModels(line), std::vector<std::size_t>{}) << testing::PrintToString(line);
    }
}

TEST(Reference, agreesOnTheStudentFileOfEveryExport)
{
    for (const std::string& text : everyExport())
        ASSERT_EQ(test::plainConversion(text), test::referenceConversion(text)) << testing::PrintToString(text);
}

}  // namespace
}  // namespace eleves
