// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include <windows.h>

#include <filesystem>

#include "tests/support/open_files.h"

namespace eleves::test {

// Here a file held open cannot be opened for this program alone: the files of
// `folder` that refuse it are the ones held open.
std::size_t countOpenFilesIn(const std::string& folder)
{
    std::size_t count = 0;
    std::error_code unreadable;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, unreadable)) {
        if (!entry.is_regular_file(unreadable))
            continue;
        const HANDLE file =
            CreateFileW(entry.path().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        else if (GetLastError() == ERROR_SHARING_VIOLATION)
            ++count;
    }
    return count;
}

}  // namespace eleves::test
