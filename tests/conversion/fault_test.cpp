// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// What the conversion does when files are missing, unreadable, changing under it,
// too large, or oddly named: a clear failure, and never a descriptor left open.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "conversion/read_up_to.h"
#include "conversion/streaming/streamed_student_file.h"
#include "conversion/input_lines.h"
#include "conversion/student_file.h"
#include "tests/support/awkward_names.h"
#include "tests/support/export_texts.h"
#include "tests/support/failure_message.h"
#include "tests/support/open_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace eleves {
namespace {

using test::failureMessage;
using test::readFileBytes;
using test::TempDir;

// Drives the two ways of converting into trouble and compares the message of the failure:
// loadFromFile and saveStudentFile on one side, openExportFile followed by streamStudentFile on
// the other. Each test works in a TempDir of its own. Where a failure must spare the target, the
// target is first written as "kept" and read again afterwards; where descriptors matter, the open
// files of the folder are counted before and after.
const std::string kPupils = "A;B;C;Eleve;E;F;G;H;I;J;K;L;\r\nA;X;C;Eleve;E;F;G;H;I;J;K;L;\r\n";

TEST(Faults, awkwardNamesStandInTheMessagesExactly)
{
    const TempDir dir;
    const std::size_t before = test::countOpenFilesIn(dir.path(""));
    for (const std::string& name : test::awkwardNames()) {
        const std::string missing = dir.path(name);
        InputLines lines;
        EXPECT_EQ(failureMessage([&] { lines.loadFromFile(missing); }), "Impossible d'ouvrir le fichier " + missing);
        // The folder "none" is not made here, so the file cannot be created whatever its name.
        const std::string inMissingFolder = dir.path("none/" + name);
        EXPECT_EQ(failureMessage([&] { saveStudentFile(inMissingFolder, "x"); }),
                  "Impossible de créer le fichier " + inMissingFolder);
        // And such a name is an ordinary name for a file that exists.
        const std::string present = dir.write(name, kPupils);
        // The same InputLines has just failed to load a missing file; it must still take a good
        // one.
        lines.loadFromFile(present);
        EXPECT_EQ(lines.lineCount(), 2u);
        saveStudentFile(dir.path("out " + name), "ok");
        EXPECT_EQ(readFileBytes(dir.path("out " + name)), "ok");
    }
    EXPECT_EQ(test::countOpenFilesIn(dir.path("")), before);
}

TEST(Faults, unreadableExportCannotBeOpened)
{
    const TempDir dir;
    dir.letEveryoneIn();
    const std::string path = dir.write("export.csv", kPupils);
    // Mode 0 denies reading even to the owner, but root is not held by it, so the load is tried as
    // an unprivileged user.
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    const std::optional<std::string> message = test::failureMessageAsUnprivilegedUser([&] {
        InputLines lines;
        lines.loadFromFile(path);
    });
    // Has to come before the message is used: the optional is empty when there was no such user.
    if (!message)
        GTEST_SKIP() << "no unprivileged user to try it as";
    EXPECT_EQ(*message, "Impossible d'ouvrir le fichier " + path);
}

TEST(Faults, unwritableFolderCannotTakeTheStudentFile)
{
    const TempDir dir;
    dir.letEveryoneIn();
    // Mode 0500 lets the owner list and enter the folder but not add a file to it.
    ASSERT_EQ(::mkdir(dir.path("locked").c_str(), 0500), 0);
    const std::string target = dir.path("locked/eleves.csv");
    const std::optional<std::string> message =
        test::failureMessageAsUnprivilegedUser([&] { saveStudentFile(target, "x"); });
    if (!message)
        GTEST_SKIP() << "no unprivileged user to try it as";
    EXPECT_EQ(*message, "Impossible de créer le fichier " + target);
}

// Grown or cut by another program once it was opened: what would be read is
// part of what it was, or part old, part new.
TEST(Faults, anExportChangedAfterItWasOpenedCannotBeOpenedAndTheTargetStays)
{
    const TempDir dir;
    const std::string text = test::namedExports().mixedBreaks + kPupils;
    const auto grow = [](const std::string& path) {
        const int appender = ::open(path.c_str(), O_WRONLY | O_APPEND);
        ASSERT_GE(appender, 0);
        ASSERT_TRUE(writeAll(appender, "A;LATE;C;Eleve;E;F;G;H;I;J;K;L;\r\n"));
        ::close(appender);
    };
    // Always shortens the file, as kPupils alone is 60 bytes.
    const auto cut = [](const std::string& path) { ASSERT_EQ(::truncate(path.c_str(), 40), 0); };
    // The two lambdas have different types, so both are wrapped in std::function to stand in one
    // list.
    for (const auto& change : {std::function<void(const std::string&)>(grow), std::function<void(const std::string&)>(cut)})
        for (const ConversionPieces pieces : {ConversionPieces{16, 3, 0}, ConversionPieces{16, 1, 0}}) {
            // Written afresh each round, since the round before has changed the export.
            const std::string path = dir.write("export.csv", text);
            const std::string target = dir.write("eleves.csv", "kept");
            // Opened before the change, and converted after it. Changed first, the file would be
            // just another export and the conversion would succeed.
            ExportFile file = openExportFile(path);
            change(path);
            EXPECT_EQ(failureMessage([&] {
                          streamStudentFile(std::move(file), {target}, InputLines::kLargestCapacity, pieces);
                      }),
                      "Impossible d'ouvrir le fichier " + path);
            EXPECT_EQ(readFileBytes(target), "kept");
        }
}

TEST(Faults, aHugeSparseExportFailsOnItsFirstBytesPastTheCapacity)
{
    const TempDir dir;
    // One byte more than the capacity of 1000 given to both ways of converting below.
    const std::string path = dir.write("export.csv", std::string(1001, 'x'));
    // A gigabyte more that is never read: it is a hole, and the failure comes first.
    ASSERT_EQ(::truncate(path.c_str(), std::int64_t{1} << 30), 0);
    const std::size_t before = test::countOpenFilesIn(dir.path(""));
    InputLines lines(1000);
    EXPECT_EQ(failureMessage([&] { lines.loadFromFile(path); }), "Le texte dépasse la capacité du mémo");
    dir.write("eleves.csv", "kept");
    EXPECT_EQ(failureMessage([&] { streamStudentFile(openExportFile(path), {dir.path("eleves.csv")}, 1000); }),
              "Le texte dépasse la capacité du mémo");
    EXPECT_EQ(readFileBytes(dir.path("eleves.csv")), "kept");
    EXPECT_EQ(test::countOpenFilesIn(dir.path("")), before);
}

TEST(Faults, devNullAndAnEmptyFileAreEmptyExports)
{
    const TempDir dir;
    // Reading /dev/null ends at once, so like the empty file it gives no lines, and only the two
    // test rows are written.
    for (const std::string& path : {std::string("/dev/null"), dir.write("empty.csv", "")}) {
        streamStudentFile(openExportFile(path), {dir.path("eleves.csv")});
        EXPECT_EQ(readFileBytes(dir.path("eleves.csv")), "1,TEST,TAVIRO,NALU,,,\r\n2,TEST,GRELK,BOVI,,,\r\n");
    }
}

TEST(Faults, aFolderCannotTakeTheStudentFile)
{
    const TempDir dir;
    const std::string exportPath = dir.write("export.csv", kPupils);
    // The TempDir itself: it exists, but as a folder. The export is a good one, so the failure can
    // only come from the target.
    const std::string folder = dir.path("");
    EXPECT_EQ(failureMessage([&] { streamStudentFile(openExportFile(exportPath), {folder}); }),
              "Impossible de créer le fichier " + folder);
}

}  // namespace
}  // namespace eleves
