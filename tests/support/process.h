// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string>
#include <vector>

namespace eleves::test {

struct ProcessResult {
    int exitCode = -1;
    std::string standardOutput;
    std::string standardError;
};

// What a program reads when it is to read nothing: the system's empty device.
extern const char* const kNoInput;

// Who runs a program: this process's user, or an unprivileged one when this
// process is root (see dropToUnprivilegedUser).
enum class RunAs { ThisUser, UnprivilegedUser };

// Runs `program` with `arguments`, its standard input read from `inputPath`, and
// waits for it. Its outputs are captured whole. Exit code 77 when no
// unprivileged user could be had.
ProcessResult runProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::string& inputPath = kNoInput, RunAs runAs = RunAs::ThisUser);

}  // namespace eleves::test
