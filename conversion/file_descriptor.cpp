#include "conversion/file_descriptor.h"

#include <unistd.h>

#include <cerrno>

namespace eleves {

FileDescriptor::~FileDescriptor()
{
    close();
}

bool FileDescriptor::close()
{
    if (descriptor_ < 0 || !owned_) {
        descriptor_ = -1;
        return true;
    }
    // The descriptor is gone after close() even when it reports EINTR: never retry.
    const int result = ::close(descriptor_);
    descriptor_ = -1;
    return result == 0 || errno == EINTR;
}

}  // namespace eleves
