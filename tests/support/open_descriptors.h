#pragma once

#include <cstddef>

namespace eleves::test {

// How many file descriptors this process has open now: a failure must not leave
// one more open than before.
std::size_t countOpenDescriptors();

// The same, leaving out the event counters that Qt's worker threads hold while
// they wait for work: those come and go with the threads, files must not.
std::size_t countOpenFiles();

}  // namespace eleves::test
