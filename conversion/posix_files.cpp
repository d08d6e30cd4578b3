// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The system calls of the conversion on POSIX systems.

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <thread>
#include <vector>

#include "conversion/system_files.h"

namespace eleves {

namespace {

// The descriptor number that a handle is here.
int descriptorOf(NativeHandle handle)
{
    return static_cast<int>(handle);
}

// What the system said of the call that failed last.
std::error_code lastSystemError()
{
    return {errno, std::generic_category()};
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
    facts.links = status.st_nlink;
    facts.modified = nanosecondsOf(status.st_mtim);
    facts.changed = nanosecondsOf(status.st_ctim);
    if (S_ISREG(status.st_mode))
        facts.size = static_cast<std::size_t>(status.st_size);
    return facts;
}

// The signals that end a program unless it says otherwise: a replacement being
// written is removed when one comes, and the signal then ends the program.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The replacement being written, for the signals' handler: its name (a copy
// of its own, which the handler may read at any moment), and whether it is
// being put in place, which the handler waits for: the target is then the new
// file, whole.
std::atomic<char*> guardedName{nullptr};
std::atomic<bool> puttingInPlace{false};
struct sigaction previousActions[std::size(kEndingSignals)];

void removeReplacementAndEnd(int signal)
{
    while (puttingInPlace.load())
        ;
    if (char* const name = guardedName.exchange(nullptr))
        ::unlink(name);
    for (std::size_t index = 0; index < std::size(kEndingSignals); ++index)
        if (kEndingSignals[index] == signal)
            ::sigaction(signal, &previousActions[index], nullptr);
    ::raise(signal);
}

// A signal that the program was started to ignore (as a shell starts a job in
// the background) stays ignored: it ends nothing.
void guardReplacement(const FilePath& name)
{
    guardedName.store(::strdup(name.c_str()));
    struct sigaction removing {};
    removing.sa_handler = removeReplacementAndEnd;
    sigemptyset(&removing.sa_mask);
    for (std::size_t index = 0; index < std::size(kEndingSignals); ++index) {
        ::sigaction(kEndingSignals[index], nullptr, &previousActions[index]);
        if (previousActions[index].sa_handler != SIG_IGN)
            ::sigaction(kEndingSignals[index], &removing, nullptr);
    }
}

void unguardReplacement()
{
    for (std::size_t index = 0; index < std::size(kEndingSignals); ++index)
        ::sigaction(kEndingSignals[index], &previousActions[index], nullptr);
    std::free(guardedName.exchange(nullptr));
}

// Blocks the ending signals on this thread while it lives: one that comes
// meanwhile waits for it, and is handled on another thread.
class EndingSignalsHeld {
public:
    EndingSignalsHeld()
    {
        sigset_t ending;
        sigemptyset(&ending);
        for (const int signal : kEndingSignals)
            sigaddset(&ending, signal);
        ::pthread_sigmask(SIG_BLOCK, &ending, &before_);
    }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
    ~EndingSignalsHeld() { ::pthread_sigmask(SIG_SETMASK, &before_, nullptr); }

private:
    sigset_t before_;
};

// Its owner and group where this program may give them, else its group alone.
bool carryOwner(int replacement, const struct stat& status)
{
    return ::fchown(replacement, status.st_uid, status.st_gid) == 0 ||
           ::fchown(replacement, static_cast<uid_t>(-1), status.st_gid) == 0;
}

// The replacement takes the target's rights, owner and access list, as far as
// this program may give them; a new target's are its owner's alone.
void carryRights(int replacement, const FilePath& target)
{
    struct stat status {};
    if (::stat(target.c_str(), &status) != 0)
        return;
    (void)::fchmod(replacement, status.st_mode & 07777);
    static_cast<void>(carryOwner(replacement, status));
    constexpr const char* kAccessList = "system.posix_acl_access";
    const ssize_t size = ::getxattr(target.c_str(), kAccessList, nullptr, 0);
    if (size <= 0)
        return;
    std::vector<char> list(static_cast<std::size_t>(size));
    if (::getxattr(target.c_str(), kAccessList, list.data(), list.size()) == size)
        (void)::fsetxattr(replacement, kAccessList, list.data(), list.size(), 0);
}

// Makes a rename in `folder` last through a power cut.
void flushFolder(const FilePath& folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    (void)::fsync(descriptor);
    ::close(descriptor);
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

FilePath followLinks(const FilePath& fileName)
{
    FilePath at = fileName;
    // As many links as the system itself follows before it gives up.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat status {};
        if (::lstat(at.c_str(), &status) != 0 || !S_ISLNK(status.st_mode))
            return at;
        std::string target(static_cast<std::size_t>(status.st_size) + 1, '\0');
        const ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
        if (length < 0 || static_cast<std::size_t>(length) >= target.size())
            return at;
        target.resize(static_cast<std::size_t>(length));
        at = FilePath(target).is_absolute() ? FilePath(target) : at.parent_path() / target;
    }
    return at;
}

bool canWrite(const FilePath& fileName)
{
    const int descriptor = ::open(fileName.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

FileDescriptor openStream(const FilePath& fileName, Waiting waiting)
{
    // Opening a FIFO for reading too would make this program its own reader:
    // the rows would go nowhere.
    return FileDescriptor(openAs(fileName, O_WRONLY | O_TRUNC | O_CLOEXEC, waiting));
}

FileDescriptor openInPlace(const FilePath& fileName)
{
    // For reading too, as on Windows: a file that this user may write but
    // not read is refused alike on both systems.
    FileDescriptor file(::open(fileName.c_str(), O_RDWR | O_CLOEXEC | O_NONBLOCK));
    struct stat status {};
    if (!file.isOpen() || ::fstat(descriptorOf(file.get()), &status) != 0 || !S_ISREG(status.st_mode) ||
        !lockForWriting(descriptorOf(file.get())))
        return FileDescriptor();
    return file;
}

bool emptyInPlace(NativeHandle descriptor)
{
    return ::ftruncate(descriptorOf(descriptor), 0) == 0;
}

ReplacementFile makeReplacement(const FilePath& name, const FilePath& target)
{
    ReplacementFile replacement;
    // Never through a link that another put in the replacement's place.
    replacement.file = FileDescriptor(::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
    const int descriptor = descriptorOf(replacement.file.get());
    struct stat status {};
    if (!replacement.file.isOpen() || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        replacement.file = FileDescriptor();
        return replacement;
    }
    if (!lockForWriting(descriptor)) {
        replacement.file = FileDescriptor();
        replacement.made = Replacement::Held;
        return replacement;
    }
    // One that a killed run left is emptied: it is this run's now.
    if (::ftruncate(descriptor, 0) != 0) {
        replacement.file = FileDescriptor();
        ::unlink(name.c_str());
        return replacement;
    }
    carryRights(descriptor, target);
    guardReplacement(name);
    replacement.made = Replacement::Made;
    return replacement;
}

bool putInPlace(FileDescriptor& replacement, const FilePath& name, const FilePath& target)
{
    if (::fsync(descriptorOf(replacement.get())) != 0) {
        discardReplacement(replacement, name);
        return false;
    }
    bool placed = false;
    {
        const EndingSignalsHeld held;
        puttingInPlace.store(true);
        placed = ::rename(name.c_str(), target.c_str()) == 0;
        if (placed)
            std::free(guardedName.exchange(nullptr));
        puttingInPlace.store(false);
    }
    if (!placed) {
        discardReplacement(replacement, name);
        return false;
    }
    flushFolder(target.parent_path());
    replacement.close();
    unguardReplacement();
    return true;
}

void discardReplacement(FileDescriptor& replacement, const FilePath& name)
{
    if (char* const guarded = guardedName.exchange(nullptr)) {
        ::unlink(guarded);
        std::free(guarded);
    } else {
        ::unlink(name.c_str());
    }
    replacement.close();
    unguardReplacement();
}

FileDescriptor openBeside(const FilePath& fileName)
{
    const FilePath folder = fileName.has_parent_path() ? fileName.parent_path() : FilePath(".");
    std::error_code noTemporaryFolder;
    for (const FilePath& in : {folder, std::filesystem::temp_directory_path(noTemporaryFolder)}) {
        const int unnamed = ::open(in.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (unnamed >= 0)
            return FileDescriptor(unnamed);
        // A file system without unnamed files: a name, removed at once.
        std::string name = (in / ".eleves-XXXXXX").native();
        const int named = ::mkostemp(name.data(), O_CLOEXEC);
        if (named >= 0) {
            ::unlink(name.c_str());
            return FileDescriptor(named);
        }
    }
    return FileDescriptor();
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

std::optional<std::size_t> addressSpaceLimit()
{
    rlimit limit{};
    if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return std::nullopt;
    return static_cast<std::size_t>(limit.rlim_cur);
}

void moveTo(NativeHandle descriptor, std::size_t offset)
{
    // A descriptor without a position (a pipe) keeps none.
    (void)::lseek(descriptorOf(descriptor), static_cast<off_t>(offset), SEEK_SET);
}

}  // namespace eleves
