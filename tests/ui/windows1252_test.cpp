/*
 * Checks the conversion between Windows-1252 bytes and QString both ways: all 256 values survive
 * the round trip, and characters without a byte become question marks.
 */
#include "ui/windows1252.h"

#include <gtest/gtest.h>

#include "tests/ui/qt_printing.h"

#include <string>

namespace eleves {
namespace {

TEST(Windows1252, readsEveryByteAndGivesItBack)
{
    std::string bytes;
    for (int byte = 0; byte < 256; ++byte)
        bytes.push_back(static_cast<char>(byte));
    const QString text = fromWindows1252(bytes);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toWindows1252(text), bytes);
}

TEST(Windows1252, showsBytesAsTheirCharacters)
{
    EXPECT_EQ(fromWindows1252("\x80\x81\x8a\x9f\xa0\xe9\xff"), QString::fromUtf16(u"\u20ac\u0081\u0160\u0178\u00a0\u00e9\u00ff"));
}

TEST(Windows1252, turnsCharactersItCannotHoldIntoQuestionMarks)
{
    // U+1F600 takes two UTF-16 units but gives one question mark.
    EXPECT_EQ(toWindows1252(QString::fromUtf16(u"\u03a9a\U0001F600b\u20ac")), "?a?b\x80");
}

}  // namespace
}  // namespace eleves
