// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "tests/support/open_files.h"

#include <filesystem>

namespace eleves::test {

// Matches the link targets in /proc/self/fd against the folder's resolved path, because the system
// reports targets with symbolic links already followed.
std::size_t countOpenFilesIn(const std::string& folder)
{
    std::string root = std::filesystem::weakly_canonical(folder).string();
    while (root.size() > 1 && root.back() == '/')
        root.pop_back();
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code gone;
        const std::string target = std::filesystem::read_symlink(entry.path(), gone).string();
        // The added slash keeps a sibling out: for /tmp/a, /tmp/a/x counts but /tmp/ab does not.
        if (target == root || target.starts_with(root + "/"))
            ++count;
    }
    return count;
}

}  // namespace eleves::test
