// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <string>

namespace eleves::test {

// How many files in `folder` are held open now (on POSIX systems, by this
// process's descriptors): a failure must not leave one more open than before.
// Only the test's own folder counts: the libraries' threads open and close
// files of their own at any moment.
std::size_t countOpenFilesIn(const std::string& folder);

}  // namespace eleves::test
