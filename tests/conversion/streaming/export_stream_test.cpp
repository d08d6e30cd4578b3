// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/streaming/export_stream.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "conversion/line_breaks.h"
#include "conversion/pupil_rows.h"
#include "tests/support/export_texts.h"

namespace eleves {
namespace {

// Converts `text` in runs of whole lines of at least `runSize` bytes, each with
// a stream of its own, as the threads convert them.
std::string convertedInRuns(const std::string& text, std::size_t runSize)
{
    OutputLines output;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t next = firstLineStart(text, start + runSize);
        const std::size_t end = next == std::string_view::npos ? text.size() : std::min(next, text.size());
        ExportStream stream(output);
        stream.convertLines(std::string_view(text).substr(start, end - start));
        if (stream.ended())
            break;
        start = end;
    }
    appendTestRows(output);
    return std::string(output.wholeText());
}

TEST(ExportStream, makesThePlainConversionsRowsWhateverTheRuns)
{
    for (const std::string& text : test::trickyExports()) {
        const std::string expected = test::plainConversion(text);
        for (const std::size_t runSize : {std::size_t{1}, std::size_t{2}, std::size_t{7}, std::size_t{64},
                                          std::size_t{4097}, text.size() + 1})
            ASSERT_EQ(convertedInRuns(text, runSize), expected)
                << "runs of " << runSize << " in " << testing::PrintToString(text);
    }
}

TEST(ExportStream, countsTheTextAsHeldWithCrLfUpToTheFirstNul)
{
    const std::string text("A\nB\rC\r\nD\0EF\n", 12);
    OutputLines output;
    ExportStream stream(output);
    stream.convertLines(text);
    // "A\r\nB\r\nC\r\nD": the lone LF and CR count one byte more each.
    EXPECT_EQ(stream.heldSize(), 10u);
    EXPECT_TRUE(stream.ended());
}

}  // namespace
}  // namespace eleves
