#pragma once

#include <cstddef>
#include <string>

namespace eleves::test {

// How many descriptors of this process are open on files in `folder` now: a
// failure must not leave one more open than before. Only the test's own folder
// counts: the libraries' threads open and close descriptors of their own at any
// moment.
std::size_t countOpenFilesIn(const std::string& folder);

}  // namespace eleves::test
