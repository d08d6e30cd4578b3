// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
// What eleves-convert writes for people, on Windows: a console is written in
// UTF-16, so that accents show whatever its code page; a file or a pipe gets
// the UTF-8 bytes, with no CR added.

#include <windows.h>

#include <string>

#include "cli/console.h"
#include "conversion/system_files.h"
#include "conversion/windows_text.h"

namespace eleves {

namespace {

bool writeText(DWORD stream, std::string_view text)
{
    const HANDLE out = GetStdHandle(stream);
    DWORD mode = 0;
    if (!GetConsoleMode(out, &mode))
        return writeAll(reinterpret_cast<NativeHandle>(out), text);
    const std::wstring wide = wideFromUtf8(text);
    DWORD written = 0;
    return WriteConsoleW(out, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr) &&
           written == wide.size();
}

}  // namespace

bool writeToStandardOutput(std::string_view text)
{
    return writeText(STD_OUTPUT_HANDLE, text);
}

void writeToStandardError(std::string_view text)
{
    writeText(STD_ERROR_HANDLE, text);
}

bool standardOutputReached()
{
    // Every write to it was checked as it was made: nothing waits in a buffer.
    return true;
}

}  // namespace eleves
