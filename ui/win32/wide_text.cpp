// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/win32/wide_text.h"

#include <windows.h>

namespace eleves {

// The casts between wchar_t and char16_t pointers elsewhere rely on this too.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring wideText(std::u16string_view text)
{
    return std::wstring(text.begin(), text.end());
}

std::u16string utf16Text(std::wstring_view text)
{
    return std::u16string(text.begin(), text.end());
}

// The extra unit is for the terminating null. The reported length can exceed the real one, so the
// text is cut to the count actually copied.
std::wstring windowText(HWND window)
{
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace eleves
