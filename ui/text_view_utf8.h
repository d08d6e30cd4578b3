// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "ui/text_view.h"

namespace eleves {

// The rows shown in a text area that holds its characters as UTF-8.

// How many bytes those characters take as UTF-8, each CR LF held as one LF.
std::size_t utf8Length(std::string_view bytes, TextEncoding encoding);
// Hands the characters that show `bytes` in `encoding` to `take` as UTF-8, each
// CR LF as the one LF that a text area holds for a line break, as it gives it
// to the clipboard and to assistive technology: `bytes` themselves where they
// read so already, otherwise made a piece at a time, so that no second copy of
// the whole is held. No character is split.
void forEachUtf8Piece(std::string_view bytes, TextEncoding encoding,
                      const std::function<void(std::string_view)>& take);
// The bytes of well-formed UTF-8 `text` in `encoding`, by the rules of
// encodeText; CR, LF and CR LF, each one line break for a text area, are each
// saved as CR LF.
std::string encodeUtf8Text(std::string_view text, TextEncoding encoding);

}  // namespace eleves
