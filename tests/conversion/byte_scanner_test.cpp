// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/byte_scanner.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "conversion/pupil_rows.h"
#include "conversion/streaming/export_stream.h"
#include "tests/support/reference_conversion.h"

namespace eleves {
namespace {

using MaskBlock = std::function<void(const char*, std::uint64_t&, std::uint64_t&)>;

// The ways of finding a block's bytes that this processor can run.
std::vector<std::pair<const char*, MaskBlock>> blockWays()
{
    std::vector<std::pair<const char*, MaskBlock>> ways = {{"SSE2", maskBlockSse2}};
#if defined(__x86_64__)
    if (kHasAvx2)
        ways.emplace_back("AVX2", maskBlockAvx2);
#endif
    return ways;
}

// Every byte value in every lane, among bytes that share its low half (the
// AVX2 way looks bytes up by it) and bytes past 0x7F.
TEST(ByteScanner, findsBreaksAndSeparatorsInEveryLaneWhateverTheByte)
{
    const std::string filler = "x+=\x1a\x8b\xfb\x80\x3b\x0d\x0a\x10\xff\x7f\x2a\x1d\x9b";
    for (const auto& [name, maskBlock] : blockWays()) {
        for (int value = 0; value < 256; ++value) {
            for (std::size_t lane = 0; lane < 64; ++lane) {
                std::string block(64, 'x');
                for (std::size_t at = 0; at < 64; ++at)
                    block[at] = filler[(at * 7 + static_cast<std::size_t>(value)) % filler.size()];
                block[lane] = static_cast<char>(value);
                std::uint64_t expectedBreaks = 0;
                std::uint64_t expectedSeparators = 0;
                for (std::size_t at = 0; at < 64; ++at) {
                    const char byte = block[at];
                    expectedBreaks |= std::uint64_t{byte == '\r' || byte == '\n' || byte == '\0'} << at;
                    expectedSeparators |= std::uint64_t{byte == ';'} << at;
                }
                std::uint64_t breaks = 0;
                std::uint64_t separators = 0;
                maskBlock(block.data(), breaks, separators);
                ASSERT_EQ(breaks, expectedBreaks) << name << " byte " << value << " in lane " << lane;
                ASSERT_EQ(separators, expectedSeparators) << name << " byte " << value << " in lane " << lane;
            }
        }
    }
}

// A pupil's line shifted by every offset across two blocks and the tail: its
// separators in every lane, its CR LF split between two blocks, a NUL in the
// last lane, a text that ends within a block.
TEST(ByteScanner, givesTheModelsRowsWhereverTheLinesFallInTheBlocks)
{
    const std::string pupil = "U1;2401;6A;Eleve;Zoe;Levy;01/02/2012;z@x;0751;zoe.levy;AB12CD34;2024;\r\n";
    const std::string other = "U2;2402;;Invite;Lea;Garnier;;l@x;0751;lea.g;TQGW;2025;\n";
    for (std::size_t shift = 0; shift < 3 * ByteScanner::kBlock; ++shift) {
        for (const std::string& ending : {std::string(), std::string("\r"), std::string(1, '\0') + pupil}) {
            const std::string text = std::string(shift, 'a') + "\r\n" + pupil + other + pupil + ending;
            OutputLines rows;
            ExportStream stream(rows);
            stream.convertLines(text);
            appendTestRows(rows);
            ASSERT_EQ(rows.wholeText(), test::referenceConversion(text)) << "shifted by " << shift;
        }
    }
}

}  // namespace
}  // namespace eleves
