// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "ui/text_view.h"

namespace eleves {

// The rows shown in a text area that holds its characters as UTF-16, and what
// enters either area, which comes as UTF-16.

// How many UTF-16 code units show `bytes` in `encoding`, which must be one that
// displayEncoding allows for them.
std::size_t displayLength(std::string_view bytes, TextEncoding encoding);
// Writes those code units into `out`, which holds displayLength of them.
void decodeInto(std::string_view bytes, TextEncoding encoding, std::span<char16_t> out);
// The bytes of `text` in `encoding`: the inverse of decodeInto for unchanged
// text. A line or paragraph separator, which the area draws as a line break, is
// saved as CR LF; a character that the encoding cannot hold as "?".
std::string encodeText(std::u16string_view text, TextEncoding encoding);

// What saving `text` in `encoding` and showing it again gives: each character
// that the encoding cannot hold is "?", as the save writes it. For what enters
// a text area (typed, pasted, dropped), so that the area always shows what a
// save will write.
std::u16string asSaved(std::u16string_view text, TextEncoding encoding);

}  // namespace eleves
