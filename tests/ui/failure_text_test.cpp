// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/failure_text.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace eleves {
namespace {

struct TextCase {
    const char* name;
    const char* message;
    const char* text;
};

// Each case is its own test, named by the case's first field, so a failure tells which ending went
// wrong.
class FailureTexts : public testing::TestWithParam<TextCase> {};

TEST_P(FailureTexts, getAFullStopAfterALetterDigitOrColon)
{
    EXPECT_EQ(failureText(GetParam().message), GetParam().text);
}

// The last character decides: a letter, digit, colon or slash gets a full stop, and the other
// endings here stay as they are. An accented letter counts as a letter although it ends in a byte
// outside ASCII. An empty message has no last character and stays empty.
INSTANTIATE_TEST_SUITE_P(
    FailureDisplay, FailureTexts,
    testing::Values(TextCase{"letter", "Le texte dépasse la capacité du mémo", "Le texte dépasse la capacité du mémo."},
                    TextCase{"accentedLetter", "fichier /tmp/é", "fichier /tmp/é."},
                    TextCase{"digit", "a1", "a1."}, TextCase{"colon", "a:", "a:."},
                    TextCase{"fullStop", "fin.", "fin."}, TextCase{"bracket", "(a)", "(a)"},
                    TextCase{"exclamation", "a!", "a!"}, TextCase{"blank", "a ", "a "},
                    TextCase{"quote", "\"a\"", "\"a\""}, TextCase{"percent", "a%", "a%"},
                    TextCase{"slash", "a/", "a/."}, TextCase{"empty", "", ""}),
    test::CaseName());

}  // namespace
}  // namespace eleves
