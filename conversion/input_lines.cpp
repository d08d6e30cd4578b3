#include "conversion/input_lines.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "conversion/byte_scanner.h"
#include "conversion/descriptor_io.h"
#include "conversion/failure.h"
#include "conversion/export_file.h"

namespace eleves {

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';

// Running out of memory is one more way for a text to exceed what the list can
// hold; a read that fails leaves a file that cannot be had, as one that cannot
// be opened.
std::string readWithinMemory(const ExportFile& file, std::size_t limit, std::size_t expectedSize)
{
    try {
        return readUpTo(file.descriptor, limit, expectedSize);
    } catch (const std::bad_alloc&) {
        throw textTooLargeFailure();
    } catch (const ReadError&) {
        throw cannotOpenFailure(file.name);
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
    const ExportFile file = openExportFile(fileName, Waiting::Never);
    const std::size_t limit = std::min(readLimit(), file.size.value_or(readLimit()));
    loadFromText(readWithinMemory(file, limit, file.size ? limit : 0));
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
    const std::size_t size = bytes_.size();
    std::size_t heldSize = size;
    ByteScanner scanner(bytes_);
    std::size_t begin = 0;
    for (std::size_t brk = scanner.nextBreak(0); brk != size; brk = scanner.nextBreak(begin)) {
        lines_.push_back({begin, brk});
        const bool crLf = bytes_[brk] == kCr && brk + 1 != size && bytes_[brk + 1] == kLf;
        // A lone CR or LF is held as CR LF: one byte more.
        heldSize += crLf ? 0 : 1;
        begin = brk + (crLf ? 2 : 1);
    }
    if (begin != size)
        lines_.push_back({begin, size});
    if (heldSize > capacity_)
        throw textTooLargeFailure();
}

}  // namespace eleves
