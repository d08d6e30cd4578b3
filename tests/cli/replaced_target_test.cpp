// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// eleves-convert's target, replaced whole or left as it was, however the run
// ends: a signal at a chosen moment (a fault of the test library) or at a
// random one, a full drive (a small file system of the test's own, in a mount
// namespace), standard input as a pipe or a file; its rights, links and the
// file a symbolic link names; memory, standard input's position and a file
// that says it is empty.

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <string>
#include <vector>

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

// Where a killed run may leave the rows it was writing: beside the target,
// hidden, named after it.
constexpr const char* kLeftByAKill = ".out.csv.en-cours";

// An export large enough to be read in pieces on several threads, and to take
// the tool a while.
const std::string& bigExport()
{
    static const std::string text = [] {
        std::string lines;
        for (int line = 0; lines.size() < 12'000'000; ++line)
            lines += std::to_string(line) + ";101;6A;Eleve;Zo\xe9;L\xe9vy;01/02/2012;z@x;0751;zoe.levy;AB12CD34;2024;\r\n";
        return lines;
    }();
    return text;
}

// The folder's files other than the exports and the target.
std::vector<std::string> othersIn(const std::string& folder)
{
    std::vector<std::string> others;
    DIR* const listing = ::opendir(folder.c_str());
    if (!listing)
        return others;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name != "." && name != ".." && name != "export.csv" && name != "big.csv" && name != "out.csv")
            others.push_back(name);
    }
    ::closedir(listing);
    return others;
}

// A folder with the two exports and a target that holds "kept".
class Folder {
public:
    Folder()
    {
        folder_ = dir_.path("");
        folder_.pop_back();
        dir_.write("export.csv", kExport);
        dir_.write("big.csv", bigExport());
        dir_.write("out.csv", "kept");
    }

    // Runs `command` in a shell: $T is the tool, $D this folder, $F the fault library.
    ProcessResult run(const std::string& command) const
    {
        // The sanitizers' runtime wants to come first, which a preloaded library is.
        const std::string script = "export T=$1 D=$2 F=$3 ASAN_OPTIONS=verify_asan_link_order=0; " + command;
        return test::runProcess("/bin/sh", {"-c", script, "sh", ELEVES_CONVERT_PATH, folder_, ELEVES_FAULTS_PATH});
    }
    std::string target() const { return readFileBytes(dir_.path("out.csv")); }
    std::vector<std::string> others() const { return othersIn(folder_); }
    const TempDir& dir() const { return dir_; }

private:
    TempDir dir_;
    std::string folder_;
};

std::string studentFileOf(const std::string& source)
{
    return source == "big" ? test::plainConversion(bigExport()) : kStudentFile;
}

// The target is the old file or the new one, whole; what else the folder holds
// is at most what a kill leaves; and the next run replaces the target and
// takes over what a kill left.
void expectWholeAndTidy(const Folder& folder, const std::string& source, bool killed)
{
    const std::string target = folder.target();
    EXPECT_TRUE(target == "kept" || target == studentFileOf(source)) << target.size() << " bytes";
    const std::vector<std::string> others = folder.others();
    if (killed)
        EXPECT_TRUE(others.empty() || others == std::vector<std::string>{kLeftByAKill}) << testing::PrintToString(others);
    else
        EXPECT_EQ(others, std::vector<std::string>{});
    const ProcessResult next = folder.run("\"$T\" \"$D/" + source + ".csv\" -o \"$D/out.csv\"");
    EXPECT_EQ(next.exitCode, 0) << next.standardError;
    EXPECT_EQ(folder.target(), studentFileOf(source));
    EXPECT_EQ(folder.others(), std::vector<std::string>{});
}

struct Interruption {
    const char* name;
    // The fault: "signal-at-write" or "signal-at-rename".
    const char* fault;
    int signal;
    // "export", "big" or "pipe" (the small export through a pipe).
    const char* source;
    // What the target then holds: the old file, or the new one.
    bool replaced;
};

class Interruptions : public testing::TestWithParam<Interruption> {};

TEST_P(Interruptions, leaveTheTargetWholeAndNothingButWhatAKillLeaves)
{
    const Interruption& interruption = GetParam();
    const Folder folder;
    const std::string source = interruption.source == std::string("pipe") ? "export" : interruption.source;
    const std::string fault = "LD_PRELOAD=$F ELEVES_FAULT=" + std::string(interruption.fault) + ":" +
                              std::to_string(interruption.signal) + ":any ";
    const std::string command = interruption.source == std::string("pipe")
                                    ? "cat \"$D/export.csv\" | " + fault + "\"$T\" - -o \"$D/out.csv\""
                                    : fault + "\"$T\" \"$D/" + source + ".csv\" -o \"$D/out.csv\"";
    const ProcessResult result = folder.run(command);
    EXPECT_EQ(result.exitCode, 128 + interruption.signal) << "ended by its signal";
    EXPECT_EQ(folder.target(), interruption.replaced ? studentFileOf(source) : "kept");
    expectWholeAndTidy(folder, source, interruption.signal == SIGKILL);
}

