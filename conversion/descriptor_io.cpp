#include "conversion/descriptor_io.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace eleves {

namespace {

constexpr std::size_t kChunk = std::size_t{1} << 20;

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

}  // namespace

std::size_t readSome(int descriptor, char* into, std::size_t wanted)
{
    for (;;) {
        const ssize_t got = ::read(descriptor, into, wanted);
        if (got >= 0)
            return static_cast<std::size_t>(got);
        if (!canRetry(descriptor, POLLIN))
            throw ReadError();
    }
}

std::size_t readAt(int descriptor, char* into, std::size_t wanted, std::size_t offset)
{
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

std::string readUpTo(int descriptor, std::size_t limit, std::size_t expectedSize)
{
    std::string bytes;
    bytes.resize(std::min(limit, expectedSize));
    std::size_t filled = 0;
    while (filled < limit) {
        // Grows only past the expected size: geometrically, for pipes and devices.
        if (bytes.size() == filled)
            bytes.resize(filled + std::min(limit - filled, std::max(kChunk, filled)));
        const std::size_t got = readSome(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got == 0)
            break;
        filled += got;
    }
    bytes.resize(filled);
    return bytes;
}

bool writeAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written > 0)
            bytes.remove_prefix(static_cast<std::size_t>(written));
        else if (written == 0 || !canRetry(descriptor, POLLOUT))
            return false;
    }
    return true;
}

}  // namespace eleves
