// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "conversion/student_file.h"
#include "tests/support/case_name.h"
#include "tests/support/awkward_names.h"
#include "tests/support/export_texts.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/cli/tool_fixtures.h"
#include "eleves_version.h"

namespace eleves {
namespace {

using test::ProcessResult;
using test::readFileBytes;
using test::TempDir;

// The output is held to two expectations: a fixed text, and what plainConversionOfFile makes of
// the same file. A change to the conversion must satisfy both. Standard error stays empty because
// a run without --report has nothing to say when it goes well.
TEST(ElevesConvert, writesTheStudentFileToStandardOutput)
{
    const TempDir dir;
    const std::string exportPath = dir.write("export.csv", kExport);
    const ProcessResult result = convertTool({exportPath});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardOutput, kStudentFile);
    EXPECT_EQ(result.standardOutput, test::plainConversionOfFile(exportPath));
    EXPECT_EQ(result.standardError, "");
}

// The three command lines cover the output option after the export, before it, and with its value
// joined by an equals sign. Each must give the same file and leave standard output empty.
TEST(ElevesConvert, savesToTheNamedOutputFile)
{
    const TempDir dir;
    const std::string exportPath = dir.write("export.csv", kExport);
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{exportPath, "-o", dir.path("a.csv")},
          std::vector<std::string>{"--output", dir.path("a.csv"), exportPath},
          std::vector<std::string>{exportPath, "--output=" + dir.path("a.csv")}}) {
        // Filled again for each form, since the form before has already left the right rows there.
        // Without this, a run that wrote nothing would still pass, and old bytes left behind the
        // new rows would show up as x's.
        dir.write("a.csv", std::string(500, 'x'));
        const ProcessResult result = convertTool(arguments);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_EQ(result.standardOutput, "");
        EXPECT_EQ(readFileBytes(dir.path("a.csv")), kStudentFile);
    }
}

TEST(ElevesConvert, readsStandardInputForADash)
{
    const TempDir dir;
    // The second argument is the path of the file fed to the tool as its standard input, so the
    // export's name never appears on the command line.
    const ProcessResult result = convertTool({"-"}, dir.write("export.csv", kExport));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardOutput, kStudentFile);
}

TEST(ElevesConvert, convertsTheShippedExample)
{
    const std::string example = std::string(ELEVES_SOURCE_DIR) + "/examples/export-ent.csv";
    const ProcessResult result = convertTool({example});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardOutput, test::plainConversionOfFile(example));
    // The shipped eleves.csv is compared byte for byte, so a change to examples/export-ent.csv or
    // to the conversion's format needs that file brought up to date as well.
    EXPECT_EQ(result.standardOutput, readFileBytes(std::string(ELEVES_SOURCE_DIR) + "/examples/eleves.csv"));
}

// The report of kExport, read as `name`.
std::string reportOfTheExport(const std::string& name)
{
    // The four lines read are the two pupils kept plus the two lines passed over, one whose field
    // 4 is « profil » and one « Enseignant ». The two test lines are added to the output and count
    // in neither. The text is compared whole, so a change of wording in the tool has to be made
    // here too.
    return "eleves-convert: " + name +
           " : 4 lignes lues, 2 élèves gardés, 2 lignes de test ajoutées.\n"
           "  Lignes passées, par profil (champ 4) : profil 1, Enseignant 1.\n"
           "  Le fichier élèves est en Windows-1252, comme l'export.\n";
}