INSTANTIATE_TEST_SUITE_P(
    ReplacedTarget, Interruptions,
    testing::Values(
        Interruption{"terminatedWhileWriting", "signal-at-write", SIGTERM, "export", false},
        Interruption{"interruptedWhileWriting", "signal-at-write", SIGINT, "export", false},
        Interruption{"hungUpWhileWriting", "signal-at-write", SIGHUP, "export", false},
        Interruption{"killedWhileWriting", "signal-at-write", SIGKILL, "export", false},
        Interruption{"terminatedWhileWritingPieces", "signal-at-write", SIGTERM, "big", false},
        Interruption{"killedWhileWritingPieces", "signal-at-write", SIGKILL, "big", false},
        Interruption{"terminatedWhileWritingFromAPipe", "signal-at-write", SIGTERM, "pipe", false},
        Interruption{"killedWhileWritingFromAPipe", "signal-at-write", SIGKILL, "pipe", false},
        // A signal that comes as the rows take the target's place waits for it.
        Interruption{"terminatedAtTheReplace", "signal-at-rename", SIGTERM, "export", true},
        Interruption{"interruptedAtTheReplace", "signal-at-rename", SIGINT, "big", true},
        Interruption{"killedAtTheReplace", "signal-at-rename", SIGKILL, "export", false},
        Interruption{"killedAtTheReplaceFromAPipe", "signal-at-rename", SIGKILL, "pipe", false}),
    test::CaseName());

// At random moments of a run on the large export, by each of the signals.
TEST(ReplacedTarget, staysWholeWhenARunIsStoppedAtAnyMoment)
{
    const Folder folder;
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> delay(0, 60);
    for (int run = 0; run < 24; ++run) {
        // Not SIGINT: a shell starts a job in the background with it ignored.
        const int signal = std::vector<int>{SIGKILL, SIGTERM, SIGHUP}[static_cast<std::size_t>(run % 3)];
        SCOPED_TRACE("run " + std::to_string(run) + ", signal " + std::to_string(signal));
        folder.dir().write("out.csv", "kept");
        const std::string moment = "0." + std::string(delay(random) < 10 ? "00" : "0") + std::to_string(delay(random));
        folder.run("\"$T\" \"$D/big.csv\" -o \"$D/out.csv\" & sleep " + moment + "; kill -" + std::to_string(signal) +
                   " $! 2> /dev/null; wait");
        expectWholeAndTidy(folder, "big", signal == SIGKILL);
    }
}

// A drive with too little room for the rows: the failure is told, and the old
// target stays as it was, or a new one is not made at all.
TEST(ReplacedTarget, staysAsItWasOnAFullDrive)
{
    const Folder folder;
    // A file system of the test's own, in a mount namespace of its own.
    if (folder.run("unshare -m sh -c 'mount -t tmpfs -o size=64k tmpfs \"$D\"'").exitCode != 0)
        GTEST_SKIP() << "no mount namespace for a small file system here";
    for (const std::string& source : {std::string("big.csv"), std::string("- < \"$D/big.csv\""), std::string("-")}) {
        SCOPED_TRACE(source);
        const std::string feed = source == "-" ? "cat \"$D/big.csv\" | " : "";
        for (const bool existing : {true, false}) {
            const ProcessResult result = folder.run(
                "mkdir -p \"$D/small\" && unshare -m sh -c 'mount -t tmpfs -o size=4m tmpfs \"$D/small\" && "
                "{ " + std::string(existing ? "printf kept > \"$D/small/out.csv\"; " : "") +
                "head -c 2000000 /dev/zero > \"$D/small/filler\"; " + feed + "\"$T\" " +
                (source == "big.csv" ? "\"$D/big.csv\"" : source) +
                " -o \"$D/small/out.csv\"; echo \"exit $?\"; cat \"$D/small/out.csv\" 2> /dev/null; echo; ls -A \"$D/small\"; }'");
            EXPECT_EQ(result.standardError, "eleves-convert: Erreur d'écriture dans le flux\n");
            EXPECT_EQ(result.standardOutput,
                      existing ? "exit 1\nkept\nfiller\nout.csv\n" : "exit 1\n\nfiller\n");
        }
    }
}

