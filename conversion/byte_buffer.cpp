// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/byte_buffer.h"

#include <cstring>
#include <new>

namespace eleves {

ByteBuffer::ByteBuffer(std::string_view bytes)
{
    resize(bytes.size());
    if (!bytes.empty())
        std::memcpy(data(), bytes.data(), bytes.size());
}

void ByteBuffer::resize(std::size_t size)
{
    reserve(size);
    size_ = size;
}

void ByteBuffer::reserve(std::size_t capacity)
{
    if (capacity <= capacity_)
        return;
    std::unique_ptr<char[], PageDelete> grown(static_cast<char*>(::operator new[](capacity, std::align_val_t{kPage})));
    if (size_ != 0)
        std::memcpy(grown.get(), bytes_.get(), size_);
    bytes_ = std::move(grown);
    capacity_ = capacity;
}

void ByteBuffer::PageDelete::operator()(char* bytes) const
{
    ::operator delete[](bytes, std::align_val_t{kPage});
}

}  // namespace eleves
