// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/text_view.h"

#include "conversion/windows1252.h"

namespace eleves {

void appendEncoded(std::string& bytes, char32_t character, TextEncoding encoding)
{
    if (character == kLineSeparator || character == kParagraphSeparator) {
        bytes += "\r\n";
        return;
    }
    char byte = '?';
    if (encoding == TextEncoding::Utf8 && character != kUnpaired)
        appendUtf8(bytes, character);
    else
        bytes.push_back(windows1252Byte(character, byte) ? byte : '?');
}

TextEncoding displayEncoding(std::string_view bytes)
{
    // Without a multi-byte character, nothing says UTF-8: what the user types is
    // saved in the importer's code page.
    return characterSetOf(bytes) == CharacterSet::Utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
}

}  // namespace eleves
