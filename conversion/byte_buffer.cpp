// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/byte_buffer.h"

#include <cstring>
#include <new>

#include "conversion/system_files.h"

namespace eleves {

ByteBuffer::ByteBuffer(std::string_view bytes)
{
    resize(bytes.size());
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!bytes.empty())
        std::memcpy(data(), bytes.data(), bytes.size());
}

void ByteBuffer::resize(std::size_t size)
{
    // Runs while size_ still holds the old size, which tells reserve how many bytes to carry over.
    // A smaller size keeps the memory and its capacity.
    reserve(size);
    size_ = size;
}

void ByteBuffer::reserve(std::size_t capacity)
{
    if (capacity <= capacity_)
        return;
    const bool large = capacity >= kLargePage;
    const std::size_t alignment = large ? kLargePage : kPage;
    const std::size_t rounded = large ? (capacity + kLargePage - 1) / kLargePage * kLargePage : capacity;
    std::unique_ptr<char[], AlignedDelete> grown(
        static_cast<char*>(::operator new[](rounded, std::align_val_t{alignment})), AlignedDelete{alignment});
    if (large)
        adviseLargePages(grown.get(), rounded);
    if (size_ != 0)
        std::memcpy(grown.get(), bytes_.get(), size_);
    // The old block is freed with its own alignment before the new deleter replaces the old one:
    // aligned delete must get the alignment that new was given.
    bytes_ = std::move(grown);
    capacity_ = rounded;
}

void AlignedDelete::operator()(char* bytes) const
{
    ::operator delete[](bytes, std::align_val_t{alignment});
}

}  // namespace eleves
