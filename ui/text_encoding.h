#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace eleves {

// How the bytes of a text area are read as characters: as UTF-8 where they hold
// UTF-8 characters and that reads them exactly, otherwise as Windows-1252, the
// importer's code page, which reads every byte.
enum class TextEncoding { Utf8, Windows1252 };

struct DecodedText {
    TextEncoding encoding;
    QString text;
};

// The characters that show `bytes`, in the encoding that gives every byte back.
// UTF-8 is taken only when the bytes hold a multi-byte character, decode and
// encode back to the same bytes, and hold no character that a text document
// turns into a line break.
DecodedText decodeForDisplay(std::string_view bytes);
// The bytes of `text` in `encoding`: the inverse of decodeForDisplay for
// unchanged text.
std::string encodeText(const QString& text, TextEncoding encoding);

}  // namespace eleves
