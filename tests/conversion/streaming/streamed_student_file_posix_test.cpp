// The streamed conversion on what only POSIX systems have: descriptors given as
// numbers, pipes by name, standard input moved under the process, /dev/full.

#include "conversion/streaming/streamed_student_file.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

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
    streamStudentFile(openExportFile(exportPath), {std::nullopt, out}, InputLines::kDefaultCapacity, kTinyPieces);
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
                      InputLines::kDefaultCapacity, kTinyPieces);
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
        streamStudentFile(standardInputExport(), {dir.path("eleves.csv")}, InputLines::kDefaultCapacity, pieces);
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

}  // namespace
}  // namespace eleves
