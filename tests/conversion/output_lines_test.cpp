// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/output_lines.h"

#include "conversion/student_file.h"

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace eleves {
namespace {

// Checks that OutputLines ends each appended row with CR LF, starts afresh after clear(), and that
// saveStudentFile writes the same bytes to disk.
TEST(OutputLines, endsEveryAppendedRowWithCrLf)
{
    OutputLines output;
    EXPECT_EQ(output.wholeText(), "");
    output.appendRow("a,b,");
    // These two high bytes are not valid UTF-8, so any re-encoding on the way would show in the
    // comparison.
    output.appendRow("\xe9\xff;\"x\"");
    EXPECT_EQ(output.wholeText(), "a,b,\r\n\xe9\xff;\"x\"\r\n");
    output.clear();
    EXPECT_EQ(output.wholeText(), "");
    output.appendRow("c");
    EXPECT_EQ(output.wholeText(), "c\r\n");
}

TEST(OutputLines, isSavedByteForByteAsItsWholeText)
{
    const test::TempDir dir;
    OutputLines output;
    output.appendRow("1,TEST,TAVIRO,NALU,,,");
    output.appendRow("\xe9,\"q\";x");
    saveStudentFile(dir.path("eleves.csv"), output.wholeText());
    EXPECT_EQ(test::readFileBytes(dir.path("eleves.csv")), "1,TEST,TAVIRO,NALU,,,\r\n\xe9,\"q\";x\r\n");
}

}  // namespace
}  // namespace eleves
