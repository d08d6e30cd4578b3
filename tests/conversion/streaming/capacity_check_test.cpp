// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/capacity_check.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/streaming/streamed_student_file.h"
#include "tests/support/conversion_ways.h"
#include "tests/support/export_texts.h"
#include "tests/support/failure_message.h"
#include "tests/support/reference_conversion.h"
#include "tests/support/temp_dir.h"

namespace eleves {
namespace {

// Breaks of every kind, split at every place by the pieces: CR LF across a
// piece's edge, lone CR and LF at either edge, a NUL part-way.
std::string breakHeavyExport(std::size_t lines)
{
    const char* const breaks[] = {"\r\n", "\n", "\r", "\n\r", "\r\r\n"};
    std::string text;
    for (std::size_t line = 0; line < lines; ++line)
        text += "a;" + std::string(line % 7, 'b') + ";Eleve;" + breaks[line % 5];
    return text;
}

// Whether the export in the file at `path` fits in `capacity`, as the check
// before reading decides it, counting in pieces of `pieceSize` on `threads`.
// An empty file is read to its end as a pipe is, and counted as it is read.
bool fitsOnceChecked(const std::string& path, std::size_t capacity, std::size_t pieceSize, unsigned threads)
{
    PieceWorkers workers(threads);
    const std::string outcome = test::failureMessage([&] {
        const ExportFile source = openExportFile(path);
        const CapacityCheck check(source, capacity, pieceSize, workers);
        EXPECT_EQ(check.fitsForSure(), source.size.has_value());
    });
    EXPECT_TRUE(outcome == "(no failure)" || outcome == "Le texte dépasse la capacité du mémo") << outcome;
    return outcome == "(no failure)";
}

// Where the count decides, it tells a fit exactly at the held size, which is
// the line list's whatever the pieces and threads.
TEST(HeldSize, isTheLineListsWhateverThePiecesAndThreads)
{
    const test::TempDir dir;
    std::vector<std::string> texts = test::trickyExports();
    texts.push_back(breakHeavyExport(300));
    texts.push_back(breakHeavyExport(300) + std::string(1, '\0') + breakHeavyExport(50));
    for (const std::string& text : texts) {
        const std::string path = dir.write("export.csv", text);
        const std::size_t held = test::referenceHeldSize(text);
        for (const ConversionPieces pieces : {test::kTinyPieces, test::kInOrder}) {
            if (held > 0) {
                EXPECT_FALSE(fitsOnceChecked(path, held - 1, pieces.size, pieces.threads))
                    << "pieces of " << pieces.size << " for " << testing::PrintToString(text);
            }
            EXPECT_TRUE(fitsOnceChecked(path, held, pieces.size, pieces.threads))
                << "pieces of " << pieces.size << " for " << testing::PrintToString(text);
        }
    }
}

TEST(HeldSize, countsBreaksAtEveryEdgeOfSmallPieces)
{
    const test::TempDir dir;
    const std::string text = breakHeavyExport(40) + std::string(1, '\0') + "after;the;NUL\n";
    const std::string path = dir.write("export.csv", text);
    const std::size_t held = test::referenceHeldSize(text);
    for (const std::size_t size : {1u, 2u, 3u, 5u, 8u}) {
        EXPECT_FALSE(fitsOnceChecked(path, held - 1, size, 3)) << size;
        EXPECT_TRUE(fitsOnceChecked(path, held, size, 3)) << size;
    }
}

// Lone breaks where only the start is counted, and where they are not; a NUL
// early, after which nothing counts.
TEST(HeldSize, decidesWhetherAnExportFitsExactlyWhereverItsBreaksAre)
{
    const test::TempDir dir;
    std::string plain;
    for (int line = 0; line < 60; ++line)
        plain += "a;b;c;Eleve;e;f\r\n";
    const std::string lone(600, '\n');
    for (const std::string& text : {lone + plain, plain + lone, plain + lone + plain, lone + '\0' + lone}) {
        const std::string path = dir.write("export.csv", text);
        const std::size_t held = test::referenceHeldSize(text);
        std::vector<std::size_t> capacities = {held - 1, held, held + 1};
        for (std::size_t capacity = text.size() / 2 + 1; capacity <= 2 * text.size() + 1; capacity += 97)
            capacities.push_back(capacity);
        for (const std::size_t capacity : capacities)
            EXPECT_EQ(fitsOnceChecked(path, capacity, test::kTinyPieces.size, test::kTinyPieces.threads),
                      held <= capacity)
                << capacity << " for " << text.size() << " bytes holding " << held;
    }
}

// Above half the capacity, the tool counts the held size first and converts on
// its threads: it fails exactly where the line list fails, and writes the same
// bytes where it fits.
TEST(HeldSize, letsTheThreadsConvertAnExportThatFitsOnlyOnceCounted)
{
    const test::TempDir dir;
    const std::string text = breakHeavyExport(2000);
    const std::string exportPath = dir.write("export.csv", text);
    const std::size_t held = test::referenceHeldSize(text);
    for (const std::size_t capacity : {held - 1, held, held + 1}) {
        dir.write("eleves.csv", "kept");
        const std::string outcome = test::failureMessage([&] {
            streamStudentFile(openExportFile(exportPath), {dir.path("eleves.csv")}, capacity, test::kTinyPieces);
        });
        const bool fits = capacity >= held;
        EXPECT_EQ(outcome, fits ? "(no failure)" : "Le texte dépasse la capacité du mémo") << capacity;
        EXPECT_EQ(test::readFileBytes(dir.path("eleves.csv")), fits ? test::plainConversion(text) : "kept");
    }
}

}  // namespace
}  // namespace eleves
