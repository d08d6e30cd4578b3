// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/pupil_rows.h"
#include "conversion/streaming/export_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "conversion/input_lines.h"
#include "tests/support/export_texts.h"

namespace eleves {
namespace {

// Feeds `text` in pieces of at most `pieceSize` bytes, as a reader would. What
// the stream left is fed again only once it may take more of it: when a break
// has come, or the rest has outgrown a line. So tiny pieces cost linear time.
std::string streamed(const std::string& text, std::size_t pieceSize)
{
    constexpr std::string_view kBreakBytes("\r\n\0", 3);
    OutputLines output;
    ExportStream stream(output);
    std::string pending;
    for (std::size_t offset = 0; offset < text.size(); offset += pieceSize) {
        const std::string_view piece = std::string_view(text).substr(offset, pieceSize);
        pending += piece;
        if (piece.find_first_of(kBreakBytes) == std::string_view::npos && pending.size() <= InputLines::kMaxLineLength + 1)
            continue;
        pending.erase(0, stream.feed(pending));
        EXPECT_LE(pending.size(), InputLines::kMaxLineLength + 1);
    }
    stream.finish(pending);
    appendTestRows(output);
    return output.wholeText();
}

TEST(ExportStream, makesThePlainConversionsRowsWhateverThePieces)
{
    for (const std::string& text : test::trickyExports()) {
        const std::string expected = test::plainConversion(text);
        for (const std::size_t pieceSize : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{64},
                                            std::size_t{4097}, text.size() + 1})
            ASSERT_EQ(streamed(text, pieceSize), expected) << "pieces of " << pieceSize << " in " << testing::PrintToString(text);
    }
}

TEST(ExportStream, countsTheTextAsHeldWithCrLfUpToTheFirstNul)
{
    const std::string text("A\nB\rC\r\nD\0EF\n", 12);
    OutputLines output;
    ExportStream stream(output);
    stream.finish(text);
    appendTestRows(output);
    // "A\r\nB\r\nC\r\nD": the lone LF and CR count one byte more each.
    EXPECT_EQ(stream.heldSize(), 10u);
    EXPECT_TRUE(stream.ended());
}

TEST(ExportStream, convertsALineCutIntoPiecesAtEveryPlace)
{
    const std::string text = "A;B;C;Eleve;E;F;G;H;I;J;K;L;\r\nx;y;z;Eleve;1;2;3;4;5;6;7;8;\r";
    const std::string expected = test::plainConversion(text);
    for (std::size_t cut = 0; cut <= text.size(); ++cut) {
        OutputLines output;
        ExportStream stream(output);
        std::string pending = text.substr(0, cut);
        pending.erase(0, stream.feed(pending));
        pending += text.substr(cut);
        stream.finish(pending);
    appendTestRows(output);
        ASSERT_EQ(output.wholeText(), expected) << "cut at " << cut;
    }
}

}  // namespace
}  // namespace eleves
