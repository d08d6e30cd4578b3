#include "conversion/student_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "conversion/failure.h"
#include "tests/support/case_name.h"
#include "tests/support/failure_message.h"
#include "tests/support/open_descriptors.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace eleves {
namespace {

using test::readFileBytes;
using test::TempDir;

std::string saveFailure(const std::string& fileName, std::string_view text)
{
    return test::failureMessage([&] { saveStudentFile(fileName, text); });
}

TEST(StudentFile, holdsExactlyTheTextsBytes)
{
    const TempDir dir;
    std::string text;
    for (int byte = 0; byte < 256; ++byte)
        text.push_back(static_cast<char>(byte));
    text += "no break at the end";
    saveStudentFile(dir.path("eleves.csv"), text);
    EXPECT_EQ(readFileBytes(dir.path("eleves.csv")), text);
}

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

TEST(StudentFile, emptyTextLeavesAnEmptyFile)
{
    const TempDir dir;
    const std::string target = dir.write("eleves.csv", "old content");
    saveStudentFile(target, "");
    EXPECT_EQ(readFileBytes(target), "");
    saveStudentFile(dir.path("new.csv"), "");
    EXPECT_EQ(readFileBytes(dir.path("new.csv")), "");
}

struct CreateFailureCase {
    const char* name;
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
    EXPECT_NE(::access(dir.path("missing").c_str(), F_OK), 0);
}

INSTANTIATE_TEST_SUITE_P(StudentFile, CreateFailures,
                         testing::Values(CreateFailureCase{"missingFolder", "missing/eleves.csv"},
                                         CreateFailureCase{"folder", "."}, CreateFailureCase{"emptyName", ""}),
                         test::CaseName());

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