// Both spellings of the flag are tried, before and after the other arguments, on three routes: to
// standard output, to a file, and from standard input. The report goes to standard error each
// time, which keeps the student file's bytes the same with or without it.
TEST(ElevesConvert, reportsAfterAConversionThatGivesTheSameBytes)
{
    const TempDir dir;
    const std::string exportPath = dir.write("export.csv", kExport);
    for (const char* const flag : {"-r", "--report"}) {
        const ProcessResult toOutput = convertTool({exportPath, flag});
        EXPECT_EQ(toOutput.exitCode, 0);
        EXPECT_EQ(toOutput.standardOutput, kStudentFile);
        EXPECT_EQ(toOutput.standardError, reportOfTheExport(exportPath));

        const ProcessResult toFile = convertTool({flag, exportPath, "-o", dir.path("a.csv")});
        EXPECT_EQ(toFile.exitCode, 0);
        EXPECT_EQ(toFile.standardOutput, "");
        EXPECT_EQ(readFileBytes(dir.path("a.csv")), kStudentFile);
        EXPECT_EQ(toFile.standardError, reportOfTheExport(exportPath));

        const ProcessResult fromInput = convertTool({"-", flag}, exportPath);
        EXPECT_EQ(fromInput.exitCode, 0);
        EXPECT_EQ(fromInput.standardOutput, kStudentFile);
        // The bytes come from the same export, but the tool reads them through a dash, so the
        // report names the input « entrée standard » instead of a path.
        EXPECT_EQ(fromInput.standardError, reportOfTheExport("entrée standard"));
    }
}

// The numbers add up: 11 lines read are 5 pupils kept and 6 passed over, one for each profile
// listed. The « eleve » in lower case is one of those six and is told again on its own, with its
// line number 7, because it differs from « Eleve » only by its capital.
TEST(ElevesConvert, reportsOnTheShippedExample)
{
    const std::string example = std::string(ELEVES_SOURCE_DIR) + "/examples/export-ent.csv";
    const ProcessResult result = convertTool({example, "--report"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.standardOutput, readFileBytes(std::string(ELEVES_SOURCE_DIR) + "/examples/eleves.csv"));
    EXPECT_EQ(result.standardError,
              "eleves-convert: " + example +
                  " : 11 lignes lues, 5 élèves gardés, 2 lignes de test ajoutées.\n"
                  "  Lignes passées, par profil (champ 4) : Profil 1, Responsable 1, Enseignant 1, eleve 1, "
                  "Personnel 1, Invité 1.\n"
                  "  Profil proche de « Eleve » mais différent : 1 ligne (« eleve » 1) : ligne 7.\n"
                  "  Le fichier élèves est en Windows-1252, comme l'export.\n");
}

// An argument that begins with @ stands for a path in the test's folder, and the first @ in the
// message for that folder with its final separator. So "@export.csv" names the same file in both,
// while "nul.csv" goes to the tool as it is.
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
        // The run is made as another user, who must get through the folder first. Only then does
        // the failure come from the export's own rights, removed on the next line.
        dir.letEveryoneIn();
        std::filesystem::permissions(exportPath, std::filesystem::perms::none);
    }
    std::vector<std::string> arguments;
    for (const std::string& argument : GetParam().arguments)
        arguments.push_back(argument.starts_with("@") ? dir.path(argument.substr(1)) : argument);
    std::string message = GetParam().message;
    if (const auto at = message.find('@'); at != std::string::npos)
        message.replace(at, 1, dir.path(""));
    // The unreadable case needs an unprivileged user because root may read a file whatever its
    // permissions say. The other cases run as the user running the tests.
    const ProcessResult result = test::runProcess(
        ELEVES_CONVERT_PATH, arguments, test::kNoInput,
        GetParam().unreadableExport ? test::RunAs::UnprivilegedUser : test::RunAs::ThisUser);
    // Looked at before the expectations: 77 means here that the run could not be made as another
    // user, which is no failure of the tool. The tool's own failures are expected to give 1.
    if (result.exitCode == 77)
        GTEST_SKIP() << "no unprivileged user to try it as";
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "eleves-convert: " + message + "\n");
}

