// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/win32/program_title.h"

#include <windows.h>

#include "ui/application_title.h"
#include "ui/win32/wide_text.h"

namespace eleves {

namespace {

std::wstring programFile()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A path that does not fit is cut and the buffer's size returned, so only a smaller length
        // means a whole path. With 300 characters, the first call returns 260, the buffer grows to
        // 520, and the second returns 300.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::u16string systemLowerCase(std::u16string_view text)
{
    std::wstring lower = wideText(text);
    if (!lower.empty())
        CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    return utf16Text(lower);
}

}  // namespace

// Worked out on the first call and kept, so the reference stays good for later callers.
const std::wstring& programTitle()
{
    static const std::wstring title = wideText(applicationTitle(utf16Text(programFile()), u'\\', systemLowerCase));
    return title;
}

}  // namespace eleves
