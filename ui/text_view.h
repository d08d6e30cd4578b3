// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "conversion/character_set.h"

namespace eleves {

// How a text area shows the bytes of the rows, and gives them back: the choice
// of how the bytes read as characters, and the codec of one character, which
// both sides use. The Win32 window holds the characters as UTF-16
// (text_view_utf16.h), the Qt window as UTF-8 (text_view_utf8.h).

// How the bytes are read as characters: as UTF-8 where they hold UTF-8 characters
// and that reads them exactly, otherwise as Windows-1252, the importer's code
// page, which reads every byte.
enum class TextEncoding { Utf8, Windows1252 };

// The encoding that shows `bytes` and gives every byte back: UTF-8 where their
// character set is (characterSetOf), Windows-1252 otherwise, ASCII included.
TextEncoding displayEncoding(std::string_view bytes);

// A character that no encoding of ours holds: a surrogate without its partner,
// or bytes that are not UTF-8.
constexpr char32_t kUnpaired = 0xFFFFFFFF;

// Appends `character` as saving it in `encoding` writes it: a line or
// paragraph separator as CR LF, a character that the encoding cannot hold as "?".
void appendEncoded(std::string& bytes, char32_t character, TextEncoding encoding);

}  // namespace eleves
