/*
 * Counts what this process holds open by listing /proc/self/fd, one entry per descriptor; both
 * counts include the descriptor that the listing itself opens, so compare two calls rather than
 * reading one alone.
 */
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

std::size_t countOpenFiles()
{
    std::size_t count = 0;
    // An entry whose link cannot be read yields an empty target and is still counted.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code unreadable;
        const std::string target = std::filesystem::read_symlink(entry.path(), unreadable).string();
        if (!target.starts_with("anon_inode:"))
            ++count;
    }
    return count;
}

}  // namespace eleves::test
