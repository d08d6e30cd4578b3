// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <windows.h>

#include <string_view>

#include "ui/failure_barrier.h"
#include "ui/win32/failure_display.h"

namespace eleves {

// Runs a command of the main window `window`, or handles one of its messages; a
// failure in it ends it and is shown. Nothing is thrown past here: no exception
// may cross a window procedure.
template <typename Command>
auto runCommand(HWND window, Command&& command) noexcept -> decltype(command())
{
    return runBehindFailureBarrier(command, [window](std::string_view message) { showFailure(window, message); });
}

}  // namespace eleves
