// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace eleves {

// Gives back memory taken with the alignment it holds.
struct AlignedDelete {
    std::size_t alignment = 0;
    void operator()(char* bytes) const;
};

// Bytes in memory that is not cleared before it is filled: an export of a
// hundred megabytes is read once, not zeroed first and then read. The bytes
// start on a page, as a file's do.
class ByteBuffer {
public:
    // Reads copy fastest into a place at the same offset within its page as
    // the file offset they read from: on some processors (seen on AMD: 3.4
    // times), a copy whose destination lies just past its source within a
    // page is slower.
    static constexpr std::size_t kPage = 4096;

    ByteBuffer() = default;
    explicit ByteBuffer(std::string_view bytes);

    char* data() { return bytes_.get(); }
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return capacity_; }
    std::string_view view() const { return {bytes_.get(), size_}; }

    // Makes room for `size` bytes, keeping the first ones; those past the
    // present size are the caller's to fill.
    void resize(std::size_t size);
    // Makes room for `capacity` bytes at once, so that no later resize up to
    // it moves them. Room of a large page or more is made of large pages
    // where the system gives them (see adviseLargePages): filling a buffer of
    // a hundred megabytes then costs few page faults.
    void reserve(std::size_t capacity);

private:
    std::unique_ptr<char[], AlignedDelete> bytes_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

}  // namespace eleves
