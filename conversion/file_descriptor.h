// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstdint>
#include <utility>

namespace eleves {

// An open file as the system knows it: a descriptor number on POSIX systems, a
// handle on Windows; -1 is none on both.
using NativeHandle = std::intptr_t;

// Whether opening a file may wait for another program, as opening a FIFO waits
// for the program at its other end. A window must never wait on a name; a
// command-line tool waits as a shell redirection does.
enum class Waiting { Allowed, Never };

// An open file descriptor: owned, and closed on every path out of its scope, or
// borrowed (standard input or output, say), and left open.
class FileDescriptor {
public:
    // Owns `descriptor`; -1 for none.
    explicit FileDescriptor(NativeHandle descriptor = -1) : descriptor_(descriptor) {}
    static FileDescriptor borrowed(NativeHandle descriptor)
    {
        FileDescriptor file(descriptor);
        file.owned_ = false;
        return file;
    }
    FileDescriptor(FileDescriptor&& other) noexcept
        : descriptor_(std::exchange(other.descriptor_, -1)), owned_(other.owned_)
    {
    }
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            close();
            descriptor_ = std::exchange(other.descriptor_, -1);
            owned_ = other.owned_;
        }
        return *this;
    }
    ~FileDescriptor();

    bool isOpen() const { return descriptor_ >= 0; }
    NativeHandle get() const { return descriptor_; }
    // Closes now, when owned, and tells whether the system reported the close as
    // clean: some file systems report a failed write only here. An interrupted
    // close has still closed the descriptor, and is clean.
    bool close();

private:
    NativeHandle descriptor_;
    bool owned_ = true;
};

}  // namespace eleves
