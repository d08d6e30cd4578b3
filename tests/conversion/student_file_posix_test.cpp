// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The student file on what only POSIX systems have: links, rights, /dev/full.

#include "conversion/student_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/failure_message.h"
#include "tests/support/fault_injection.h"
#include "tests/support/save_failure.h"
#include "tests/support/open_files.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace eleves {
namespace {

using test::readFileBytes;
using test::saveFailure;
using test::TempDir;

TEST(StudentFile, replacesALongerFileInPlaceWithoutTrailingBytes)
{
    const TempDir dir;
    const std::string target = dir.write("eleves.csv", std::string(1000, 'o'));
    ASSERT_EQ(::link(target.c_str(), dir.path("link.csv").c_str()), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    saveStudentFile(target, "new\r\n");
    EXPECT_EQ(readFileBytes(target), "new\r\n");
    // Same file, emptied and refilled: not a new file put in its place.
    EXPECT_EQ(readFileBytes(dir.path("link.csv")), "new\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(target.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

// The names in `folder`, but "." and "..".
std::vector<std::string> namesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// As the tool's, the window's save replaces the file whole, with its rights;
// a new one is its owner's alone.
TEST(StudentFile, replacesASingleFileWholeWithItsRights)
{
    const TempDir dir;
    const std::string target = dir.write("eleves.csv", std::string(1000, 'o'));
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(target.c_str(), &before), 0);
    saveStudentFile(target, "new\r\n");
    EXPECT_EQ(readFileBytes(target), "new\r\n");
    struct stat after {};
    ASSERT_EQ(::stat(target.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 0777, 0640u);
    EXPECT_NE(after.st_ino, before.st_ino);
    const mode_t mask = ::umask(022);
    saveStudentFile(dir.path("new.csv"), "new\r\n");
    ::umask(mask);
    struct stat made {};
    ASSERT_EQ(::stat(dir.path("new.csv").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 0777, 0600u);
    EXPECT_EQ(namesIn(dir.path("")), (std::vector<std::string>{"eleves.csv", "new.csv"}));
}

// A drive that takes only part of the rows: the write failure, and the file
// as it was, or none where there was none; nothing else left behind.
TEST(StudentFile, leavesTheFileAsItWasOnAFullDrive)
{
    const TempDir dir;
    const std::string target = dir.write("eleves.csv", "kept");
    {
        const test::InjectedFault full(test::Fault::NoSpaceFrom, "any", 100);
        EXPECT_EQ(saveFailure(target, std::string(5000, 'r')), "Erreur d'écriture dans le flux");
        EXPECT_EQ(saveFailure(dir.path("new.csv"), std::string(5000, 'r')), "Erreur d'écriture dans le flux");
    }
    EXPECT_EQ(readFileBytes(target), "kept");
    EXPECT_EQ(namesIn(dir.path("")), std::vector<std::string>{"eleves.csv"});
}

TEST(StudentFile, readOnlyFileKeepsItsContent)
{
    const TempDir dir;
    dir.letEveryoneIn();
    const std::string target = dir.write("eleves.csv", "kept");
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    const std::optional<std::string> message =
        test::failureMessageAsUnprivilegedUser([&] { saveStudentFile(target, "new"); });
    if (!message)
        GTEST_SKIP() << "no unprivileged user to try it as";
    EXPECT_EQ(*message, "Impossible de créer le fichier " + target);
    EXPECT_EQ(readFileBytes(target), "kept");
}

TEST(StudentFile, fullDeviceGivesTheWriteFailure)
{
    const std::size_t descriptorsBefore = test::countOpenFilesIn("/dev/full");
    EXPECT_EQ(saveFailure("/dev/full", "a\r\n"), "Erreur d'écriture dans le flux");
    EXPECT_EQ(test::countOpenFilesIn("/dev/full"), descriptorsBefore);
}

TEST(StudentFile, emptyTextMakesNoWriteSoEvenAFullDeviceTakesIt)
{
    EXPECT_NO_THROW(saveStudentFile("/dev/full", ""));
}

}  // namespace
}  // namespace eleves
