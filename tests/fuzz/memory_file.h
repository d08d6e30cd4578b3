// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace eleves::test {

// A file in memory with `bytes` in it, read from its start.
inline int fileHolding(const std::string& bytes)
{
    const int file = ::memfd_create("bytes", MFD_CLOEXEC);
    if (file < 0 || ::write(file, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) ||
        ::lseek(file, 0, SEEK_SET) != 0)
        __builtin_trap();
    return file;
}

// Every byte of `file`, whatever its position.
inline std::string allBytesOf(int file)
{
    std::string bytes;
    char buffer[4096];
    for (off_t offset = 0;;) {
        const ssize_t got = ::pread(file, buffer, sizeof buffer, offset);
        if (got <= 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
        offset += got;
    }
}

}  // namespace eleves::test
