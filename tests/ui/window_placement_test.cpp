// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// Where the main window goes on work areas of all sizes and densities.

#include "ui/window_placement.h"

#include <gtest/gtest.h>

#include "tests/support/case_name.h"

namespace eleves {
namespace {

struct PlacementCase {
    const char* name;
    ScreenRect designed;
    ScreenRect workArea;
    ScreenRect placed;
};

class WindowPlacements : public testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacements, keepTheDesignedPlaceWhereItFitsAndMoveOrCutItJustEnoughElsewhere)
{
    const ScreenRect placed = placeWithin(GetParam().designed, GetParam().workArea);
    EXPECT_EQ(placed.left, GetParam().placed.left);
    EXPECT_EQ(placed.top, GetParam().placed.top);
    EXPECT_EQ(placed.width, GetParam().placed.width);
    EXPECT_EQ(placed.height, GetParam().placed.height);
}

INSTANTIATE_TEST_SUITE_P(
    WindowPlacement, WindowPlacements,
    testing::Values(
        // 96 dpi: 808 x 470 at 222, 205 fits 1280 x 1024 less a taskbar, and any larger screen;
        // on 1024 x 768 it would end 6 pixels past the right edge.
        PlacementCase{"designedOn1280By1024", {222, 205, 808, 470}, {0, 0, 1280, 984}, {222, 205, 808, 470}},
        PlacementCase{"designedOn1920By1080", {222, 205, 808, 470}, {0, 0, 1920, 1040}, {222, 205, 808, 470}},
        PlacementCase{"designedOn1024By768", {222, 205, 808, 470}, {0, 0, 1024, 728}, {216, 205, 808, 470}},
        PlacementCase{"exactlyTheWorkAreasRightAndBottom", {222, 205, 808, 470}, {0, 0, 1030, 675},
                      {222, 205, 808, 470}},
        // 144 dpi on 1280 x 1024: 1212 x 705 would end at 1434.
        PlacementCase{"at144DpiOn1280By1024", {222, 205, 1212, 705}, {0, 0, 1280, 984}, {68, 205, 1212, 705}},
        // 120 dpi on 1366 x 768: 1010 x 588 would end under the taskbar at 793.
        PlacementCase{"at120DpiOn1366By768", {222, 205, 1010, 588}, {0, 0, 1366, 744}, {222, 156, 1010, 588}},
        // Larger than the work area both ways: its size, at its corner.
        PlacementCase{"largerThanTheWorkArea", {222, 205, 1616, 940}, {0, 0, 1280, 720}, {0, 0, 1280, 720}},
        // A taskbar at the top and one at the left; a monitor left of the main one.
        PlacementCase{"workAreaBelowATopTaskbar", {222, 205, 808, 470}, {0, 40, 1024, 728}, {216, 205, 808, 470}},
        PlacementCase{"workAreaRightOfALeftTaskbar", {222, 205, 808, 470}, {300, 0, 1620, 1080},
                      {300, 205, 808, 470}},
        PlacementCase{"secondMonitorOnTheLeft", {-1698, 205, 808, 470}, {-1920, 0, 1920, 1040},
                      {-1698, 205, 808, 470}}),
    test::CaseName());

}  // namespace
}  // namespace eleves
