// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The system calls of the conversion on POSIX systems.

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <sys/mman.h>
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
// What the system said of the call that failed last.
std::error_code lastSystemError()
{
    return {errno, std::generic_category()};
}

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
int openWithoutWaiting(const FilePath& fileName, int flags)
{
    const int descriptor = ::open(fileName.c_str(), flags | O_NONBLOCK);
    if (descriptor >= 0 && ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

int openAs(const FilePath& fileName, int flags, Waiting waiting)
{
    return waiting == Waiting::Never ? openWithoutWaiting(fileName, flags) : ::open(fileName.c_str(), flags);
}

bool isPipeOrDevice(const FilePath& fileName)
{
    struct stat status {};
    return ::stat(fileName.c_str(), &status) == 0 && !S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode);
}

// Takes the whole file for this open file alone, as long as it stays open (an
// open file description's lock: another open of it in this process conflicts
// too). False only when another holds it; a file system without such locks
// leaves the file unlocked.
bool lockForWriting(int descriptor)
{
    struct flock whole {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    return ::fcntl(descriptor, F_OFD_SETLK, &whole) == 0 || (errno != EAGAIN && errno != EACCES);
}

std::int64_t nanosecondsOf(const timespec& time)
{
    return std::int64_t{time.tv_sec} * 1'000'000'000 + time.tv_nsec;
}

FileFacts factsFrom(const struct stat& status)
{
    FileFacts facts;
    facts.folder = S_ISDIR(status.st_mode);
    facts.device = status.st_dev;
    facts.inode = status.st_ino;
    facts.modified = nanosecondsOf(status.st_mtim);
    facts.changed = nanosecondsOf(status.st_ctim);
    if (S_ISREG(status.st_mode))
        facts.size = static_cast<std::size_t>(status.st_size);
    return facts;
}

constexpr std::size_t kThreadStack = std::size_t{512} << 10;

void* runWork(void* work)
{
    (*static_cast<std::function<void()>*>(work))();
    return nullptr;
}

}  // namespace

FileDescriptor openForReading(const FilePath& fileName, Waiting waiting)
{
    return FileDescriptor(openAs(fileName, O_RDONLY | O_CLOEXEC, waiting));
}

std::string nameInMessages(const FilePath& name)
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
        facts.offset = position > 0 ? static_cast<std::size_t>(position) : 0;
    }
    return facts;
}

std::optional<FileFacts> factsOf(const FilePath& fileName)
{
    struct stat status {};
    if (::stat(fileName.c_str(), &status) != 0)
        return std::nullopt;
    return factsFrom(status);
}

FileDescriptor openForWriting(const FilePath& fileName, Waiting waiting)
{
    // A pipe or a device has nothing to read back or to empty, and opening a
    // FIFO for reading too would make this program its own reader: the rows
    // would go nowhere. O_TRUNC still empties a regular file that took the name
    // meanwhile.
    if (isPipeOrDevice(fileName))
        return FileDescriptor(openAs(fileName, O_WRONLY | O_TRUNC | O_CLOEXEC, waiting));
    // Emptied only once it is this writer's alone, as the system's sharing
    // modes make it elsewhere: a file that another writer of ours holds is left
    // as it is. For reading too, as the save opens it on Windows: a file that
    // this user may write but not read is refused alike on both systems.
    FileDescriptor file(::open(fileName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666));
    const int descriptor = descriptorOf(file.get());
    struct stat status {};
    if (!file.isOpen() || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode))
        return file;
    if (!lockForWriting(descriptor))
        return FileDescriptor();
    // An empty file is left as it is: emptying it anyway would have ext4 flush
    // it when it is closed, as it does for a file replaced by truncation.
    if (status.st_size > 0 && ::ftruncate(descriptor, 0) != 0)
        return FileDescriptor();
    return file;
}

FileDescriptor openBeside(const FilePath& fileName)
{
    const FilePath folder = fileName.has_parent_path() ? fileName.parent_path() : FilePath(".");
    const int unnamed = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (unnamed >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return FileDescriptor(unnamed);
    // A file system without unnamed files: a name, removed at once.
    std::string name = (folder / ".eleves-XXXXXX").native();
    const int named = ::mkostemp(name.data(), O_CLOEXEC);
    if (named >= 0)
        ::unlink(name.c_str());
    return FileDescriptor(named);
}

SystemCopy copyInTheSystem(NativeHandle from, NativeHandle to)
{
    off_t offset = 0;
    for (;;) {
        const ssize_t copied =
            ::copy_file_range(descriptorOf(from), &offset, descriptorOf(to), nullptr, std::size_t{1} << 30, 0);
        if (copied == 0)
            return SystemCopy::Done;
        if (copied > 0 || errno == EINTR)
            continue;
        if (offset == 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP))
            return SystemCopy::NotHere;
        return SystemCopy::Failed;
    }
}

std::size_t readSome(NativeHandle handle, char* into, std::size_t wanted)
{
    const int descriptor = descriptorOf(handle);
    for (;;) {
        const ssize_t got = ::read(descriptor, into, wanted);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (!canRetry(descriptor, POLLIN))
            throw ReadError(lastSystemError());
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
            throw ReadError(lastSystemError());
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

void widenPipe(NativeHandle descriptor)
{
    constexpr int kPipeSize = 1 << 20;
    // A refusal leaves the pipe as it was, which works too.
    (void)::fcntl(static_cast<int>(descriptor), F_SETPIPE_SZ, kPipeSize);
}

void adviseLargePages(void* memory, std::size_t size)
{
#if defined(MADV_HUGEPAGE)
    // A refusal leaves small pages, which work too.
    (void)::madvise(memory, size, MADV_HUGEPAGE);
#else
    (void)memory;
    (void)size;
#endif
}

std::optional<ThreadHandle> startThread(std::function<void()>* work)
{
    pthread_attr_t attributes;
    if (::pthread_attr_init(&attributes) != 0)
        return std::nullopt;
    pthread_t thread{};
    const bool started = ::pthread_attr_setstacksize(&attributes, kThreadStack) == 0 &&
                         ::pthread_create(&thread, &attributes, runWork, work) == 0;
    ::pthread_attr_destroy(&attributes);
    if (!started)
        return std::nullopt;
    return static_cast<ThreadHandle>(thread);
}

void joinThread(ThreadHandle thread)
{
    ::pthread_join(static_cast<pthread_t>(thread), nullptr);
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
