// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "tests/support/temp_dir.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace eleves::test {

// Tries up to 100 random names and keeps the first folder that it creates itself, so two tests
// never share one; a name already taken or an error just leads to the next try.
TempDir::TempDir()
{
    // A name no other test takes: create_directory fails on one that exists.
    std::random_device seed;
    std::mt19937_64 pick(seed());
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int tries = 0; tries < 100; ++tries) {
        const std::filesystem::path folder = base / ("eleves-test-" + std::to_string(pick()));
        std::error_code taken;
        if (std::filesystem::create_directory(folder, taken)) {
            // Creation follows the umask, so the rights are narrowed to the owner here;
            // letEveryoneIn widens them again.
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
            root_ = folder.generic_string();
            return;
        }
    }
    throw std::runtime_error("cannot make a temporary folder");
}

// Takes the error code form because an exception leaving a destructor would end the program.
TempDir::~TempDir()
{
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

// Gives mode 0755: other users can list and enter the folder, but not create or remove files in
// it.
void TempDir::letEveryoneIn() const
{
    std::filesystem::permissions(root_, std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
                                            std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
                                            std::filesystem::perms::others_exec);
}

std::string TempDir::path(std::string_view name) const
{
    return root_ + "/" + std::string(name);
}

std::string TempDir::write(std::string_view name, std::string_view bytes) const
{
    const std::string filePath = path(name);
    // Binary mode keeps line breaks byte for byte, on Windows too.
    std::ofstream file(filePath, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Flushing here brings out a buffered write error before the path is returned; an earlier
    // failed open or write shows as well.
    if (!file.flush())
        throw std::runtime_error("cannot write " + filePath);
    return filePath;
}

// Counts back from the file's own time, not from now, so two calls make it 48 hours older.
void TempDir::age(std::string_view name) const
{
    const std::filesystem::path file = path(name);
    std::filesystem::last_write_time(file, std::filesystem::last_write_time(file) - std::chrono::hours(24));
}

std::string readFileBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

}  // namespace eleves::test
