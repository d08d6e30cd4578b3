// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace eleves {

// The lower case of a text, as the system gives it.
using LowerCase = std::function<std::u16string(std::u16string_view)>;

// The program's title: its file's name after the last `folderSeparator`, cut
// before the first ".", every character after the first in `lowerCase`.
// "C:\Apps\ROSTER.EXE" gives "Roster", "my.tool.exe" gives "my".
std::u16string applicationTitle(std::u16string_view programFile, char16_t folderSeparator,
                                const LowerCase& lowerCase);

}  // namespace eleves
