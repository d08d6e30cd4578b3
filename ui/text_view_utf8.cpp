// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The eleves authors
#include "ui/text_view_utf8.h"

#include <algorithm>

#include "conversion/windows1252.h"

namespace eleves {

namespace {

// The end of the run from `from` that reaches a UTF-8 text area byte for byte:
// up to a CR that an LF follows, or, in Windows-1252, to a byte past ASCII.
std::size_t unchangedRunEnd(std::string_view bytes, std::size_t from, TextEncoding encoding)
{
    // ASCII is looked for only up to the line break: looked for past it, in
    // rows of ASCII alone, it would be looked for up to the text's end from
    // every row.
    const std::size_t lineBreak = std::min(bytes.find("\r\n", from), bytes.size());
    return encoding == TextEncoding::Utf8 ? lineBreak : asciiRunEnd(bytes.substr(0, lineBreak), from);
}

}  // namespace

std::size_t utf8Length(std::string_view bytes, TextEncoding encoding)
{
    std::size_t length = bytes.size();
    for (std::size_t cr = bytes.find("\r\n"); cr != std::string_view::npos; cr = bytes.find("\r\n", cr + 2))
        --length;
    if (encoding == TextEncoding::Utf8)
        return length;
    for (std::size_t at = asciiRunEnd(bytes, 0); at < bytes.size(); at = asciiRunEnd(bytes, at + 1)) {
        const char32_t character = windows1252Character(static_cast<unsigned char>(bytes[at]));
        length += character < 0x800 ? 1 : 2;
    }
    return length;
}

void forEachUtf8Piece(std::string_view bytes, TextEncoding encoding,
                      const std::function<void(std::string_view)>& take)
{
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    if (unchangedRunEnd(bytes, 0, encoding) == bytes.size()) {
        take(bytes);
        return;
    }
    std::string piece;
    for (std::size_t at = 0; at < bytes.size();) {
        std::size_t runEnd = std::min(unchangedRunEnd(bytes, at, encoding), at + kPiece);
        // A piece that ends within a run of UTF-8 ends between two characters.
        while (encoding == TextEncoding::Utf8 && runEnd > at && runEnd < bytes.size() &&
               isContinuation(static_cast<unsigned char>(bytes[runEnd])))
            --runEnd;
        piece.append(bytes.substr(at, runEnd - at));
        at = runEnd;
        if (bytes.substr(at, 2) == "\r\n") {
            piece.push_back('\n');
            at += 2;
        } else if (at < bytes.size() && encoding == TextEncoding::Windows1252 && !isAscii(bytes[at])) {
            appendUtf8(piece, windows1252Character(static_cast<unsigned char>(bytes[at++])));
        }
        if (piece.size() >= kPiece || at == bytes.size()) {
            take(piece);
            piece.clear();
        }
    }
}

std::string encodeUtf8Text(std::string_view text, TextEncoding encoding)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 16);
    char32_t character = 0;
    for (std::size_t at = 0; at < text.size();) {
        const char byte = text[at];
        if (byte == '\r' || byte == '\n') {
            bytes += "\r\n";
            at += byte == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
        } else if (isAscii(byte)) {
            bytes.push_back(byte);
            ++at;
        } else {
            const std::size_t length = utf8CharacterAt(text, at, character);
            appendEncoded(bytes, length == 0 ? kUnpaired : character, encoding);
            at += std::max<std::size_t>(length, 1);
        }
    }
    return bytes;
}

}  // namespace eleves
