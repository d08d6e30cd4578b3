#include "conversion/byte_buffer.h"

#include <cstring>

namespace eleves {

ByteBuffer::ByteBuffer(std::string_view bytes)
{
    resize(bytes.size());
    if (!bytes.empty())
        std::memcpy(data(), bytes.data(), bytes.size());
}

void ByteBuffer::resize(std::size_t size)
{
    if (size > capacity_) {
        std::unique_ptr<char[]> grown = std::make_unique_for_overwrite<char[]>(size);
        if (size_ != 0)
            std::memcpy(grown.get(), bytes_.get(), size_);
        bytes_ = std::move(grown);
        capacity_ = size;
    }
    size_ = size;
}

}  // namespace eleves