// The %s in the first name must come back unchanged in the message, which it would not if the name
// were ever used as a format. Cases that leave out the last field keep the export readable.
const FailureCase kFailureCases[] = {
    {"missingExport", {"@missing %s.csv"}, "Impossible d'ouvrir le fichier @missing %s.csv"},
    {"folderAsExport", {"@"}, "Impossible d'ouvrir le fichier @"},
    {"unreadableExport", {"@export.csv"}, "Impossible d'ouvrir le fichier @export.csv", true},
    {"folderAsOutput", {"@export.csv", "-o", "@"}, "Impossible de créer le fichier @"},
    {"outputInMissingFolder", {"@export.csv", "-o", "@no/eleves.csv"}, "Impossible de créer le fichier @no/eleves.csv"},
    // A report follows only a conversion that went well.
    {"missingExportWithAReport", {"@missing.csv", "--report"}, "Impossible d'ouvrir le fichier @missing.csv"},
    {"folderAsOutputWithAReport", {"-r", "@export.csv", "-o", "@"}, "Impossible de créer le fichier @"},
#ifdef _WIN32
    // Names that Windows keeps for devices, where the rows would go nowhere.
    {"deviceNameAsOutput", {"@export.csv", "-o", "@aux.csv"}, "Impossible de créer le fichier @aux.csv"},
    {"nulAsOutput", {"@export.csv", "-o", "nul.csv"}, "Impossible de créer le fichier nul.csv"},
    {"serialPortAsOutput", {"@export.csv", "-o", "COM1.csv"}, "Impossible de créer le fichier COM1.csv"},
#endif
};

// The cases come from an array because some depend on the platform, and a directive such as #ifdef
// inside a macro's arguments is undefined behaviour in C++.
INSTANTIATE_TEST_SUITE_P(ElevesConvert, ToolFailures, testing::ValuesIn(kFailureCases), test::CaseName());

// It carries its own line end, so the test adds one only after the reason.
const std::string kTryHelp = "Essayez « eleves-convert --help ».\n";

struct UsageErrorCase {
    const char* name;
    std::vector<std::string> arguments;
    std::string reason;
};

class UsageErrors : public testing::TestWithParam<UsageErrorCase> {};

// Names such as "a" and "b" are not created by the test. Exit code 2, where a missing export gives
// 1, shows that the command line is judged before a file is opened.
TEST_P(UsageErrors, sayWhatIsWrongInALineThenPointToTheHelpAndExitTwo)
{
    const ProcessResult result = convertTool(GetParam().arguments);
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "eleves-convert: " + GetParam().reason + "\n" + kTryHelp);
}

// The reason names the option as it was typed, -o or --output, but without what is attached to it:
// "-xV" is reported as -x, and "--bogus=1" as --bogus.
INSTANTIATE_TEST_SUITE_P(
    ElevesConvert, UsageErrors,
    testing::Values(UsageErrorCase{"noExport", {}, "EXPORT manquant"},
                    UsageErrorCase{"twoExports", {"a", "b"}, "un seul EXPORT à la fois"},
                    UsageErrorCase{"unknownOption", {"-x", "a"}, "option inconnue -x"},
                    UsageErrorCase{"unknownOptionInAGroup", {"-xV", "a"}, "option inconnue -x"},
                    UsageErrorCase{"unknownLongOption", {"--bogus=1", "a"}, "option inconnue --bogus"},
                    UsageErrorCase{"missingOutputName", {"a", "-o"}, "l'option -o demande un FICHIER"},
                    UsageErrorCase{"missingLongOutputName", {"a", "--output"}, "l'option --output demande un FICHIER"},
                    UsageErrorCase{"valueForAFlag", {"--help=yes"}, "l'option --help ne prend pas de valeur"},
                    UsageErrorCase{"valueForTheReport", {"a", "--report=yes"}, "l'option --report ne prend pas de valeur"}),
    test::CaseName());

