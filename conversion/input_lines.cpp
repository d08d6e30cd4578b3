#include "conversion/input_lines.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>

#include "conversion/descriptor_io.h"
#include "conversion/failure.h"
#include "conversion/file_descriptor.h"

namespace eleves {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

const char* findLineBreak(const char* from, const char* end)
{
    return std::find_if(from, end, [](char byte) { return byte == kCr || byte == kLf; });
}

// Running out of memory is one more way for a text to exceed what the list can hold.
std::string readWithinMemory(int descriptor, std::size_t limit, std::size_t expectedSize)
{
    try {
        return readUpTo(descriptor, limit, expectedSize);
    } catch (const std::bad_alloc&) {
        throw textTooLargeFailure();
    }
}

void cutAtFirstNul(std::string& bytes)
{
    if (const void* nul = std::memchr(bytes.data(), '\0', bytes.size()))
        bytes.resize(static_cast<std::size_t>(static_cast<const char*>(nul) - bytes.data()));
}

}  // namespace

InputLines::InputLines(std::size_t capacity) : capacity_(capacity) {}

void InputLines::clear()
{
    bytes_ = std::string();
    lines_ = std::vector<Span>();
}

void InputLines::loadFromFile(const std::string& fileName)
{
    clear();
    FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    // open() of a folder succeeds here, but a folder is no file to load.
    if (!file.isOpen() || ::fstat(file.get(), &status) != 0 || S_ISDIR(status.st_mode))
        throw cannotOpenFailure(fileName);
    // A regular file is read for the size it had when it was opened; anything else
    // (a pipe, a device) has no such size and is read to its end.
    std::size_t limit = readLimit();
    std::size_t expected = 0;
    if (S_ISREG(status.st_mode)) {
        expected = std::min(limit, static_cast<std::size_t>(status.st_size));
        limit = expected;
    }
    loadFromText(readWithinMemory(file.get(), limit, expected));
}

void InputLines::loadFromDescriptor(int descriptor)
{
    clear();
    loadFromText(readWithinMemory(descriptor, readLimit(), 0));
}

void InputLines::loadFromText(std::string bytes)
{
    clear();
    cutAtFirstNul(bytes);
    bytes_ = std::move(bytes);
    try {
        indexLines();
    } catch (const std::bad_alloc&) {
        clear();
        throw textTooLargeFailure();
    } catch (...) {
        clear();
        throw;
    }
}

std::string_view InputLines::line(std::size_t number) const
{
    const Span span = lines_[number];
    return std::string_view(bytes_).substr(span.begin, std::min(span.end - span.begin, kMaxLineLength));
}

// One byte past the capacity is enough to tell that a text without NUL is too
// large; a NUL within it ends the text, and nothing after it matters.
std::size_t InputLines::readLimit() const
{
    return capacity_ == std::numeric_limits<std::size_t>::max() ? capacity_ : capacity_ + 1;
}

void InputLines::indexLines()
{
    const char* const text = bytes_.data();
    const char* const end = text + bytes_.size();
    std::size_t heldSize = bytes_.size();
    const char* lineBegin = text;
    for (const char* brk = findLineBreak(text, end); brk != end; brk = findLineBreak(lineBegin, end)) {
        lines_.push_back({static_cast<std::size_t>(lineBegin - text), static_cast<std::size_t>(brk - text)});
        const bool crLf = *brk == kCr && brk + 1 != end && brk[1] == kLf;
        // A lone CR or LF is held as CR LF: one byte more.
        heldSize += crLf ? 0 : 1;
        lineBegin = brk + (crLf ? 2 : 1);
    }
    if (lineBegin != end)
        lines_.push_back({static_cast<std::size_t>(lineBegin - text), bytes_.size()});
    if (heldSize > capacity_)
        throw textTooLargeFailure();
}

}  // namespace eleves
