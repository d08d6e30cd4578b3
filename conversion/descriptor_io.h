#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace eleves {

// The system reported that a read failed: the data cannot be had whole. Whoever
// knows the file's name turns it into the failure that the user sees.
class ReadError : public std::runtime_error {
public:
    ReadError() : std::runtime_error("read error") {}
};

// Reads from `descriptor` until `limit` bytes arrived or the data ends; returns
// what arrived. The system may hand over fewer bytes per call than asked, so this
// loops. `expectedSize` is how much is likely to come (a regular file's size), so
// that the buffer is sized once. Throws ReadError when a read fails.
std::string readUpTo(int descriptor, std::size_t limit, std::size_t expectedSize = 0);

// One read of at most `wanted` bytes into `into`; 0 only at the end of the data.
// A read interrupted by a signal is made again, and a descriptor with nothing to
// read yet is waited for. Throws ReadError when the read fails.
std::size_t readSome(int descriptor, char* into, std::size_t wanted);

// Reads up to `wanted` bytes found at `offset`, whatever the descriptor's own
// position; fewer only where the data ends. Throws ReadError when a read fails.
std::size_t readAt(int descriptor, char* into, std::size_t wanted, std::size_t offset);

// Writes every byte of `bytes`, however many calls the system needs, waiting
// while a non-blocking descriptor is full. False when a write fails or makes no
// progress.
bool writeAll(int descriptor, std::string_view bytes);

}  // namespace eleves
