// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/dialog_placement.h"

#include <gtest/gtest.h>

namespace eleves {
namespace {

// Across, (1920 - 600) / 2 is 660; down, (1080 - 400) / 3 is 226 once the remainder is dropped.
TEST(DialogPlacement, centresAcrossAndPutsTheTopAThirdDown)
{
    const ScreenPoint place = dialogPlace({0, 0, 1920, 1080}, 600, 400);
    EXPECT_EQ(place.left, 660);
    EXPECT_EQ(place.top, 226);
}

// The offsets 389 and 241 are added to the corner, which may be negative.
TEST(DialogPlacement, countsFromTheMonitorsCorner)
{
    const ScreenPoint place = dialogPlace({1920, -200, 1280, 1024}, 501, 300);
    EXPECT_EQ(place.left, 1920 + 389);
    EXPECT_EQ(place.top, -200 + 241);
}

// (800 - 803) / 2 is -1.5 and gives -1, where rounding down would give -2.
TEST(DialogPlacement, truncatesTowardZeroForADialogLargerThanTheMonitor)
{
    const ScreenPoint place = dialogPlace({0, 0, 800, 600}, 803, 605);
    EXPECT_EQ(place.left, -1);
    EXPECT_EQ(place.top, -1);
}

}  // namespace
}  // namespace eleves
