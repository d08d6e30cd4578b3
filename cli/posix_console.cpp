// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// What eleves-convert writes for people, on POSIX systems: the bytes as they are.

#include <cerrno>
#include <cstdio>

#include "cli/console.h"

namespace eleves {

bool writeToStandardOutput(std::string_view text)
{
    return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
}

void writeToStandardError(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
}

// Text handed to the C library may still fail to reach standard output (a full
// disk, a closed descriptor), as the GNU tools check. A descriptor that was never
// open and has nothing left to write is no failure.
bool standardOutputReached()
{
    const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
    const bool closed = std::fclose(stdout) == 0 || errno == EBADF;
    return flushed && closed;
}

}  // namespace eleves
