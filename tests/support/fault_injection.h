// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <string>

namespace eleves::test {

// System calls that misbehave on one file, as a failing disk, a non-blocking
// descriptor or a signal makes them, for the tests. The library libeleves_faults
// puts itself in front of read, pread, write and close: linked into a test
// program, which arms it with InjectedFault; or preloaded (LD_PRELOAD) into
// another program, which it arms from ELEVES_FAULT="KIND:FROM:TARGET" at start
// (KIND as in faultName, TARGET a path, "fd:N" or "any").
enum class Fault {
    // Reads of bytes from `from` on fail with EIO; those before it arrive.
    ReadError,
    // The first read fails with EAGAIN, as on an empty non-blocking descriptor.
    TryAgainOnce,
    // Every read hands over one byte at most.
    OneByteReads,
    // The first write fails with EAGAIN, as on a full non-blocking descriptor.
    WriteTryAgainOnce,
    // close() closes, then reports EINTR.
    InterruptedClose,
    // Once a first read of the file has handed over bytes, another program
    // cuts it to `from` bytes.
    CutAfterFirstRead,
    // Once a first read of the file has handed over bytes, another program
    // writes it anew in place with as many other bytes, as `cat new > file`.
    RewrittenAfterFirstRead,
    // The program gets the signal numbered `from` when it first writes to a
    // regular file (past its standard outputs), or when it renames a file:
    // as a user or the system stops it there. TARGET is "any".
    SignalAtFirstWrite,
    SignalAtRename,
    // Writes to regular files (past the standard outputs) fail with ENOSPC
    // once `from` bytes have gone to them, as on a full drive. TARGET is "any".
    NoSpaceFrom,
};

// The KIND of ELEVES_FAULT for `fault`: "read-error", "try-again", ...
std::string faultName(Fault fault);

// Arms `fault` for the file at `path` (the same file by any name or descriptor)
// while it lives; the calls on every other file go through untouched.
class InjectedFault {
public:
    InjectedFault(Fault fault, const std::string& path, std::size_t from = 0);
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;
    ~InjectedFault();
};

}  // namespace eleves::test
