// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "tests/support/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "tests/support/temp_dir.h"
#include "tests/support/unprivileged.h"

namespace eleves::test {

const char* const kNoInput = "/dev/null";

namespace {

// Runs in the forked child and leaves only through execv or _exit: returning would unwind the
// parent's copied stack and delete its output folder through TempDir's destructor. Exit code 127
// stands for a failed redirection or a failed execv.
[[noreturn]] void execChild(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& inputPath, const std::string& outPath, const std::string& errPath,
                            RunAs runAs)
{
    const int in = ::open(inputPath.c_str(), O_RDONLY);
    // Opened before any rights are dropped, since the output folder admits its owner only; the
    // descriptors stay usable afterwards.
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || err < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
        ::_exit(127);
    // 77 where no unprivileged user can be had, or run the program from where
    // it lies (a build in a folder closed to others).
    if (runAs == RunAs::UnprivilegedUser && (!dropToUnprivilegedUser() || ::access(program.c_str(), X_OK) != 0))
        ::_exit(77);
    // The pointers borrow from the strings of the caller, which outlive the call, and execv needs
    // the closing null.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
}

}  // namespace

// Sends the outputs to files rather than pipes, so a program that prints a lot cannot block while
// the parent is still waiting for it.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& inputPath, RunAs runAs)
{
    const TempDir outputs;
    const std::string outPath = outputs.path("stdout");
    const std::string errPath = outputs.path("stderr");
    const pid_t child = ::fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0)
        execChild(program, arguments, inputPath, outPath, errPath, runAs);
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        throw std::runtime_error("waitpid failed");
    ProcessResult result;
    // A program killed by a signal gets the shell's convention: signal 9 gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.standardOutput = readFileBytes(outPath);
    result.standardError = readFileBytes(errPath);
    return result;
}

}  // namespace eleves::test
