#include "ui/text_view.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace eleves {
namespace {

struct ViewCase {
    const char* name;
    std::string bytes;
    TextView view;
};

const ViewCase kViewCases[] = {
    {"empty", "", TextView::Utf8},
    {"ascii", "a,b,\r\n", TextView::Utf8},
    {"accentsInUtf8", "L\xc3\xa9""a,\xe2\x82\xac,\xf0\x9f\x98\x80,\xc2\xa0", TextView::Utf8},
    {"accentsInWindows1252", "L\xe9""a,\x80", TextView::Windows1252},
    {"truncatedSequence", "L\xc3", TextView::Windows1252},
    {"overlongSlash", "\xc0\xaf", TextView::Windows1252},
    {"encodedSurrogate", "\xed\xa0\x80", TextView::Windows1252},
    {"lineSeparator", "a\xe2\x80\xa8""b", TextView::Windows1252},
    {"paragraphSeparator", "a\xe2\x80\xa9""b", TextView::Windows1252},
    {"frameMarks", "a\xef\xb7\x90\xef\xb7\x91", TextView::Windows1252},
    {"byteOrderMark", "\xef\xbb\xbf""a", TextView::Utf8},
};

class Views : public testing::TestWithParam<ViewCase> {};

TEST_P(Views, areChosenSoThatEveryByteComesBack)
{
    const ShownText shown = showBytes(GetParam().bytes);
    EXPECT_EQ(shown.view, GetParam().view);
    EXPECT_EQ(bytesOf(shown.text, shown.view), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(TextView, Views, testing::ValuesIn(kViewCases), test::CaseName());

TEST(TextView, encodesEditsInTheViewOfTheText)
{
    const QString edited = QString::fromUtf16(u"\u00e9\u20ac\u03a9");
    EXPECT_EQ(bytesOf(edited, TextView::Utf8), "\xc3\xa9\xe2\x82\xac\xce\xa9");
    EXPECT_EQ(bytesOf(edited, TextView::Windows1252), "\xe9\x80?");
}

}  // namespace
}  // namespace eleves
