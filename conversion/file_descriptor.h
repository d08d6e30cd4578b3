#pragma once

namespace eleves {

// Owns an open file descriptor and closes it on every path out of its scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor();

    bool isOpen() const { return descriptor_ >= 0; }
    int get() const { return descriptor_; }
    // Closes now and tells whether the system reported the close as clean:
    // some file systems report a failed write only here.
    bool close();

private:
    int descriptor_;
};

}  // namespace eleves
