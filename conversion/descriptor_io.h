#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace eleves {

// Reads from `descriptor` until `limit` bytes arrived, the end of the data, or a
// read error; returns what arrived. The system may hand over fewer bytes per call
// than asked, so this loops. `expectedSize` is how much is likely to come (a
// regular file's size), so that the buffer is sized once.
std::string readUpTo(int descriptor, std::size_t limit, std::size_t expectedSize = 0);

// One read of at most `wanted` bytes into `into`, tried again when a signal
// interrupts it. 0 at the end of the data, and after a read error: an error ends
// the data as the end does.
std::size_t readSome(int descriptor, char* into, std::size_t wanted);

// Reads up to `wanted` bytes found at `offset`, whatever the descriptor's own
// position; fewer only where the data ends (or a read fails).
std::size_t readAt(int descriptor, char* into, std::size_t wanted, std::size_t offset);

// Writes every byte of `bytes`, however many calls the system needs. False when a
// write fails or makes no progress.
bool writeAll(int descriptor, std::string_view bytes);

}  // namespace eleves
