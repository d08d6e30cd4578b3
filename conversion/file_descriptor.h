#pragma once

#include <utility>

namespace eleves {

// Whether opening a file may wait for another program, as opening a FIFO waits
// for the program at its other end. A window must never wait on a name; a
// command-line tool waits as a shell redirection does.
enum class Waiting { Allowed, Never };

// Owns an open file descriptor and closes it on every path out of its scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor = -1) : descriptor_(descriptor) {}
    FileDescriptor(FileDescriptor&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            close();
            descriptor_ = std::exchange(other.descriptor_, -1);
        }
        return *this;
    }
    ~FileDescriptor();

    bool isOpen() const { return descriptor_ >= 0; }
    int get() const { return descriptor_; }
    // Closes now and tells whether the system reported the close as clean:
    // some file systems report a failed write only here. An interrupted close
    // has still closed the descriptor, and is clean.
    bool close();

private:
    int descriptor_;
};

}  // namespace eleves
