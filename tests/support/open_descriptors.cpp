#include "tests/support/open_descriptors.h"

#include <filesystem>

namespace eleves::test {

std::size_t countOpenDescriptors()
{
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

}  // namespace eleves::test
