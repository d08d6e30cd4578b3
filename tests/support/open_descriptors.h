#pragma once

#include <cstddef>

namespace eleves::test {

// How many file descriptors this process has open now: a failure must not leave
// one more open than before.
std::size_t countOpenDescriptors();

}  // namespace eleves::test
