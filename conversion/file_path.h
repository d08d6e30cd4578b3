// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <filesystem>
#include <string>

namespace eleves {

// A file's name in its system's own form, exactly as it arrived (from a dialog
// or the command line) and as it goes to the system: bytes on POSIX systems,
// UTF-16 on Windows.
using FilePath = std::filesystem::path;

// The name as the failure messages show it, byte for byte: its own bytes on
// POSIX systems, UTF-8 on Windows.
std::string nameInMessages(const FilePath& name);

}  // namespace eleves
