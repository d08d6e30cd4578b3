// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace eleves {

// How a text area shows the bytes of the rows, and gives them back. The Win32
// window holds the characters as UTF-16, the Qt window as UTF-8.

// How the bytes are read as characters: as UTF-8 where they hold UTF-8 characters
// and that reads them exactly, otherwise as Windows-1252, the importer's code
// page, which reads every byte.
enum class TextEncoding { Utf8, Windows1252 };

// The encoding that shows `bytes` and gives every byte back. UTF-8 is taken only
// when the bytes hold a multi-byte character, are well-formed UTF-8 throughout,
// and hold no character that a text area turns into a line break (the line and
// paragraph separators, and the two marks that frame a text document).
TextEncoding displayEncoding(std::string_view bytes);
// How many UTF-16 code units show `bytes` in `encoding`, which must be one that
// displayEncoding allows for them.
std::size_t displayLength(std::string_view bytes, TextEncoding encoding);
// Writes those code units into `out`, which holds displayLength of them.
void decodeInto(std::string_view bytes, TextEncoding encoding, std::span<char16_t> out);
// The bytes of `text` in `encoding`: the inverse of decodeInto for unchanged
// text. A line or paragraph separator, which the area draws as a line break, is
// saved as CR LF; a character that the encoding cannot hold as "?".
std::string encodeText(std::u16string_view text, TextEncoding encoding);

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

// What saving `text` in `encoding` and showing it again gives: each character
// that the encoding cannot hold is "?", as the save writes it. For what enters
// a text area (typed, pasted, dropped), so that the area always shows what a
// save will write.
std::u16string asSaved(std::u16string_view text, TextEncoding encoding);

}  // namespace eleves
