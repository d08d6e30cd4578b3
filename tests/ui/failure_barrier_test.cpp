// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// What both windows do with a failure in a command: it ends the command, its
// message is shown, and nothing goes further.

#include "ui/failure_barrier.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "conversion/failure.h"

namespace eleves {
namespace {

std::optional<std::string> shownFor(void (*command)())
{
    std::optional<std::string> shown;
    runBehindFailureBarrier(command, [&shown](std::string_view message) { shown = std::string(message); });
    return shown;
}

TEST(FailureBarrier, showsEachFailuresMessageAndNothingForACommandThatWorks)
{
    EXPECT_EQ(shownFor([] {}), std::nullopt);
    EXPECT_EQ(shownFor([] { throw textTooLargeFailure(); }), "Le texte dépasse la capacité du mémo");
    // Memory that ran out is said in the window's language, as the tool says it.
    EXPECT_EQ(shownFor([] { throw std::bad_alloc(); }), "Mémoire insuffisante");
    // What carries no text is shown all the same, empty, instead of ending the program.
    EXPECT_EQ(shownFor([] { throw 42; }), "");
}

TEST(FailureBarrier, givesWhatTheCommandGivesOrNothingAfterAFailure)
{
    const auto none = [](std::string_view) {};
    EXPECT_EQ(runBehindFailureBarrier([] { return 7; }, none), 7);
    EXPECT_EQ(runBehindFailureBarrier([]() -> int { throw std::runtime_error("x"); }, none), 0);
}

}  // namespace
}  // namespace eleves
