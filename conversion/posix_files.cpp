// The system calls of the conversion on POSIX systems.

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <thread>

#include "conversion/system_files.h"

namespace eleves {

namespace {

// The descriptor number that a handle is here.
int descriptorOf(NativeHandle handle)
{
    return static_cast<int>(handle);
}

// Whether a call that failed with the current errno is worth making again: after
// a signal at once, and on a non-blocking descriptor once it is ready for
// `events`. Every other error is final.
bool canRetry(int descriptor, short events)
{
    if (errno == EINTR)
        return true;
    if (errno != EAGAIN && errno != EWOULDBLOCK)
        return false;
    pollfd ready{descriptor, events, 0};
    while (::poll(&ready, 1, -1) < 0)
        if (errno != EINTR)
            return false;
    return true;
}

// Opens without waiting for the other end of a FIFO, then lets the reads and
// writes wait for their data as usual.
int openWithoutWaiting(const FileName& fileName, int flags)
{
    const int descriptor = ::open(fileName.c_str(), flags | O_NONBLOCK);
    if (descriptor >= 0 && ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

int openAs(const FileName& fileName, int flags, Waiting waiting)
{
    return waiting == Waiting::Never ? openWithoutWaiting(fileName, flags) : ::open(fileName.c_str(), flags);
}

bool isPipeOrDevice(const FileName& fileName)
{
    struct stat status {};
    return ::stat(fileName.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}


FileFacts factsFrom(const struct stat& status)
{
    FileFacts facts;
    facts.folder = S_ISDIR(status.st_mode);
    facts.device = status.st_dev;
    facts.inode = status.st_ino;
    if (S_ISREG(status.st_mode))
        facts.size = static_cast<std::size_t>(status.st_size);
    return facts;
}

}  // namespace

FileDescriptor openForReading(const FileName& fileName, Waiting waiting)
{
    return FileDescriptor(openAs(fileName, O_RDONLY | O_CLOEXEC, waiting));
}

std::string nameInMessages(const FileName& name)
{
    return name.native();
}

NativeHandle standardOutput()
{
    return STDOUT_FILENO;
}

FileDescriptor standardInput()
{
    const int flags = ::fcntl(STDIN_FILENO, F_GETFL);
    return FileDescriptor::borrowed(flags < 0 || (flags & O_ACCMODE) == O_WRONLY ? -1 : STDIN_FILENO);
}

std::optional<FileFacts> factsOf(NativeHandle handle)
{
    const int descriptor = descriptorOf(handle);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return std::nullopt;
    FileFacts facts = factsFrom(status);
    if (facts.size) {
        const off_t position = ::lseek(descriptor, 0, SEEK_CUR);
        facts.position = position > 0 ? static_cast<std::size_t>(position) : 0;
    }
    return facts;
}

std::optional<FileFacts> factsOf(const FileName& fileName)
{
    struct stat status {};
    if (::stat(fileName.c_str(), &status) != 0)
        return std::nullopt;
    return factsFrom(status);
}

FileDescriptor openForWriting(const FileName& fileName, Waiting waiting)
{
    // A pipe or a device has nothing to read back or to empty, and opening a
    // FIFO for reading too would make this program its own reader: the rows
    // would go nowhere. O_TRUNC still empties a regular file that took the name
    // meanwhile.
    if (isPipeOrDevice(fileName))
        return FileDescriptor(openAs(fileName, O_WRONLY | O_TRUNC | O_CLOEXEC, waiting));
    return FileDescriptor(::open(fileName.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
}

std::size_t readSome(NativeHandle handle, char* into, std::size_t wanted)
{
    const int descriptor = descriptorOf(handle);
    for (;;) {
        const ssize_t got = ::read(descriptor, into, wanted);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (!canRetry(descriptor, POLLIN))
            throw ReadError();
    }
}

std::size_t readAt(NativeHandle handle, char* into, std::size_t wanted, std::size_t offset)
{
    const int descriptor = descriptorOf(handle);
    std::size_t filled = 0;
    while (filled < wanted) {
        const ssize_t got = ::pread(descriptor, into + filled, wanted - filled, static_cast<off_t>(offset + filled));
        if (got == 0)
            break;
        if (got > 0)
            filled += static_cast<std::size_t>(got);
        else if (!canRetry(descriptor, POLLIN))
            throw ReadError();
    }
    return filled;
}

bool writeAll(NativeHandle handle, std::string_view bytes)
{
    const int descriptor = descriptorOf(handle);
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written > 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
        else if (written == 0 || !canRetry(descriptor, POLLOUT))
            return false;
    }
    return true;
}

bool closeDescriptor(NativeHandle handle)
{
    const int descriptor = descriptorOf(handle);
    // The descriptor is gone after close() even when it reports EINTR: never
    // retry, and count it as closed.
    return ::close(descriptor) == 0 || errno == EINTR;
}

void seekTo(NativeHandle descriptor, std::size_t offset)
{
    if (lseek(static_cast<int>(descriptor), static_cast<off_t>(offset), SEEK_SET) < 0)
        throw ReadError();
}

void widenPipe(NativeHandle descriptor)
{
    constexpr int kPipeSize = 1 << 20;
    // A refusal leaves the pipe as it was, which works too.
    (void)::fcntl(static_cast<int>(descriptor), F_SETPIPE_SZ, kPipeSize);
}

unsigned usableProcessors()
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&allowed)));
}

}  // namespace eleves
