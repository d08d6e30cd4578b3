// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

#include "conversion/windows_text.h"

namespace eleves {

// The window rules speak UTF-16 as char16_t, Win32 as wchar_t, which is the
// same 16-bit unit here.
std::wstring wideText(std::u16string_view text);
std::u16string utf16Text(std::wstring_view text);
// The text of a window: a caption, or an edit control's text.
std::wstring windowText(HWND window);

}  // namespace eleves
