// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "conversion/windows_text.h"

#include <windows.h>

namespace eleves {

// Converts between UTF-8 and UTF-16 in two passes each way: a first call without a buffer asks for
// the length, a second fills a string of exactly that size. Empty text makes no system call, since
// a length of 0 is refused there, and a failed count gives an empty string.
std::wstring wideFromUtf8(std::string_view text)
{
    const int size = static_cast<int>(text.size());
    const int units = size == 0 ? 0 : MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units > 0 ? units : 0), L'\0');
    if (units > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), units);
    return wide;
}

std::string utf8FromWide(std::wstring_view text)
{
    const int size = static_cast<int>(text.size());
    const int bytes = size == 0 ? 0 : WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
    if (bytes > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), bytes, nullptr, nullptr);
    return utf8;
}

}  // namespace eleves
