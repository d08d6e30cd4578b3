#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace eleves {

// How the bytes of a text area are shown as characters: as UTF-8 where that
// reads them exactly, otherwise as Windows-1252, which reads every byte.
enum class TextView { Utf8, Windows1252 };

struct ShownText {
    TextView view;
    QString text;
};

// The characters that show `bytes`, in the view that gives every byte back.
// UTF-8 is taken only when it decodes and encodes back to the same bytes, and
// the text holds no character that a text document turns into a line break.
ShownText showBytes(std::string_view bytes);
// The bytes of `text` in `view`: the inverse of showBytes for unchanged text.
std::string bytesOf(const QString& text, TextView view);

}  // namespace eleves
