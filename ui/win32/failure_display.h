// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <windows.h>

#include <string_view>

namespace eleves {

// Shows `message` in a stop box captioned with the program's title, and returns
// once the user has closed it. `sender`, the window where the failure arose,
// owns the box: it takes no input meanwhile, and the box gets no taskbar entry.
void showFailure(HWND sender, std::string_view message) noexcept;

}  // namespace eleves
