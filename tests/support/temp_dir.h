// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string>
#include <string_view>

namespace eleves::test {

// A fresh folder for one test, removed with everything in it afterwards.
class TempDir {
public:
    TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    ~TempDir();

    std::string path(std::string_view name) const;
    // Lets every user into the folder, as an unprivileged user must be to meet
    // only the rights of the files in it.
    void letEveryoneIn() const;
    // Writes `bytes` to the file `name` in the folder and returns its path.
    std::string write(std::string_view name, std::string_view bytes) const;
    // Dates the file `name` a day back, as a file written long ago: a program
    // that writes to it now changes its times, however coarse the clock.
    void age(std::string_view name) const;

private:
    std::string root_;
};

// The whole content of the file at `path`; fails the test when it cannot be read.
std::string readFileBytes(const std::string& path);

}  // namespace eleves::test