// The rights of the file replaced stay; a new one is its owner's alone.
TEST(ReplacedTarget, keepsTheRightsOfTheFileItReplacesAndMakesANewOneItsOwnersAlone)
{
    const Folder folder;
    ASSERT_EQ(::chmod(folder.dir().path("out.csv").c_str(), 0640), 0);
    struct stat before {};
    ASSERT_EQ(::stat(folder.dir().path("out.csv").c_str(), &before), 0);
    ASSERT_EQ(folder.run("\"$T\" \"$D/export.csv\" -o \"$D/out.csv\"").exitCode, 0);
    struct stat after {};
    ASSERT_EQ(::stat(folder.dir().path("out.csv").c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_NE(after.st_ino, before.st_ino) << "replaced whole, not written in place";
    EXPECT_EQ(folder.target(), kStudentFile);
    ASSERT_EQ(folder.run("umask 022 && \"$T\" \"$D/export.csv\" -o \"$D/new.csv\"").exitCode, 0);
    struct stat made {};
    ASSERT_EQ(::stat(folder.dir().path("new.csv").c_str(), &made), 0);
    EXPECT_EQ(made.st_mode & 07777, 0600u) << "the passwords in field 11 are the owner's to read";
}

// A file with other names is written in place, so that every name has the new
// rows; a symbolic link's file is the one replaced, and the link stays.
TEST(ReplacedTarget, writesAFileWithOtherNamesInPlaceAndReplacesTheFileALinkNames)
{
    const Folder folder;
    const TempDir& dir = folder.dir();
    ASSERT_EQ(::link(dir.path("out.csv").c_str(), dir.path("other-name.csv").c_str()), 0);
    ASSERT_EQ(folder.run("\"$T\" \"$D/export.csv\" -o \"$D/out.csv\"").exitCode, 0);
    EXPECT_EQ(readFileBytes(dir.path("other-name.csv")), kStudentFile);
    EXPECT_EQ(folder.target(), kStudentFile);
    ASSERT_EQ(::unlink(dir.path("other-name.csv").c_str()), 0);

    dir.write("linked.csv", "kept");
    ASSERT_EQ(::symlink("linked.csv", dir.path("link.csv").c_str()), 0);
    ASSERT_EQ(::symlink("missing.csv", dir.path("dangling.csv").c_str()), 0);
    for (const char* link : {"link.csv", "dangling.csv"}) {
        ASSERT_EQ(folder.run("\"$T\" \"$D/export.csv\" -o \"$D/" + std::string(link) + "\"").exitCode, 0) << link;
        struct stat status {};
        ASSERT_EQ(::lstat(dir.path(link).c_str(), &status), 0);
        EXPECT_TRUE(S_ISLNK(status.st_mode)) << link << " stays a link";
    }
    EXPECT_EQ(readFileBytes(dir.path("linked.csv")), kStudentFile);
    EXPECT_EQ(readFileBytes(dir.path("missing.csv")), kStudentFile);
}

// Read from a pipe, the rows go to the target's new file as they come: ten
// million lines within the memory that a conversion by name takes.
TEST(ReplacedTarget, convertsAPipeWithinTheMemoryOfAConversionByName)
{
#ifdef __SANITIZE_ADDRESS__
    GTEST_SKIP() << "the sanitizer's runtime takes terabytes of address space";
#endif
    const Folder folder;
    const std::string line = "U;101;6A;Eleve;Zo\xe9;L\xe9vy;;;0751;zoe.levy;AB12;2024;";
    const ProcessResult result = folder.run("yes '" + line + "' | head -n 10000000 | "
                                            "{ ulimit -v 200000 && \"$T\" - -o \"$D/out.csv\"; } && wc -c < \"$D/out.csv\"");
    EXPECT_EQ(result.exitCode, 0) << result.standardError;
    const std::size_t row = std::string("101,6A,L\xe9vy,Zo\xe9,zoe.levy,AB12,\r\n").size();
    EXPECT_EQ(result.standardOutput, std::to_string(10'000'000 * row + 45) + "\n");
}

// Standard input read from a file is left at its end, as any program that
// reads it leaves it; a file that says it is empty is read to its end.
TEST(ReplacedTarget, leavesStandardInputAtItsEndAndReadsAFileThatSaysItIsEmpty)
{
    const Folder folder;
    EXPECT_EQ(folder.run("{ \"$T\" - -o \"$D/out.csv\"; wc -c; } < \"$D/export.csv\"").standardOutput, "0\n");
    EXPECT_EQ(folder.target(), kStudentFile);
    const ProcessResult proc = folder.run("env -i 'X=a;1;6A;Eleve;Prenom;Nom;x;y;z;login;pw;k;' \"$T\" /proc/self/environ");
    EXPECT_EQ(proc.standardOutput, "1,6A,Nom,Prenom,login,pw,\r\n1,TEST,TAVIRO,NALU,,,\r\n2,TEST,GRELK,BOVI,,,\r\n");
}

}  // namespace
}  // namespace eleves