TEST(ElevesConvert, printsHelpAndVersionOnStandardOutput)
{
    const ProcessResult help = convertTool({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.standardOutput.starts_with("Utilisation : eleves-convert EXPORT [-o FICHIER] [-r]\n"));
    EXPECT_NE(help.standardOutput.find("  -r, --report "), std::string::npos);
    EXPECT_EQ(help.standardError, "");
    const ProcessResult version = convertTool({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    // The version first, then the licence, as free programs say it.
    EXPECT_TRUE(version.standardOutput.starts_with("eleves-convert " ELEVES_VERSION "\nCopyright © 2026 The eleves authors\n"))
        << version.standardOutput;
    EXPECT_NE(version.standardOutput.find("GNU GPL version 3 ou ultérieure"), std::string::npos);
    EXPECT_EQ(version.standardError, "");
}

// The width is counted in characters, not bytes: « é » takes two bytes in UTF-8, and the second,
// 0xA9, gives 0x80 under the mask 0xC0 and is skipped. The limit of 79 leaves the last column of
// the eighty free.
TEST(ElevesConvert, helpFitsAConsoleOfEightyColumns)
{
    const ProcessResult help = convertTool({"--help"});
    std::size_t line = 1;
    std::size_t characters = 0;
    for (const char byte : help.standardOutput) {
        if (byte == '\n') {
            EXPECT_LE(characters, 79u) << "line " << line;
            ++line;
            characters = 0;
        } else if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) {
            ++characters;  // a character's first byte in UTF-8
        }
    }
    // At least ten line ends must have been seen; an empty help would otherwise pass, since the
    // loop would have nothing to check.
    EXPECT_GT(line, 10u);
}

}  // namespace
}  // namespace eleves

namespace eleves {
namespace {

// Each name is tried as a missing export, inside a missing folder, then as a real target. The
// missing export has to come first, because the last run creates a file of that very name.
TEST(EleveConvertFaults, showAwkwardNamesExactlyInTheirMessages)
{
    const TempDir dir;
    const std::string exportPath = dir.write("export.csv", kExport);
    for (const std::string& name : test::awkwardNamesOfThisSystem()) {
        const ProcessResult missing = convertTool({dir.path(name)});
        EXPECT_EQ(missing.exitCode, 1);
        EXPECT_EQ(missing.standardError, "eleves-convert: Impossible d'ouvrir le fichier " + dir.path(name) + "\n");
        // The folder "none" is never made, so the creation fails because of the folder and not
        // because of the awkward name.
        const std::string target = dir.path("none/" + name);
        const ProcessResult uncreatable = convertTool({exportPath, "-o", target});
        EXPECT_EQ(uncreatable.exitCode, 1);
        EXPECT_EQ(uncreatable.standardError, "eleves-convert: Impossible de créer le fichier " + target + "\n");
        const ProcessResult fine = convertTool({exportPath, "-o", dir.path(name)});
        EXPECT_EQ(fine.exitCode, 0);
        EXPECT_EQ(readFileBytes(dir.path(name)), kStudentFile);
    }
}

TEST(EleveConvertFaults, leavesATargetThatAnotherSaveIsWritingToIt)
{
    const TempDir dir;
    const std::string exportPath = dir.write("export.csv", kExport);
    const std::string target = dir.write("eleves.csv", "old content");
    // This writer lives in the test's own process and stays open while the tool runs as another
    // one, so two saves meet on the same target. The tool must give up with its usual message for
    // a file it cannot create.
    StudentFileWriter window(target);
    window.write("the window's rows\r\n");
    const ProcessResult result = convertTool({exportPath, "-o", target});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, "eleves-convert: Impossible de créer le fichier " + target + "\n");
    // The save has to be finished before the target is read. The rows found must be the writer's
    // alone, with nothing from the tool or from the old content.
    window.close();
    EXPECT_EQ(readFileBytes(target), "the window's rows\r\n");
}

// The export and the target are one file, so its content must not be lost before it has been read:
// emptying the target at the start would leave no pupils to convert.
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
