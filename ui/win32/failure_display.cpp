// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/win32/failure_display.h"

#include <string>

#include "ui/failure_text.h"
#include "ui/win32/program_title.h"
#include "ui/win32/wide_text.h"

namespace eleves {

void showFailure(HWND sender, std::string_view message) noexcept
{
    try {
        const std::wstring text = wideFromUtf8(failureText(message));
        MessageBoxW(sender, text.c_str(), programTitle().c_str(), MB_OK | MB_ICONSTOP);
    } catch (...) {
        // Out of memory for the text: the box cannot be shown, and the command
        // has ended all the same.
    }
}

}  // namespace eleves
