// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace eleves {

// The set bits of `bits`, counted in a few instructions on every processor:
// without the POPCNT instruction, which the baseline x86-64 lacks,
// std::popcount is a call into the compiler's runtime.
constexpr std::size_t setBitCount(std::uint64_t bits)
{
    bits -= (bits >> 1) & 0x5555555555555555;
    bits = (bits & 0x3333333333333333) + ((bits >> 2) & 0x3333333333333333);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0F;
    return static_cast<std::size_t>((bits * 0x0101010101010101) >> 56);
}

// The place of the lowest set bit of `bits`; of no use when none is, yet one
// instruction even then: the count of a mask's zeros as such would test it
// for none first, and mispredict where the bits run out.
[[gnu::always_inline]] inline std::size_t lowestSetBit(std::uint64_t bits)
{
    return static_cast<std::size_t>(std::countr_zero(bits | std::uint64_t{1} << 63));
}

// The CR, LF, NUL and ";" of the 64 bytes at `block`, 16 at a time where
// there is SSE2 (every x86-64), otherwise a byte at a time.
[[gnu::always_inline]] inline void maskBlockSse2(const char* block, std::uint64_t& breaks, std::uint64_t& separators)
{
    breaks = 0;
    separators = 0;
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    const __m128i semicolon = _mm_set1_epi8(';');
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + 16 * part));
        const __m128i ends =
            _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)), _mm_cmpeq_epi8(bytes, nul));
        breaks |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(ends))} << (16 * part);
        separators |= std::uint64_t{static_cast<std::uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, semicolon)))}
                      << (16 * part);
    }
#else
    for (std::size_t index = 0; index < 64; ++index) {
        const char byte = block[index];
        breaks |= std::uint64_t{byte == '\r' || byte == '\n' || byte == '\0'} << index;
        separators |= std::uint64_t{byte == ';'} << index;
    }
#endif
}

#if defined(__x86_64__)
// Whether this processor has AVX2, which finds the bytes of a block in half
// the instructions; asked once, as the program starts.
inline const bool kHasAvx2 = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

// The CR, LF, NUL and ";" of the 64 bytes at `block`, 32 at a time: one table
// lookup by each byte's low half finds the four (no two share it), one compare
// tells ";" from the breaks.
__attribute__((target("avx2"))) inline void maskBlockAvx2(const char* block, std::uint64_t& breaks,
                                                          std::uint64_t& separators)
{
    // By low half: 0x0 NUL, 0xA LF, 0xB ";", 0xD CR; 0x80 matches no byte that
    // looks it up (a byte from 0x80 up finds 0).
    const __m256i wanted = _mm256_setr_epi8(0, -128, -128, -128, -128, -128, -128, -128, -128, -128, '\n', ';', -128,
                                            '\r', -128, -128, 0, -128, -128, -128, -128, -128, -128, -128, -128, -128,
                                            '\n', ';', -128, '\r', -128, -128);
    const __m256i semicolon = _mm256_set1_epi8(';');
    breaks = 0;
    separators = 0;
    for (int half = 0; half < 2; ++half) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(block + 32 * half));
        const __m256i special = _mm256_cmpeq_epi8(_mm256_shuffle_epi8(wanted, bytes), bytes);
        const __m256i semicolons = _mm256_cmpeq_epi8(bytes, semicolon);
        breaks |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(_mm256_andnot_si256(semicolons, special)))}
                  << (32 * half);
        separators |= std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(semicolons))} << (32 * half);
    }
}
#endif

// The CR, LF, NUL and ";" of the 64 bytes at `block`, the fastest way this
// processor has.
[[gnu::always_inline]] inline void maskBlockOfThisProcessor(const char* block, std::uint64_t& breaks,
                                                           std::uint64_t& separators)
{
#if defined(__x86_64__)
    if (kHasAvx2) {
        maskBlockAvx2(block, breaks, separators);
        return;
    }
#endif
    maskBlockSse2(block, breaks, separators);
}

// Finds the bytes that matter to the conversion in a text: line ends (CR, LF and
// the NUL that ends a text) and field separators (";"). It looks at 64 bytes at a
// time and is fastest when asked for positions in ascending order. Inline: it
// runs for every few bytes of an export.
class ByteScanner {
public:
    explicit ByteScanner(std::string_view text) : text_(text) {}

    static constexpr std::size_t kBlock = 64;

    // Where the bytes of one block of 64 that matter are: bit i stands for byte
    // 64 * block + i. Past the text's end, nothing.
    struct Masks {
        std::uint64_t breaks;
        std::uint64_t separators;
    };

    // The first CR, LF or NUL at or after `from`; the text's size when none.
    std::size_t nextBreak(std::size_t from) { return next(from, false); }
    // The same, or the first ";" if it comes earlier.
    std::size_t nextSeparatorOrBreak(std::size_t from) { return next(from, true); }
    // The masks of block `block`, which must start within the text.
    [[gnu::always_inline]] Masks masksOf(std::size_t block)
    {
        if (block != block_)
            loadBlock(block);
        return {breaks_, separators_};
    }

private:
    [[gnu::always_inline]] std::size_t next(std::size_t from, bool separatorsToo)
    {
        while (from < text_.size()) {
            const std::size_t block = from / kBlock;
            if (block != block_)
                loadBlock(block);
            const std::uint64_t wanted =
                (breaks_ | (separatorsToo ? separators_ : 0)) & (~std::uint64_t{0} << (from % kBlock));
            if (wanted != 0)
                return block * kBlock + static_cast<std::size_t>(std::countr_zero(wanted));
            from = (block + 1) * kBlock;
        }
        return text_.size();
    }

    [[gnu::always_inline]] void loadBlock(std::size_t block)
    {
        const std::size_t start = block * kBlock;
        block_ = block;
        if (text_.size() - start >= kBlock) {
            maskBlock(text_.data() + start);
            return;
        }
        // The last, short block: never read past the text. The filler matches nothing.
        char padded[kBlock];
        std::memset(padded, 'x', kBlock);
        std::memcpy(padded, text_.data() + start, text_.size() - start);
        maskBlock(padded);
    }

    // `block` points at 64 readable bytes.
    [[gnu::always_inline]] void maskBlock(const char* block) { maskBlockOfThisProcessor(block, breaks_, separators_); }

    std::string_view text_;
    std::size_t block_ = SIZE_MAX;
    std::uint64_t breaks_ = 0;
    std::uint64_t separators_ = 0;
};

}  // namespace eleves
