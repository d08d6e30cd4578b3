#include "ui/application_title.h"

#include <gtest/gtest.h>

#include "tests/ui/qt_printing.h"

#include "tests/support/case_name.h"

namespace eleves {
namespace {

struct TitleCase {
    const char* name;
    const char* path;
    const char* title;
};

class Titles : public testing::TestWithParam<TitleCase> {};

TEST_P(Titles, comeFromTheProgramFileName)
{
    EXPECT_EQ(applicationTitle(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().title));
}

INSTANTIATE_TEST_SUITE_P(ApplicationTitle, Titles,
                         testing::Values(TitleCase{"plain", "/usr/bin/eleves", "eleves"},
                                         TitleCase{"capitals", "/opt/ROSTER.EXE", "Roster"},
                                         TitleCase{"severalDots", "/home/a.b/my.tool.exe", "my"},
                                         TitleCase{"firstKeepsCase", "/x/eLEVES", "eleves"},
                                         TitleCase{"accented", "/x/\xc3\x89LEVES", "\xc3\x89leves"},
                                         TitleCase{"noFolder", "Convert", "Convert"},
                                         TitleCase{"leadingDot", "/x/.hidden", ""}),
                         test::CaseName());

}  // namespace
}  // namespace eleves
