#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/awkward_names.h"
#include "tests/support/export_texts.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace eleves {
namespace {

using test::ProcessResult;
using test::readFileBytes;
using test::TempDir;

const std::string kExport =
    "id;numero;classe;profil;prenom;nom;naissance;mail;uai;login;code;date;\r\n"
    "U1;101;6A;Eleve;Zo\xe9;L\xe9vy;01/02/2012;z@x;0751;zoe.levy;AB12CD34;2024-09-01;latin\r\n"
    "U2;102;;Enseignant;Marc;Petit;;;0751;marc.petit;ZZ;2024-09-01;\n"
    "U3;103;5B;Eleve;Ana;Roy;;;0751;ana.roy;QQ;2024-09-01;\r";
const std::string kStudentFile =
    "101,6A,L\xe9vy,Zo\xe9,zoe.levy,AB12CD34,\r\n"
    "103,5B,Roy,Ana,ana.roy,QQ,\r\n"
    "1,TEST,TAVIRO,NALU,,,\r\n2,TEST,GRELK,BOVI,,,\r\n";

ProcessResult convertTool(const std::vector<std::string>& arguments, const std::string& inputPath = "/dev/null")
{
    return test::runProcess(ELEVES_CONVERT_PATH, arguments, inputPath);
}

// What the window's way of converting gives for the same export: the tool may
// not differ from it.
std::string libraryConversion(const std::string& exportPath)
{
    return test::plainConversion(readFileBytes(exportPath));
}

TEST(EleveConvert, writesTheStudentFileToStandardOutput)
{
    const TempDir dir;
    const std::string exportPath = dir.write("export.csv", kExport);
    const ProcessResult result = convertTool({exportPath});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardOutput, kStudentFile);
    EXPECT_EQ(result.standardOutput, libraryConversion(exportPath));
    EXPECT_EQ(result.standardError, "");
}

TEST(EleveConvert, savesToTheNamedOutputFile)
{
    const TempDir dir;
    const std::string exportPath = dir.write("export.csv", kExport);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{exportPath, "-o", dir.path("a.csv")},
          std::vector<std::string>{"--output", dir.path("a.csv"), exportPath},
          std::vector<std::string>{exportPath, "--output=" + dir.path("a.csv")}}) {
        dir.write("a.csv", std::string(500, 'x'));
        const ProcessResult result = convertTool(arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(readFileBytes(dir.path("a.csv")), kStudentFile);
    }
}

TEST(EleveConvert, readsStandardInputForADash)
{
    const TempDir dir;
    const ProcessResult result = convertTool({"-"}, dir.write("export.csv", kExport));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardOutput, kStudentFile);
}

TEST(EleveConvert, convertsTheShippedExample)
{
    const std::string example = std::string(ELEVES_SOURCE_DIR) + "/examples/export-ent.csv";
    const ProcessResult result = convertTool({example});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardOutput, libraryConversion(example));
    EXPECT_EQ(result.standardOutput, readFileBytes(std::string(ELEVES_SOURCE_DIR) + "/examples/eleves.csv"));
}

struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
};

class ToolFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(ToolFailures, reportTheMessageOnStandardErrorAndExitOne)
{
    const TempDir dir;
    dir.write("export.csv", kExport);
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(argument.starts_with("@") ? dir.path(argument.substr(1)) : argument);
    std::string message = GetParam().message;
    if (const auto at = message.find('@'); at != std::string::npos)
        message.replace(at, 1, dir.path(""));
    const ProcessResult result = convertTool(arguments);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "eleves-convert: " + message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    EleveConvert, ToolFailures,
    testing::Values(
        FailureCase{"missingExport", {"@missing %s.csv"}, "Impossible d'ouvrir le fichier @missing %s.csv"},
        FailureCase{"folderAsExport", {"@"}, "Impossible d'ouvrir le fichier @"},
        FailureCase{"outputInMissingFolder", {"@export.csv", "-o", "@no/eleves.csv"},
                    "Impossible de créer le fichier @no/eleves.csv"},
        FailureCase{"fullDevice", {"@export.csv", "-o", "/dev/full"}, "Erreur d'écriture dans le flux"}),
    test::CaseName());

TEST(EleveConvert, reportsAFullStandardOutputAsAWriteFailure)
{
    const TempDir dir;
    const std::string script = dir.write("run.sh", "exec \"$@\" > /dev/full\n");
    const ProcessResult result =
        test::runProcess("/bin/sh", {script, ELEVES_CONVERT_PATH, dir.write("export.csv", kExport)});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, "eleves-convert: Erreur d'écriture dans le flux\n");
}

class UsageErrors : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(UsageErrors, printTheUsageOnStandardErrorAndExitTwo)
{
    const ProcessResult result = convertTool(GetParam());
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_NE(result.standardError.find("Usage: eleves-convert EXPORT [-o FILE]"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(EleveConvert, UsageErrors,
                         testing::Values(std::vector<std::string>{}, std::vector<std::string>{"a", "b"},
                                         std::vector<std::string>{"--bogus", "a"},
                                         std::vector<std::string>{"a", "-o"}));

TEST(EleveConvert, printsHelpAndVersionOnStandardOutput)
{
    const ProcessResult help = convertTool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.standardOutput.starts_with("Usage: eleves-convert EXPORT [-o FILE]\n"));
    EXPECT_EQ(help.standardError, "");
    const ProcessResult version = convertTool({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.standardOutput, "eleves-convert 1.0.0.0\n");
}

}  // namespace
}  // namespace eleves

namespace eleves {
namespace {

TEST(EleveConvertFaults, showAwkwardNamesExactlyInTheirMessages)
{
    const TempDir dir;
    const std::string exportPath = dir.write("export.csv", kExport);
    for (const std::string& name : test::awkwardNames()) {
        const ProcessResult missing = convertTool({dir.path(name)});
        EXPECT_EQ(missing.exitCode, 1);
        EXPECT_EQ(missing.standardError, "eleves-convert: Impossible d'ouvrir le fichier " + dir.path(name) + "\n");
        const std::string target = dir.path("none/" + name);
        const ProcessResult uncreatable = convertTool({exportPath, "-o", target});
        EXPECT_EQ(uncreatable.exitCode, 1);
        EXPECT_EQ(uncreatable.standardError, "eleves-convert: Impossible de créer le fichier " + target + "\n");
        const ProcessResult fine = convertTool({exportPath, "-o", dir.path(name)});
        EXPECT_EQ(fine.exitCode, 0);
        EXPECT_EQ(readFileBytes(dir.path(name)), kStudentFile);
    }
}

TEST(EleveConvertFaults, refuseAFolderAsTheOutput)
{
    const TempDir dir;
    const ProcessResult result = convertTool({dir.write("export.csv", kExport), "-o", dir.path("")});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, "eleves-convert: Impossible de créer le fichier " + dir.path("") + "\n");
}

TEST(EleveConvertFaults, cannotOpenAnUnreadableExport)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may read any file";
    const TempDir dir;
    const std::string path = dir.write("export.csv", kExport);
    ASSERT_EQ(::chmod(path.c_str(), 0), 0);
    const ProcessResult result = convertTool({path});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, "eleves-convert: Impossible d'ouvrir le fichier " + path + "\n");
}

TEST(EleveConvertFaults, replacesItsOwnInputWhenAskedTo)
{
    const TempDir dir;
    const std::string path = dir.write("export.csv", kExport);
    const ProcessResult result = convertTool({path, "-o", path});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(readFileBytes(path), kStudentFile);
}

}  // namespace
}  // namespace eleves
