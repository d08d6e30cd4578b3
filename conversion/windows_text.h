// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string>
#include <string_view>

namespace eleves {

// UTF-8 and Windows' UTF-16, both ways, for what people read and type on
// Windows (messages, arguments, dialog texts); never for a file's bytes.
// Windows only.
std::wstring wideFromUtf8(std::string_view text);
std::string utf8FromWide(std::wstring_view text);

}  // namespace eleves
