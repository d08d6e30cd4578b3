// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/whole_lines_conversion.h"

#include <gtest/gtest.h>

#include <string>

#include "conversion/chunk_index.h"
#include "conversion/input_lines.h"
#include "conversion/pupil_rows.h"
#include "tests/support/reference_conversion.h"

namespace eleves {
namespace {

const std::string kPupil = "U1;2401;6A;Eleve;Zoe;Levy;01/02/2012;z@x;0751;zoe.levy;AB12CD34;2024;\r\n";
const std::string kOther = "U2;2402;;Invite;Lea;Garnier;;l@x;0751;lea.g;TQGW;2025;\n";

// A pupil's line of `size` bytes before its CR LF, the last of them its
// eleventh field, drawn out: cut where the line is.
std::string pupilLineOf(std::size_t size)
{
    const std::string fields = "U1;2401;6A;Eleve;Zoe;Levy;01/02/2012;z@x;0751;zoe.levy;";
    return fields + std::string(size - fields.size(), 'K') + "\r\n";
}

struct ChunkEndCase {
    const char* name;
    std::string lines;
};

// Each is placed across the end of the first chunk at every offset of two blocks.
const ChunkEndCase kChunkEndCases[] = {
    {"a pupil's line, its CR LF split at the end", kPupil + kPupil},
    {"a lone CR, then a lone LF", "U3;1;2;Eleve;5;6;7;8;9;10;11;12\r" + kOther + "U4;1;2;Eleve;5;6;7;8;9;10;11\n"},
    {"a line of the longest length that counts", pupilLineOf(InputLines::kMaxLineLength) + kPupil},
    {"a line one byte too long, cut", pupilLineOf(InputLines::kMaxLineLength + 1) + kPupil},
    {"a line longer than a chunk", pupilLineOf(3 * ChunkIndex::kChunkSize) + kPupil},
    {"a block crowded with separators and breaks",
     std::string(70, ';') + "\r\n\n\r\r\n\n\n\r\n\r\n\n" + "Z;1;2;Eleve;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;\r\n"},
    {"pupils with fewer separators than a row needs", "1;2;3;Eleve;5;6;7\r\nU;2;3;Eleve\r\n;;;Eleve;;;;;;;\n"},
    {"a NUL that ends the text", kPupil + std::string(1, '\0') + kPupil},
};

// Lines enough to come up to `size` bytes, pupils' among them.
std::string leadOf(std::size_t size)
{
    std::string lead;
    while (lead.size() + kPupil.size() + kOther.size() + 1 < size)
        lead += kPupil + kOther;
    return lead + std::string(size - lead.size() - 1, 'a') + "\n";
}

TEST(WholeLinesConversion, agreesWithTheModelWhereverALineMeetsTheEndOfAChunk)
{
    constexpr std::size_t kBlock = ChunkIndex::kBlock;
    for (const ChunkEndCase& chunkEnd : kChunkEndCases) {
        for (std::size_t start = ChunkIndex::kChunkSize - 2 * kBlock; start < ChunkIndex::kChunkSize + 2; ++start) {
            for (const std::string& tail : {std::string(), kPupil}) {
                const std::string text = leadOf(start) + chunkEnd.lines + tail;
                OutputLines rows;
                const WholeLinesConverted converted = convertWholeLines(text, rows);
                appendTestRows(rows);
                ASSERT_EQ(rows.wholeText(), test::referenceConversion(text)) << chunkEnd.name << ", at " << start;
                ASSERT_EQ(converted.textBytes, std::min(text.find('\0'), text.size())) << chunkEnd.name << ", at " << start;
            }
        }
    }
}

}  // namespace
}  // namespace eleves
