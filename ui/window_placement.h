// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <algorithm>

#include "ui/screen_rect.h"

namespace eleves {

// Where the main window goes, frame included, on a monitor whose work area
// (the monitor less its taskbars and panels) is `workArea`: at `designed` when
// it fits there; otherwise moved just enough to fit, up and left for a window
// that a scaled screen makes larger, and cut to the work area's size when it
// is larger still (its controls then scroll).
constexpr ScreenRect placeWithin(ScreenRect designed, ScreenRect workArea)
{
    const int width = std::min(designed.width, workArea.width);
    const int height = std::min(designed.height, workArea.height);
    const int left = std::max(workArea.left, std::min(designed.left, workArea.left + workArea.width - width));
    const int top = std::max(workArea.top, std::min(designed.top, workArea.top + workArea.height - height));
    return {left, top, width, height};
}

}  // namespace eleves
