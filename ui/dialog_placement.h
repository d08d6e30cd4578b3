// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include "ui/screen_rect.h"

namespace eleves {

// Where a file dialog of `width` by `height`, frame included, goes on `monitor`:
// centred across, its top a third of the free height down.
constexpr ScreenPoint dialogPlace(ScreenRect monitor, int width, int height)
{
    // Integer division truncates toward zero, also for a dialog larger than
    // the monitor.
    return {monitor.left + (monitor.width - width) / 2, monitor.top + (monitor.height - height) / 3};
}

}  // namespace eleves
