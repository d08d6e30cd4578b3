// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/streamed_student_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "conversion/failure.h"
#include "tests/support/conversion_ways.h"
#include "tests/support/export_texts.h"
#include "tests/support/failure_message.h"
#include "tests/support/open_files.h"
#include "tests/support/temp_dir.h"

namespace eleves {
namespace {

using test::readFileBytes;
using test::TempDir;

using test::kInOrder;
using test::kTinyPieces;

// Converts export files opened by path and compares the student file, byte for byte, with the
// plain conversion of the same text. The later tests turn to the target: the export itself, a file
// that must survive a text too large for the capacity, and a path that cannot be created. Each
// test works in its own temporary folder, and those that loop write the same file names again on
// each round.
TEST(StreamedStudentFile, writesThePlainConversionsBytesWhateverThePieces)
{
    const TempDir dir;
    const std::vector<std::string>& exports = test::trickyExports();
    for (std::size_t index = 0; index < exports.size(); ++index) {
        const std::string& text = exports[index];
        const std::string exportPath = dir.write("export.csv", text);
        // These two ways run for each export and the tiny pieces join them for the first 60, so
        // index 59 is converted four times and index 60 twice.
        std::vector<ConversionPieces> ways = {kInOrder, ConversionPieces{4096, 2, 0}};
        // Handing many small pieces between threads is slow: a sample is enough.
        if (index < 60)
            ways.insert(ways.end(), {kTinyPieces, ConversionPieces{7, 4, 0}});
        for (const ConversionPieces pieces : ways) {
            streamStudentFile(openExportFile(exportPath), {dir.path("eleves.csv")}, InputLines::kLargestCapacity,
                              pieces);
            // The ways share one target, so bytes left over from a longer earlier result would
            // show here.
            ASSERT_EQ(readFileBytes(dir.path("eleves.csv")), test::plainConversion(text))
                << "pieces of " << pieces.size << " in " << testing::PrintToString(text);
        }
    }
}



TEST(StreamedStudentFile, replacesTheExportItselfWithItsStudentFile)
{
    const TempDir dir;
    const std::string text = test::namedExports().mixedBreaks;
    const std::string exportPath = dir.write("export.csv", text);
    // Source and target are one file, so emptying it before its text has been read would lose
    // pupils. The expected rows come from the copy in memory.
    streamStudentFile(openExportFile(exportPath), {exportPath}, InputLines::kLargestCapacity, kTinyPieces);
    EXPECT_EQ(readFileBytes(exportPath), test::plainConversion(text));
}

TEST(StreamedStudentFile, failsLikeTheLineListWhenTheTextExceedsTheCapacity)
{
    const TempDir dir;
    for (const std::string& text : test::trickyExports()) {
        const std::string exportPath = dir.write("export.csv", text);
        // A text of 10 bytes is tried with capacities of 5, 10 and 13; an empty one with 0, 0 and
        // 3.
        for (const std::size_t capacity : {text.size() / 2, text.size(), text.size() + 3}) {
            InputLines lines(capacity);
            // The line list itself decides whether the text fits, so the test holds no second
            // version of the counting rule.
            const bool fits = test::failureMessage([&] { lines.loadFromText(text); }) == "(no failure)";
            // Written anew for each capacity, since a round that fits replaces it with rows.
            dir.write("eleves.csv", "kept");
            const std::string outcome = test::failureMessage([&] {
                streamStudentFile(openExportFile(exportPath), {dir.path("eleves.csv")}, capacity, kTinyPieces);
            });
            ASSERT_EQ(outcome, fits ? "(no failure)" : "Le texte dépasse la capacité du mémo")
                << "capacity " << capacity << " for " << testing::PrintToString(text);
            // A failed conversion must leave the earlier content whole, not emptied or partly
            // written.
            ASSERT_EQ(readFileBytes(dir.path("eleves.csv")), fits ? test::plainConversion(text) : "kept");
        }
    }
}

TEST(StreamedStudentFile, failsToCreateTheTargetWithItsNameAndLeavesNoDescriptor)
{
    const TempDir dir;
    const std::string exportPath = dir.write("export.csv", "A;B;C;Eleve;\r\n");
    // Counted once the export is written and before it is opened, so an export or target left open
    // by the failure would raise the second count.
    const std::size_t before = test::countOpenFilesIn(dir.path(""));
    // The folder "none" does not exist, so the target cannot be created. The message must end with
    // this path as given.
    const std::string target = dir.path("none/eleves.csv");
    EXPECT_EQ(test::failureMessage([&] { streamStudentFile(openExportFile(exportPath), {target}); }),
              "Impossible de créer le fichier " + target);
    EXPECT_EQ(test::countOpenFilesIn(dir.path("")), before);
}

}  // namespace
}  // namespace eleves
