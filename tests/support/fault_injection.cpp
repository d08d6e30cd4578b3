// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "tests/support/fault_injection.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string_view>
#include <utility>

namespace eleves::test {

namespace {

constexpr std::string_view kNames[] = {"read-error",         "try-again",         "one-byte-reads",
                                       "write-try-again",    "interrupted-close", "cut-after-read",
                                       "rewrite-after-read", "signal-at-write",   "signal-at-rename",
                                       "no-space-from"};

struct Plan {
    Fault fault = Fault::ReadError;
    std::size_t from = 0;
    // The file: by its identity, or by a descriptor number for pipes.
    dev_t device = 0;
    ino_t inode = 0;
    int descriptor = -1;
    // The file's name, for the faults that change it. No std::string: the plan
    // is armed from the environment before any object of this library is made.
    char path[4096] = {};
    bool spent = false;
    // Bytes handed over by read() where the position cannot be asked (pipes).
    std::size_t streamed = 0;
};

std::atomic<bool> armed{false};
std::mutex planMutex;
Plan plan;

template <typename Function>
Function next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

using ReadFunction = ssize_t (*)(int, void*, size_t);
using PreadFunction = ssize_t (*)(int, void*, size_t, off_t);
using WriteFunction = ssize_t (*)(int, const void*, size_t);
using CloseFunction = int (*)(int);

bool aimsAt(int descriptor)
{
    if (plan.descriptor >= 0)
        return descriptor == plan.descriptor;
    struct stat status {};
    return ::fstat(descriptor, &status) == 0 && status.st_dev == plan.device && status.st_ino == plan.inode;
}

void arm(const Plan& wanted)
{
    const std::lock_guard lock(planMutex);
    plan = wanted;
    armed = true;
}

Plan planFor(Fault fault, std::string_view target, std::size_t from)
{
    Plan wanted;
    wanted.fault = fault;
    wanted.from = from;
    if (target.starts_with("fd:")) {
        wanted.descriptor = std::atoi(std::string(target.substr(3)).c_str());
        return wanted;
    }
    if (target == "any")
        return wanted;
    struct stat status {};
    if (target.size() >= sizeof wanted.path)
        std::abort();
    target.copy(wanted.path, target.size());
    if (::stat(wanted.path, &status) != 0)
        std::abort();  // A fault on nothing would let the test pass for nothing.
    wanted.device = status.st_dev;
    wanted.inode = status.st_ino;
    return wanted;
}

// How a read of `wanted` bytes at `position` (-1 for a pipe) goes: -1 with
// errno set for a failure, or how many bytes to ask the system for.
ssize_t plannedRead(int descriptor, std::size_t wanted, off_t position)
{
    const std::lock_guard lock(planMutex);
    if (!aimsAt(descriptor))
        return static_cast<ssize_t>(wanted);
    switch (plan.fault) {
    case Fault::ReadError: {
        const std::size_t at = position >= 0 ? static_cast<std::size_t>(position) : plan.streamed;
        if (at >= plan.from) {
            errno = EIO;
            return -1;
        }
        return static_cast<ssize_t>(std::min(wanted, plan.from - at));
    }
    case Fault::TryAgainOnce:
        if (!std::exchange(plan.spent, true)) {
            errno = EAGAIN;
            return -1;
        }
        return static_cast<ssize_t>(wanted);
    case Fault::OneByteReads:
        return static_cast<ssize_t>(std::min<std::size_t>(wanted, 1));
    default:
        return static_cast<ssize_t>(wanted);
    }
}

void countStreamed(int descriptor, off_t position, ssize_t got)
{
    const std::lock_guard lock(planMutex);
    if (position < 0 && got > 0 && aimsAt(descriptor))
        plan.streamed += static_cast<std::size_t>(got);
}

// Writes the file anew in place, as many bytes as it holds, as another program
// would; the calls go to the system directly.
void rewrite(const char* path)
{
    struct stat status {};
    if (::stat(path, &status) != 0)
        std::abort();
    const int descriptor = ::open(path, O_WRONLY | O_TRUNC);
    if (descriptor < 0)
        std::abort();
    const std::string other(static_cast<std::size_t>(status.st_size), 'x');
    static const auto realWrite = next<WriteFunction>("write");
    static const auto realClose = next<CloseFunction>("close");
    if (realWrite(descriptor, other.data(), other.size()) != static_cast<ssize_t>(other.size()))
        std::abort();
    realClose(descriptor);
}

// Once a read of `descriptor` has handed over bytes, the change that is armed
// for its file, if any, and only once.
void changeAfterRead(int descriptor, ssize_t got)
{
    const std::lock_guard lock(planMutex);
    if (got <= 0 || plan.spent || !aimsAt(descriptor))
        return;
    if (plan.fault == Fault::CutAfterFirstRead) {
        plan.spent = true;
        if (::truncate(plan.path, static_cast<off_t>(plan.from)) != 0)
            std::abort();
    } else if (plan.fault == Fault::RewrittenAfterFirstRead) {
        plan.spent = true;
        rewrite(plan.path);
    }
}

// Whether `fault` is armed for `descriptor`; a fault that strikes once is spent by this.
bool strikes(int descriptor, Fault fault, bool once)
{
    const std::lock_guard lock(planMutex);
    if (plan.fault != fault || !aimsAt(descriptor))
        return false;
    return !once || !std::exchange(plan.spent, true);
}

// The signal armed for `fault`, once: the first call that it strikes.
int signalFor(Fault fault)
{
    const std::lock_guard lock(planMutex);
    if (plan.fault != fault || plan.spent)
        return 0;
    plan.spent = true;
    return static_cast<int>(plan.from);
}

// How much of `count` bytes a full drive takes, -1 with errno set where it takes none.
ssize_t roomFor(std::size_t count)
{
    const std::lock_guard lock(planMutex);
    if (plan.fault != Fault::NoSpaceFrom)
        return static_cast<ssize_t>(count);
    if (plan.streamed >= plan.from) {
        errno = ENOSPC;
        return -1;
    }
    const std::size_t room = std::min(count, plan.from - plan.streamed);
    plan.streamed += room;
    return static_cast<ssize_t>(room);
}

bool isRegularFile(int descriptor)
{
    struct stat status {};
    return descriptor > 2 && ::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
}

// The position that a read() on `descriptor` starts at, or -1 for a pipe.
off_t currentPosition(int descriptor)
{
    const int saved = errno;
    const off_t position = ::lseek(descriptor, 0, SEEK_CUR);
    errno = saved;
    return position;
}

[[gnu::constructor]] void armFromEnvironment()
{
    const char* setting = std::getenv("ELEVES_FAULT");
    if (!setting)
        return;
    const std::string_view text(setting);
    const std::size_t kindEnd = text.find(':');
    const std::size_t fromEnd = text.find(':', kindEnd + 1);
    if (kindEnd == std::string_view::npos || fromEnd == std::string_view::npos)
        std::abort();
    const std::string_view kind = text.substr(0, kindEnd);
    for (std::size_t index = 0; index < std::size(kNames); ++index)
        if (kNames[index] == kind) {
            const std::size_t from = std::strtoull(std::string(text.substr(kindEnd + 1)).c_str(), nullptr, 10);
            arm(planFor(static_cast<Fault>(index), text.substr(fromEnd + 1), from));
            return;
        }
    std::abort();
}

}  // namespace

std::string faultName(Fault fault)
{
    return std::string(kNames[static_cast<std::size_t>(fault)]);
}

InjectedFault::InjectedFault(Fault fault, const std::string& path, std::size_t from)
{
    arm(planFor(fault, path, from));
}

InjectedFault::~InjectedFault()
{
    armed = false;
}

}  // namespace eleves::test

