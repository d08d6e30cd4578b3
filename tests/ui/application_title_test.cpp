// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/application_title.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/case_name.h"

namespace eleves {
namespace {

// ASCII letters only: the system's own lower case is each window's business.
std::u16string asciiLowerCase(std::u16string_view text)
{
    std::u16string lower(text);
    // The shift by 32 turns 'R' into 'r' and leaves digits, dots and accented letters as they are.
    // The cast brings the sum back from int to char16_t.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](char16_t unit) { return unit >= u'A' && unit <= u'Z' ? char16_t(unit + 32) : unit; });
    return lower;
}

struct TitleCase {
    const char* name;
    std::u16string_view path;
    char16_t separator;
    std::u16string_view title;
};

class Titles : public testing::TestWithParam<TitleCase> {};

// The lower-casing is handed to applicationTitle as a function, so the expected titles do not
// depend on the system's own rules.
TEST_P(Titles, comeFromTheProgramFileName)
{
    EXPECT_EQ(applicationTitle(GetParam().path, GetParam().separator, asciiLowerCase), GetParam().title);
}

// With '\\' as separator, "C:\\Apps\\ROSTER.EXE" gives "ROSTER.EXE" after the last separator,
// "ROSTER" before the first dot, then "Roster", as the first letter keeps its case. A name that
// starts with a dot, or a path that ends in the separator, leaves an empty title.
INSTANTIATE_TEST_SUITE_P(ApplicationTitle, Titles,
                         testing::Values(TitleCase{"plain", u"/usr/bin/eleves", u'/', u"eleves"},
                                         TitleCase{"capitals", u"C:\\Apps\\ROSTER.EXE", u'\\', u"Roster"},
                                         TitleCase{"severalDots", u"C:\\a.b\\my.tool.exe", u'\\', u"my"},
                                         TitleCase{"firstKeepsCase", u"/x/eLEVES", u'/', u"eleves"},
                                         TitleCase{"otherSeparatorIsAName", u"/x\\Y/A\\B.exe", u'/', u"A\\b"},
                                         TitleCase{"noFolder", u"Convert", u'\\', u"Convert"},
                                         TitleCase{"leadingDot", u"/x/.hidden", u'/', u""},
                                         TitleCase{"endsInSeparator", u"C:\\x\\", u'\\', u""}),
                         test::CaseName());

}  // namespace
}  // namespace eleves
