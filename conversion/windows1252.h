// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <string_view>

namespace eleves {

// Windows-1252, with its five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D)
// taken as the control characters of the same value, so that every byte has a
// character and every such character its byte.
char16_t windows1252Character(unsigned char byte);
// The byte of `character`, or none (false) when Windows-1252 cannot hold it.
bool windows1252Byte(char32_t character, char& byte);

}  // namespace eleves
