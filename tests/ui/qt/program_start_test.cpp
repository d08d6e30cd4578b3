// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// The real program started where there is no display: one clear line and exit
// code 1, not Qt's abort.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/process.h"

namespace {

struct NoDisplayCase {
    const char* name;
    // What the shell sets up before starting the program.
    std::string environment;
};

class WithoutADisplay : public testing::TestWithParam<NoDisplayCase> {};

TEST_P(WithoutADisplay, theProgramSaysSoInOneLineAndEndsWithOne)
{
    const std::string script =
        "unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM; " + GetParam().environment + " exec \"$1\"";
    const eleves::test::ProcessResult result = eleves::test::runProcess("/bin/sh", {"-c", script, "sh", ELEVES_PATH});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.standardError,
              "eleves: aucun affichage où montrer la fenêtre ; lancez le programme depuis une session de bureau, ou "
              "sur un affichage virtuel (xvfb-run eleves). eleves-convert convertit sans affichage.\n");
    EXPECT_EQ(result.standardOutput, "");
}

INSTANTIATE_TEST_SUITE_P(ProgramStart, WithoutADisplay,
                         testing::Values(NoDisplayCase{"noDisplayNamed", ""},
                                         NoDisplayCase{"aDisplayThatIsNotThere", "DISPLAY=:4242; export DISPLAY;"},
                                         NoDisplayCase{"underAFrenchLocale", "LC_ALL=fr_FR.UTF-8; export LC_ALL;"}),
                         [](const testing::TestParamInfo<NoDisplayCase>& tested) { return std::string(tested.param.name); });

}  // namespace