// Stand-ins for the system's own, found before them; disarmed, they only pass
// the call on.
extern "C" {

ssize_t read(int descriptor, void* into, size_t wanted)
{
    using namespace eleves::test;
    static const auto real = next<ReadFunction>("read");
    if (!armed)
        return real(descriptor, into, wanted);
    const off_t position = currentPosition(descriptor);
    const ssize_t asked = plannedRead(descriptor, wanted, position);
    if (asked < 0)
        return asked;
    const ssize_t got = real(descriptor, into, static_cast<size_t>(asked));
    countStreamed(descriptor, position, got);
    changeAfterRead(descriptor, got);
    return got;
}

ssize_t pread(int descriptor, void* into, size_t wanted, off_t offset)
{
    using namespace eleves::test;
    static const auto real = next<PreadFunction>("pread");
    if (!armed)
        return real(descriptor, into, wanted, offset);
    const ssize_t asked = plannedRead(descriptor, wanted, offset);
    if (asked < 0)
        return asked;
    const ssize_t got = real(descriptor, into, static_cast<size_t>(asked), offset);
    changeAfterRead(descriptor, got);
    return got;
}

ssize_t pread64(int descriptor, void* into, size_t wanted, off_t offset)
{
    return pread(descriptor, into, wanted, offset);
}

ssize_t write(int descriptor, const void* bytes, size_t count)
{
    using namespace eleves::test;
    static const auto real = next<WriteFunction>("write");
    if (armed && strikes(descriptor, Fault::WriteTryAgainOnce, true)) {
        errno = EAGAIN;
        return -1;
    }
    if (!armed || !isRegularFile(descriptor))
        return real(descriptor, bytes, count);
    if (const int signal = signalFor(Fault::SignalAtFirstWrite))
        ::raise(signal);
    const ssize_t room = roomFor(count);
    return room < 0 ? room : real(descriptor, bytes, static_cast<size_t>(room));
}

int rename(const char* from, const char* to)
{
    using namespace eleves::test;
    static const auto real = next<int (*)(const char*, const char*)>("rename");
    if (armed)
        if (const int signal = signalFor(Fault::SignalAtRename))
            ::raise(signal);
    return real(from, to);
}

int close(int descriptor)
{
    using namespace eleves::test;
    static const auto real = next<CloseFunction>("close");
    const bool interrupt = armed && strikes(descriptor, Fault::InterruptedClose, false);
    const int result = real(descriptor);
    if (interrupt && result == 0) {
        errno = EINTR;
        return -1;
    }
    return result;
}

}  // extern "C"
