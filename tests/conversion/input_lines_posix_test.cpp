// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The line list on what only POSIX systems have: pipes by name, /dev/null.

#include "conversion/input_lines.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <string>
#include <vector>

#include "conversion/system_files.h"
#include "tests/support/export_texts.h"
#include "tests/support/failure_message.h"
#include "tests/support/temp_dir.h"

namespace eleves {
namespace {

using test::failureMessage;
using test::linesOf;
using test::TempDir;

// A file in /proc tells a size of 0 and holds a line all the same, as files
// of /sys and of some mounts do: it is read to its end.
TEST(InputLines, readsAFileThatSaysItIsEmptyToItsEnd)
{
    struct stat status {};
    ASSERT_EQ(::stat("/proc/self/comm", &status), 0);
    ASSERT_EQ(status.st_size, 0);
    char name[64] = {};
    const int comm = ::open("/proc/self/comm", O_RDONLY);
    ASSERT_GT(::read(comm, name, sizeof name - 1), 0);
    ::close(comm);
    InputLines lines;
    lines.loadFromFile("/proc/self/comm");
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{std::string(name, std::strlen(name) - 1)}));
}

TEST(InputLines, readsAPipeToItsEnd)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const std::string text = "A\r\nB\r\n";
    ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(ends[1]);
    InputLines lines;
    lines.loadFromFile("/dev/fd/" + std::to_string(ends[0]));
    ::close(ends[0]);
    EXPECT_EQ(linesOf(lines), (std::vector<std::string>{"A", "B"}));
}

// The user is told only that the file cannot be opened; the failed read keeps
// what the system said, for whoever looks into it.
TEST(SystemFiles, aFailedReadKeepsTheSystemsError)
{
    const TempDir dir;
    const int folder = ::open(dir.path("").c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(folder, 0);
    char byte = 0;
    for (const bool atOffset : {false, true}) {
        try {
            if (atOffset)
                readAt(folder, &byte, 1, 0);
            else
                readSome(folder, &byte, 1);
            ADD_FAILURE() << "a folder was read";
        } catch (const ReadError& failure) {
            EXPECT_EQ(failure.code(), std::error_code(EISDIR, std::generic_category())) << atOffset;
        }
    }
    ::close(folder);
}

TEST(InputLines, loadsAnEmptyFileAsNoLines)
{
    const TempDir dir;
    InputLines lines;
    lines.loadFromText("Memo1");
    lines.loadFromFile(dir.write("empty.csv", ""));
    EXPECT_EQ(lines.lineCount(), 0u);
    lines.loadFromText("Memo1");
    lines.loadFromFile("/dev/null");
    EXPECT_EQ(lines.lineCount(), 0u);
}

TEST(InputLines, failsWhenAPipeBringsMoreThanTheCapacity)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    ASSERT_EQ(::write(ends[1], "ABCDE", 5), 5);
    ::close(ends[1]);
    InputLines lines(4);
    EXPECT_EQ(failureMessage([&] { lines.loadFromFile("/dev/fd/" + std::to_string(ends[0])); }), "Le texte dépasse la capacité du mémo");
    ::close(ends[0]);
    EXPECT_EQ(lines.lineCount(), 0u);
}

}  // namespace
}  // namespace eleves
