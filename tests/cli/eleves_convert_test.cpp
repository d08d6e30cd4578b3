#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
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

TEST(EleveConvert, writesTheStudentFileToStandardOutput)
{
    const TempDir dir;
    const std::string exportPath = dir.write("export.csv", kExport);
    const ProcessResult result = convertTool({exportPath});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardOutput, kStudentFile);
    EXPECT_EQ(result.standardOutput, test::plainConversionOfFile(exportPath));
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
    EXPECT_EQ(result.standardOutput, test::plainConversionOfFile(example));
    EXPECT_EQ(result.standardOutput, readFileBytes(std::string(ELEVES_SOURCE_DIR) + "/examples/eleves.csv"));
}

struct FailureCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string message;
    // The export may not be read, by its rights.
    bool unreadableExport = false;
};

class ToolFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(ToolFailures, reportTheMessageOnStandardErrorAndExitOne)
{
    const TempDir dir;
    const std::string exportPath = dir.write("export.csv", kExport);
    if (GetParam().unreadableExport) {
        dir.letEveryoneIn();
        ASSERT_EQ(::chmod(exportPath.c_str(), 0), 0);
    }
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(argument.starts_with("@") ? dir.path(argument.substr(1)) : argument);
    std::string message = GetParam().message;
    if (const auto at = message.find('@'); at != std::string::npos)
        message.replace(at, 1, dir.path(""));
    const ProcessResult result = test::runProcess(
        ELEVES_CONVERT_PATH, arguments, "/dev/null",
        GetParam().unreadableExport ? test::RunAs::UnprivilegedUser : test::RunAs::ThisUser);
    if (result.exitCode == 77)
        GTEST_SKIP() << "no unprivileged user to try it as";
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "eleves-convert: " + message + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    EleveConvert, ToolFailures,
    testing::Values(
        FailureCase{"missingExport", {"@missing %s.csv"}, "Impossible d'ouvrir le fichier @missing %s.csv"},
        FailureCase{"folderAsExport", {"@"}, "Impossible d'ouvrir le fichier @"},
        FailureCase{"unreadableExport", {"@export.csv"}, "Impossible d'ouvrir le fichier @export.csv", true},
        FailureCase{"folderAsOutput", {"@export.csv", "-o", "@"}, "Impossible de créer le fichier @"},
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

const std::string kTryHelp = "Essayez « eleves-convert --help ».\n";

struct UsageErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string reason;
};

class UsageErrors : public testing::TestWithParam<UsageErrorCase> {};

TEST_P(UsageErrors, sayWhatIsWrongInALineThenPointToTheHelpAndExitTwo)
{
    const ProcessResult result = convertTool(GetParam().arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "eleves-convert: " + GetParam().reason + "\n" + kTryHelp);
}

INSTANTIATE_TEST_SUITE_P(
    EleveConvert, UsageErrors,
    testing::Values(UsageErrorCase{"noExport", {}, "EXPORT manquant"},
                    UsageErrorCase{"twoExports", {"a", "b"}, "un seul EXPORT à la fois"},
                    UsageErrorCase{"unknownOption", {"-x", "a"}, "option inconnue -x"},
                    UsageErrorCase{"unknownOptionInAGroup", {"-xV", "a"}, "option inconnue -x"},
                    UsageErrorCase{"unknownLongOption", {"--bogus=1", "a"}, "option inconnue --bogus"},
                    UsageErrorCase{"missingOutputName", {"a", "-o"}, "l'option -o demande un FICHIER"},
                    UsageErrorCase{"missingLongOutputName", {"a", "--output"}, "l'option --output demande un FICHIER"},
                    UsageErrorCase{"valueForAFlag", {"--help=yes"}, "l'option --help ne prend pas de valeur"}),
    test::CaseName());

TEST(EleveConvert, printsHelpAndVersionOnStandardOutput)
{
    const ProcessResult help = convertTool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.standardOutput.starts_with("Utilisation : eleves-convert EXPORT [-o FICHIER]\n"));
    EXPECT_EQ(help.standardError, "");
    const ProcessResult version = convertTool({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.standardOutput, "eleves-convert " ELEVES_VERSION "\n");
}

// An export large enough for the tool to read it in pieces on several threads.
const std::string& largeExport()
{
    static const std::string text = [] {
        std::string lines;
        for (int line = 0; lines.size() < 10'000'000; ++line) {
            lines.append(std::to_string(line));
            lines.append(line % 3 == 0 ? ";101;6A;Enseignant;Marc;Petit;;;0751;m.p;ZZ;2024;\r\n"
                                       : ";101;6A;Eleve;Zo\xe9;L\xe9vy;01/02/2012;z@x;0751;zoe.levy;AB12CD34;2024;\r\n");
        }
        return lines;
    }();
    return text;
}

// One run of the tool from a shell, with redirections, a FIFO or faults injected.
// In `command`, $T is the tool, $D the test's folder (holding export.csv, big.csv
// and out.csv, which holds "kept") and $F the fault library to preload. An
// expected text has $D replaced; of the output, "@small" and "@big" stand for
// the student files of the two exports.
struct ToolRun {
    const char* name;
    std::string command;
    int exitCode;
    std::string standardError;
    // Where the output is looked for: "stdout" or a file of the folder.
    std::string outputIn;
    // Not looked at when absent: a failure part-way leaves a leading part.
    std::optional<std::string> output;
};

class ToolRuns : public testing::TestWithParam<ToolRun> {};

std::string expand(std::string text, const std::string& folder)
{
    for (std::size_t at; (at = text.find("$D")) != std::string::npos;)
        text.replace(at, 2, folder);
    if (text == "@small")
        return kStudentFile;
    if (text == "@big")
        return test::plainConversion(largeExport());
    return text;
}

TEST_P(ToolRuns, exitSayAndWriteWhatTheyShould)
{
    const ToolRun& run = GetParam();
    const TempDir dir;
    std::string folder = dir.path("");
    folder.pop_back();
    dir.write("export.csv", kExport);
    dir.write("out.csv", "kept");
    if (run.command.find("big.csv") != std::string::npos)
        dir.write("big.csv", largeExport());
    // The sanitizers' runtime wants to come first, which a preloaded library is.
    const std::string script = "T=$1 D=$2 F=$3; export ASAN_OPTIONS=verify_asan_link_order=0; " + run.command;
    const ProcessResult result =
        test::runProcess("/bin/sh", {"-c", script, "sh", ELEVES_CONVERT_PATH, folder, ELEVES_FAULTS_PATH});
    EXPECT_EQ(result.exitCode, run.exitCode);
    EXPECT_EQ(result.standardError, expand(run.standardError, folder));
    if (run.output) {
        const std::string output = run.outputIn == "stdout" ? result.standardOutput : readFileBytes(dir.path(run.outputIn));
        EXPECT_EQ(output, expand(*run.output, folder));
    }
}

const std::string kCannotOpenExport = "eleves-convert: Impossible d'ouvrir le fichier $D/export.csv\n";
const std::string kCannotOpenBig = "eleves-convert: Impossible d'ouvrir le fichier $D/big.csv\n";
const std::string kCannotOpenInput = "eleves-convert: Impossible d'ouvrir le fichier -\n";
const std::string kWriteFailure = "eleves-convert: Erreur d'écriture dans le flux\n";

INSTANTIATE_TEST_SUITE_P(
    EleveConvert, ToolRuns,
    testing::Values(
        ToolRun{"readErrorOnTheFirstRead",
                "LD_PRELOAD=$F ELEVES_FAULT=read-error:0:$D/export.csv \"$T\" \"$D/export.csv\" -o \"$D/out.csv\"", 1,
                kCannotOpenExport, "out.csv", "kept"},
        ToolRun{"readErrorPartWay",
                "LD_PRELOAD=$F ELEVES_FAULT=read-error:150:$D/export.csv \"$T\" \"$D/export.csv\" -o \"$D/out.csv\"",
                1, kCannotOpenExport, "out.csv", std::nullopt},
        ToolRun{"readErrorOnTheFirstPiece",
                "LD_PRELOAD=$F ELEVES_FAULT=read-error:0:$D/big.csv \"$T\" \"$D/big.csv\" -o \"$D/out.csv\"", 1,
                kCannotOpenBig, "out.csv", "kept"},
        ToolRun{"readErrorInALaterPiece",
                "LD_PRELOAD=$F ELEVES_FAULT=read-error:5000000:$D/big.csv \"$T\" \"$D/big.csv\" > \"$D/out.csv\"", 1,
                kCannotOpenBig, "out.csv", std::nullopt},
        ToolRun{"readErrorFromStandardInput",
                "LD_PRELOAD=$F ELEVES_FAULT=read-error:0:fd:0 \"$T\" - -o \"$D/out.csv\" < \"$D/export.csv\"", 1,
                kCannotOpenInput, "out.csv", "kept"},
        ToolRun{"nothingToReadYetOnAPiece",
                "LD_PRELOAD=$F ELEVES_FAULT=try-again:0:$D/big.csv \"$T\" \"$D/big.csv\" -o \"$D/out.csv\"", 0, "",
                "out.csv", "@big"},
        ToolRun{"nothingToReadYetOnAPipe",
                "cat \"$D/export.csv\" | LD_PRELOAD=$F ELEVES_FAULT=try-again:0:fd:0 \"$T\" -", 0, "", "stdout",
                "@small"},
        ToolRun{"oneByteReads",
                "LD_PRELOAD=$F ELEVES_FAULT=one-byte-reads:0:$D/export.csv \"$T\" \"$D/export.csv\"", 0, "", "stdout",
                "@small"},
        ToolRun{"fullNonBlockingOutput", "LD_PRELOAD=$F ELEVES_FAULT=write-try-again:0:fd:1 \"$T\" \"$D/export.csv\"",
                0, "", "stdout", "@small"},
        ToolRun{"interruptedCloseOfTheTarget",
                "LD_PRELOAD=$F ELEVES_FAULT=interrupted-close:0:$D/out.csv \"$T\" \"$D/export.csv\" -o \"$D/out.csv\"",
                0, "", "out.csv", "@small"},
        ToolRun{"folderAsStandardInput", "\"$T\" - -o \"$D/out.csv\" < \"$D\"", 1, kCannotOpenInput, "out.csv",
                "kept"},
        ToolRun{"closedStandardInput", "\"$T\" - -o \"$D/out.csv\" <&-", 1, kCannotOpenInput, "out.csv", "kept"},
        ToolRun{"writeOnlyStandardInput", "\"$T\" - -o \"$D/out.csv\" 0> \"$D/w\"", 1, kCannotOpenInput, "out.csv",
                "kept"},
        ToolRun{"fifoWithAReader",
                "mkfifo \"$D/f\" && { cat \"$D/f\" & \"$T\" \"$D/export.csv\" -o \"$D/f\"; wait; }", 0, "", "stdout",
                "@small"},
        ToolRun{"standardOutputByName", "\"$T\" \"$D/export.csv\" -o /dev/stdout | cat", 0, "", "stdout", "@small"},
        ToolRun{"helpIntoAFullDevice", "\"$T\" --help > /dev/full", 1, kWriteFailure, "stdout", ""},
        ToolRun{"versionIntoAClosedOutput", "\"$T\" --version >&-", 1, kWriteFailure, "stdout", ""}),
    test::CaseName());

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
