// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "conversion/byte_scanner.h"

namespace eleves {

// Where the ";" and the line ends (CR, LF, NUL) of a chunk of up to kChunkSize
// bytes are, as positions from the chunk's start, in order: the scanner's
// masks of every block taken at once, in one tight loop, then read as lists.
// Lines are then walked from one break to the next, and a line's separators
// are those between, with no search and no branch that depends on where they
// fall. Inline: it runs for every few bytes of an export.
class ChunkIndex {
public:
    static constexpr std::size_t kBlock = ByteScanner::kBlock;
    static constexpr std::size_t kChunkSize = 128 * kBlock;

    // Indexes the first kChunkSize bytes of `bytes` (all of them when fewer).
    [[gnu::always_inline]] void index(std::string_view bytes)
    {
        size_ = bytes.size() < kChunkSize ? bytes.size() : kChunkSize;
        separatorCount_ = 0;
        breakCount_ = 0;
        const std::size_t wholeBlocks = size_ / kBlock;
        for (std::size_t block = 0; block < wholeBlocks; ++block)
            indexBlock(block, bytes.data() + block * kBlock);
        if (size_ % kBlock != 0) {
            // The last, short block: never read past the bytes. The filler matches nothing.
            char padded[kBlock];
            std::memset(padded, 'x', kBlock);
            std::memcpy(padded, bytes.data() + wholeBlocks * kBlock, size_ % kBlock);
            indexBlock(wholeBlocks, padded);
        }
        // For the separators before the end of a chunk that fills its last block.
        const std::size_t blocks = (size_ + kBlock - 1) / kBlock;
        separatorMasks_[blocks] = 0;
        separatorsBeforeBlock_[blocks] = static_cast<std::uint16_t>(separatorCount_);
    }

    // How many bytes were indexed.
    std::size_t size() const { return size_; }
    std::size_t breakCount() const { return breakCount_; }
    // Break `number` (from 0, in order): where it is.
    std::size_t breakAt(std::size_t number) const { return breaks_[number]; }
    // Separator `number` (from 0, in order): where it is.
    std::size_t separatorAt(std::size_t number) const { return separators_[number]; }
    // The `count` separators from separator `first` on, as exportField takes
    // them for the line at `lineStart`, which holds them all.
    template <std::size_t kCount>
    struct LineSeparators {
        struct FromLineStart {
            const std::uint16_t* positions;
            std::size_t lineStart;
            std::size_t operator[](std::size_t number) const { return positions[number] - lineStart; }
        };
        static constexpr std::size_t count = kCount;
        FromLineStart at;
    };
    template <std::size_t kCount>
    LineSeparators<kCount> separatorsOfLine(std::size_t first, std::size_t lineStart) const
    {
        return {{separators_.data() + first, lineStart}};
    }
    // How many ";" come before `position`, which is at most size().
    [[gnu::always_inline]] std::size_t separatorsBefore(std::size_t position) const
    {
        const std::size_t block = position / kBlock;
        const std::uint64_t below = (std::uint64_t{1} << (position % kBlock)) - 1;
        return separatorsBeforeBlock_[block] + setBitCount(separatorMasks_[block] & below);
    }

private:
    // Writes out the first `unconditional` set bits of `mask` as positions,
    // whether it has them or not, then any others: a loop that stops with the
    // bits would mispredict at its end in nearly every block.
    template <std::size_t unconditional, typename Position, std::size_t size>
    [[gnu::always_inline]] static void appendPositions(std::uint64_t mask, std::size_t blockStart,
                                                      std::array<Position, size>& positions, std::size_t& count)
    {
        const std::size_t inBlock = setBitCount(mask);
        Position* const out = positions.data() + count;
        const auto takeLowest = [&](std::size_t index) {
            out[index] = static_cast<Position>(blockStart + lowestSetBit(mask));
            mask &= mask - 1;
        };
        for (std::size_t index = 0; index < unconditional; ++index)
            takeLowest(index);
        for (std::size_t index = unconditional; index < inBlock; ++index)
            takeLowest(index);
        count += inBlock;
    }

    [[gnu::always_inline]] void indexBlock(std::size_t block, const char* bytes)
    {
        std::uint64_t breaks = 0;
        std::uint64_t separators = 0;
        maskBlockOfThisProcessor(bytes, breaks, separators);
        separatorMasks_[block] = separators;
        separatorsBeforeBlock_[block] = static_cast<std::uint16_t>(separatorCount_);
        appendPositions<8>(separators, block * kBlock, separators_, separatorCount_);
        appendPositions<2>(breaks, block * kBlock, breaks_, breakCount_);
    }

    static constexpr std::size_t kBlocks = kChunkSize / kBlock;
    // A position fits in 16 bits; room past the last for a block's positions
    // written out whether it has them or not.
    using Position = std::uint16_t;
    static_assert(kChunkSize <= 65536);
    std::size_t size_ = 0;
    std::size_t separatorCount_ = 0;
    std::size_t breakCount_ = 0;
    std::array<std::uint64_t, kBlocks + 1> separatorMasks_;
    std::array<std::uint16_t, kBlocks + 1> separatorsBeforeBlock_;
    std::array<Position, kChunkSize + kBlock> separators_;
    std::array<Position, kChunkSize + kBlock> breaks_;
};

}  // namespace eleves
