// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The streamed conversion on what only POSIX systems have: descriptors given as
// numbers, pipes by name, standard input moved under the process, /dev/full,
// the peak of resident memory.

#include "conversion/streaming/streamed_student_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sched.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <thread>

#include "conversion/system_files.h"
#include "tests/support/conversion_ways.h"
#include "tests/support/export_texts.h"
#include "tests/support/failure_message.h"
#include "tests/support/temp_dir.h"

namespace eleves {
namespace {

using test::readFileBytes;
using test::TempDir;

using test::kInOrder;
using test::kTinyPieces;

TEST(StreamedStudentFile, writesToAnOpenDescriptor)
{
    const TempDir dir;
    const std::string text = test::namedExports().mixedBreaks;
    const std::string exportPath = dir.write("export.csv", text);
    const int out = ::open(dir.path("out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(out, 0);
    streamStudentFile(openExportFile(exportPath), {std::nullopt, out}, InputLines::kLargestCapacity, kTinyPieces);
    ::close(out);
    EXPECT_EQ(readFileBytes(dir.path("out")), test::plainConversion(text));
}

TEST(StreamedStudentFile, readsAPipeToItsEnd)
{
    const TempDir dir;
    const std::string text = test::namedExports().longField + test::namedExports().mixedBreaks;
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&] {
        EXPECT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
        ::close(ends[1]);
    });
    streamStudentFile(openExportFile("/dev/fd/" + std::to_string(ends[0])), {dir.path("eleves.csv")},
                      InputLines::kLargestCapacity, kTinyPieces);
    writer.join();
    ::close(ends[0]);
    EXPECT_EQ(readFileBytes(dir.path("eleves.csv")), test::plainConversion(text));
}

TEST(StreamedStudentFile, readsStandardInputFromWhereItStands)
{
    const TempDir dir;
    const std::string skipped = "A;SKIPPED;C;Eleve;E;F;G;H;I;J;K;L;\r\n";
    const std::string text = test::namedExports().mixedBreaks + test::namedExports().longField + test::namedExports().onePupil;
    const int file = ::open(dir.write("export.csv", skipped + text).c_str(), O_RDONLY);
    ASSERT_GE(file, 0);
    const int savedInput = ::dup(STDIN_FILENO);
    ASSERT_EQ(::dup2(file, STDIN_FILENO), STDIN_FILENO);
    for (const ConversionPieces pieces : {kTinyPieces, kInOrder}) {
        ASSERT_EQ(::lseek(STDIN_FILENO, static_cast<off_t>(skipped.size()), SEEK_SET), static_cast<off_t>(skipped.size()));
        streamStudentFile(standardInputExport(), {dir.path("eleves.csv")}, InputLines::kLargestCapacity, pieces);
        EXPECT_EQ(readFileBytes(dir.path("eleves.csv")), test::plainConversion(text)) << pieces.threads << " threads";
    }
    ::dup2(savedInput, STDIN_FILENO);
    ::close(savedInput);
    ::close(file);
}

TEST(StreamedStudentFile, aFullDeviceGivesTheWriteFailure)
{
    const TempDir dir;
    const std::string exportPath = dir.write("export.csv", "A;B;C;Eleve;\r\n");
    EXPECT_EQ(test::failureMessage([&] { streamStudentFile(openExportFile(exportPath), {"/dev/full"}); }),
              "Erreur d'écriture dans le flux");
}

// The thread count follows the processors that the process may use (taskset,
// a cpuset), not those of the machine.
TEST(StreamedStudentFile, countsOnlyTheProcessorsItMayRunOn)
{
    cpu_set_t original;
    ASSERT_EQ(sched_getaffinity(0, sizeof original, &original), 0);
    EXPECT_EQ(usableProcessors(), static_cast<unsigned>(CPU_COUNT(&original)));
    int first = 0;
    while (!CPU_ISSET(first, &original))
        ++first;
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    const unsigned pinned = usableProcessors();
    ASSERT_EQ(sched_setaffinity(0, sizeof original, &original), 0);
    EXPECT_EQ(pinned, 1u);
}

// The peak of this process's resident memory, in bytes, since `resetPeakMemory`.
std::size_t peakMemory()
{
    rusage usage{};
    EXPECT_EQ(::getrusage(RUSAGE_SELF, &usage), 0);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

// Brings the peak down to what the process holds now; false where the system
// cannot.
bool resetPeakMemory()
{
    std::ofstream clearReferences("/proc/self/clear_refs");
    return static_cast<bool>(clearReferences << "5" << std::flush);
}

TEST(StreamedStudentFile, holdsNoRowsOnOneProcessorPastHalfItsCapacity)
{
    constexpr std::size_t kMiB = std::size_t{1} << 20;
    const TempDir dir;
    const std::string exportPath = dir.path("export.csv");
    // 32 MiB of pupils, written a little at a time: past half of a capacity of
    // 48 MiB, and within it, with some 20 MiB of rows.
    {
        const std::string line = "U0001;2401;6A;Eleve;Lea-Marie;Martin-Dupont;01/02/2012;lea@x;0751;lea.martin;"
                                 "K7P2Q9XA;2024;\r\n";
        std::string piece;
        while (piece.size() < kMiB)
            piece += line;
        std::ofstream file(exportPath, std::ios::binary);
        for (std::size_t written = 0; written < 32 * kMiB; written += piece.size())
            file << piece;
    }
    ConversionPieces onOneProcessor;
    onOneProcessor.threads = 1;
    if (!resetPeakMemory())
        GTEST_SKIP() << "no way here to bring the peak of resident memory down";
    const std::size_t before = peakMemory();
    streamStudentFile(openExportFile(exportPath), {dir.path("eleves.csv")}, 48 * kMiB, onOneProcessor);
    EXPECT_LT(peakMemory() - before, 8 * kMiB) << "the rows were held";
    EXPECT_EQ(readFileBytes(dir.path("eleves.csv")), test::plainConversionOfFile(exportPath));
}

}  // namespace
}  // namespace eleves
