// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// eleves-convert where only POSIX systems can take it: a full device, shell
// redirections, FIFOs, and faults injected into its system calls.

#include <gtest/gtest.h>

#include <sched.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/conversion_report.h"
#include "tests/cli/tool_fixtures.h"
#include "tests/support/case_name.h"
#include "tests/support/export_texts.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace eleves {
namespace {

using test::ProcessResult;
using test::readFileBytes;
using test::TempDir;

TEST(ElevesConvert, reportsAFullStandardOutputAsAWriteFailure)
{
    const TempDir dir;
    const std::string script = dir.write("run.sh", "exec \"$@\" > /dev/full\n");
    const ProcessResult result =
        test::runProcess("/bin/sh", {script, ELEVES_CONVERT_PATH, dir.write("export.csv", kExport)});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError, "eleves-convert: Erreur d'écriture dans le flux\n");
}

TEST(ElevesConvert, reportsAFullTargetAsAWriteFailure)
{
    const TempDir dir;
    const ProcessResult result = convertTool({dir.write("export.csv", kExport), "-o", "/dev/full"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardOutput, "");
    EXPECT_EQ(result.standardError, "eleves-convert: Erreur d'écriture dans le flux\n");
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
    // Written long ago: a program that writes to them now changes their times.
    dir.age("export.csv");
    if (run.command.find("big.csv") != std::string::npos) {
        dir.write("big.csv", largeExport());
        dir.age("big.csv");
    }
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
    ElevesConvert, ToolRuns,
    testing::Values(
        ToolRun{"readErrorOnTheFirstRead",
                "LD_PRELOAD=$F ELEVES_FAULT=read-error:0:$D/export.csv \"$T\" \"$D/export.csv\" -o \"$D/out.csv\"", 1,
                kCannotOpenExport, "out.csv", "kept"},
        ToolRun{"readErrorPartWay",
                "LD_PRELOAD=$F ELEVES_FAULT=read-error:150:$D/export.csv \"$T\" \"$D/export.csv\" -o \"$D/out.csv\"",
                1, kCannotOpenExport, "out.csv", "kept"},
        ToolRun{"readErrorPartWayIntoANewTarget",
                "LD_PRELOAD=$F ELEVES_FAULT=read-error:150:$D/export.csv \"$T\" \"$D/export.csv\" -o \"$D/new.csv\"",
                1, kCannotOpenExport, "new.csv", std::nullopt},
        ToolRun{"readErrorOnTheFirstPiece",
                "LD_PRELOAD=$F ELEVES_FAULT=read-error:0:$D/big.csv \"$T\" \"$D/big.csv\" -o \"$D/out.csv\"", 1,
                kCannotOpenBig, "out.csv", "kept"},
        ToolRun{"readErrorInALaterPiece",
                "LD_PRELOAD=$F ELEVES_FAULT=read-error:5000000:$D/big.csv \"$T\" \"$D/big.csv\" > \"$D/out.csv\"", 1,
                kCannotOpenBig, "out.csv", std::nullopt},
        ToolRun{"readErrorInALaterPieceOfAnExistingTarget",
                "LD_PRELOAD=$F ELEVES_FAULT=read-error:5000000:$D/big.csv \"$T\" \"$D/big.csv\" -o \"$D/out.csv\"", 1,
                kCannotOpenBig, "out.csv", "kept"},
        ToolRun{"exportCutWhileRead",
                "LD_PRELOAD=$F ELEVES_FAULT=cut-after-read:100:$D/export.csv \"$T\" \"$D/export.csv\" -o \"$D/out.csv\"",
                1, kCannotOpenExport, "out.csv", "kept"},
        ToolRun{"exportRewrittenWhileRead",
                "LD_PRELOAD=$F ELEVES_FAULT=rewrite-after-read:0:$D/export.csv \"$T\" \"$D/export.csv\" -o \"$D/out.csv\"",
                1, kCannotOpenExport, "out.csv", "kept"},
        ToolRun{"largeExportCutWhileRead",
                "LD_PRELOAD=$F ELEVES_FAULT=cut-after-read:5000000:$D/big.csv \"$T\" \"$D/big.csv\" -o \"$D/out.csv\"", 1,
                kCannotOpenBig, "out.csv", "kept"},
        ToolRun{"largeExportRewrittenWhileRead",
                "LD_PRELOAD=$F ELEVES_FAULT=rewrite-after-read:0:$D/big.csv \"$T\" \"$D/big.csv\" -o \"$D/out.csv\"", 1,
                kCannotOpenBig, "out.csv", "kept"},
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

// Memory that runs short, as `ulimit -v` makes it: the tool gives the exact
// student file or says that memory ran out, with the target as it was, never
// an abort; on every processor it may run on wherever it does on one (with
// fewer threads); and --report never changes that: where memory does not
// allow the report, it says so, and the student file is the same.
struct Outcome {
    int exitCode;
    std::string standardError;
    std::string target;

    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << "exit " << outcome.exitCode << ", " << testing::PrintToString(outcome.standardError) << ", target of "
         << outcome.target.size() << " bytes";
}

// The first processor this process may run on, for `taskset`.
int firstUsableProcessor()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    EXPECT_EQ(sched_getaffinity(0, sizeof allowed, &allowed), 0);
    for (int processor = 0; processor < CPU_SETSIZE; ++processor)
        if (CPU_ISSET(processor, &allowed))
            return processor;
    return 0;
}

TEST(ToolMemory, givesTheExactFileOrSaysMemoryRanOutWhateverTheAddressSpaceProcessorsAndReport)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's runtime takes terabytes of address space";
#endif
    const TempDir dir;
    const std::string exportPath = dir.write("big.csv", largeExport());
    const std::string expected = test::plainConversion(largeExport());
    const std::string onOne = "taskset -c " + std::to_string(firstUsableProcessor()) + " ";
    const auto runWithin = [&](int kilobytes, const std::string& arguments) {
        return test::runProcess("/bin/sh", {"-c", "ulimit -v " + std::to_string(kilobytes) + " && exec " + arguments,
                                            ELEVES_CONVERT_PATH});
    };
    const auto convertWithin = [&](int kilobytes, const std::string& pin, const std::string& options) {
        dir.write("eleves.csv", "kept");
        const ProcessResult result =
            runWithin(kilobytes, pin + "\"$0\" \"" + exportPath + "\" -o \"" + dir.path("eleves.csv") + "\"" + options);
        return Outcome{result.exitCode, result.standardError, readFileBytes(dir.path("eleves.csv"))};
    };
    const Outcome converted{0, "", expected};
    const Outcome ranOut{1, "eleves-convert: Mémoire insuffisante\n", "kept"};
    // Enough for the exact file: 200 MB on every processor, 64 MB on one.
    EXPECT_EQ(convertWithin(200'000, "", ""), converted);
    EXPECT_EQ(convertWithin(64'000, onOne, ""), converted);
    // Less and less, down to what the system cannot even start the program in.
    bool ranOutOnce = false;
    for (int kilobytes = 62'000; runWithin(kilobytes, "\"$0\" --version").exitCode == 0; kilobytes -= 2'000) {
        SCOPED_TRACE(kilobytes);
        const Outcome everyProcessor = convertWithin(kilobytes, "", "");
        const Outcome oneProcessor = convertWithin(kilobytes, onOne, "");
        EXPECT_TRUE(everyProcessor == converted || everyProcessor == ranOut);
        EXPECT_TRUE(oneProcessor == converted || oneProcessor == ranOut);
        if (oneProcessor == converted) {
            EXPECT_EQ(everyProcessor, converted) << "fewer threads would have done";
        }
        const Outcome reported = convertWithin(kilobytes, "", " --report");
        EXPECT_EQ(reported.exitCode, everyProcessor.exitCode);
        EXPECT_EQ(reported.target, everyProcessor.target);
        if (reported.exitCode == 0) {
            EXPECT_TRUE(reported.standardError.starts_with("eleves-convert: " + exportPath + " : ") ||
                        reported.standardError == kReportGivenUp)
                << reported.standardError;
        }
        ranOutOnce = ranOutOnce || oneProcessor == ranOut;
    }
    EXPECT_TRUE(ranOutOnce) << "no address space was too small for the conversion yet enough to start";
}

}  // namespace
}  // namespace eleves
