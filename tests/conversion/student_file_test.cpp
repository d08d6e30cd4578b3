// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/student_file.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/failure.h"
#include "tests/support/case_name.h"
#include "tests/support/failure_message.h"
#include "tests/support/save_failure.h"
#include "tests/support/open_files.h"
#include "tests/support/temp_dir.h"

namespace eleves {
namespace {

using test::readFileBytes;
using test::saveFailure;
using test::TempDir;

// Saves texts and reads the files back, then checks the saves that must be refused. Most tests go
// through saveStudentFile in one call; the last one drives a StudentFileWriter by hand, to keep a
// file in use between its write and its close while another save tries the same path.
TEST(StudentFile, holdsExactlyTheTextsBytes)
{
    const TempDir dir;
    std::string text;
    // All 256 byte values, NUL, CR and LF among them, so a save that stopped at a NUL or
    // translated line breaks would fail. With the 19 bytes added below, the file must hold 275.
    for (int byte = 0; byte < 256; ++byte)
        text.push_back(static_cast<char>(byte));
    text += "no break at the end";
    saveStudentFile(dir.path("eleves.csv"), text);
    EXPECT_EQ(readFileBytes(dir.path("eleves.csv")), text);
}


TEST(StudentFile, emptyTextLeavesAnEmptyFile)
{
    const TempDir dir;
    // Starts with content, because a save with nothing to write must still empty the file.
    const std::string target = dir.write("eleves.csv", "old content");
    saveStudentFile(target, "");
    EXPECT_EQ(readFileBytes(target), "");
    saveStudentFile(dir.path("new.csv"), "");
    EXPECT_EQ(readFileBytes(dir.path("new.csv")), "");
}

struct CreateFailureCase {
    const char* name;
    // Joined to the temporary folder's path: one case lacks its parent folder, another names a
    // folder instead of a file.
    const char* fileName;
};

class CreateFailures : public testing::TestWithParam<CreateFailureCase> {};

TEST_P(CreateFailures, failWithTheNameAsGivenAndCreateNothing)
{
    const TempDir dir;
    const std::string target = dir.path(GetParam().fileName);
    const std::size_t descriptorsBefore = test::countOpenFilesIn(dir.path(""));
    EXPECT_EQ(saveFailure(target, "a\r\n"), "Impossible de créer le fichier " + target);
    EXPECT_EQ(test::countOpenFilesIn(dir.path("")), descriptorsBefore);
    // A nonzero result means that the path does not exist: the save must not make the missing
    // parent folder.
    EXPECT_NE(::access(dir.path("missing").c_str(), F_OK), 0);
}

INSTANTIATE_TEST_SUITE_P(StudentFile, CreateFailures,
                         testing::Values(CreateFailureCase{"missingFolder", "missing/eleves.csv"},
                                         CreateFailureCase{"folder", "."}, CreateFailureCase{"emptyName", ""}),
                         test::CaseName());

TEST(StudentFile, aFileThatAnotherSaveIsWritingIsLeftToIt)
{
    const TempDir dir;
    const std::string target = dir.write("eleves.csv", "old content");
    StudentFileWriter first(target);
    first.write("first\r\n");
    // The first writer has written but not closed, so the second save is refused with the same
    // message as a file that cannot be created.
    EXPECT_EQ(saveFailure(target, "second\r\n"), "Impossible de créer le fichier " + target);
    first.close();
    // Shows that the refused save neither emptied the file nor added to it.
    EXPECT_EQ(readFileBytes(target), "first\r\n");
    // Once the first is done, the file is free for the next save.
    saveStudentFile(target, "second\r\n");
    EXPECT_EQ(readFileBytes(target), "second\r\n");
}

}  // namespace
}  // namespace eleves
