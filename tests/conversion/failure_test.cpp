// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/failure.h"

#include <gtest/gtest.h>

#include <string>

namespace eleves {
namespace {

// Compares the text of the four failures byte for byte; two of them end with the name of the file.
TEST(Failure, givesTheFixedMessagesWithTheNameSplicedIn)
{
    EXPECT_STREQ(cannotOpenFailure("/tmp/a b.csv").what(), "Impossible d'ouvrir le fichier /tmp/a b.csv");
    EXPECT_STREQ(cannotCreateFailure("x").what(), "Impossible de créer le fichier x");
    EXPECT_STREQ(textTooLargeFailure().what(), "Le texte dépasse la capacité du mémo");
    EXPECT_STREQ(writeFailure().what(), "Erreur d'écriture dans le flux");
}

// The percent signs must come out as they went in, not be read as a format. One side of each
// comparison is a std::string, so that contents are compared and not pointers.
TEST(Failure, takesNameBytesLiterallyEvenWhenTheyLookLikeFormats)
{
    const std::string name = "%s%n%d\n\xff\xe9;\"";
    EXPECT_EQ(cannotOpenFailure(name).what(), "Impossible d'ouvrir le fichier " + name);
    EXPECT_EQ(cannotCreateFailure("").what(), std::string("Impossible de créer le fichier "));
}

}  // namespace
}  // namespace eleves
